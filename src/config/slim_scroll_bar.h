// The style of the program's slim scroll bars: thin, without arrows, their handle plain to see.
#pragma once

#include <QColor>
#include <QString>

namespace zivora {

// Style-sheet rules for the scroll bars of one orientation, `thickness` pixels across, the handle
// in `handle` over a track of `track`.
QString slimScrollBarStyle(Qt::Orientation orientation, int thickness, const QColor& track, const QColor& handle);

}  // namespace zivora
