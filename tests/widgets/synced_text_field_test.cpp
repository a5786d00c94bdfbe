/*
 * Checks that a text field whose owner writes the value back after an edit keeps the text and
 * caret the user sees. The fixture connects the field's changed signal to a handler that logs the
 * text and passes it to setValue, so a keystroke makes a round trip through the owner. The tests
 * then compare the shown text, the caret and that log. The last test does without the keyboard
 * fixture and measures a two-line field after value, look and language arrive in different orders.
 */
#include "widgets/synced_text_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "keyboard_host_fixture.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"

namespace zivora::test {
namespace {

// Types into the focused widget as a keyboard would.
void type(const QString& text) {
  // A commit string is how an input method delivers finished text, so it takes the widget's typing
  // path, which a direct setText would bypass. sendEvent returns after delivery, so a caller can
  // check the result on its next line. Some widget must hold the focus first, as focusWidget is
  // null otherwise.
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
}

class SyncedTextFieldTest : public KeyboardHostTest {
 protected:
  // An owner that stores every edit and rebuilds the field with it, as a form's controller does.
  SyncedTextField* addSynced(const QString& value, const SyncedTextFieldOptions& options = {}) {
    auto* field = addField(new SyncedTextField(value, options));
    // The field is also the context of the connection, so the handler, with its captured pointer,
    // goes when the field does.
    QObject::connect(field, &SyncedTextField::changed, field, [this, field](const QString& text) {
      edits.append(text);
      field->setValue(text);
    });
    return field;
  }

  QStringList edits;
};

TEST_F(SyncedTextFieldTest, TypingReportsEachEditAndRebuildsLeaveTextAndCaretAlone) {
  SyncedTextField* name = addSynced(QStringLiteral("Boutique"));
  auto* other = addField(new QLineEdit);
  showActive(window);
  name->setFocus();
  QLineEdit* editor = name->lineEdit();
  ASSERT_EQ(QApplication::focusWidget(), editor);
  editor->setCursorPosition(3);

  type(QStringLiteral("x"));
  type(QStringLiteral("y"));
  // From caret 3, x gives "Bou" + "x" + "tique" with the caret at 4, and y then lands at 4 and
  // leaves it at 5. A rebuild that moved the caret after x would put y elsewhere.
  EXPECT_EQ(edits, (QStringList{QStringLiteral("Bouxtique"), QStringLiteral("Bouxytique")}));
  EXPECT_EQ(editor->cursorPosition(), 5);

  // A value from outside waits until the focus has left and the owner rebuilds again.
  name->setValue(QStringLiteral("Autre"));
  EXPECT_EQ(name->text(), QStringLiteral("Bouxytique"));
  EXPECT_EQ(editor->cursorPosition(), 5);
  other->setFocus();
  EXPECT_EQ(name->text(), QStringLiteral("Bouxytique"));
  name->setValue(QStringLiteral("Autre"));
  EXPECT_EQ(name->text(), QStringLiteral("Autre"));
  // Still the two typed edits: neither the held back "Autre" nor the accepted one was logged.
  EXPECT_EQ(edits.size(), 2);
}

TEST_F(SyncedTextFieldTest, AValueFromOutsideIsNeverReportedAsAnEdit) {
  SyncedTextField* notes = addSynced(QStringLiteral("a"), {.maxLines = 3});
  ASSERT_NE(notes->plainTextEdit(), nullptr);
  // The window is not shown and the field has no focus here, so the value applies at once.
  notes->setValue(QStringLiteral("b\nc"));
  EXPECT_EQ(notes->text(), QStringLiteral("b\nc"));
  EXPECT_TRUE(edits.isEmpty());
}

TEST_F(SyncedTextFieldTest, AMultiLineFieldGetsTheLettersAndItsReturnKeyBreaksTheLine) {
  SyncedTextField* address = addSynced(QString(), {.maxLines = 4, .minLines = 2});
  setAutoOpen(true);
  showActive(window);
  address->setFocus();
  ASSERT_TRUE(host->isPanelShown());
  EXPECT_EQ(host->panel()->keys().title, QStringLiteral("Clavier AZERTY"));
  tapKeys({QStringLiteral("r"), QStringLiteral("Valider"), QStringLiteral("b")});
  EXPECT_EQ(address->text(), QStringLiteral("r\nb"));
  EXPECT_EQ(edits.last(), QStringLiteral("r\nb"));
}

// A field of several lines shows them whole whenever its value came: given as it is built, before the program's look
// styles it, or after it shows; and after the language changes its font.
TEST(SyncedTextFieldLooks, AFieldOfSeveralLinesShowsThemWholeWhateverCameFirst) {
  const QString value = QStringLiteral("Merci de votre visite\nA bientot");
  const struct {
    const char* order;
    bool valueFirst;
    const char* laterLanguage;
  } orders[] = {{"value given when built", true, nullptr},
                {"value given once shown", false, nullptr},
                {"language changed once shown", true, "ar"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.order);
    applyTheme(QStringLiteral("fr"));
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new SyncedTextField(order.valueFirst ? value : QString(), {.maxLines = 2});
    column->addWidget(field);
    column->addStretch();
    window.resize(400, 300);
    showActive(window);
    if (!order.valueFirst) field->setValue(value);
    if (order.laterLanguage) applyTheme(QString::fromLatin1(order.laterLanguage));
    QApplication::processEvents();
    QPlainTextEdit* editor = field->plainTextEdit();
    // The document margin counts twice, above and below the text. With a line spacing of 20 and a
    // margin of 4 this is 48, so a viewport of 48 to 52 passes.
    const int lines = 2 * editor->fontMetrics().lineSpacing() + int(2 * editor->document()->documentMargin());
    EXPECT_GE(editor->viewport()->height(), lines);
    EXPECT_LE(editor->viewport()->height(), lines + 4) << "no more than its two lines";
  }
  releaseScreens();
}

}  // namespace
}  // namespace zivora::test
