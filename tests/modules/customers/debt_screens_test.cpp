// The payment and new-debt dialogs driven through their widgets, and the pictures of the customers and customer debts
// pages in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QTableView>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QThreadPool>

#include "config/app_colors.h"
#include "debts_fixture.h"
#include "modules/customers/controllers/customer_table_model.h"
#include "modules/customers/views/customer_debts_page.h"
#include "modules/customers/views/customer_details_dialog.h"
#include "modules/customers/views/debt_card.h"
#include "modules/customers/views/payment_history_dialog.h"
#include "modules/customers/views/customers_page.h"
#include "modules/customers/views/new_debt_dialog.h"
#include "modules/customers/views/payment_dialog.h"
#include "support/control_looks.h"
#include "support/french_calendar_checks.h"
#include "support/pinned_time_zone.h"
#include "support/screen_fixture.h"
#include "support/utc_moment.h"
#include "widgets/trailing_icon_delegate.h"

namespace zivora {
namespace {

// Drives the customer debt dialogs and pages through their own widgets, then compares what they
// show with what the database holds. A test seeds rows through the fixture, loads the controller
// where the screen needs its list, opens the screen and types or taps. Searches, payments and
// reloads answer later through the event loop, so a check that depends on one first polls with
// waitUntil or settle. The clock and the user are fixture fields, changed in the middle of a test
// to date a second payment or to take a right away.
class DebtScreensTest : public test::WithScreens<test::DebtsFixture> {
 protected:
  // The last value is the number of days until the debt falls due, counted from the clock given to
  // the dialog: with the fixture's 14 December 2026 at 10:00 the tests expect 29 December at
  // 10:00.
  static app::NewDebtDialog::Party customerParty() {
    return {"Nouvelle dette client", "Rechercher un client par téléphone", "Aucun client trouvé",
            "Créer un nouveau client", "Créer un client", app::DebtFigures::kCustomerDueDays};
  }
};

TEST_P(DebtScreensTest, ThePaymentDialogRefusesWhatTheDebtCannotTakeAndPaysTheExactRemainder) {
  addCustomerDebt("d", "k", 1000.5, 500);
  // The debt's figures are handed over here, with no load of the controller first. 1000.5 less the
  // 500 already paid leaves the 500,50 that both the label and the placeholder must show.
  app::PaymentDialog dialog(*customerDebts, "Paiement dette client", "Client : ", {"d", "Karim", 1000.5, 500});
  test::showActive(dialog);
  EXPECT_TRUE(test::shows(dialog, "Reste à payer : 500,50 DA"));
  EXPECT_EQ(test::field(dialog, "Montant du paiement (DA) *")->placeholderText(), "Max : 500,50");
  // Nothing, zero, one centime above the 500,50 left, and a fraction smaller than a centime: each
  // must be refused with the same message, and the dialog must stay open for another try.
  for (const char* typed : {"", "0", "500,51", "0,001"}) {
    SCOPED_TRACE(typed);
    test::type(test::field(dialog, "Montant du paiement (DA) *"), typed);
    test::tap(test::button(dialog, "Enregistrer"));
    ASSERT_TRUE(test::waitUntil([] { return !test::banners().isEmpty(); }));
    EXPECT_EQ(test::banners().at(0), "Montant invalide: Le paiement doit être compris entre 1 et 500,50 DA.");
    EXPECT_TRUE(dialog.isVisible());
    // The next value has to raise its own banner: one left showing from this round would satisfy
    // the wait at once, and a missing refusal would pass unnoticed.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (Snackbar* banner : top->findChildren<Snackbar*>()) banner->hide();
    }
  }
  // Read from the database, not from the dialog: the four refusals left the seeded 500 as it was.
  EXPECT_EQ(customerDebt("d").paidAmount, 500);
  // The upper bound itself is accepted: 500 + 500.5 reaches the full 1000.5, so the debt must also
  // become paid. These halves are exact in a double, so no rounding blurs the limit.
  test::type(test::field(dialog, "Montant du paiement (DA) *"), "500,50");
  test::tap(test::button(dialog, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(customerDebt("d").isPaid);
}

TEST_P(DebtScreensTest, TheNewDebtDialogNeedsACustomerAndAnAmountAndCreatesOneOnTheSpot) {
  // Karim's number starts with 0550, so the search for 0661 further down finds nobody and the
  // offer to create a customer appears.
  addCustomer("k", "Karim", "0550 12 34 56");
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  app::NewDebtDialog dialog(*customerDebts, customerParty(), now);
  test::showActive(dialog);
  EXPECT_EQ(dialog.dueDate(), at(2026, 12, 29, 10));
  // No customer: nothing is written.
  test::type(test::field(dialog, "Montant (DA) *"), "800");
  test::tap(test::button(dialog, "Enregistrer"));
  // A refusal gives no change to wait for, so the pending events are run once before checking that
  // the dialog is still open.
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible());
  // A search that finds nobody offers to create the customer.
  test::type(test::field(dialog, "Rechercher un client par téléphone"), "0661");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(dialog, "Aucun client trouvé"); }));
  test::tap(test::button(dialog, "Créer un nouveau client"));
  test::tap(test::button(dialog, "Créer et sélectionner"));
  // Tapped before a name was typed, the creation writes nothing: Karim is still the one customer
  // stored.
  EXPECT_EQ(service().getAllCustomers().size(), 1u);
  test::type(test::field(dialog, "Nom *"), "Nadia");
  test::type(test::field(dialog, "Téléphone *"), "0661 00 00 00");
  test::tap(test::button(dialog, "Créer et sélectionner"));
  // A created customer is selected straight away, and her name replaces the typed 0661 in the
  // search field. That is the sign that the creation has answered; going on sooner could save the
  // debt with nobody selected.
  ASSERT_TRUE(test::waitUntil([&] { return test::field(dialog, "Rechercher un client par téléphone")->text() == "Nadia"; }));
  // An amount that is not above 0 is refused; then the debt is written.
  test::type(test::field(dialog, "Montant (DA) *"), "0");
  test::tap(test::button(dialog, "Enregistrer"));
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible());
  // The comma is the decimal mark: "800,25" must be stored as 800.25, which a double holds
  // exactly, so the plain comparison below is enough.
  test::type(test::field(dialog, "Montant (DA) *"), "800,25");
  test::type(test::field(dialog, "Description"), "Crédit du mois");
  test::tap(test::button(dialog, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog.isVisible(); }));
  // The dialog closing and the controller's list being read again are two separate events. Without
  // this second wait, at(0) could be called on a list that is still empty.
  ASSERT_TRUE(test::waitUntil([&] { return customerDebts->debts().size() == 1; }));
  const CustomerDebt& debt = customerDebts->debts().at(0);
  EXPECT_EQ(debt.customerName, "Nadia");
  EXPECT_EQ(debt.amount, 800.25);
  EXPECT_EQ(debt.description, "Crédit du mois");
  EXPECT_EQ(debt.dueDate, at(2026, 12, 29, 10));
}

// A picked due day is its first moment: where 00:00 comes twice, the first.
TEST_P(DebtScreensTest, TheNewDebtsPickedDueDayIsItsFirstMoment) {
  // Havana reads 00:00 twice on 1 November 2026, at 04:00 and at 05:00 UTC.
  const test::PinnedTimeZone havana("America/Havana");
  // Built after the zone is pinned, so that the dialog works out its days in Havana time.
  app::NewDebtDialog dialog(*customerDebts, customerParty(), now);
  test::showActive(dialog);
  auto* due = dialog.findChild<QDateEdit*>();
  ASSERT_NE(due, nullptr);
  // The first 00:00, whatever day was picked before.
  due->setDate(QDate(2026, 11, 2));
  // Midnight on the 2nd is in winter time, five hours behind UTC; the first midnight on the 1st is
  // still in summer time, four hours behind. Coming back from the 2nd checks that its offset is
  // not kept: that would give 05:00 UTC instead of 04:00.
  due->setDate(QDate(2026, 11, 1));
  EXPECT_EQ(dialog.dueDate().toUTC(), test::utc(2026, 11, 1, 4));
}

// The due date of a new customer debt is picked on the program's French calendar, weeks from Monday, and written with
// Latin digits, on an English or an Arabic machine alike.
TEST_P(DebtScreensTest, TheNewDebtsDueDateCalendarIsFrenchOnAnyMachine) {
  // An Arabic screen lays the day's parts out from the right: read from there, the day still comes first.
  const struct {
    const char* machine;
    // The program's language, which varies apart from the machine's locale. The rows show which
    // one decides the order of the date: ar_DZ with "fr" keeps 29/12/2026, and ar_DZ with "ar"
    // turns it round.
    QString language;
    const char* shown;
    bool drawn;  // the picture of the screen in that language
  } machines[] = {{"en_US", QStringLiteral("fr"), "29/12/2026", true},
                  {"ar_DZ", QStringLiteral("fr"), "29/12/2026", false},
                  {"ar_DZ", QStringLiteral("ar"), "2026/12/29", true}};
  for (const auto& [machine, language, shown, drawn] : machines) {
    SCOPED_TRACE(std::string(machine) + " " + language.toStdString());
    // Named, so that it lasts until the end of the round, and set before the theme and the dialog,
    // which must be built under this locale.
    const test::MachineLocale machineLanguage(QString::fromLatin1(machine));
    test::applyTheme(language);
    app::NewDebtDialog dialog(*customerDebts, customerParty(), now);
    test::showActive(dialog);
    auto* due = dialog.findChild<QDateEdit*>();
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->text(), shown);
    QCalendarWidget& calendar = *due->calendarWidget();
    test::expectFrenchCalendar(calendar);
    // A picture's name holds the language and not the machine: both "fr" rows would write
    // new-debt-fr.png, so one of them is checked without being drawn.
    if (!drawn) continue;
    test::pagePicture(dialog, "ZIVORA_CUSTOMERS_SCREENSHOTS", QStringLiteral("new-debt-%1.png").arg(language));
    // The calendar is a popup that was never opened here, so its window is first brought to the
    // size of its content; the picture would otherwise have whatever size it was created with.
    calendar.window()->adjustSize();
    test::keepPicture(calendar.grab().toImage(), "ZIVORA_CUSTOMERS_SCREENSHOTS",
                      QStringLiteral("due-date-calendar-%1.png").arg(language));
  }
  // The last row leaves the application in Arabic, and the theme belongs to the whole application,
  // not to the dialog.
  test::applyTheme(QStringLiteral("fr"));
}

TEST_P(DebtScreensTest, TheDetailsDialogShowsEachDebtAsACardAndThePaymentsOfTheOneTapped) {
  addCustomer("k", "Karim", "0661 06 00 00");
  addCustomerDebt("d1", "k", 1000, 0, false, at(2026, 12, 10));
  addCustomerDebt("d2", "k", 300, 300, true, at(2026, 12, 11));
  addCustomerDebt("d3", "k", 0, 0, false, at(2026, 12, 9));
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  // A copy, because the payment below makes the controller read its list again, while the found
  // debt must stay valid until pay has used it.
  const std::vector<CustomerDebt> listed = customerDebts->debts();
  const auto first = std::find_if(listed.begin(), listed.end(), [](const CustomerDebt& debt) { return debt.id == "d1"; });
  ASSERT_NE(first, listed.end());
  // What pay returns tests false when the payment is taken. Waiting for the reload makes sure the
  // 250 is stored before the dialog is given its rows.
  ASSERT_TRUE(settle(*customerDebts, [&] { EXPECT_FALSE(customerDebts->pay(*first, "250")); }));
  // This dialog receives the customer and the debts as rows already read, so they are fetched
  // after the payment; fetched earlier, d1 would show nothing paid.
  app::CustomerDetailsDialog dialog(*customers, service().getAllCustomers().at(0), service().getCustomerDebtsForCustomer("k"));
  dialog.resize(1100, 650);
  test::showActive(dialog);
  EXPECT_TRUE(test::shows(dialog, "Dettes (3)"));
  // The three sums cover all the customer's debts, the settled one included: 1000 + 300 + 0 = 1
  // 300 owed, 250 + 300 + 0 = 550 paid, 750 left. The thousands are set apart by a narrow no-break
  // space, U+202F.
  EXPECT_TRUE(test::shows(dialog, "1\u202F300,00 DA"));
  EXPECT_TRUE(test::shows(dialog, "550,00 DA"));
  EXPECT_TRUE(test::shows(dialog, "750,00 DA"));
  // Newest first; the bars fill with what was paid, a debt of 0 stays empty.
  const QList<app::DebtCard*> cards = dialog.findChildren<app::DebtCard*>();
  ASSERT_EQ(cards.size(), 3);
  QList<int> filled;
  for (app::DebtCard* card : cards) filled << card->findChild<QProgressBar*>()->value();
  // The bars count in thousandths, newest debt first: d2 has 300 of 300, so 1000; d1 has 250 of
  // 1000, so 250; d3 has an amount of 0, where a ratio would divide by zero, and gives 0.
  EXPECT_EQ(filled, (QList<int>{1000, 250, 0}));
  EXPECT_FALSE(test::shows(dialog, "Paiements de la dette"));
  EXPECT_EQ(test::button<QPushButton>(dialog, "Fermer")->isVisible(), false);

  // cards[1] is d1, the debt with the payment of 250, which was taken under the name of the
  // fixture's user, Samia.
  test::tap(cards[1]);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(dialog, "Paiements de la dette"); }));
  EXPECT_TRUE(cards[1]->isSelected());
  EXPECT_FALSE(cards[0]->isSelected());
  EXPECT_TRUE(test::shows(dialog, "<b>250,00 DA</b><br>Encaissé par: Samia"));
  // cards[0] is d2, seeded with 300 paid but without any payment row. The panel lists recorded
  // payments, so it is empty although the bar is full. Selecting this card must also release the
  // other.
  test::tap(cards[0]);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(dialog, "Aucun paiement enregistré"); }));
  EXPECT_TRUE(cards[0]->isSelected());
  EXPECT_FALSE(cards[1]->isSelected());
  // Looked up by visibility as well as by text, since the button of that name found earlier was
  // hidden while no card was selected.
  QPushButton* clear = nullptr;
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == "Fermer" && button->isVisible()) clear = button;
  }
  ASSERT_NE(clear, nullptr);
  test::tap(clear);
  EXPECT_FALSE(test::shows(dialog, "Paiements de la dette"));
  EXPECT_FALSE(cards[0]->isSelected());
}

TEST_P(DebtScreensTest, TheHistoryDialogListsThePaymentsAndDeletesOneOnlyForWhoManagesDebts) {
  addCustomer("k", "Karim", "0661 06 00 00");
  addCustomerDebt("d", "k", 1000);
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  ASSERT_TRUE(settle(*customerDebts, [&] { EXPECT_FALSE(customerDebts->pay(customerDebts->debts().at(0), "300")); }));
  // Moves the clock on, so that the two payments have different times.
  now = now.addSecs(60);
  // The debt is taken from the list again, not kept from the first payment, so that it carries the
  // 300 already paid. The two payments bring the total to 500.
  ASSERT_TRUE(settle(*customerDebts, [&] { EXPECT_FALSE(customerDebts->pay(customerDebts->debts().at(0), "200")); }));
  {
    app::PaymentHistoryDialog dialog(*customerDebts, "d", "Karim", "Dette: 1 000 DA");
    test::showActive(dialog);
    // A row's buttons show once the layout has shown them, after the answer that built them.
    ASSERT_TRUE(test::waitUntil([&] {
      // Two payments with two buttons each make four; after one deletion two must remain.
      const QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>();
      return buttons.size() == 4 && std::ranges::all_of(buttons, &QWidget::isVisible);
    }));
    EXPECT_TRUE(test::shows(dialog, "Historique — Karim"));
    // Deleting a payment takes its amount off what the debt has paid.
    double deleted = 0;
    // Set up before the tap that opens the box, because the answer has to be given while the box
    // is open.
    test::onNextModal<QMessageBox>([&](QMessageBox* box) {
      const QString text = box->text();
      // The test does not fix which row the first "Supprimer" button belongs to. It reads the
      // amount from the question, then expects the paid total to fall by that much: 500 to 300, or
      // 500 to 200.
      deleted = text.startsWith("Supprimer ce paiement de 200 DA ?") ? 200 : 300;
      EXPECT_EQ(text, QStringLiteral("Supprimer ce paiement de %1 DA ?\nLe calcul de la dette sera mis à jour.").arg(deleted));
      test::button(*box, "Supprimer")->click();
    });
    test::tap(test::button(dialog, "Supprimer"));
    // The first condition matters: while deleted is still 0, the stored 500 equals 500 - 0, and
    // the wait would end before anything was deleted.
    ASSERT_TRUE(test::waitUntil([&] { return deleted > 0 && customerDebt("d").paidAmount == 500 - deleted; }));
    ASSERT_TRUE(test::waitUntil([&] { return dialog.findChildren<QToolButton*>().size() == 2; }));
  }
  // The controller asks for the user through a callback, so this reaches the one already built. It
  // is set before the dialog opens, because the rows get their buttons when they are built.
  user.canManage = false;
  app::PaymentHistoryDialog dialog(*customerDebts, "d", "Karim", "Dette: 1 000 DA");
  test::showActive(dialog);
  // The payments must be on screen before the buttons are looked for: a dialog still waiting for
  // its read has no buttons either, and the last check would pass without proving anything.
  ASSERT_TRUE(test::waitUntil([&] {
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
      return test::readable(label->text()).contains("Par: Samia");
    });
  }));
  EXPECT_TRUE(dialog.findChildren<QToolButton*>().isEmpty());
}

TEST_P(DebtScreensTest, ADialogClosedWhileItsReadRunsIsLeftAlone) {
  addCustomer("k", "Karim", "0661 06 00 00");
  addCustomerDebt("d", "k", 1000);
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  ASSERT_TRUE(settle(*customerDebts, [&] { EXPECT_FALSE(customerDebts->pay(customerDebts->debts().at(0), "300")); }));
  // Each opens its dialog and starts its read; the dialog is gone before the read answers.
  const struct {
    const char* name;
    // Returns a dialog created with new and without a parent, so that the loop below can delete it
    // at the moment it chooses.
    std::function<QDialog*()> open;
  } cases[] = {
      {"search of the new debt",
       [&] {
         auto* dialog = new app::NewDebtDialog(*customerDebts, customerParty(), now);
         test::showActive(*dialog);
         test::type(test::field(*dialog, "Rechercher un client par téléphone"), "0661");
         return dialog;
       }},
      {"creation of the new debt's customer",
       [&] {
         auto* dialog = new app::NewDebtDialog(*customerDebts, customerParty(), now);
         test::showActive(*dialog);
         test::type(test::field(*dialog, "Rechercher un client par téléphone"), "0770");
         // Lets the search answer first, since the button that creates a customer comes from its
         // empty result. The work still running when the dialog goes is then the creation alone.
         test::settle();
         test::tap(test::button(*dialog, "Créer un nouveau client"));
         test::type(test::field(*dialog, "Nom *"), "Nadia");
         test::type(test::field(*dialog, "Téléphone *"), "0770 00 00 00");
         test::tap(test::button(*dialog, "Créer et sélectionner"));
         return dialog;
       }},
      {"payment history",
       [&] {
         auto* dialog = new app::PaymentHistoryDialog(*customerDebts, "d", "Karim", "Dette: 1 000 DA");
         // No tap is needed here: this dialog reads its payments by itself when it is opened.
         dialog->show();
         return dialog;
       }},
      {"payments of the debt picked in the customer's details",
       [&] {
         auto* dialog = new app::CustomerDetailsDialog(*customers, service().getAllCustomers().at(0),
                                                       service().getCustomerDebtsForCustomer("k"));
         dialog->resize(1100, 650);
         test::showActive(*dialog);
         test::tap(dialog->findChild<app::DebtCard*>());
         return dialog;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDialog* dialog = c.open();
    ASSERT_FALSE(HasFatalFailure());
    // Destroyed outright rather than closed, so that the object is really gone when the answer
    // comes.
    delete dialog;
    // Gives the late answers time to arrive while the case's name is still in the trace: a
    // callback that touched the deleted dialog would do so here.
    test::settle();
  }
  // The creation still went through, and the controllers go on answering.
  EXPECT_EQ(service().getAllCustomers().size(), 2u);
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  EXPECT_EQ(customerDebts->debts().size(), 1u);
}

TEST_P(DebtScreensTest, PicturesInFrenchAndArabic) {
  addCustomer("a", "Amina Belkacem", "0550 11 22 33");
  addCustomer("k", "Karim Haddad", "0661 06 00 00");
  addCustomer("n", "Nadia Cherif", "0770 45 12 98");
  CustomersCompanion reseller;
  reseller.customerType = QString("revendeur");
  reseller.discountPct = 12.4;
  reseller.points = 340;
  reseller.totalSpent = 48250.0;
  // addCustomer stores 0 points and nothing spent, so the reseller's figures are written straight
  // to the row. Columns not set in the companion keep their value.
  sql::update(database(), database().customers(), reseller, "id = ?", {"k"});
  addCustomerDebt("d1", "a", 12500, 2500, false, at(2026, 12, 10));
  addCustomerDebt("d2", "k", 3200, 0, false, at(2026, 12, 11));
  addCustomerDebt("d3", "k", 1800, 1800, true, at(2026, 12, 12));
  CustomerDebtsCompanion reference;
  reference.saleReference = QString("A7K2Q9ZP");
  sql::update(database(), database().customerDebts(), reference, "id = ?", {"d2"});
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    {
      app::CustomersPage page(*customers, refresh);
      page.resize(1280, 720);
      test::showActive(page);
      // The controller outlives the page and still holds three rows in the second language, so the
      // count alone would be met at once; the load must have ended too.
      ASSERT_TRUE(test::waitUntil([&] { return customers->model()->rowCount() == 3 && !customers->isLoading(); }));
      // What each one owes in whole dinars, what each spent rounded without grouping.
      const QAbstractItemModel& list = *customers->model();
      // Rows come by name: Amina owes 12500 - 2500 = 10 000, Karim 3 200 because his settled 1800
      // no longer counts, and Nadia nothing.
      const QStringList owed = {QStringLiteral("10\u202F000 DA"), QStringLiteral("3\u202F200 DA"), QStringLiteral("0 DA")};
      const QStringList spent = {QStringLiteral("0 DA"), QStringLiteral("48250 DA"), QStringLiteral("0 DA")};
      for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list.index(row, app::CustomerTableModel::Debts).data().toString(), owed.at(row));
        EXPECT_EQ(list.index(row, app::CustomerTableModel::Spent).data().toString(), spent.at(row));
      }
      const QImage picture =
          test::pagePicture(page, "ZIVORA_CUSTOMERS_SCREENSHOTS", QStringLiteral("customers-%1.png").arg(language));
      // A dense screen gives a picture with more pixels than the page has units, hence the
      // division by its ratio.
      EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
      // An open debt is a small light red badge as wide as its figure, not a filled cell.
      auto* table = page.findChild<QTableView*>();
      const QImage cells = table->viewport()->grab().toImage();
      const QRect owing = table->visualRect(list.index(0, app::CustomerTableModel::Debts));
      // Measures how far the badge's tint spreads along one line of pixels, 8 above the middle of
      // the cell and 3 in from each side, clear of the cell's borders.
      const int badge = test::spreadOf(cells, owing.center().y() - 8, owing.left() + 3, owing.right() - 3,
                                       test::tintOnWhite(AppColors::error, 30));
      // Without this lower bound, a badge that was not drawn at all would pass the width limit
      // below.
      EXPECT_GT(badge, 0);
      EXPECT_LT(badge, table->fontMetrics().horizontalAdvance(owed.at(0)) + 40);
    }
    {
      app::CustomerDebtsPage page(*customerDebts);
      page.resize(1280, 720);
      test::showActive(page);
      // Two of the three debts: the settled d3 stays out while "Inclure payées" is not checked.
      // The total below follows: 10 000 + 3 200 = 13 200.
      ASSERT_TRUE(test::waitUntil([&] { return customerDebts->debts().size() == 2 && !customerDebts->isLoading(); }));
      QApplication::processEvents();
      EXPECT_TRUE(test::shows(page, "Total dû : 13\u202F200,00 DA"));
      // A sale's reference is followed by its copy mark and every due date by the calendar-edit one.
      const QAbstractItemModel* rows = page.findChild<QTableView*>()->model();
      for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex reference = rows->index(row, 2);
        // Compares two truths, so it checks both ways: d2, which has the reference, must carry the
        // mark, and d1, which has none, must not.
        EXPECT_EQ(reference.data(TrailingIconDelegate::TrailingIconRole).canConvert<QIcon>(),
                  reference.data().toString() == "A7K2Q9ZP");
        const QModelIndex due = rows->index(row, 6);
        // Runs in both languages, so the Arabic page too must write the day first and in digits
        // that can be read back as a date.
        EXPECT_TRUE(QDate::fromString(due.data().toString(), "dd/MM/yyyy").isValid()) << due.data().toString().toStdString();
        EXPECT_TRUE(due.data(TrailingIconDelegate::TrailingIconRole).canConvert<QIcon>());
      }
      test::pagePicture(page, "ZIVORA_CUSTOMERS_SCREENSHOTS", QStringLiteral("customer-debts-%1.png").arg(language));
      // The status is a small chip as wide as its word; "Inclure payées" is a filter chip.
      auto* table = page.findChild<QTableView*>();
      const QImage cells = table->viewport()->grab().toImage();
      const QRect status = table->visualRect(rows->index(0, 7));
      // The seeded debts fell due on 1 April 2024, long before the clock's December 2026. The chip
      // is looked for in the full error colour, not in the light tint of the customers list.
      const int chip =
          test::spreadOf(cells, status.center().y() - 8, status.left() + 3, status.right() - 3, AppColors::error);
      EXPECT_GT(chip, 0);
      EXPECT_LT(chip, table->fontMetrics().horizontalAdvance(rows->index(0, 7).data().toString()) + 40);
      auto* includePaid = test::button<QPushButton>(page, QStringLiteral("Inclure payées"));
      ASSERT_NE(includePaid, nullptr);
      EXPECT_TRUE(includePaid->isCheckable());
      EXPECT_FALSE(includePaid->isChecked());
    }
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the controller tests.
INSTANTIATE_TEST_SUITE_P(Engines, DebtScreensTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
