// The payment and new-debt dialogs driven through their widgets, and the pictures of the customers and customer debts
// pages in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QThreadPool>

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "debts_fixture.h"
#include "modules/customers/views/customer_debts_page.h"
#include "modules/customers/views/customers_page.h"
#include "modules/customers/views/new_debt_dialog.h"
#include "modules/customers/views/payment_dialog.h"
#include "support/page_theme.h"

namespace zivora {
namespace {

class DebtScreensTest : public test::DebtsFixture {
 protected:
  // The banners look their titles up in the translations.
  void SetUp() override {
    DebtsFixture::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }
  void TearDown() override {
    test::releaseScreens();
    ServiceContainer::instance().clear();
    DebtsFixture::TearDown();
  }
  static app::NewDebtDialog::Party customerParty() {
    return {"Nouvelle dette client", "Rechercher un client par téléphone", "Aucun client trouvé",
            "Créer un nouveau client", "Créer un client", app::DebtFigures::kCustomerDueDays};
  }
};

TEST_P(DebtScreensTest, ThePaymentDialogRefusesWhatTheDebtCannotTakeAndPaysTheExactRemainder) {
  addCustomerDebt("d", "k", 1000.5, 500);
  app::PaymentDialog dialog(*customerDebts, "Paiement dette client", "Client : ", {"d", "Karim", 1000.5, 500});
  test::showActive(dialog);
  EXPECT_TRUE(test::shows(dialog, "Reste à payer : 500,50 DA"));
  EXPECT_EQ(test::field(dialog, "Montant du paiement (DA) *")->placeholderText(), "Max : 500,50");
  for (const char* typed : {"", "0", "500,51", "0,001"}) {
    SCOPED_TRACE(typed);
    test::type(test::field(dialog, "Montant du paiement (DA) *"), typed);
    test::tap(test::button(dialog, "Enregistrer"));
    ASSERT_TRUE(test::waitUntil([] { return !test::banners().isEmpty(); }));
    EXPECT_EQ(test::banners().at(0), "Montant invalide: Le paiement doit être compris entre 1 et 500,50 DA.");
    EXPECT_TRUE(dialog.isVisible());
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (Snackbar* banner : top->findChildren<Snackbar*>()) banner->hide();
    }
  }
  EXPECT_EQ(customerDebt("d").paidAmount, 500);
  test::type(test::field(dialog, "Montant du paiement (DA) *"), "500,50");
  test::tap(test::button(dialog, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(customerDebt("d").isPaid);
}

TEST_P(DebtScreensTest, TheNewDebtDialogNeedsACustomerAndAnAmountAndCreatesOneOnTheSpot) {
  addCustomer("k", "Karim", "0550 12 34 56");
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  app::NewDebtDialog dialog(*customerDebts, customerParty(), now);
  test::showActive(dialog);
  EXPECT_EQ(dialog.dueDate(), at(2026, 12, 29, 10));
  // No customer: nothing is written.
  test::type(test::field(dialog, "Montant (DA) *"), "800");
  test::tap(test::button(dialog, "Enregistrer"));
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible());
  // A search that finds nobody offers to create the customer.
  test::type(test::field(dialog, "Rechercher un client par téléphone"), "0661");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(dialog, "Aucun client trouvé"); }));
  test::tap(test::button(dialog, "Créer un nouveau client"));
  test::tap(test::button(dialog, "Créer et sélectionner"));
  EXPECT_EQ(service().getAllCustomers().size(), 1u);
  test::type(test::field(dialog, "Nom *"), "Nadia");
  test::type(test::field(dialog, "Téléphone *"), "0661 00 00 00");
  test::tap(test::button(dialog, "Créer et sélectionner"));
  ASSERT_TRUE(test::waitUntil([&] { return test::field(dialog, "Rechercher un client par téléphone")->text() == "Nadia"; }));
  // An amount that is not above 0 is refused; then the debt is written.
  test::type(test::field(dialog, "Montant (DA) *"), "0");
  test::tap(test::button(dialog, "Enregistrer"));
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible());
  test::type(test::field(dialog, "Montant (DA) *"), "800,25");
  test::type(test::field(dialog, "Description"), "Crédit du mois");
  test::tap(test::button(dialog, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog.isVisible(); }));
  ASSERT_TRUE(test::waitUntil([&] { return customerDebts->debts().size() == 1; }));
  const CustomerDebt& debt = customerDebts->debts().at(0);
  EXPECT_EQ(debt.customerName, "Nadia");
  EXPECT_EQ(debt.amount, 800.25);
  EXPECT_EQ(debt.description, "Crédit du mois");
  EXPECT_EQ(debt.dueDate, at(2026, 12, 29, 10));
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
  sql::update(database(), database().customers(), reseller, "id = ?", {"k"});
  addCustomerDebt("d1", "a", 12500, 2500, false, at(2026, 12, 10));
  addCustomerDebt("d2", "k", 3200, 0, false, at(2026, 12, 11));
  addCustomerDebt("d3", "k", 1800, 1800, true, at(2026, 12, 12));
  CustomerDebtsCompanion reference;
  reference.saleReference = QString("A7K2Q9ZP");
  sql::update(database(), database().customerDebts(), reference, "id = ?", {"d2"});
  const QString folder = qEnvironmentVariable("ZIVORA_CUSTOMERS_SCREENSHOTS");
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    {
      app::CustomersPage page(*customers, refresh);
      page.resize(1280, 720);
      test::showActive(page);
      ASSERT_TRUE(test::waitUntil([&] { return customers->all().size() == 3 && !customers->isLoading(); }));
      QApplication::processEvents();
      const QImage picture = page.grab().toImage();
      EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
      if (!folder.isEmpty()) picture.save(QDir(folder).filePath(QStringLiteral("customers-%1.png").arg(language)));
    }
    {
      app::CustomerDebtsPage page(*customerDebts);
      page.resize(1280, 720);
      test::showActive(page);
      ASSERT_TRUE(test::waitUntil([&] { return customerDebts->debts().size() == 2 && !customerDebts->isLoading(); }));
      QApplication::processEvents();
      EXPECT_TRUE(test::shows(page, "Total dû : 13\u202F200,00 DA"));
      const QImage picture = page.grab().toImage();
      if (!folder.isEmpty()) picture.save(QDir(folder).filePath(QStringLiteral("customer-debts-%1.png").arg(language)));
    }
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the controller tests.
INSTANTIATE_TEST_SUITE_P(Engines, DebtScreensTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
