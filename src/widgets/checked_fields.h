// The fields that make a taking whose outcome is being checked, frozen as they were sent until the check answers.
#pragma once

#include <initializer_list>

class QAbstractButton;
class QButtonGroup;
class QWidget;

namespace zivora {

// A taking entered again under its id while it is being checked is looked for first, and when it is
// found the attempt writes nothing: changed fields would be told stored though other figures are.
// These fields and the choices of the group.
void freezeWhileChecked(bool checking, std::initializer_list<QWidget*> fields, const QButtonGroup* choices = nullptr);
// Every field and button of a whole form but its way outs and `save`, which settles the check: its
// lines and suggestions are drawn by what the cashier does, which is frozen too. Unfrozen, what the
// form itself had disabled stays so.
void freezeFormWhileChecked(bool checking, QWidget* form, const QAbstractButton* save);

}  // namespace zivora
