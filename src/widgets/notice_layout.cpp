/*
 * Fills a dialog with one column: heading, wrapped explanation, optional body, and a button box
 * whose button accepts the dialog. The window title must be set before the call, since the heading
 * copies it once.
 */
#include "widgets/notice_layout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zivora {

QPushButton* layOutNotice(QDialog& dialog, const QString& explanation, const QString& buttonText, QWidget* body) {
  auto* heading = new QLabel(dialog.windowTitle(), &dialog);
  heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
  auto* text = new QLabel(explanation, &dialog);
  text->setWordWrap(true);
  // AlignAbsolute keeps Qt from mirroring left and right again, so the side picked here is the
  // side used.
  text->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (dialog.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* done = buttons->addButton(buttonText, QDialogButtonBox::AcceptRole);
  done->setAccessibleName(buttonText);
  done->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

  auto* column = new QVBoxLayout(&dialog);
  column->setContentsMargins(24, 24, 24, 16);
  column->setSpacing(12);
  column->addWidget(heading, 0, Qt::AlignLeading);
  column->addWidget(text);
  if (body) column->addWidget(body, 1);
  column->addWidget(buttons);
  return done;
}

}  // namespace zivora
