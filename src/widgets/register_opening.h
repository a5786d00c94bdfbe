// The opening of this till's cash session as other areas ask for it: the cash register registers it, a screen that
// takes money finds it in the service container.
#pragma once

#include <functional>

#include "widgets/ask_register_opening.h"

class QWidget;

namespace zivora {

class ServiceContainer;

// Found in the service container under this type once the cash register exists.
class RegisterOpening {
 public:
  virtual ~RegisterOpening() = default;

  // Asks the suggested float, then shows the opening over `over` while it is still shown; `opened`, when given, runs
  // after a session was opened.
  virtual void ask(QWidget* over, std::function<void()> opened) = 0;
  // After a taking was refused because another till closed this till's session: reads it again and asks (as ask())
  // only when none is open now, another till may have opened one meanwhile.
  virtual void askAgain(QWidget* over) = 0;

  // askAgain over any screen of the program, empty when it has no cash register.
  static AskRegisterOpening afterRefusal(ServiceContainer& services);
};

}  // namespace zivora
