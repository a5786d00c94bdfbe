// The supplier pages driven through their widgets: a supplier created through the form, refused while incomplete, found
// by the search and deleted once confirmed; a supplier debt paid through the page, its details and its edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "debts_fixture.h"
#include "modules/suppliers/controllers/suppliers_controller.h"
#include "config/app_colors.h"
#include "modules/suppliers/views/supplier_debt_details_dialog.h"
#include "modules/suppliers/views/supplier_debts_page.h"
#include "support/french_calendar_checks.h"
#include "support/page_theme.h"
#include "support/pinned_time_zone.h"
#include "modules/suppliers/views/suppliers_page.h"
#include "support/screen_fixture.h"
#include "support/utc_moment.h"

namespace zivora {
namespace {

using SupplierScreensTest = test::WithScreens<test::DebtsFixture>;

// Takes one supplier from the form to its deletion. A handler given to onNextModal has to be set
// before the step that opens the dialog, because that step returns only once the dialog has
// closed. Storage and page are checked separately, since the page catches up through the event
// loop.
TEST_P(SupplierScreensTest, ASupplierIsCreatedFoundAndDeleted) {
  app::SuppliersController suppliers(service(), [this] { return now; });
  app::SuppliersPage page(suppliers);
  page.resize(1280, 720);
  test::showActive(page);
  // An empty list means something only after the first load has ended; before that it would look
  // the same with suppliers stored.
  ASSERT_TRUE(test::waitUntil([&] { return !suppliers.isLoading(); }));
  EXPECT_TRUE(test::shows(page, "Aucun fournisseur"));

  // Stays false if the form never opens, so the expectation after the tap also catches a button
  // that does nothing.
  bool refused = false;
  test::onNextModal([&](QDialog* form) {
    EXPECT_EQ(form->windowTitle(), "Nouveau fournisseur");
    // Without a phone nothing is written and the form stays.
    test::type(test::field(*form, "Nom *"), "Grossiste Benali");
    test::tap(test::button(*form, "Créer"));
    // Runs the events the tap queued, so that a form on its way to closing is seen as closed by
    // the next line.
    QApplication::processEvents();
    refused = form->isVisible() && service().getAllSuppliers().empty();
    // The blanks around the number are dropped on saving and those inside it stay, as the phone
    // expected below shows.
    test::type(test::field(*form, "Téléphone *"), " 0550 99 88 77 ");
    test::tap(test::button(*form, "Créer"));
  });
  test::tap(test::button(page, "Ajouter"));
  EXPECT_TRUE(refused);
  ASSERT_TRUE(test::waitUntil([&] { return suppliers.shown().size() == 1; }));
  EXPECT_EQ(suppliers.shown().at(0).phone, "0550 99 88 77");
  EXPECT_FALSE(test::shows(page, "Aucun fournisseur"));

  // The first line edit found in the page serves as its search box. Neither the name nor the phone
  // contains zzz, so the empty-list text appears although the supplier is still stored; 99 88 then
  // finds it by its phone.
  test::type(page.findChild<QLineEdit*>(), "zzz");
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(page, "Aucun fournisseur"); }));
  test::type(page.findChild<QLineEdit*>(), "99 88");
  ASSERT_TRUE(test::waitUntil([&] { return suppliers.shown().size() == 1; }));

  test::onNextModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->text(), "Supprimer le fournisseur \"Grossiste Benali\" ?");
    test::button(*box, "Supprimer")->click();
  });
  // Removal goes by position in the list, so the search result had to be back before this call.
  page.remove(0);
  ASSERT_TRUE(test::waitUntil([&] { return service().getAllSuppliers().empty(); }));
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(page, "Aucun fournisseur"); }));
}

// Follows one debt from step to step: 1000.50 with 200 paid leaves 800.50; paying 300.25 brings
// the paid part to 500.25 and leaves 500.25; lowering the amount to 500.25 leaves 0. These values
// are exact in binary, so the doubles can be compared with plain equality.
TEST_P(SupplierScreensTest, ASupplierDebtIsPaidShownAndEditedThroughThePage) {
  // Havana reads 00:00 twice on 1 November 2026, at 04:00 and at 05:00 UTC.
  const test::PinnedTimeZone havana("America/Havana");
  addSupplierDebt("s", 1000.5, 200);
  app::SupplierDebtsPage page(*supplierDebts);
  page.resize(1280, 720);
  test::showActive(page);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(page, "Total dû : 800,50 DA"); }));

  test::onNextModal([](QDialog* dialog) {
    // Typed with a decimal comma, as the page prints amounts. The edit form further down fills its
    // field with a dot, 1000.50, and takes a comma as well.
    test::type(test::field(*dialog, "Montant du paiement (DA) *"), "300,25");
    test::tap(test::button(*dialog, "Enregistrer"));
  });
  page.showPaymentDialog(0);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(page, "Total dû : 500,25 DA"); }));
  EXPECT_EQ(supplierDebt("s").paidAmount, 500.25);

  bool listed = false;
  test::onNextModal([&](QDialog* details) {
    listed = test::shows(*details, "Historique des paiements (1)");
    test::tap(test::button(*details, "Fermer"));
  });
  // The details open once the payments are read.
  page.showSupplierDetails(0);
  // Waiting for listed alone would not do: it is set before Fermer is tapped, and the edit dialog
  // below must not meet the details still open.
  EXPECT_TRUE(test::waitUntil([&] { return listed && !QApplication::activeModalWidget(); }));

  test::onNextModal([](QDialog* edit) {
    EXPECT_EQ(test::field(*edit, "Montant (DA) *")->text(), "1000.50");
    test::type(test::field(*edit, "Montant (DA) *"), "500,25");
    edit->findChild<QDateEdit*>()->setDate(QDate(2026, 11, 1));
    test::tap(test::button(*edit, "Enregistrer"));
  });
  page.showEditDialog(0);
  // Lowered to what was paid, the debt is settled.
  ASSERT_TRUE(test::waitUntil([&] { return supplierDebt("s").isPaid; }));
  EXPECT_EQ(supplierDebt("s").amount, 500.25);
  // A picked due day is its first moment: the first 00:00.
  EXPECT_EQ(supplierDebt("s").dueDate.toUTC(), test::utc(2026, 11, 1, 4));
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(page, "Total dû : 0,00 DA"); }));
}

// Builds the dialog straight from a debt and its payments, without storage. The payments are given
// newest first and add up to the paid amount: 1500 + 2000.40 + 500 = 4000.40.
TEST_P(SupplierScreensTest, TheDebtDetailsShowTheSupplierTheFourFiguresAndThePaymentsAsTiles) {
  SupplierDebt debt{};
  debt.id = "d";
  debt.supplierName = "moulin Benali";
  debt.supplierPhone = "0550 12 34 56";
  debt.amount = 12500;
  // The cents exercise the rounding to whole dinars: 4000.40 is shown as 4 000, and the remainder,
  // 12500 - 4000.40 = 8499.60, as 8 500.
  debt.paidAmount = 4000.4;
  debt.description = "Farine T55, 20 sacs";
  debt.dueDate = at(2026, 12, 31);
  // The name can be absent in two ways, as an empty optional or as an empty text. Payment p2 has
  // the second form: its optional holds a value, a null QString, and the dialog must still leave
  // the cashier's line out.
  const auto payment = [](const char* id, double amount, const QDateTime& when, std::optional<QString> by) {
    DebtPayment paid{};
    paid.id = id;
    paid.debtType = "supplier";
    paid.debtId = "d";
    paid.amount = amount;
    paid.createdAt = when;
    paid.processedByName = std::move(by);
    return paid;
  };
  const std::vector<DebtPayment> payments{payment("p3", 1500, at(2026, 12, 14, 16, 20), "Nadia"),
                                          payment("p2", 2000.4, at(2026, 12, 8, 10, 5), QString()),
                                          payment("p1", 500, at(2026, 12, 1, 9, 30), "Karim")};
  // The value of a figure: the bold text in the block of its label.
  const auto figure = [](const QWidget& dialog, const QString& label) -> const QLabel* {
    // Gives null when no label carries the caption. The caption is itself among its parent's
    // labels, so the list is not empty, and the value is the last one as long as no label is added
    // after it in the block.
    for (const QLabel* caption : dialog.findChildren<QLabel*>()) {
      if (caption->text() != label) continue;
      const QList<QLabel*> texts = caption->parentWidget()->findChildren<QLabel*>();
      return texts.last();
    }
    return nullptr;
  };
  // The host gives the dialogs their size. It is declared before them so that it outlives them: a
  // parent destroyed first would delete dialogs that live on the stack.
  QWidget host;
  host.resize(1280, 720);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    test::showActive(host);
    {
      app::SupplierDebtDetailsDialog dialog(debt, payments, &host);
      test::showActive(dialog);
      // Integer division cuts the fractions: the dialog is 1177 wide and 633 high.
      EXPECT_EQ(dialog.size(), QSize(1280 * 92 / 100, 720 * 88 / 100));
      // The supplier's initial is a capital although the name begins with a small letter.
      EXPECT_TRUE(test::shows(dialog, "M"));
      EXPECT_TRUE(test::shows(dialog, "moulin Benali"));
      EXPECT_TRUE(test::shows(dialog, "Farine T55, 20 sacs"));
      EXPECT_TRUE(test::shows(dialog, "Historique des paiements (3)"));
      EXPECT_TRUE(test::shows(dialog, "Encaissé par: Nadia"));
      // Beside the line for Nadia this can hold only because whole texts are compared. It catches
      // a bare caption left by the payment without a name.
      EXPECT_FALSE(test::shows(dialog, "Encaissé par: "));
      const struct {
        const char* label;
        const char* value;
        QColor colour;
      } figures[] = {{"Montant total", "12\u202F500 DA", AppColors::text},
                     {"Déjà payé", "4\u202F000 DA", AppColors::success},
                     {"Reste à payer", "8\u202F500 DA", AppColors::error},
                     {"Échéance", "31/12/2026", AppColors::info}};
      for (const auto& f : figures) {
        const QLabel* value = figure(dialog, QString::fromUtf8(f.label));
        // The lines below read through the pointer, so a missing caption has to end the test here.
        ASSERT_TRUE(value) << f.label;
        EXPECT_TRUE(value->text().contains(QString::fromUtf8(f.value))) << value->text().toStdString();
        EXPECT_TRUE(value->styleSheet().contains(f.colour.name())) << f.label;
      }
      EXPECT_TRUE(test::button(dialog, "Modifier"));
      // French texts on an Arabic screen start their lines at the right, beside their icons.
      for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        EXPECT_TRUE(test::startsItsLine(*label)) << label->text().toStdString();
      }
      test::pagePicture(dialog, "ZIVORA_CUSTOMERS_SCREENSHOTS", QStringLiteral("supplier-debt-details-%1.png").arg(language));
    }
  }
  // The dialog below must not be laid out for Arabic, the last language of the loop.
  test::applyTheme(QStringLiteral("fr"));

  // Settled and without payments: nothing remains, in green.
  debt.paidAmount = debt.amount;
  app::SupplierDebtDetailsDialog settled(debt, {}, &host);
  test::showActive(settled);
  EXPECT_TRUE(figure(settled, "Reste à payer")->styleSheet().contains(AppColors::success.name()));
  EXPECT_TRUE(test::shows(settled, "Aucun paiement enregistré"));
  EXPECT_TRUE(test::shows(settled, "Les paiements apparaîtront ici"));
  // Modifier closes the dialog as accepted, which lets a caller tell a wish to edit from a plain
  // closing.
  test::tap(test::button(settled, "Modifier"));
  EXPECT_EQ(settled.result(), QDialog::Accepted);
}

// The due dates of a new supplier debt and of an edited one are picked on the program's French calendar, weeks from
// Monday, on an English or an Arabic machine alike.
TEST_P(SupplierScreensTest, TheDueDateCalendarsAreFrenchOnAnyMachine) {
  // One debt serves both passes: the dialogs are rejected, so it stays unchanged as row 0 for the
  // edit dialog.
  addSupplierDebt("s", 1000);
  for (const char* machine : {"en_US", "ar_DZ"}) {
    SCOPED_TRACE(machine);
    const test::MachineLocale language(QString::fromLatin1(machine));
    app::SupplierDebtsPage page(*supplierDebts);
    page.resize(1280, 720);
    test::showActive(page);
    ASSERT_TRUE(test::waitUntil([&] { return supplierDebts->debts().size() == 1; }));
    int calendars = 0;
    const auto expectFrenchDueDate = [&](QDialog* dialog) {
      const auto* due = dialog->findChild<QDateEdit*>();
      // An ASSERT here would leave the handler before reject, and the dialog would stay open and
      // hold up the call that showed it. A missing date field is therefore recorded and stepped
      // over.
      EXPECT_NE(due, nullptr);
      if (due) {
        test::expectFrenchCalendar(*due->calendarWidget());
        ++calendars;
      }
      dialog->reject();
    };
    test::onNextModal(expectFrenchDueDate);
    page.showAddDialog();
    test::onNextModal(expectFrenchDueDate);
    page.showEditDialog(0);
    // A handler whose dialog did not open must not wait into the next pass. The count of two, one
    // for adding and one for editing, then reports the dialog that was missed.
    test::dropModalActions();
    EXPECT_EQ(calendars, 2);
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the controller tests.
INSTANTIATE_TEST_SUITE_P(Engines, SupplierScreensTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
