/*
 * Checks which widgets count as editable fields, which keyboard kind they get, and how edits reach
 * a real widget. The two table tests build a fresh widget per row through make and ask
 * editableField about it, one expecting the widget back and the other null. Accepted widgets are
 * then wrapped in an adapter for their kind and line mode. The last test runs the full loop on a
 * multi-line field: read the state, compute an edit from it with TextEditing, and apply it.
 */
#include "widgets/keyboard/text_field_adapter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <functional>
#include <memory>

#include "support/widget_helpers.h"

namespace zivora {
namespace {

template <typename Field>
std::function<QWidget*()> make(const std::function<void(Field*)>& setUp = {}) {
  // Nothing is built until the returned function runs, so the tables hold recipes rather than live
  // widgets. The set-up function is captured by copy, since the argument may be a temporary that
  // is gone by then. The caller owns the widget that comes back.
  return [setUp] {
    auto* field = new Field;
    if (setUp) setUp(field);
    return field;
  };
}

TEST(TextFieldAdapter, EditableFieldsDeclareTheirKind) {
  const struct {
    const char* name;
    std::function<QWidget*()> field;
    KeyboardKind kind;
    bool singleLine;
  } cases[] = {
      {"line edit", make<QLineEdit>(), KeyboardKind::Text, true},
      {"telephone", make<QLineEdit>([](auto* f) { f->setInputMethodHints(Qt::ImhDialableCharactersOnly); }),
       KeyboardKind::Phone, true},
      {"e-mail", make<QLineEdit>([](auto* f) { f->setInputMethodHints(Qt::ImhEmailCharactersOnly); }),
       KeyboardKind::Email, true},
      {"digits", make<QLineEdit>([](auto* f) { f->setInputMethodHints(Qt::ImhDigitsOnly); }), KeyboardKind::Number, true},
      {"person name",
       make<QLineEdit>([](auto* f) { TextFieldAdapter::declareKind(f, KeyboardKind::PersonName); }),
       KeyboardKind::PersonName, true},
      {"declared over the hints", make<QSpinBox>([](auto* f) { TextFieldAdapter::declareKind(f, KeyboardKind::Text); }),
       KeyboardKind::Text, true},
      {"spin box", make<QSpinBox>(), KeyboardKind::Number, true},
      {"decimal spin box", make<QDoubleSpinBox>(), KeyboardKind::Number, true},
      {"date", make<QDateEdit>(), KeyboardKind::DateTime, true},
      {"time", make<QTimeEdit>(), KeyboardKind::DateTime, true},
      {"editable combo box", make<QComboBox>([](auto* f) { f->setEditable(true); }), KeyboardKind::Text, true},
      {"text edit", make<QTextEdit>(), KeyboardKind::MultilineText, false},
      {"plain-text edit", make<QPlainTextEdit>(), KeyboardKind::MultilineText, false},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<QWidget> field(c.field());
    // The pointer must be the outer widget itself. For a spin box or an editable combo box, which
    // hold a line edit inside, getting that inner editor would fail here.
    ASSERT_EQ(TextFieldAdapter::editableField(field.get()), field.get()) << c.name;
    const TextFieldAdapter adapter(field.get());
    EXPECT_EQ(adapter.kind(), c.kind) << c.name;
    EXPECT_EQ(adapter.isSingleLine(), c.singleLine) << c.name;
  }
}

TEST(TextFieldAdapter, ReadOnlyFieldsAndOtherControlsAreNotFields) {
  const struct {
    const char* name;
    std::function<QWidget*()> widget;
  } cases[] = {
      {"read-only line edit", make<QLineEdit>([](auto* f) { f->setReadOnly(true); })},
      {"read-only text edit", make<QTextEdit>([](auto* f) { f->setReadOnly(true); })},
      {"read-only plain-text edit", make<QPlainTextEdit>([](auto* f) { f->setReadOnly(true); })},
      {"read-only spin box", make<QSpinBox>([](auto* f) { f->setReadOnly(true); })},
      {"combo box", make<QComboBox>()},
      {"button", make<QPushButton>()},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<QWidget> widget(c.widget());
    EXPECT_EQ(TextFieldAdapter::editableField(widget.get()), nullptr) << c.name;
  }
  // A null widget is accepted and gives null, so a caller may pass on the result of a focus lookup
  // unchecked.
  EXPECT_EQ(TextFieldAdapter::editableField(nullptr), nullptr);
}

TEST(TextFieldAdapter, EditsInAMultiLineFieldCountOverTheWholeText) {
  QPlainTextEdit field(QStringLiteral("one\ntwo"));
  // textCursor returns a copy, so moving it does nothing to the field until setTextCursor hands it
  // back.
  QTextCursor caret = field.textCursor();
  caret.setPosition(4);
  field.setTextCursor(caret);
  const TextFieldAdapter adapter(&field);
  ASSERT_EQ(adapter.state().text, QStringLiteral("one\ntwo"));

  // Position 4 is the start of the second line, so the character before it is the line break and
  // deleting it joins the lines at 3. There is something to delete, so the optional may be
  // dereferenced.
  adapter.apply(*TextEditing::backspace(adapter.state()));
  EXPECT_EQ(field.toPlainText(), QStringLiteral("onetwo"));
  EXPECT_EQ(field.textCursor().position(), 3);

  caret.setPosition(1);
  // KeepAnchor leaves the anchor at 1 and moves the other end to 5, selecting "netw" in "onetwo".
  // The line break replaces those four characters, leaving "o", a break and "o", with the caret at
  // 2.
  caret.setPosition(5, QTextCursor::KeepAnchor);
  field.setTextCursor(caret);
  adapter.apply(TextEditing::insert(adapter.state(), QStringLiteral("\n")));
  EXPECT_EQ(field.toPlainText(), QStringLiteral("o\no"));
  EXPECT_EQ(field.textCursor().position(), 2);

  // The two steps cross the line break, from 2 on the second line to 0 on the first, so moves are
  // not bound to one line.
  adapter.apply(TextEditing::moveCursor(adapter.state(), -2));
  EXPECT_EQ(field.textCursor().position(), 0);
}

}  // namespace
}  // namespace zivora
