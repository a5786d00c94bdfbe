// The refusal of a cash session's opening or closing made by a till whose clock stands far from the database's.
#pragma once

#include <QDateTime>

#include "core/utils/shown_error.h"

namespace zivora {

// Thrown inside the opening's or the closing's locked block, which then writes nothing. The text
// names both clocks, as the reason that follows "… n’a pas été enregistrée : " on the screen.
class ClockApart : public ShownError {
 public:
  ClockApart(const QDateTime& tillMoment, const QDateTime& databaseMoment);
};

}  // namespace zivora
