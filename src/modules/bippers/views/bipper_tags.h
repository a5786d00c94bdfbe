// The small texts the pager screen repeats: card headings and the service tag of a pager.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zivora {
struct Bipper;
}

namespace zivora::app {

// A card's bold title.
QLabel* bipperHeading(const QString& text, QWidget* parent);
// "À emporter" in amber for a take-away pager, else "Sur place" in violet, on a pale tint.
void setServiceTag(QLabel* tag, const Bipper& bipper);

}  // namespace zivora::app
