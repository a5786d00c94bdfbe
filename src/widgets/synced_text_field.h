// A form's text field whose value lives in a controller: it reports every user edit and takes a
// value from outside only while the user is not typing in it.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <optional>

#include "widgets/keyboard/keyboard_layout.h"

class QLineEdit;
class QPlainTextEdit;
class QValidator;

namespace zivora {

// What the form sets up once: decoration, keyboard kind, filter, alignment and line counts.
struct SyncedTextFieldOptions {
  // The placeholder shown while the field is empty, and an icon before the text (one line only).
  QString hint{};
  QIcon prefixIcon{};
  // Defaults to Text for one line and MultilineText otherwise.
  std::optional<KeyboardKind> keyboardKind{};
  // Filters what the user types; one line only.
  const QValidator* validator = nullptr;
  Qt::Alignment textAlign = Qt::AlignLeading;
  int maxLines = 1;
  std::optional<int> minLines{};
};

// One line (a line edit) when `maxLines` is 1, else a plain-text edit `maxLines` lines high, or
// growing with its text from `minLines` to `maxLines` when `minLines` is given. Its focus goes to
// the editor, so a form's label can take it as buddy.
class SyncedTextField : public QWidget {
  Q_OBJECT

 public:
  explicit SyncedTextField(const QString& value, const SyncedTextFieldOptions& options = {}, QWidget* parent = nullptr);

  // The value from outside. Ignored while the field has the focus; otherwise replaces a differing
  // text (caret and selection reset). Losing the focus by itself changes nothing.
  void setValue(const QString& value);
  QString text() const;

  // The editor: exactly one of them is set.
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* plainTextEdit() const { return plain_; }

 signals:
  // The whole text after each edit by the user; never for a value set from outside.
  void changed(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitLines();

  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  int maxLines_;
  std::optional<int> minLines_;
  bool replacing_ = false;
  bool refitAsked_ = false;
};

}  // namespace zivora
