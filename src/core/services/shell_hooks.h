// The hooks the main shell publishes to the pages it holds.
#pragma once

#include <functional>
#include <utility>

namespace zivora {

// One instance in the service container. Each shell that opens sets the hooks anew; a hook set by
// a shell that has closed does nothing.
class ShellHooks {
 public:
  void setShowPosPage(std::function<void()> hook) { showPosPage_ = std::move(hook); }
  // Shows the till page; the tables page calls it once it has filled a cart.
  void showPosPage() const {
    if (showPosPage_) showPosPage_();
  }

 private:
  std::function<void()> showPosPage_;
};

}  // namespace zivora
