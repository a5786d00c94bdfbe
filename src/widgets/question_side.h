// Where the text of a question box (QMessageBox) stands: on the side its look reads from.
#pragma once

class QMessageBox;

namespace zivora {

// A label places its text by the text's own direction: a French question would stand at the left of an Arabic box,
// away from where the box reads from. Every question of the program is placed by this one rule.
void placeOnReadingSide(QMessageBox& box);

}  // namespace zivora
