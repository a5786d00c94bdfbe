/*
 * Starts on a busy face and swaps in the content once it is set.
 */
#include "widgets/loading_stack.h"

#include "widgets/list_states.h"

namespace zivora {

LoadingStack::LoadingStack(QWidget* parent) : QStackedWidget(parent) {
  addWidget(busyState(this));
}

void LoadingStack::setContent(QWidget* content) {
  if (content_) {
    removeWidget(content_);
    // Deferred deletion lets content be replaced from within its own signal handler.
    content_->deleteLater();
  }
  content_ = content;
  addWidget(content_);
  setCurrentWidget(content_);
}

}  // namespace zivora
