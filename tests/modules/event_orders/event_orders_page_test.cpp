// The event order screens driven as a person would: the form's four checks in their order, then a whole order taken
// with its deposit, handed over with its balance, and both payments counted in the till's cash; an edit saved after
// another till's is refused and the form closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListView>
#include <QPointer>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/cash_register/repositories/cash_summary_reader.h"
#include "modules/event_orders/controllers/event_orders_controller.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/event_orders/views/event_orders_page.h"
#include "support/opened_service_fixture.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

class EventOrdersPageTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }

  void TearDown() override {
    page.reset();
    controller.reset();
    test::releaseScreens();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
  }

  void showPage(const QDateTime& now) {
    controller = std::make_unique<app::EventOrdersController>(service(), [now] { return now; });
    page = std::make_unique<app::EventOrdersPage>(
        *controller, app::EventOrderScreens{.database = service(),
                                            .userName = QStringLiteral("Samia"),
                                            .mayDeletePayments = true,
                                            .openLink = [this](const QUrl& link) { opened << link; }});
    page->resize(1280, 720);
    test::showActive(*page);
    ASSERT_TRUE(test::waitUntil([this] { return !controller->isLoading(); }));
  }

  std::unique_ptr<app::EventOrdersController> controller;
  std::unique_ptr<app::EventOrdersPage> page;
  QList<QUrl> opened;
};

TEST_P(EventOrdersPageTest, AnOrderTakenWithItsDepositIsHandedOverWithItsBalance) {
  openCashSession("s1", QDateTime::currentDateTime().addSecs(-3600));
  service().setActiveCashSessionId("s1");
  showPage(QDateTime::currentDateTime());
  EXPECT_TRUE(test::shows(*page, "Aucune commande ici"));

  test::tap(test::button(*page, "Nouvelle commande"));
  QDialog* form = test::topDialog();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Nouvelle commande client");
  const auto refusedWith = [&](const QString& message) {
    test::tap(test::button(*form, "Enregistrer"));
    test::settle();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(test::banners().contains("Commande: " + message)) << message.toStdString();
  };
  refusedWith("Indiquez le nom du client.");
  test::keyIn(test::field(*form, "Nom du client *"), "Nadia");
  refusedWith("Ajoutez au moins un article.");
  test::tap(test::button(*form, "Article libre"));
  ASSERT_TRUE(test::waitUntil([&] { return test::field(*form, "Prix unit.") != nullptr; }));
  refusedWith("Indiquez le prix total convenu.");
  test::keyIn(test::field(*form, "Prix unit."), "2500");
  QLineEdit* total = test::field(*form, "Total convenu (DA) *");
  EXPECT_EQ(total->text(), "2500") << "the total follows the articles";
  test::keyIn(test::field(*form, "Acompte versé (DA)"), "3000");
  refusedWith("L’acompte dépasse le total.");
  test::field(*form, "Acompte versé (DA)")->clear();
  test::keyIn(test::field(*form, "Acompte versé (DA)"), "1000");
  test::keyIn(test::field(*form, "Téléphone"), "0555 12 34 56");
  test::tap(test::button(*form, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return controller->orders().size() == 1 && !controller->isLoading(); }));
  EXPECT_TRUE(test::banners().contains("Commande: Commande enregistrée"));

  auto* list = page->findChild<QListView*>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return list->isVisible() && list->model()->rowCount() == 1; }));
  test::tapAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
  QDialog* detail = test::topDialog();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*detail, "Remettre et encaisser le solde") != nullptr; }));
  EXPECT_TRUE(test::shows(*detail, "1\u202F500 DA"));
  test::tap(test::button(*detail, "Confirmer au client"));
  ASSERT_TRUE(test::waitUntil([&] { return opened.size() == 1; }));
  EXPECT_TRUE(opened.front().toString().startsWith("https://wa.me/213555123456?text=Bonjour"));

  test::tap(test::button(*detail, "Remettre et encaisser le solde"));
  QDialog* question = test::topDialog(detail);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(test::field(*question, "Montant (DA)")->text(), "1500");
  test::tap(test::button(*question, "Encaisser et remettre"));
  ASSERT_TRUE(test::waitUntil([&] { return test::banners().contains("Commande: Commande remise au client"); }));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*detail, "Livrée"); }));
  const QAbstractButton* add = test::button(*detail, "Ajouter un versement");
  EXPECT_TRUE(!add || !add->isVisible()) << "a delivered order takes no more payments";

  const CashSession session = sql::selectOne(database(), database().cashSessions(), "WHERE id = ?", {"s1"}).value();
  EXPECT_EQ(app::CashSummaryReader::read(database(), session, QDateTime::currentDateTime().addSecs(60)).orderCash, 2500);
  // The detail is rebuilt after each write and stays disabled while one runs.
  ASSERT_TRUE(test::waitUntil([&] {
    const QAbstractButton* close = test::button(*detail, "Fermer");
    return close && close->isVisible() && close->isEnabled();
  }));
  test::button(*detail, "Fermer")->click();
  ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading() && controller->shown().empty(); }))
      << "the delivered order leaves the open orders";
}

// The form was opened from the list; another till saved the order meanwhile: this save writes nothing, the form closes
// saying why, and the list shows the other till's change.
TEST_P(EventOrdersPageTest, AFormLeftOpenWhileAnotherTillSavedTheOrderClosesWithoutWriting) {
  app::EventOrderDraft draft;
  draft.customerName = QStringLiteral("Nadia");
  draft.dueAt = QDateTime::currentDateTime().addDays(2);
  draft.total = 5000;
  draft.lines = {{std::nullopt, QStringLiteral("Gâteau"), 1, 5000, std::nullopt}};
  const QString id = app::EventOrderRepository(service(), QStringLiteral("Samia")).save(draft);
  showPage(QDateTime::currentDateTime());
  auto* list = page->findChild<QListView*>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return list->isVisible() && list->model()->rowCount() == 1; }));
  test::tapAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
  QDialog* detail = test::topDialog();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*detail, "Modifier") != nullptr; }));
  test::tap(test::button(*detail, "Modifier"));
  QDialog* form = nullptr;
  ASSERT_TRUE(test::waitUntil([&] {
    form = test::topDialog();
    return form && form->windowTitle().startsWith("Modifier la commande") && test::field(*form, "Total convenu (DA) *");
  }));

  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  app::EventOrderDraft there = draft;
  there.id = id;
  there.seenVersion = app::EventOrderRepository(otherTill, std::nullopt).find(id)->order.updatedAt;
  there.total = 6000;
  app::EventOrderRepository(otherTill, QStringLiteral("Karim")).save(there);

  test::field(*form, "Total convenu (DA) *")->clear();
  test::keyIn(test::field(*form, "Total convenu (DA) *"), "4000");
  test::tap(test::button(*form, "Enregistrer"));
  const QPointer<QDialog> closing(form);
  ASSERT_TRUE(test::waitUntil([&] { return !closing || !closing->isVisible(); }));
  EXPECT_TRUE(test::banners().contains("Commande: Cette commande a été modifiée sur une autre caisse : rien n’a été "
                                       "enregistré. Elle est maintenant « À préparer »."));
  EXPECT_EQ(app::EventOrderRepository(service(), std::nullopt).find(id)->order.total, 6000);
  ASSERT_TRUE(test::waitUntil(
      [&] { return !controller->isLoading() && controller->orders().size() == 1 && controller->orders()[0].order.total == 6000; }))
      << "the list is read again";
}

TEST_P(EventOrdersPageTest, PicturesInFrenchAndArabic) {
  const QDateTime now(QDate(2026, 12, 14), QTime(10, 0));
  const app::EventOrderRepository repository(service(), QStringLiteral("Samia"), [now] { return now; });
  const struct {
    const char* name;
    const char* type;
    QDateTime due;
    double total;
    double deposit;
    bool delivery;
  } orders[] = {{"Nadia Benali", "Mariage", QDateTime(QDate(2026, 12, 14), QTime(16, 0)), 18500, 5000, true},
                {"Karim Haddad", "Anniversaire", QDateTime(QDate(2026, 12, 15), QTime(11, 30)), 4200, 4200, false},
                {"Lina Saïdi", nullptr, QDateTime(QDate(2026, 12, 12), QTime(9, 0)), 2600, 1000, false},
                {"Omar Kaci", "Entreprise", QDateTime(QDate(2026, 12, 20), QTime(12, 0)), 36000, 10000, true}};
  for (const auto& o : orders) {
    app::EventOrderDraft draft;
    draft.customerName = QString::fromUtf8(o.name);
    draft.eventType = o.type ? std::optional(QString::fromUtf8(o.type)) : std::nullopt;
    draft.customerPhone = QStringLiteral("0555 12 34 56");
    draft.dueAt = o.due;
    draft.delivery = o.delivery;
    draft.total = o.total;
    draft.deposit = o.deposit;
    draft.lines = {{std::nullopt, QStringLiteral("Pièce montée"), 1, o.total * 0.7, std::nullopt},
                   {std::nullopt, QStringLiteral("Plateau de gâteaux"), 3, o.total * 0.1, std::nullopt}};
    repository.save(draft);
  }
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    showPage(now);
    const QImage picture =
        test::pagePicture(*page, "ZIVORA_EVENT_ORDER_SCREENSHOTS", QStringLiteral("event-orders-%1.png").arg(language));
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    auto* list = page->findChild<QListView*>();
    test::tapAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    QDialog* detail = test::topDialog();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return test::button(*detail, "Modifier") != nullptr; }));
    test::settle();
    test::dialogPicture(*page, *detail, "ZIVORA_EVENT_ORDER_SCREENSHOTS", QStringLiteral("event-order-%1.png").arg(language));
    test::tap(test::button(*detail, "Modifier"));
    QDialog* form = test::topDialog(detail);
    ASSERT_NE(form, nullptr);
    test::settle();
    // Every dialog fits the screen it opens on.
    EXPECT_LE(form->height(), page->screen()->availableGeometry().height());
    test::dialogPicture(*page, *form, "ZIVORA_EVENT_ORDER_SCREENSHOTS", QStringLiteral("event-order-form-%1.png").arg(language));
    form->reject();
    test::releaseScreens();
    page.reset();
    controller.reset();
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the service tests.
INSTANTIATE_TEST_SUITE_P(Engines, EventOrdersPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
