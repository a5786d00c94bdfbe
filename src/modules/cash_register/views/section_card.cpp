/*
 * Builds a framed card whose heading is fixed and whose inner layout is left empty for callers to
 * fill through body().
 */
#include "modules/cash_register/views/section_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"

namespace zivora::app {

// `body_` starts without a parent; addLayout() below hands it to the card's own layout, which then
// owns it.
SectionCard::SectionCard(const QString& title, QWidget* parent) : QFrame(parent), body_(new QVBoxLayout) {
  setProperty("card", true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(10);
  auto* heading = new QLabel(title, this);
  heading->setWordWrap(true);
  heading->setStyleSheet(
      QStringLiteral("color: %1; font-size: 15px; font-weight: 700; border: none;").arg(AppColors::text.name()));
  layout->addWidget(heading);
  body_->setSpacing(8);
  layout->addLayout(body_);
}

}  // namespace zivora::app
