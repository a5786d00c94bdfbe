/*
 * Drives the on-screen keyboard with a real window, real focus changes and taps on its keys. Focus
 * decides which field the host serves, and the auto-open setting decides whether the panel or just
 * its button appears. Taps must then change the field as typing would, while focus and active
 * window stay where they were. The later tests cover the surroundings: content that shrinks for
 * the panel, modal dialogs, a deleted page, and fields or dialogs the panel would hide.
 */
#include "widgets/keyboard/virtual_keyboard_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "keyboard_host_fixture.h"
#include "widgets/keyboard/round_button.h"

namespace zivora::test {
namespace {

TEST_F(KeyboardHostTest, KeysTypeThroughTheFieldsValidatorAndLengthLimitWithoutTakingTheFocus) {
  auto* field = addField(new QLineEdit);
  field->setValidator(new QIntValidator(0, 99999, field));
  field->setMaxLength(4);
  int edits = 0;
  // textEdited fires for user edits and not for setText, so the count shows that key taps reach
  // the field as typing.
  QObject::connect(field, &QLineEdit::textEdited, [&edits] { ++edits; });
  showActive(window);
  field->setFocus();
  ASSERT_TRUE(host->keyboardButton()->isVisible());
  EXPECT_FALSE(host->isPanelShown());

  tap(host->keyboardButton());
  ASSERT_TRUE(host->isPanelShown());
  EXPECT_FALSE(host->keyboardButton()->isVisible());
  // Two of the six taps must be refused: "a" by the integer validator, and "5" by the length
  // limit, as 12345 would still be within the validator's range. That leaves "1234" and four
  // edits.
  for (const char* name : {"1", "a", "2", "3", "4", "5"}) {
    tapKeys({QString::fromLatin1(name)});
    EXPECT_EQ(QApplication::focusWidget(), field) << name;
    EXPECT_EQ(QApplication::activeWindow(), &window) << name;
  }
  EXPECT_EQ(field->text(), QStringLiteral("1234"));
  EXPECT_EQ(edits, 4);

  // From the end of "1234" the caret moves to 3, the deletion takes the 3 and leaves "124" with
  // the caret at 2, and 0 goes in there, giving "1204" with the caret at 3.
  tapKeys({QStringLiteral("Curseur à gauche"), QStringLiteral("Effacer"), QStringLiteral("0")});
  EXPECT_EQ(field->text(), QStringLiteral("1204"));
  EXPECT_EQ(field->cursorPosition(), 3);
  tapKeys({QStringLiteral("Effacer tout")});
  EXPECT_EQ(field->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), field);
  // A key that accepted focus would take it from the field when tapped, and the host would lose
  // the field it types into.
  for (KeyButton* button : host->panel()->findChildren<KeyButton*>()) {
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->key().accessibleName().toStdString();
  }
}

TEST_F(KeyboardHostTest, ShiftCapitalisesOneLetterAndAccentedKeysStayLowerCase) {
  auto* field = addField(new QLineEdit);
  setAutoOpen(true);
  showActive(window);
  field->setFocus();
  // The first shift is spent on A, so b comes out small. The second is spent on é, which has no
  // capital here, so c is small too and shift ends up off.
  tapKeys({QStringLiteral("Majuscule"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("Majuscule"),
           QStringLiteral("é"), QStringLiteral("c")});
  EXPECT_EQ(field->text(), QStringLiteral("Abéc"));
  EXPECT_FALSE(host->state().shift());
}

TEST_F(KeyboardHostTest, FocusOpensThePanelOnlyWithAutoOpen) {
  auto* first = addField(new QLineEdit);
  auto* second = addField(new QLineEdit);
  auto* readOnly = addField(new QLineEdit);
  readOnly->setReadOnly(true);
  showActive(window);
  // The order of the rows matters: the host keeps its setting between rounds, so the row that
  // never sets it must come first.
  const struct {
    const char* name;
    std::optional<bool> autoOpen;
    bool opens;
  } cases[] = {{"absent", std::nullopt, false}, {"off", false, false}, {"on", true, true}};
  for (const auto& c : cases) {
    if (c.autoOpen) setAutoOpen(*c.autoOpen);
    // Focusing a read-only field leaves the host with no field, which clears what the previous
    // round left before the next field gets the focus.
    readOnly->setFocus();
    EXPECT_EQ(host->field(), nullptr) << c.name;
    EXPECT_FALSE(host->isPanelShown()) << c.name;
    EXPECT_FALSE(host->keyboardButton()->isVisible()) << c.name;

    first->setFocus();
    EXPECT_EQ(host->isPanelShown(), c.opens) << c.name;
    EXPECT_EQ(host->keyboardButton()->isVisible(), !c.opens) << c.name;

    // Closed by its key, the panel stays closed on a tap into the same field; the button opens it.
    if (!host->isPanelShown()) tap(host->keyboardButton());
    // Whether the panel came by itself or through the button, it is open from here on, so closing
    // is tested the same way in all three rounds.
    ASSERT_TRUE(host->isPanelShown()) << c.name;
    tapKeys({QStringLiteral("Fermer le clavier")});
    EXPECT_FALSE(host->isPanelShown()) << c.name;
    EXPECT_TRUE(host->keyboardButton()->isVisible()) << c.name;
    tap(first);
    EXPECT_FALSE(host->isPanelShown()) << c.name;

    // The close key counts for the field it was used in: moving to another field opens the panel
    // again when auto-open is on.
    second->setFocus();
    EXPECT_EQ(host->isPanelShown(), c.opens) << c.name;
  }
}

TEST_F(KeyboardHostTest, AClickOnAFieldWithAutoOpenShowsThePanelAndTheContentMakesRoom) {
  auto* button = addField(new QPushButton(QStringLiteral("OK")));
  auto* field = addField(new QLineEdit);
  setAutoOpen(true);
  showActive(window);
  button->setFocus();
  // Layout changes are handled through posted events, so the content's height can be trusted only
  // after they have run. The same holds after the panel opens and after it closes.
  QApplication::processEvents();
  ASSERT_EQ(content->height(), 700);
  tap(field);
  ASSERT_EQ(QApplication::focusWidget(), field);
  ASSERT_TRUE(host->isPanelShown());
  // The panel is a window of its own with screen coordinates, hence the mapping. It spans the 1000
  // wide window and takes its lowest 238 of 700, so its top edge is 462 below the window's top,
  // which is also the height left to the content.
  EXPECT_EQ(host->panel()->geometry(), QRect(window.mapToGlobal(QPoint(0, 700 - 238)), QSize(1000, 238)));
  QApplication::processEvents();
  EXPECT_EQ(content->height(), 700 - 238);
  tapKeys({QStringLiteral("4"), QStringLiteral("2")});
  EXPECT_EQ(field->text(), QStringLiteral("42"));
  button->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(host->isPanelShown());
  EXPECT_EQ(content->height(), 700);
}

TEST_F(KeyboardHostTest, ReturnAndNextFollowTheField) {
  auto* line = addField(new QLineEdit);
  auto* spin = addField(new QSpinBox);
  auto* button = addField(new QPushButton(QStringLiteral("OK")));
  auto* notes = addField(new QPlainTextEdit);
  int submitted = 0;
  QObject::connect(line, &QLineEdit::returnPressed, [&submitted] { ++submitted; });
  setAutoOpen(true);
  showActive(window);

  line->setFocus();
  tapKeys({QStringLiteral("Suivant")});
  EXPECT_EQ(QApplication::focusWidget(), spin);
  EXPECT_TRUE(host->isPanelShown());
  EXPECT_EQ(host->panel()->keys().title, QStringLiteral("Pavé numérique"));
  // The button comes next in the focus order and is no text field, so the panel closes although
  // the focus was moved by the panel's own key.
  tapKeys({QStringLiteral("Suivant")});
  EXPECT_EQ(QApplication::focusWidget(), button);
  EXPECT_FALSE(host->isPanelShown());

  notes->setFocus();
  // In a multi-line field the same key breaks the line and the panel stays. In the single-line
  // field below it submits once, gives up the focus and closes the panel.
  tapKeys({QStringLiteral("x"), QStringLiteral("Valider"), QStringLiteral("y")});
  EXPECT_EQ(notes->toPlainText(), QStringLiteral("x\ny"));
  EXPECT_TRUE(host->isPanelShown());

  line->setFocus();
  tapKeys({QStringLiteral("Valider")});
  EXPECT_EQ(submitted, 1);
  EXPECT_NE(QApplication::focusWidget(), line);
  EXPECT_FALSE(host->isPanelShown());
}

TEST_F(KeyboardHostTest, KeysTypeIntoAFieldOfAModalDialog) {
  addField(new QLineEdit);
  setAutoOpen(true);
  showActive(window);

  // The host was set up around the main window, yet it must follow the focus into another window
  // that blocks the main one.
  QDialog dialog(&window);
  auto* form = new QVBoxLayout(&dialog);
  auto* quantity = new QLineEdit;
  form->addWidget(quantity);
  dialog.setModal(true);
  showActive(dialog);
  quantity->setFocus();
  ASSERT_TRUE(host->isPanelShown());

  tapKeys({QStringLiteral("4"), QStringLiteral("2")});
  EXPECT_EQ(quantity->text(), QStringLiteral("42"));
  EXPECT_EQ(QApplication::focusWidget(), quantity);
  // The dialog has to stay the active window, since a tap that activated the panel or the main
  // window would take the focus from the field.
  EXPECT_EQ(QApplication::activeWindow(), &dialog);
}

TEST_F(KeyboardHostTest, ARemovedPageTakesTheKeyboardAway) {
  auto* page = addField(new QWidget);
  auto* field = new QLineEdit(page);
  setAutoOpen(true);
  showActive(window);
  field->setFocus();
  ASSERT_TRUE(host->isPanelShown());
  // Deleting the page destroys its child field while that field has the focus and the panel is
  // open. The host must drop its pointer by itself, as nobody moves the focus first.
  delete page;
  EXPECT_EQ(host->field(), nullptr);
  EXPECT_FALSE(host->isPanelShown());
  EXPECT_FALSE(host->keyboardButton()->isVisible());
}

// The field's window-relative bottom edge against the panel's top edge.
bool clearOfPanel(QWidget* field, const VirtualKeyboardHost* host) {
  // Both sides are in screen coordinates, so this works for a field in a page and for a whole
  // dialog. A bottom edge that just touches the panel's top counts as clear.
  return field->mapToGlobal(QPoint(0, field->height())).y() <= host->panel()->geometry().y();
}

TEST_F(KeyboardHostTest, AFieldBelowThePanelComesIntoView) {
  auto* scroller = addField(new QScrollArea);
  auto* page = new QWidget;
  auto* rows = new QVBoxLayout(page);
  QLineEdit* last = nullptr;
  // The assignment inside the call leaves last pointing at the thirtieth row, the lowest one.
  for (int i = 0; i < 30; ++i) rows->addWidget(last = new QLineEdit);
  scroller->setWidget(page);
  scroller->setWidgetResizable(true);
  setAutoOpen(true);
  showActive(window);
  // Scrolling the last row just into view puts it at the bottom, where the panel will come up. The
  // assertion below makes sure it starts out covered, as the test would otherwise pass without any
  // scrolling.
  scroller->ensureWidgetVisible(last, 0, 0);
  ASSERT_FALSE(clearOfPanel(last, host));

  last->setFocus();
  ASSERT_TRUE(host->isPanelShown());
  // The scrolling need not be finished when setFocus returns, so the check waits for it.
  EXPECT_TRUE(waitUntil([&] { return clearOfPanel(last, host); }));
}

TEST_F(KeyboardHostTest, ADialogThePanelWouldCoverMovesUp) {
  setAutoOpen(true);
  showActive(window);
  QDialog dialog(&window);
  auto* price = new QLineEdit;
  (new QVBoxLayout(&dialog))->addWidget(price);
  // The dialog reaches from 450 to 650 below the window's top. A panel 238 high in a window of 700
  // starts at 462, so the dialog has to rise by at least 188 to clear it.
  dialog.setGeometry(QRect(window.mapToGlobal(QPoint(300, 450)), QSize(400, 200)));
  showActive(dialog);
  price->setFocus();
  ASSERT_TRUE(host->isPanelShown());
  EXPECT_TRUE(waitUntil([&] { return clearOfPanel(&dialog, host); }));
  // The move has a limit: the dialog's frame, title bar included, must not go above the window's
  // top edge.
  EXPECT_GE(dialog.frameGeometry().y(), window.geometry().y());
}

}  // namespace
}  // namespace zivora::test
