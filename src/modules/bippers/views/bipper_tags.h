// The small pieces the pager screen repeats: its cards, their headings and the service tag of a pager.
#pragma once

#include <QString>

class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace zivora {
struct Bipper;
}

namespace zivora::app {

// A white card appended to the owner's column (made on first use, without margins); the card's own layout.
QVBoxLayout* addCard(QWidget* owner);
// A card's bold title.
QLabel* bipperHeading(const QString& text, QWidget* parent);
// "À emporter" in amber for a take-away pager, else "Sur place" in violet, on a pale tint.
void setServiceTag(QLabel* tag, const Bipper& bipper);

}  // namespace zivora::app
