// The frame the product dialogs share: a heading with its symbol, tabs of a fixed height that scroll, and the button
// row.
#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace zivora::app {

struct ProductDialogFrame {
  QTabWidget* tabs;
  QPushButton* cancel;
  QPushButton* confirm;

  // Builds the frame into the dialog, `width` wide; the tab pages are `pageHeight` high.
  static ProductDialogFrame build(QDialog* dialog, const QString& icon, const QString& title, int width,
                                  int pageHeight, const QString& confirmText);
  // Adds a page that scrolls its content vertically.
  static QVBoxLayout* addPage(QTabWidget* tabs, const QString& title);
};

}  // namespace zivora::app
