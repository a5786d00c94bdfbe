// A row that starts with a mark: an icon of the program's icons, then what it marks (a text, a switch), on the side the
// screen reads from.
#pragma once

class QColor;
class QHBoxLayout;
class QString;
class QWidget;

namespace zivora {

// The mark, `size` pixels, in `colour`, then `marked` taking the rest of the row; the caller adds the row to its layout.
QHBoxLayout* markedRow(const QString& icon, const QColor& colour, QWidget* marked, int size = 18);

}  // namespace zivora
