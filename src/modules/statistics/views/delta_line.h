// The line under a figure that compares it with the previous period: an arrow, the percentage and "vs période préc.".
#pragma once

#include <QString>

namespace zivora::app {

class FigureChange;

// Rich text for a label. On the hero block everything is white; elsewhere the arrow and figure are green
// when the move is good and red when it is bad.
QString deltaLine(const FigureChange& change, bool inverted, bool onDark);

}  // namespace zivora::app
