// The small pieces the pager screen repeats: its cards, their headings and the service tag of a pager.
#pragma once

#include <QString>

class QFrame;
class QLabel;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace zivora {
struct Bipper;
class TintedChip;
}

namespace zivora::app {

// A white card appended to the owner's column (made on first use, without margins); the card's own layout.
QVBoxLayout* addCard(QWidget* owner);
// A card's bold title.
QLabel* bipperHeading(const QString& text, QWidget* parent);
// "À emporter" in amber with a bag for a take-away pager, else "Sur place" in violet with a restaurant mark, on a pale
// tint.
void setServiceTag(TintedChip* tag, const Bipper& bipper);
// A status line: its mark, then its text, both in `colour`.
QHBoxLayout* markedLine(const QString& icon, const QString& text, const QColor& colour, QWidget* parent);

}  // namespace zivora::app
