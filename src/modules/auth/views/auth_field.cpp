/*
 * Stacks a caption, an input row and a note line, and keeps the note in step with the field's
 * state. The help text and the current error are stored apart, so renderNote can choose between
 * them each time the error changes.
 */
#include "modules/auth/views/auth_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/app_colors.h"

namespace zivora::app {

AuthField::AuthField(const QString& label, const QString& hint, const QString& help, QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this)), edit_(new QLineEdit(this)), note_(new QLabel(this)), help_(help) {
  caption_->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 13px; font-weight: 600;"));
  caption_->setBuddy(edit_);
  edit_->setPlaceholderText(hint);
  note_->setWordWrap(true);

  row_ = new QHBoxLayout;
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(4);
  // The stretch of 1 gives the input the spare width; a widget added by setTrailing keeps its own.
  row_->addWidget(edit_, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(caption_);
  column->addLayout(row_);
  column->addWidget(note_);
  setLabel(label);
  renderNote();
}

QString AuthField::label() const { return caption_->text(); }

void AuthField::setLabel(const QString& label) {
  caption_->setText(label);
  // Kept equal to the caption, so that a screen reader announces the label the user sees.
  edit_->setAccessibleName(label);
}

void AuthField::setHint(const QString& hint) { edit_->setPlaceholderText(hint); }

void AuthField::setMasked(bool masked) {
  edit_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  // 8226 is the decimal code point of "•"; unmasking clears the style sheet again.
  edit_->setStyleSheet(masked ? QStringLiteral("lineedit-password-character: 8226;") : QString());
}

void AuthField::setError(const QString& error) {
  error_ = error;
  renderNote();
}

void AuthField::setTrailing(QWidget* widget) { row_->addWidget(widget); }

void AuthField::renderNote() {
  const bool failed = !error_.isEmpty();
  note_->setText(failed ? error_ : help_);
  note_->setStyleSheet(
      QStringLiteral("color: %1; font-size: 12px;").arg((failed ? AppColors::error : AppColors::secondaryText).name()));
  // With neither error nor help the line is hidden and takes no height until an error arrives.
  note_->setVisible(!note_->text().isEmpty());
}

}  // namespace zivora::app
