/*
 * Builds the scroll area once, with the column nested in the body's outer layout, so cards a
 * subclass adds later still land above the stretch.
 */
#include "modules/settings/views/settings_tab.h"

#include <QVBoxLayout>

namespace zivora::app {

SettingsTab::SettingsTab(QWidget* parent) : QScrollArea(parent), column_(new QVBoxLayout) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget;
  auto* outer = new QVBoxLayout(body);
  outer->setContentsMargins(0, 16, 12, 16);
  column_->setSpacing(16);
  outer->addLayout(column_);
  outer->addStretch();
  setWidget(body);
}

}  // namespace zivora::app
