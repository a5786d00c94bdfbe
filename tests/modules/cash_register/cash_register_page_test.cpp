// The cash register screen driven through its widgets: opening with a float, a movement, closing by denomination and
// the Z report; and its pictures in French and Arabic.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "cash_register_fixture.h"
#include "config/app_colors.h"
#include "core/database/unsettled_takings.h"
#include "core/services/service_container.h"
#include "core/utils/database_threads.h"
#include "core/translations/translation_service.h"
#include "modules/cash_register/controllers/cash_register_controller.h"
#include "modules/cash_register/views/cash_register_page.h"
#include "modules/cash_register/views/close_dialog.h"
#include "modules/cash_register/views/open_cash_register_dialog.h"
#include "modules/cash_register/controllers/z_report.h"
#include "modules/cash_register/views/z_report_dialog.h"
#include "widgets/gap_chip.h"
#include "widgets/snackbar.h"
#include "support/commit_fault_executor.h"
#include "support/page_theme.h"
#include "support/screen_reader.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

// Runs the page over the till, clock and user of CashRegisterTest. Most tests prepare the drawer
// through `cashRegister`, call showPage(), press buttons found by their French text, then check
// the widgets and what was stored. The page refers to the till and the service without owning
// them, so it has to be destroyed before either.
class CashRegisterPageTest : public test::CashRegisterTest {
 protected:
  // The banners look their titles up in the translations.
  void SetUp() override {
    CashRegisterTest::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }

  void TearDown() override {
    // The page refers to `cashRegister` and the service, so it goes first. The container is
    // cleared before the base teardown because its TranslationService was built on store().
    page.reset();
    test::releaseScreens();
    ServiceContainer::instance().clear();
    CashRegisterTest::TearDown();
  }

  // No print function is supplied, the RawPrint being default-built. The ASSERT ends only this
  // helper, so a page that did not load is reported here while the calling test goes on.
  void showPage() {
    page = std::make_unique<app::CashRegisterPage>(*cashRegister, service(), app::ZReportController::RawPrint{});
    page->resize(1280, 720);
    test::showActive(*page);
    ASSERT_TRUE(loaded());
  }

  // Returns the outcome instead of asserting, so that a test building its own page can assert on
  // it too.
  bool loaded() const {
    return test::waitUntil([this] { return !page->controller().isLoading(); });
  }

  std::unique_ptr<app::CashRegisterPage> page;
};

// One full day by hand. The float of 1500.50 less 200 taken out leaves 1300.50 expected; 7720 is
// counted, so the surplus is 6419.50. The same figures must show in the closing dialog, the
// report, the stored session and the chip on the page.
TEST_P(CashRegisterPageTest, OpeningAMovementAndClosingByDenominationEndOnTheZReport) {
  showPage();
  ASSERT_TRUE(test::shows(*page, "Caisse 1 est fermée"));
  EXPECT_TRUE(test::shows(*page, "Aucune clôture pour l’instant."));

  test::tap(test::button(*page, "Ouvrir la caisse"));
  QDialog* opening = test::topDialog();
  ASSERT_NE(opening, nullptr);
  QLineEdit* floatField = test::field(*opening, "Fond de caisse");
  EXPECT_EQ(floatField->text(), "0");
  // insert() replaces the selection; without selecting, the typed amount would be added to the "0"
  // already there.
  floatField->selectAll();
  // The field drops the space and the letter and keeps the decimal comma, so "1 500,5x" becomes
  // "1500,5", stored as 1500.5.
  floatField->insert("1 500,5x");
  EXPECT_EQ(floatField->text(), "1500,5");
  test::tap(test::button(*opening, "Ouvrir"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "Espèces attendues dans le tiroir"); }));
  EXPECT_EQ(cashRegister->current()->openingFloat, 1500.5);

  test::tap(test::button(*page, "Sortie"));
  QDialog* movement = test::topDialog();
  ASSERT_NE(movement, nullptr);
  test::field(*movement, "Montant")->insert("200");
  test::tap(test::button(*movement, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "Sortie"); }));
  EXPECT_TRUE(test::shows(*page, QStringLiteral("1\u202F300,50 DA")));

  test::tap(test::button(*page, "Clôturer la caisse"));
  auto* closing = test::topDialog<app::CloseDialog>();
  ASSERT_NE(closing, nullptr);
  const struct {
    const char* label;
    const char* count;
  } pieces[] = {{"2000 DA", "3"}, {"500 DA", "2"}, {"100 DA", "7"}, {"5 DA", "4"}};
  // 3 × 2000 + 2 × 500 + 7 × 100 + 4 × 5 = 6000 + 1000 + 700 + 20 = 7720.
  for (const auto& piece : pieces) test::field(*closing, piece.label)->insert(piece.count);
  EXPECT_TRUE(test::shows(*closing, QStringLiteral("7\u202F720,00 DA")));
  // 7720 − 1300.50 = 6419.50. The dialog puts a space after the sign, whereas the report below
  // does not.
  EXPECT_TRUE(test::shows(*closing, QStringLiteral("+ 6\u202F419,50 DA")));
  // More than the 7720 counted: a drawer cannot keep what it does not hold, so keptForNext is
  // stored as 7720 below.
  test::field(*closing, "Laissé dans le tiroir pour demain (fond de caisse)")->insert("10000");
  test::tap(test::button(*closing, "Clôturer"));

  auto* report = test::topDialog<app::ZReportDialog>();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(test::shows(*report, QStringLiteral("Rapport Z · Caisse 1 · n° 1")));
  EXPECT_TRUE(test::shows(*report, QStringLiteral("+6\u202F419,50 DA")));
  const CashSession closed = cashRegister->history().front();
  EXPECT_EQ(closed.countedCash, 7720);
  EXPECT_EQ(closed.keptForNext, 7720);
  // The expected cash is stored with the session, and it leaves the counted amount out.
  EXPECT_EQ(closed.expectedCash, 1300.5);
  report->reject();
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "Caisse 1 est fermée"); }));
  // The history holds a single closed session, hence a single chip; a positive gap reads
  // "Excédent" without a plus sign.
  const auto chips = page->findChildren<GapChip*>();
  ASSERT_EQ(chips.size(), 1);
  EXPECT_EQ(chips.front()->text(), QStringLiteral("Excédent 6\u202F419,50 DA"));
}

// Switches the closing dialog between its two ways of counting, first through the accessibility
// interface and then with the space bar. Each time the total must come from the chosen way alone,
// while what was typed in the other is kept.
TEST_P(CashRegisterPageTest, TheClosingCountsByKeyboardOrAssistiveToolAndSaysWhyInFrench) {
  // Opened through the service before the page is built, so the page starts with 1000 expected in
  // the drawer.
  cashRegister->open(1000, user);
  showPage();
  test::tap(test::button(*page, "Clôturer la caisse"));
  auto* closing = test::topDialog<app::CloseDialog>();
  ASSERT_NE(closing, nullptr);
  // A denomination typed first does not count once the total is chosen, by an assistive tool's
  // toggle; the dialog's focus moves to the total's field, so what is typed next lands there.
  test::field(*closing, "2000 DA")->insert("1");
  QAccessibleInterface* byTotal = QAccessible::queryAccessibleInterface(test::button(*closing, "Montant total"));
  ASSERT_TRUE(byTotal && byTotal->actionInterface());
  // The choice must be offered as a toggle: doAction() is called below with that name, as an
  // assistive tool would do.
  ASSERT_TRUE(byTotal->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  byTotal->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(byTotal->state().checked);
  // Each amount field carries its label.
  for (const char* name : {"Espèces comptées", "Laissé dans le tiroir pour demain (fond de caisse)"}) {
    EXPECT_NE(test::findAccessible(closing, QAccessible::EditableText, name), nullptr) << name;
  }
  QLineEdit* counted = test::field(*closing, "Espèces comptées");
  ASSERT_NE(counted, nullptr);
  // The dialog's own focusWidget() is asked, which does not depend on the window being the active
  // one.
  EXPECT_EQ(closing->focusWidget(), counted);
  // Typed into whatever has the focus, not into `counted` directly, so the check below proves that
  // the focus was moved.
  test::keyIn(closing->focusWidget(), "990");
  EXPECT_EQ(counted->text(), "990");
  EXPECT_TRUE(test::shows(*closing, QStringLiteral("990,00 DA")));
  EXPECT_TRUE(test::shows(*closing, QStringLiteral("\u2212 10,00 DA")));
  // The space bar on "Par billet" counts the denominations again.
  QAbstractButton* byPiece = test::button(*closing, "Par billet");
  byPiece->setFocus();
  // A button is pressed on the key's press and clicked on its release, so both events are needed.
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(byPiece, &space);
  }
  EXPECT_TRUE(byPiece->isChecked());
  // The single 2000 note typed at the start was kept and counts again, in place of the 990.
  EXPECT_TRUE(test::shows(*closing, QStringLiteral("2\u202F000,00 DA")));

  // Another screen closed the session meanwhile: the reason is French and the dialog stays.
  cashRegister->close(std::nullopt, 1000, 0, user);
  // The dialog still stands for a session the service has already closed, so the press must be
  // refused without losing the count.
  test::tap(test::button(*closing, "Clôturer"));
  ASSERT_TRUE(test::waitUntil([] { return !test::banners().isEmpty(); }));
  EXPECT_EQ(test::banners().front(), QStringLiteral("Caisse: La clôture n’a pas été enregistrée : aucune caisse n’est "
                                                    "ouverte sur ce poste (elle a peut-être déjà été clôturée)."));
  EXPECT_TRUE(closing->isVisible());
  closing->reject();
}

// Each case opens with 1000 and sells nothing, so 1000 is expected and the gaps are 0, −10 and
// +10. A surplus is red as well: only an exact count is green.
TEST_P(CashRegisterPageTest, TheZReportColoursTheGapGreenWhenExactAndRedOtherwise) {
  const struct {
    double counted;
    QColor colour;
  } cases[] = {{1000, AppColors::success}, {990, AppColors::error}, {1010, AppColors::error}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counted);
    cashRegister->open(1000, user);
    const app::CashSummary closed = cashRegister->close(std::nullopt, c.counted, 0, user);
    app::ZReportDialog report(closed, service(), {});
    QString gap;
    // Takes the gap's text from the report's own lines, so the label is found whatever the format
    // of the amount. If no line is named "Écart", `gap` stays empty and the ASSERT stops the case
    // before an empty label could match.
    for (const app::ZReportLine& line : app::ZReport::lines(closed)) {
      if (line.label == QStringLiteral("Écart")) gap = line.value;
    }
    ASSERT_FALSE(gap.isEmpty());
    const QList<QLabel*> labels = report.findChildren<QLabel*>();
    const auto value = std::find_if(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == gap; });
    ASSERT_NE(value, labels.end());
    // name() gives the colour as #rrggbb, the form looked for in the label's style sheet.
    EXPECT_TRUE((*value)->styleSheet().contains(c.colour.name())) << (*value)->styleSheet().toStdString();
  }
}

// Three amounts that cannot be recorded: a number of 21 digits, a zero and a comma without digits.
// Each must bring the same banner and leave the dialog open.
TEST_P(CashRegisterPageTest, AMovementWhoseAmountCannotBeReadSaysSoAndRecordsNothing) {
  cashRegister->open(1000, user);
  showPage();
  for (const char* typed : {"123456789012345678901", "0", ","}) {
    SCOPED_TRACE(typed);
    test::tap(test::button(*page, "Entrée"));
    QDialog* movement = test::topDialog();
    ASSERT_NE(movement, nullptr);
    test::field(*movement, "Montant")->insert(QString::fromLatin1(typed));
    test::tap(test::button(*movement, "Enregistrer"));
    EXPECT_TRUE(test::waitUntil([&] {
      // A banner reads as its title, a colon and its message, so the expected text is put together
      // the same way.
      return test::banners().contains(app::CashRegisterController::movementTitle + QStringLiteral(": ") +
                                      app::CashRegisterController::invalidMovementAmount);
    })) << test::banners().join(" | ").toStdString();
    EXPECT_TRUE(movement->isVisible()) << "what was typed stays";
    movement->reject();
    // Removes the banner of this case; otherwise the next one would find it and pass without
    // having raised its own.
    qDeleteAll(page->findChildren<Snackbar*>());
  }
  // Checked once after the three attempts: the open session has no movement at all.
  EXPECT_TRUE(cashRegister->summary(*cashRegister->current()).movements.empty());
}

// Another till of the station closed the session: the movement typed is refused as a sale is, stays typed, and the
// opening is asked over it; once the drawer is open again, the same press records it in the new session.
TEST_P(CashRegisterPageTest, AMovementIntoASessionClosedOnAnotherTillWaitsForAnOpeningWithWhatWasTyped) {
  const CashSession closed = cashRegister->open(1000, user);
  showPage();
  // A second service on the same store reaches the same database, while each till keeps its own
  // view of the open session.
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  const auto other = makeTill(otherTill);
  // The other till has to read the open session from the database before it can close it.
  ASSERT_TRUE(other->reload());
  // `cashRegister` is not told, so the page still offers movements for a session the database
  // holds as closed.
  other->close(std::nullopt, 1000, 0, user);

  test::tap(test::button(*page, "Entrée"));
  QDialog* movement = test::topDialog();
  ASSERT_NE(movement, nullptr);
  test::field(*movement, "Montant")->insert("300");
  test::field(*movement, "Motif")->insert("Monnaie");
  test::tap(test::button(*movement, "Enregistrer"));
  auto* opening = test::topDialog<app::OpenCashRegisterDialog>();
  ASSERT_NE(opening, nullptr) << "the opening is asked";
  // With the movement dialog as its parent, the opening lies over it and leaves what was typed in
  // place.
  EXPECT_EQ(opening->parentWidget(), movement) << "over what was typed";
  EXPECT_TRUE(test::banners().contains("Caisse: La caisse a été clôturée sur un autre poste : rien n’a été "
                                       "enregistré. Ouvrez la caisse puis réessayez."))
      << test::banners().join(" | ").toStdString();
  EXPECT_EQ(test::field(*movement, "Montant")->text(), "300");
  // Read from the table itself, not through the till, whose view of the session was out of date.
  EXPECT_TRUE(sql::select(database(), database().cashMovements()).empty());
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "Caisse 1 est fermée"); })) << "the page read again";

  test::tap(test::button(*opening, "Ouvrir"));
  // The dialog may be hidden or deleted once it is done. A QPointer turns null on deletion, so the
  // wait can look at it in both cases.
  const QPointer<QDialog> openingShown(opening);
  ASSERT_TRUE(test::waitUntil(
      [&] { return (!openingShown || !openingShown->isVisible()) && cashRegister->current().has_value(); }));
  // Nothing is typed again: the amount and reason kept in the dialog are what this press stores.
  test::tap(test::button(*movement, "Enregistrer"));
  const QPointer<QDialog> asked(movement);
  ASSERT_TRUE(test::waitUntil([&] { return !asked || !asked->isVisible(); })) << "closed once stored";
  const auto movements = sql::select(database(), database().cashMovements());
  ASSERT_EQ(movements.size(), 1u);
  EXPECT_EQ(movements[0].reason, "Monnaie");
  // The movement belongs to the session opened a moment ago and not to the one it was first typed
  // for.
  EXPECT_EQ(movements[0].sessionId, cashRegister->current()->id);
  EXPECT_NE(movements[0].sessionId, closed.id);
}

// The connection is lost while the movement is stored, and the database cannot be asked yet whether it was: the banner
// says it is being checked and the dialog keeps what was typed; once the database answers, the same press finds it
// stored and counts it once.
TEST_P(CashRegisterPageTest, AMovementWhoseOutcomeIsUnknownIsSaidToBeCheckedAndTheSamePressCountsItOnce) {
  std::shared_ptr<test::CommitFaultExecutor> executor;
  // Opens a second service on the same store and fills `executor`, through which the test chooses
  // when its connection fails.
  const std::unique_ptr<DatabaseService> cut = test::serviceWithCuts(store(), executor);
  ASSERT_TRUE(cut);
  // The page must work over the service that can be cut, so the till and page are built here
  // instead of through `cashRegister` and showPage().
  const auto till = makeTill(*cut);
  // Opened before any fault is armed, so that the cut hits the movement alone.
  till->open(1000, user);
  page = std::make_unique<app::CashRegisterPage>(*till, *cut, app::ZReportController::RawPrint{});
  page->resize(1280, 720);
  test::showActive(*page);
  ASSERT_TRUE(loaded());

  test::tap(test::button(*page, "Sortie"));
  QDialog* movement = test::topDialog();
  ASSERT_NE(movement, nullptr);
  test::field(*movement, "Montant")->insert("5000");
  test::field(*movement, "Motif")->insert("Banque");
  // Armed just before the press: the movement is committed, yet neither the commit nor the check
  // after it gets an answer. The row exists while the till cannot know it.
  executor->arm(test::CommitFaultExecutor::Fault::AfterCommitAndCheck);
  test::tap(test::button(*movement, "Enregistrer"));
  EXPECT_TRUE(test::waitUntil([&] {
    return test::banners().contains(UnsettledTakings::movementTitle + QStringLiteral(": ") +
                                    UnsettledTakings::movementMessage);
  })) << test::banners().join(" | ").toStdString();
  EXPECT_TRUE(movement->isVisible());
  EXPECT_EQ(test::field(*movement, "Montant")->text(), "5000");

  // Same dialog, same content: the till has to recognise the movement already stored instead of
  // adding a second 5000.
  test::tap(test::button(*movement, "Enregistrer"));
  const QPointer<QDialog> asked(movement);
  ASSERT_TRUE(test::waitUntil([&] { return !asked || !asked->isVisible(); })) << "closed once found stored";
  // Counted through the fixture's own connection, which the fault does not touch; two rows would
  // mean that the press was recorded twice.
  const auto movements = sql::select(database(), database().cashMovements());
  ASSERT_EQ(movements.size(), 1u);
  EXPECT_EQ(movements[0].amount, 5000);
  EXPECT_EQ(movements[0].reason, "Banque");
  // Work still on the database threads may use the local `till` and `cut`, so it is waited for
  // before they go.
  databaseThreads().waitForDone();
  // The page refers to `till` and `cut`, which end with this function; leaving it to TearDown()
  // would destroy it after them.
  page.reset();
}

// A gap that rounds to 0.00 counts as exact, so 0.004 reads "Juste" while −0.01 is a shortage. The
// word carries the direction, so the amount is shown without a sign.
TEST_P(CashRegisterPageTest, GapChipsReadJusteExcessOrShortage) {
  const struct {
    double difference;
    const char16_t* text;
  } cases[] = {{0.004, u"Juste"}, {-0.01, u"Manque 0,01 DA"}, {250, u"Excédent 250,00 DA"}, {0, u"Juste"}};
  for (const auto& c : cases) EXPECT_EQ(GapChip(c.difference).text(), QString::fromUtf16(c.text));
}

// The page with an open session, movements, another till and closed sessions, at 1280×720 in both languages; saved
// into the folder named by ZIVORA_CASH_SCREENSHOTS when it is set.
TEST_P(CashRegisterPageTest, PicturesInFrenchAndArabic) {
  // Fixed dates keep the pictures the same from run to run. They suit SQLite, on which this suite
  // runs; on a shared database a till opens only close to the server's clock.
  now = at(2026, 12, 12, 8);
  cashRegister->open(5000, user);
  now = at(2026, 12, 12, 20, 5);
  // Nothing was sold, so 14950 counted against the float of 5000 gives the history a surplus of
  // 9950. The 4000 kept is the float the next session opens with.
  cashRegister->close("Billet de 200 abîmé", 14950, 4000, user);
  // Inserted straight into the table, since `cashRegister` handles its own station. With no
  // closing time it stands as another till whose drawer is open.
  sql::insert(database(), database().cashSessions(),
              CashSessionsCompanion::insert({.id = "bar", .number = 3, .station = "Bar", .openedAt = at(2026, 12, 13, 9),
                                             .openedBy = "Karim", .openingFloat = 2000.0}));
  now = at(2026, 12, 13, 8, 30);
  const CashSession session = cashRegister->open(4000, user);
  add(Money::Sale, "s1", "cash", 12000, at(2026, 12, 13, 10), session.id);
  add(Money::Sale, "s2", "card", 4200, at(2026, 12, 13, 11), session.id);
  // Goods of 500 taken back for nothing bought: their cart hands 500 back.
  add(Money::Sale, "r1", "cash", -500, at(2026, 12, 13, 12), session.id);
  add(Money::DebtPayment, "d1", "customer", 1000, at(2026, 12, 13, 12), session.id);
  // Movements are stamped from the clock, so `now` is moved before each one.
  now = at(2026, 12, 13, 13, 10);
  cashRegister->addMovement("in", "Ajout de monnaie", 300, user);
  now = at(2026, 12, 13, 16, 45);
  cashRegister->addMovement("out", "Dépôt banque", 1200, user);
  // The evening hour at which both pictures are taken, after the last movement.
  now = at(2026, 12, 13, 19, 24);

  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    // The theme comes before the page, so that its widgets are built in the language and direction
    // of the picture.
    test::applyTheme(language);
    showPage();
    const QImage picture =
        test::pagePicture(*page, "ZIVORA_CASH_SCREENSHOTS", QStringLiteral("cash-register-%1.png").arg(language));
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    // 4000 float + 12000 cash sale − 500 handed back + 1000 debt payment + 300 in − 1200 out =
    // 15600. The card sale of 4200 is left out, since it puts nothing in the drawer.
    EXPECT_TRUE(test::shows(*page, QStringLiteral("15\u202F600,00 DA")));
    // Frees the page before the next language is applied; the session and its rows stay, so both
    // pictures show the same figures.
    page.reset();
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the service tests.
INSTANTIATE_TEST_SUITE_P(Engines, CashRegisterPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
