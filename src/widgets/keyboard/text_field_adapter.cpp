/*
 * Reads the text and selection of a focused Qt input widget and writes edits back as synthetic
 * input-method and key events, so that the widget's own handlers change the text. editableField()
 * decides which widgets qualify; an adapter built on one holds it through a guarded pointer. A
 * caller takes state(), computes an edit from its positions and hands that to apply(). Multi-line
 * editors are read through their text cursor, the other fields through input-method queries, and
 * positions count from the start of the whole text until sendSelection() converts them.
 */
#include "widgets/keyboard/text_field_adapter.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>

namespace zivora {
namespace {

// Dynamic property that carries the declared kind on the widget itself, so an adapter made later
// for the same widget finds it.
const char* const kindProperty = "zivoraKeyboardKind";

// The field must be one of the two multi-line editors: the second cast is dereferenced unchecked,
// so callers test isSingleLine() first.
QTextCursor multiLineCursor(QWidget* field) {
  if (auto* edit = qobject_cast<QTextEdit*>(field)) return edit->textCursor();
  return qobject_cast<QPlainTextEdit*>(field)->textCursor();
}

QString multiLineText(QWidget* field) {
  if (auto* edit = qobject_cast<QTextEdit*>(field)) return edit->toPlainText();
  return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
}

// The first match wins. The type is tested before the hints, and a field hinted both dialable and
// digits-only becomes Phone, not Number.
KeyboardKind kindFromHints(const QWidget* field) {
  if (qobject_cast<const QDateTimeEdit*>(field)) return KeyboardKind::DateTime;
  const Qt::InputMethodHints hints = field->inputMethodHints();
  if (hints & Qt::ImhDialableCharactersOnly) return KeyboardKind::Phone;
  if (hints & (Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly)) return KeyboardKind::Number;
  if (hints & (Qt::ImhDate | Qt::ImhTime)) return KeyboardKind::DateTime;
  if (hints & Qt::ImhEmailCharactersOnly) return KeyboardKind::Email;
  if (hints & Qt::ImhMultiLine) return KeyboardKind::MultilineText;
  return KeyboardKind::Text;
}

void sendKey(QWidget* receiver, QEvent::Type type, int key, const QString& text = {}) {
  QKeyEvent event(type, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(receiver, &event);
}

}  // namespace

QWidget* TextFieldAdapter::editableField(QWidget* focusWidget) {
  if (auto* line = qobject_cast<QLineEdit*>(focusWidget)) return line->isReadOnly() ? nullptr : line;
  if (auto* text = qobject_cast<QTextEdit*>(focusWidget)) return text->isReadOnly() ? nullptr : text;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focusWidget)) return plain->isReadOnly() ? nullptr : plain;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focusWidget)) return spin->isReadOnly() ? nullptr : spin;
  if (auto* combo = qobject_cast<QComboBox*>(focusWidget)) return combo->isEditable() ? combo : nullptr;
  return nullptr;
}

void TextFieldAdapter::declareKind(QWidget* field, KeyboardKind kind) {
  field->setProperty(kindProperty, static_cast<int>(kind));
}

TextFieldAdapter::TextFieldAdapter(QWidget* field) : field_(field) {}

KeyboardKind TextFieldAdapter::kind() const {
  if (!field_) return KeyboardKind::Text;
  const QVariant declared = field_->property(kindProperty);
  // An undeclared property reads as an invalid QVariant, which keeps a declared kind whose number
  // is 0 apart from no declaration.
  return declared.isValid() ? static_cast<KeyboardKind>(declared.toInt()) : kindFromHints(field_);
}

bool TextFieldAdapter::isSingleLine() const {
  return !qobject_cast<QTextEdit*>(field_) && !qobject_cast<QPlainTextEdit*>(field_);
}

QWidget* TextFieldAdapter::textArea() const {
  if (auto* text = qobject_cast<QTextEdit*>(field_)) return text->viewport();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field_)) return plain->viewport();
  if (auto* combo = qobject_cast<QComboBox*>(field_)) return combo->lineEdit();
  // QAbstractSpinBox keeps its lineEdit() accessor protected, so the inner editor is looked up as
  // a child.
  if (qobject_cast<QAbstractSpinBox*>(field_)) return field_->findChild<QLineEdit*>();
  return field_;
}

TextState TextFieldAdapter::state() const {
  if (!field_) return {};
  if (!isSingleLine()) {
    const QTextCursor cursor = multiLineCursor(field_);
    // The anchor becomes the base and the position the extent, so a selection dragged back from 5
    // to 2 gives base 5 and extent 2.
    return {multiLineText(field_), cursor.anchor(), cursor.position()};
  }
  return {field_->inputMethodQuery(Qt::ImSurroundingText).toString(),
          field_->inputMethodQuery(Qt::ImAnchorPosition).toInt(),
          field_->inputMethodQuery(Qt::ImCursorPosition).toInt()};
}

// Two events: the caret first goes to the start of the range, then the range is replaced; a
// field removes its own selection before it takes a commit, so the range could not be named
// relative to a selection in one event.
void TextFieldAdapter::apply(const TextEdit& edit) const {
  if (!field_) return;
  sendSelection(edit.start);
  if (edit.end == edit.start && edit.replacement.isEmpty()) return;
  QInputMethodEvent replace;
  // The first event left the caret at edit.start with nothing selected, so the offset is 0 and
  // only the length matters: for [3, 5) the caret goes to 3 and two characters are replaced. An
  // empty replacement deletes them.
  replace.setCommitString(edit.replacement, 0, edit.end - edit.start);
  QCoreApplication::sendEvent(field_, &replace);
}

// Input-method positions are counted from the start of the caret's paragraph in text edits.
void TextFieldAdapter::sendSelection(int position) const {
  // The origin is the paragraph the caret is in now, not the target's. A target in an earlier
  // paragraph gives a negative offset: position 8 with the caret's block starting at 10 is sent as
  // -2.
  const int origin = isSingleLine() ? 0 : multiLineCursor(field_).block().position();
  QInputMethodEvent select(QString(), {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, position - origin, 0)});
  QCoreApplication::sendEvent(field_, &select);
}

void TextFieldAdapter::submit() const {
  if (!field_) return;
  sendKey(field_, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
  // The press may have destroyed the field, for instance by closing its dialog; the guarded
  // pointer is then null, so it is tested again before each further step.
  if (field_) sendKey(field_, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
  if (field_ && field_->hasFocus()) field_->clearFocus();
}

// Tab sent to the window runs the toolkit's own traversal; sent to a text edit it would type a tab.
void TextFieldAdapter::focusNext() const {
  if (!field_) return;
  // The press alone is enough, as QWidget moves the focus on the key press.
  sendKey(field_->window(), QEvent::KeyPress, Qt::Key_Tab);
}

}  // namespace zivora
