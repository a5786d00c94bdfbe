// A customer and a supplier edited through their forms, one field at a time: each edit stores the changed column,
// leaves the others as stored (another till's change included), and never touches points, spending or creation; an
// edit of one deleted on another till brings nothing back and says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include "debts_fixture.h"
#include "modules/customers/views/customers_page.h"
#include "modules/suppliers/controllers/suppliers_controller.h"
#include "modules/suppliers/views/suppliers_page.h"
#include "support/screen_fixture.h"
#include "widgets/stale_notice.h"

namespace zivora {
namespace {

using PartyEditTest = test::WithScreens<test::DebtsFixture>;

struct FieldEdit {
  const char* label;
  const char* typed;
};

// Confirms the form; one that is still open a while later (a refused write) is closed, so that the test goes on.
void submit(QWidget* form) {
  test::tap(test::button(*form, "Enregistrer"));
  QTimer::singleShot(3000, form, [form] { qobject_cast<QDialog*>(form)->reject(); });
}

// Every text of the form as the stored row gives it.
template <typename Row>
QStringList textsOf(const Row& row) {
  return {row.name, row.phone, row.email.value_or(QString()), row.address.value_or(QString())};
}

TEST_P(PartyEditTest, EachFieldOfACustomerIsEditedAlone) {
  service().saveCustomer(CustomersCompanion::insert({.id = "c1",
                                                     .name = "Karim",
                                                     .phone = "0550",
                                                     .points = 40,
                                                     .totalSpent = 1250.5,
                                                     .createdAt = at(2024, 1, 1)}));
  app::CustomersPage page(*customers, refresh);
  page.resize(1280, 720);
  test::showActive(page);
  const FieldEdit edits[] = {
      {"Nom *", " Karim B. "}, {"Téléphone *", "0661 22"}, {"Email", "k@exemple.dz"}, {"Adresse", "Rue des Oliviers"},
  };
  QStringList expected = {"Karim", "0550", "", ""};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(edits[i].label);
    ASSERT_TRUE(test::waitUntil([&] { return !customers->isLoading() && customers->model()->rowCount() == 1; }));
    // Meanwhile another till changes the next column: the edit must not put it back.
    CustomersCompanion other;
    other.points = 41 + i;
    sql::update(database(), database().customers(), other, "id = ?", {"c1"});
    test::onNextModal([&](QDialog* form) {
      EXPECT_EQ(form->windowTitle(), "Modifier le client");
      test::type(test::field(*form, QString::fromUtf8(edits[i].label)), QString::fromUtf8(edits[i].typed));
      submit(form);
    });
    page.showEditDialog(0);
    expected[i] = QString::fromUtf8(edits[i].typed).trimmed();
    const Customer stored = service().getCustomer("c1").value();
    EXPECT_EQ(textsOf(stored), expected);
    EXPECT_EQ(stored.points, 41 + i);
    EXPECT_EQ(stored.totalSpent, 1250.5);
    EXPECT_EQ(stored.createdAt, at(2024, 1, 1));
    EXPECT_TRUE(test::banners().filter("Erreur").isEmpty()) << test::banners().join(" | ").toStdString();
  }

  ASSERT_TRUE(test::waitUntil([&] { return !customers->isLoading() && customers->model()->rowCount() == 1; }));
  test::onNextModal([&](QDialog* form) {
    form->findChild<QComboBox*>()->setCurrentIndex(1);
    test::type(test::field(*form, "Remise (%) *"), "12,5");
    submit(form);
  });
  page.showEditDialog(0);
  const Customer reseller = service().getCustomer("c1").value();
  EXPECT_EQ(reseller.customerType, "revendeur");
  EXPECT_EQ(reseller.discountPct, 12.5);
  EXPECT_EQ(textsOf(reseller), expected);
}

TEST_P(PartyEditTest, EachFieldOfASupplierIsEditedAlone) {
  service().saveSupplier(
      SuppliersCompanion::insert({.id = "s1", .name = "Moulin", .phone = "021", .createdAt = at(2024, 1, 1)}));
  app::SuppliersController suppliers(service(), [this] { return now; });
  app::SuppliersPage page(suppliers);
  page.resize(1280, 720);
  test::showActive(page);
  const FieldEdit edits[] = {
      {"Nom *", "Moulin du Sud"}, {"Téléphone *", " 023 45 "}, {"Email", "moulin@exemple.dz"}, {"Adresse", "Zone 2"},
  };
  QStringList expected = {"Moulin", "021", "", ""};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(edits[i].label);
    ASSERT_TRUE(test::waitUntil([&] { return !suppliers.isLoading() && suppliers.shown().size() == 1; }));
    const Supplier opened = suppliers.shown().at(0);
    // Meanwhile another till gives the supplier a new address: the edit of the name must keep it.
    if (i == 0) {
      SuppliersCompanion other;
      other.address = QString("Zone 1");
      sql::update(database(), database().suppliers(), other, "id = ?", {"s1"});
      expected[3] = "Zone 1";
    }
    test::onNextModal([&](QDialog* form) {
      EXPECT_EQ(form->windowTitle(), "Modifier le fournisseur");
      test::type(test::field(*form, QString::fromUtf8(edits[i].label)), QString::fromUtf8(edits[i].typed));
      submit(form);
    });
    page.showFormDialog(opened);
    expected[i] = QString::fromUtf8(edits[i].typed).trimmed();
    const Supplier stored = service().getAllSuppliers().at(0);
    EXPECT_EQ(textsOf(stored), expected);
    EXPECT_EQ(stored.createdAt, at(2024, 1, 1));
    EXPECT_TRUE(test::banners().filter("Erreur").isEmpty()) << test::banners().join(" | ").toStdString();
  }
}

// The edit form was opened; another till deleted the customer or the supplier meanwhile. The save brings nothing back,
// says so in French, keeps what was typed on screen with nothing left to save it to, and the list is read again.
TEST_P(PartyEditTest, AnEditOfACustomerOrSupplierDeletedOnAnotherTillSaysSoAndKeepsWhatWasTyped) {
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  addCustomer("c1", "Karim", "0550");
  service().saveSupplier(
      SuppliersCompanion::insert({.id = "s1", .name = "Moulin", .phone = "021", .createdAt = at(2024, 1, 1)}));
  app::CustomersPage customersPage(*customers, refresh);
  app::SuppliersController suppliers(service(), [this] { return now; });
  app::SuppliersPage suppliersPage(suppliers);
  const struct {
    const char* name;
    QWidget* page;
    // The rows the page lists once it is not loading; -1 while it is.
    std::function<int()> shown;
    std::function<void()> deleteThere;
    std::function<void()> openForm;
    std::function<int()> stored;
    const char* refusal;
  } cases[] = {
      {"customer", &customersPage, [&] { return customers->isLoading() ? -1 : customers->model()->rowCount(); },
       [&] { otherTill.deleteCustomer("c1"); }, [&] { customersPage.showEditDialog(0); },
       [&] { return int(service().getAllCustomers().size()); },
       "Erreur: Ce client a été supprimé sur une autre caisse : rien n’a été enregistré."},
      {"supplier", &suppliersPage, [&] { return suppliers.isLoading() ? -1 : int(suppliers.shown().size()); },
       [&] { otherTill.deleteSupplier("s1"); }, [&] { suppliersPage.showFormDialog(suppliers.shown().at(0)); },
       [&] { return int(service().getAllSuppliers().size()); },
       "Erreur: Ce fournisseur a été supprimé sur une autre caisse : rien n’a été enregistré."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.page->resize(1280, 720);
    test::showActive(*c.page);
    ASSERT_TRUE(test::waitUntil([&] { return c.shown() == 1; }));
    bool checked = false;
    test::onNextModal([&](QDialog* form) {
      c.deleteThere();
      test::type(test::field(*form, "Nom *"), "Nouveau nom");
      test::tap(test::button(*form, "Enregistrer"));
      const auto* notice = form->findChild<StaleNotice*>();
      EXPECT_TRUE(test::waitUntil([&] { return notice && notice->isVisible(); }));
      EXPECT_TRUE(test::banners().contains(QString::fromUtf8(c.refusal))) << test::banners().join(" | ").toStdString();
      EXPECT_TRUE(form->isVisible());
      EXPECT_EQ(test::field(*form, "Nom *")->text(), "Nouveau nom");
      EXPECT_FALSE(test::button(*form, "Enregistrer")->isEnabled()) << "nothing left to save it to";
      checked = true;
      form->reject();
    });
    c.openForm();
    EXPECT_TRUE(checked);
    EXPECT_EQ(c.stored(), 0) << "nothing brought back, not even half a row";
    EXPECT_TRUE(test::waitUntil([&] { return c.shown() == 0; })) << "the list is read again";
    c.page->hide();
  }
}

ZIVORA_ON_BOTH_ENGINES(PartyEditTest);

}  // namespace
}  // namespace zivora
