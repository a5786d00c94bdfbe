// The shell's 22 pages, all mounted, one shown; a page whose identity changed is made anew.
#pragma once

#include <QStackedWidget>
#include <QStringList>

#include "app/shell/shell_page_factory.h"

namespace zivora::app {

class ShellController;

class PageStack : public QStackedWidget {
  Q_OBJECT

 public:
  // Makes the 22 pages.
  PageStack(const ShellController& shell, ShellPageFactory pages, QWidget* parent = nullptr);

  // Replaces each page whose identity (ShellController::pageKey) changed, then shows the current one.
  void render(const ShellController& shell);

 private:
  ShellPageFactory pages_;
  QStringList keys_;
};

}  // namespace zivora::app
