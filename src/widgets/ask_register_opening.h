// The hook by which a screen asks for this till's cash session to be opened after a taking was refused because another till closed it.
#pragma once

#include <functional>

class QWidget;

namespace zivora {

// Reads this till's cash session again and, when none is open now, shows the opening over `over`
// (the dialog that holds what was typed, so that it stays behind). Empty where the program has
// no cash register.
using AskRegisterOpening = std::function<void(QWidget* over)>;

}  // namespace zivora
