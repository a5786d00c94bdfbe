/*
 * Lays out a dialog as heading, tabs and button row, and returns the parts its caller has to fill
 * and connect. build comes first, since addPage needs the tabs it returns.
 */
#include "modules/products/views/product_dialog_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/text_labels.h"

namespace zivora::app {

ProductDialogFrame ProductDialogFrame::build(QDialog* dialog, const QString& icon, const QString& title, int width,
                                             int pageHeight, const QString& confirmText) {
  dialog->setWindowTitle(title);
  dialog->setFixedWidth(width);
  auto* layout = new QVBoxLayout(dialog);
  auto* heading = new QHBoxLayout;
  auto* symbol = new QLabel(dialog);
  symbol->setPixmap(AppIcon::pixmap(icon, AppColors::primary, 28, dialog->devicePixelRatioF()));
  heading->addWidget(symbol);
  heading->addWidget(dialogTitle(title, dialog), 1);
  layout->addLayout(heading);
  auto* tabs = new QTabWidget(dialog);
  // The fixed height covers the whole tab widget, so the bar is added to the page: 360 with a bar
  // of 30 gives 398.
  tabs->setFixedHeight(pageHeight + tabs->tabBar()->sizeHint().height() + 8);
  layout->addWidget(tabs);
  const DialogButtons buttons =
      dialogButtons(dialog, QStringLiteral("Annuler"), confirmText, QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);
  return {tabs, buttons.cancel, buttons.confirm};
}

// Tabs stand in the order of the calls, so callers that address them by index depend on it. The
// returned layout is the page's own, to be filled by the caller.
QVBoxLayout* ProductDialogFrame::addPage(QTabWidget* tabs, const QString& title) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(12, 12, 12, 12);
  tabs->addTab(scrollingBody(content, tabs), title);
  return layout;
}

}  // namespace zivora::app
