// The shell's 22 pages in one stack that shows the current one; a page is made when it is shown.
#pragma once

#include <QStackedWidget>
#include <QStringList>

#include "app/shell/shell_page_factory.h"

namespace zivora::app {

class ShellController;

class PageStack : public QStackedWidget {
  Q_OBJECT

 public:
  // Makes the current page; every other place holds an empty widget until its page is shown.
  PageStack(const ShellController& shell, ShellPageFactory pages, QWidget* parent = nullptr);

  // Makes the current page anew when its identity (ShellController::pageKey) changed, then shows it.
  void render(const ShellController& shell);

 private:
  ShellPageFactory pages_;
  // The identity of the page made at each place, empty while none was.
  QStringList keys_;
};

}  // namespace zivora::app
