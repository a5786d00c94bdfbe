// The online orders page against a fake platform on loopback: the cards page by page, a filter chip, the order dialog
// moving an order on, a failed load, the page without a link, and its pictures in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>

#include "core/sync/local_order.h"
#include "core/utils/left_to_right.h"
#include "modules/online_orders/views/online_orders_page.h"
#include "modules/online_orders/views/order_dialog.h"
#include "online_orders_fixture.h"
#include "support/direction_marks.h"
#include "support/drawn_text.h"
#include "widgets/pull_to_refresh.h"
#include "widgets/translated.h"

namespace zivora {
namespace {

using test::FakeAnswer;
using test::ordersPage;
using test::platformOrder;

class OnlineOrdersPageTest : public test::OnlineOrdersTest {
 protected:
  void TearDown() override {
    page.reset();
    OnlineOrdersTest::TearDown();
  }

  void showPage() {
    page = std::make_unique<app::OnlineOrdersPage>(*controller);
    page->resize(1280, 720);
    test::showActive(*page);
  }

  QListView* list() const { return page->findChild<QListView*>(); }

  // What each card says to a screen reader, in order.
  QStringList cards() const {
    QStringList texts;
    const QAbstractItemModel* model = list()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      texts << model->index(row, 0).data(Qt::AccessibleTextRole).toString();
    }
    return texts;
  }

  // Taps the card at that row and answers the dialog it opens.
  app::OrderDialog* openCard(int row) {
    QListView* view = list();
    test::tapAt(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
    app::OrderDialog* dialog = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
      dialog = page->findChild<app::OrderDialog*>();
      return dialog && dialog->isVisible();
    }));
    return dialog;
  }

  std::unique_ptr<app::OnlineOrdersPage> page;
};

TEST_P(OnlineOrdersPageTest, PagesFiltersAndMovesAnOrderOn) {
  platform.enqueue(ordersPage({platformOrder("o1", "processing"), platformOrder("o2", "delivered", "12 rue Didouche")},
                              1, 2));
  makeController();
  showPage();
  ASSERT_TRUE(test::waitUntil([&] { return cards().size() == 2; }));
  EXPECT_EQ(cards().front(), QString::fromUtf8("#W-o1, En cours, \u2068Client o1\u2069 · \u20660550 12 34 56\u2069 · 2 article(s), "
                                               "1\u202F500,00 DA"));

  // The next page comes under the cards; after the last one the button goes.
  platform.enqueue(ordersPage({platformOrder("o3", "pending")}, 2, 2));
  test::tap(test::button(*page, "Voir plus"));
  ASSERT_TRUE(test::waitUntil([&] { return cards().size() == 3; }));
  ASSERT_TRUE(test::waitUntil([&] { return !test::button(*page, "Voir plus")->isVisible(); }));

  app::OrderDialog* dialog = openCard(0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(test::shows(*dialog, "Adresse: -"));
  EXPECT_TRUE(test::shows(*dialog, "Tarte (Grande) x1 — 500,00 DA"));
  test::tap(test::button(*dialog, "Fermer"));
  ASSERT_TRUE(test::waitUntil([&] { return page->findChild<app::OrderDialog*>() == nullptr; }));

  platform.enqueue(ordersPage({platformOrder("o2", "delivered", "12 rue Didouche")}, 1, 1));
  test::tap(test::button(*page, "Livrée"));
  ASSERT_TRUE(test::waitUntil([&] { return cards().size() == 1; }));
  EXPECT_EQ(listQueries().back().queryItemValue("status"), "delivered");

  dialog = openCard(0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(test::shows(*dialog, "Adresse: 12 rue Didouche"));
  EXPECT_TRUE(test::shows(*dialog, "Statut: Livrée"));
  for (const char* later : {"Retournée", "Refusée", "Annulée"}) {
    EXPECT_NE(test::button(*dialog, QString::fromUtf8(later)), nullptr) << later;
  }
  EXPECT_EQ(test::button(*dialog, "Expédiée"), nullptr);
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", platformOrder("o2", "cancelled", "12 rue Didouche")}}));
  test::tap(test::button(*dialog, "Annulée"));
  ASSERT_TRUE(test::waitUntil([&] { return test::banners().contains("Succès: Statut mis à jour"); }));
  EXPECT_EQ(page->findChild<app::OrderDialog*>(), nullptr);
  EXPECT_EQ(platform.requests().back().json().value("status").toString(), "cancelled");
  EXPECT_TRUE(cards().front().contains("Annulée")) << cards().front().toStdString();
}

// A pull from the top reloads the first page.
TEST_P(OnlineOrdersPageTest, APullFromTheTopReloadsTheFirstPage) {
  platform.enqueue(ordersPage({platformOrder("o1", "processing"), platformOrder("o2", "delivered")}, 1, 2));
  makeController();
  showPage();
  ASSERT_TRUE(test::waitUntil([&] { return cards().size() == 2; }));
  platform.enqueue(ordersPage({platformOrder("o9", "pending")}, 1, 1));
  test::dragDown(list()->viewport(), PullToRefresh::threshold);
  ASSERT_TRUE(test::waitUntil([&] { return cards().size() == 1 && cards().front().startsWith("#W-o9"); }));
  EXPECT_EQ(listQueries().back().queryItemValue("page"), "1");
}

TEST_P(OnlineOrdersPageTest, AFailedLoadIsShown) {
  platform.enqueue(FakeAnswer::json(503, QJsonObject{{"message", "Maintenance"}}));
  // As the shell does: the page stands while the controller's first load runs.
  controller = std::make_unique<app::OrderController>(*api, service());
  showPage();
  EXPECT_TRUE(test::waitUntil([&] { return test::banners().contains("Erreur: Impossible de charger les commandes"); }));
  // The list says why it is empty rather than that there is nothing to list.
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*page, "Impossible de charger les commandes"); }));
  EXPECT_FALSE(test::shows(*page, "Aucune commande trouvée"));
}

TEST_P(OnlineOrdersPageTest, WithoutALinkOnlySaysHowToMakeOne) {
  api->configure(platform.address(), "");
  makeController();
  showPage();
  EXPECT_TRUE(test::shows(*page, "Aucune connexion configurée"));
  EXPECT_TRUE(test::shows(*page, "Connectez-vous à votre compte Zivora\ndans les paramètres pour voir les commandes."));
  EXPECT_EQ(list(), nullptr);
  EXPECT_TRUE(platform.requests().empty());
}

TEST_P(OnlineOrdersPageTest, PicturesInFrenchAndArabic) {
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::useLanguage(store(), language);
    // Each order from its own customer, for its own total.
    const auto from = [](QJsonObject order, const char* name, const char* phone, int total) {
      order["customer"] = QJsonObject{{"name", QString::fromUtf8(name)}, {"phone", phone}};
      order["total"] = total;
      return order;
    };
    platform.enqueue(ordersPage(
        {from(platformOrder("1042", "pending", "12 rue Didouche Mourad, Alger"), "Amina Belkacem", "0550 11 22 33", 3200),
         from(platformOrder("1041", "processing"), "Karim Haddad", "0661 06 40 18", 1450),
         from(platformOrder("1040", "out_for_delivery"), "Nadia Cherif", "0770 45 12 98", 5600),
         from(platformOrder("1039", "delivered"), "Yacine Mebarki", "0555 87 20 64", 980),
         from(platformOrder("1038", "refused"), "Lina Saïdi", "0698 31 77 05", 2150)},
        1, 3));
    makeController();
    showPage();
    ASSERT_TRUE(test::waitUntil([&] { return cards().size() == 5; }));
    // The page's heading in the picture's language: Arabic reads from the right.
    EXPECT_EQ(translated(QStringLiteral("online_orders")).isRightToLeft(), language == QStringLiteral("ar"));
    EXPECT_TRUE(test::shows(*page, translated(QStringLiteral("online_orders"))));
    const QImage picture = test::pagePicture(*page, "ZIVORA_ONLINE_ORDERS_SCREENSHOTS",
                                             QStringLiteral("online-orders-%1.png").arg(language));
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    app::OrderDialog* dialog = openCard(0);
    ASSERT_NE(dialog, nullptr);
    test::pagePicture(*dialog, "ZIVORA_ONLINE_ORDERS_SCREENSHOTS",
                      QStringLiteral("online-order-dialog-%1.png").arg(language));
    dialog->close();
    page.reset();
  }
}

// A product named with direction marks: its line in the order dialog keeps the name between FSI and PDI, so that the
// quantity and the subtotal after it read in their order on the screen, as they do after a plain name.
TEST(OrderDialogTest, MarksTypedInAProductNameNeverTurnTheFiguresOfItsLine) {
  for (const test::MarkedWord& c : test::markedWords(QStringLiteral("Pizza"))) {
    SCOPED_TRACE(c.what);
    const QString& name = c.text;
    LocalOrder order;
    order.id = QStringLiteral("o1");
    order.orderNumber = QStringLiteral("W-1");
    order.status = QStringLiteral("pending");
    order.customerName = QStringLiteral("Amina");
    order.total = 3000;
    LocalOrderItem item;
    item.productName = name;
    item.quantity = 2;
    item.subtotal = 3000;
    order.items = {item};
    app::OrderDialog dialog(order);
    test::showActive(dialog);
    const QString figures = QStringLiteral(" x2 \u2014 3\u202F000,00 DA");
    QLabel* line = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->text().endsWith(figures)) line = label;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QChar(0x200E) + isolated(name) + figures);
    // As drawn, read from the left: the figures come last, each in its place.
    const QString seen = test::readable(test::readLeftToRight(test::drawnTexts(*line)));
    EXPECT_TRUE(seen.endsWith(QStringLiteral("x2 \u2014 3\u202F000,00 DA"))) << seen.toStdString();
  }
}

// The screens run on SQLite; the list beneath them runs on both engines in the controller tests.
INSTANTIATE_TEST_SUITE_P(Engines, OnlineOrdersPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
