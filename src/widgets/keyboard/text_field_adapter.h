// The on-screen keyboard's hold on one editable text field: what it holds and declares, and edits
// delivered through the field's own input handling.
#pragma once

#include <QPointer>
#include <QWidget>

#include "widgets/keyboard/keyboard_layout.h"
#include "widgets/keyboard/text_editing.h"

namespace zivora {

// Serves line edits, text edits, plain-text edits, spin boxes (date and time edits included) and
// editable combo boxes. Edits arrive as input-method events, so validators, input masks, length
// limits and change signals treat them exactly as typed text. Does nothing once the field is gone.
class TextFieldAdapter {
 public:
  // `focusWidget` when it is an editable text field that is not read-only, else null.
  static QWidget* editableField(QWidget* focusWidget);

  // Declares what a field holds where its input-method hints cannot say it (a person's name),
  // or overrides them. Undeclared fields take their kind from their hints and type.
  static void declareKind(QWidget* field, KeyboardKind kind);

  explicit TextFieldAdapter(QWidget* field);

  KeyboardKind kind() const;
  // Line edits, spin boxes and combo boxes; text edits count as multi-line.
  bool isSingleLine() const;
  // The part of the field that shows the text, which the keyboard button sits beside.
  QWidget* textArea() const;

  TextState state() const;
  void apply(const TextEdit& edit) const;

  // What the return key does on a single-line field: the field's own Return handling (submit,
  // editing finished, a dialog's default button), then the field gives up the focus unless that
  // handling already moved it.
  void submit() const;

  // Moves the focus to the next control in the window's tab order.
  void focusNext() const;

 private:
  void sendSelection(int position) const;

  QPointer<QWidget> field_;
};

}  // namespace zivora
