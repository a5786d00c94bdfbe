#include "widgets/question_side.h"

#include <QLabel>
#include <QMessageBox>

namespace zivora {

void placeOnReadingSide(QMessageBox& box) {
  const Qt::Alignment side = Qt::AlignAbsolute | (box.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
  // The question and the text under it, by the names the box gives its labels.
  for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
    if (auto* text = box.findChild<QLabel*>(QLatin1String(name))) text->setAlignment(side | Qt::AlignVCenter);
  }
}

}  // namespace zivora
