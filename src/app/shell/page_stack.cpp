#include "app/shell/page_stack.h"

#include "app/shell/shell_controller.h"

namespace zivora::app {

PageStack::PageStack(const ShellController& shell, ShellPageFactory pages, QWidget* parent)
    : QStackedWidget(parent), pages_(std::move(pages)) {
  // Every page but the till is made anew at each visit and reads its data then: one made before
  // its visit would only have read the database for nothing.
  for (int index = 0; index < shellPageCount; ++index) {
    addWidget(new QWidget(this));
    keys_ << QString();
  }
  render(shell);
}

void PageStack::render(const ShellController& shell) {
  // A user whom no item shows a page is shown none.
  if (shell.visibleItems().empty()) return;
  const ShellPage page = shell.currentPage();
  const int index = stackIndex(page);
  const QString key = shell.pageKey(page);
  if (keys_[index] != key) {
    QWidget* previous = widget(index);
    insertWidget(index, pages_.create(page));
    removeWidget(previous);
    previous->deleteLater();
    keys_[index] = key;
  }
  setCurrentIndex(index);
}

}  // namespace zivora::app
