#include "app/shell/page_stack.h"

#include "app/shell/shell_controller.h"
#include "app/shell/shell_page_factory.h"
#include "app/shell/shell_pages.h"

namespace zivora::app {

PageStack::PageStack(const ShellController& shell, QWidget* parent) : QStackedWidget(parent) {
  for (int page = 0; page < ShellPages::count; ++page) {
    addWidget(ShellPageFactory::create(page));
    keys_ << shell.pageKey(page);
  }
  setCurrentIndex(shell.currentPage());
}

void PageStack::render(const ShellController& shell) {
  for (int page = 0; page < ShellPages::count; ++page) {
    const QString key = shell.pageKey(page);
    if (keys_[page] == key) continue;
    QWidget* previous = widget(page);
    insertWidget(page, ShellPageFactory::create(page));
    removeWidget(previous);
    previous->deleteLater();
    keys_[page] = key;
  }
  setCurrentIndex(shell.currentPage());
}

}  // namespace zivora::app
