// One till's detail screen on a stored record (an event order, a rental) as a test drives it: its controller, loaded,
// with what it told the cashier.
#pragma once

#include <QObject>
#include <QStringList>
#include <utility>

#include "support/widget_helpers.h"

namespace zivora::test {

template <typename Controller>
class DetailScreen {
 public:
  template <typename... Arguments>
  explicit DetailScreen(Arguments&&... arguments) : controller_(std::forward<Arguments>(arguments)...) {
    QObject::connect(&controller_, &Controller::failed, &controller_,
                     [this](const QString&, const QString& message) { refusals << message; });
    if constexpr (requires { &Controller::succeeded; }) {
      QObject::connect(&controller_, &Controller::succeeded, &controller_,
                       [this](const QString&, const QString& message) { successes << message; });
    }
    controller_.load();
    EXPECT_TRUE(waitUntil([this] { return controller_.view().has_value(); }));
  }

  Controller& operator*() { return controller_; }
  Controller* operator->() { return &controller_; }

  QStringList refusals;
  QStringList successes;

 private:
  Controller controller_;
};

}  // namespace zivora::test
