// Text that keeps its own reading direction inside a screen of the other one: phone numbers, amounts, references,
// French texts on an Arabic screen, and what a user typed (a name, a note) beside figures.
#pragma once

#include <QString>
#include <Qt>

namespace zivora {

// `text` between the isolate marks LRI and PDI, so that its groups keep their order in Arabic.
QString leftToRight(const QString& text);

// Text typed by a user, set beside amounts, quantities or dates: between FSI and PDI, so that it reads in the
// direction of its own first letter and none of its own marks reaches the figures around it. An override or an
// embedding it leaves open ends at that PDI; an isolate it leaves open is closed before it, and a PDI of its own that
// closes nothing is left out, since it would close the FSI.
QString isolated(const QString& text);

// The direction `text` reads in by itself: right to left when its first letter is one of a
// right-to-left script, else left to right (digits and signs alone read left to right).
Qt::LayoutDirection ownDirection(const QString& text);

// The text flag (Qt::TextForceLeftToRight or Qt::TextForceRightToLeft) that lays `text` out in its
// own direction, whatever the direction of the screen it is drawn on.
int ownDirectionFlag(const QString& text);

}  // namespace zivora
