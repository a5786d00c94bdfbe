/*
 * Asks a yes-or-no question without blocking: the box is shown with open() and the answer comes
 * later through a signal.
 */
#include "widgets/confirm_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "widgets/dialog_buttons.h"

namespace zivora {

void confirmThen(const QString& title, const QString& text, const QString& keep, const QString& confirm,
                 bool destructive, QWidget* parent, std::function<void()> confirmed) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
  // Nothing keeps a pointer to the box after the return, so it deletes itself.
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* confirmButton =
      addAnswers(*box, keep, confirm, destructive ? ActionLook::Destructive : ActionLook::Filled);
  // With `parent` as context the callback is dropped if that widget dies first; `parent` must not
  // be null.
  QObject::connect(confirmButton, &QPushButton::clicked, parent, std::move(confirmed));
  box->open();
}

}  // namespace zivora
