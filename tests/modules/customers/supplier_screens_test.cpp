// The supplier pages driven through their widgets: a supplier created through the form, refused while incomplete, found
// by the search and deleted once confirmed; a supplier debt paid through the page, its details and its edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "debts_fixture.h"
#include "modules/suppliers/controllers/suppliers_controller.h"
#include "modules/suppliers/views/supplier_debts_page.h"
#include "modules/suppliers/views/suppliers_page.h"
#include "support/screen_fixture.h"

namespace zivora {
namespace {

using SupplierScreensTest = test::WithScreens<test::DebtsFixture>;

TEST_P(SupplierScreensTest, ASupplierIsCreatedFoundAndDeleted) {
  app::SuppliersController suppliers(service(), [this] { return now; });
  app::SuppliersPage page(suppliers);
  page.resize(1280, 720);
  test::showActive(page);
  ASSERT_TRUE(test::waitUntil([&] { return !suppliers.isLoading(); }));
  EXPECT_TRUE(test::shows(page, "Aucun fournisseur"));

  bool refused = false;
  test::onNextModal([&](QDialog* form) {
    EXPECT_EQ(form->windowTitle(), "Nouveau fournisseur");
    // Without a phone nothing is written and the form stays.
    test::type(test::field(*form, "Nom *"), "Grossiste Benali");
    test::tap(test::button(*form, "Créer"));
    QApplication::processEvents();
    refused = form->isVisible() && service().getAllSuppliers().empty();
    test::type(test::field(*form, "Téléphone *"), " 0550 99 88 77 ");
    test::tap(test::button(*form, "Créer"));
  });
  test::tap(test::button(page, "Ajouter"));
  EXPECT_TRUE(refused);
  ASSERT_TRUE(test::waitUntil([&] { return suppliers.shown().size() == 1; }));
  EXPECT_EQ(suppliers.shown().at(0).phone, "0550 99 88 77");
  EXPECT_FALSE(test::shows(page, "Aucun fournisseur"));

  test::type(page.findChild<QLineEdit*>(), "zzz");
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(page, "Aucun fournisseur"); }));
  test::type(page.findChild<QLineEdit*>(), "99 88");
  ASSERT_TRUE(test::waitUntil([&] { return suppliers.shown().size() == 1; }));

  test::onNextModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->text(), "Supprimer le fournisseur \"Grossiste Benali\" ?");
    test::button(*box, "Supprimer")->click();
  });
  page.remove(0);
  ASSERT_TRUE(test::waitUntil([&] { return service().getAllSuppliers().empty(); }));
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(page, "Aucun fournisseur"); }));
}

TEST_P(SupplierScreensTest, ASupplierDebtIsPaidShownAndEditedThroughThePage) {
  addSupplierDebt("s", 1000.5, 200);
  app::SupplierDebtsPage page(*supplierDebts);
  page.resize(1280, 720);
  test::showActive(page);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(page, "Total dû : 800,50 DA"); }));

  test::onNextModal([](QDialog* dialog) {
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
  EXPECT_TRUE(test::waitUntil([&] { return listed && !QApplication::activeModalWidget(); }));

  test::onNextModal([](QDialog* edit) {
    EXPECT_EQ(test::field(*edit, "Montant (DA) *")->text(), "1000.50");
    test::type(test::field(*edit, "Montant (DA) *"), "500,25");
    test::tap(test::button(*edit, "Enregistrer"));
  });
  page.showEditDialog(0);
  // Lowered to what was paid, the debt is settled.
  ASSERT_TRUE(test::waitUntil([&] { return supplierDebt("s").isPaid; }));
  EXPECT_EQ(supplierDebt("s").amount, 500.25);
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(page, "Total dû : 0,00 DA"); }));
}

// The screens run on SQLite; the storage beneath them runs on both engines in the controller tests.
INSTANTIATE_TEST_SUITE_P(Engines, SupplierScreensTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
