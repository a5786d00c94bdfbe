#include "app/shell/page_stack.h"

#include "app/shell/shell_controller.h"

namespace zivora::app {

PageStack::PageStack(const ShellController& shell, ShellPageFactory pages, QWidget* parent)
    : QStackedWidget(parent), pages_(std::move(pages)) {
  for (const ShellPage page : allShellPages) {
    addWidget(pages_.create(page));
    keys_ << shell.pageKey(page);
  }
  setCurrentIndex(stackIndex(shell.currentPage()));
}

void PageStack::render(const ShellController& shell) {
  for (const ShellPage page : allShellPages) {
    const int index = stackIndex(page);
    const QString key = shell.pageKey(page);
    if (keys_[index] == key) continue;
    QWidget* previous = widget(index);
    insertWidget(index, pages_.create(page));
    removeWidget(previous);
    previous->deleteLater();
    keys_[index] = key;
  }
  setCurrentIndex(stackIndex(shell.currentPage()));
}

}  // namespace zivora::app
