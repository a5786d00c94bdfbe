// The online catalogue tab against a fake platform on loopback: the summary, the category picks, a push with its
// progress and report, the refusals shown, one push at a time when the tab is left and opened again, and the pictures
// of the tab.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "catalogue_products.h"
#include "modules/platform/controllers/catalogue_link_service.h"
#include "modules/platform/controllers/online_catalogue_controller.h"
#include "modules/platform/views/catalogue_tab.h"
#include "platform_tab_fixture.h"

namespace zivora {
namespace {

using test::FakeAnswer;
using test::shopProducts;

// Drives the online catalogue tab against a fake platform whose answers are queued before the
// action that uses them, so the enqueue order must follow the request order. Loading the tab takes
// two answers, the shop's products then the platform's categories. A push takes a category
// listing, a category creation and one answer per product, then the two loading answers again. The
// link service belongs to the fixture and outlives a tab, while a tab owns its controller; that is
// how a push goes on after its tab is closed. The tests wait for a text on screen before they read
// widgets.
const QString kThreeToSend = QString::fromUtf8(
    "3 produit(s) de la caisse ne sont pas encore sur Zivora. Choisissez la catégorie Zivora de chacune de vos "
    "catégories, puis envoyez.");

// The order counts: a till group without a category starts on the first entry, "Alimentation", and
// one press of Down reaches the second. "Boissons & jus" is the entry expected to be preselected
// for the till's "Boissons".
FakeAnswer mainCategories() {
  return FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{QJsonObject{{"id", "a"}, {"name", "Alimentation"}},
                                                               QJsonObject{{"id", "b"}, {"name", "Boissons & jus"}}}}});
}

class CatalogueTabTest : public test::PlatformTabTest {
 protected:
  void SetUp() override {
    PlatformTabTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // next line would dereference an api that may not exist.
    if (HasFatalFailure()) return;
    link = std::make_unique<app::CatalogueLinkService>(*api, service());
  }
  void TearDown() override {
    // The tab goes first because its controller was built on the link service, and the link goes
    // before the base fixture takes down what it was built on. The base TearDown also resets the
    // tab, but that would come after the link is gone.
    shown.reset();
    link.reset();
    PlatformTabTest::TearDown();
  }

  // The controller becomes a child of the tab and dies with it, so show() is given nullptr as
  // controller. Being a child also lets a test reach it with findChild.
  app::CatalogueTab* catalogueTab(QWidget* parent = nullptr) {
    auto* controller = new app::OnlineCatalogueController(*link);
    auto* tab = new app::CatalogueTab(*controller, parent);
    controller->setParent(tab);
    return tab;
  }
  // Two products share a category and the third has none, which gives two lists to pick from: one
  // for two products and one for a single product.
  void addThreeProducts() {
    test::addCatalogueProduct(service(), "p1", "Limonade", QStringLiteral("Boissons"));
    test::addCatalogueProduct(service(), "p2", "Sirop", QStringLiteral("Boissons"));
    test::addCatalogueProduct(service(), "p3", "Bougie", std::nullopt);
  }
  // The category list labelled `caption`.
  QComboBox* pick(const QString& caption) const {
    // The list is reached through the buddy of its label, so the caption must match exactly. The
    // result is null when no visible label has that text, or when its buddy is not a combo box.
    for (const QLabel* label : shown->findChildren<QLabel*>()) {
      if (label->text() == caption && label->isVisible()) return qobject_cast<QComboBox*>(label->buddy());
    }
    return nullptr;
  }

  // One service for all the tabs a test opens, so a push started from one tab is still known when
  // the next one is shown.
  std::unique_ptr<app::CatalogueLinkService> link;
};

TEST_P(CatalogueTabTest, PicksAreSentWithProgressThenTheReportStaysOverTheNewPlan) {
  addThreeProducts();
  platform.enqueue(shopProducts({}));
  platform.enqueue(mainCategories());
  show(catalogueTab(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, kThreeToSend); }));
  // U+2068 and U+2069 isolate the category name so that its own writing direction does not disturb
  // the text around it. They are part of the caption, and pick() compares whole strings.
  const QString drinks = QString::fromUtf16(u"\u2068Boissons\u2069 (2)");
  ASSERT_NE(pick(drinks), nullptr);
  EXPECT_EQ(pick(drinks)->currentText(), "Boissons & jus");
  EXPECT_EQ(pick(drinks)->accessibleName(), drinks);
  QComboBox* uncategorised = pick(QString::fromUtf8("Sans catégorie (1)"));
  ASSERT_NE(uncategorised, nullptr);
  EXPECT_EQ(uncategorised->currentText(), "Alimentation");
  // The key goes to the closed list, where Down moves the choice from "Alimentation" to "Boissons
  // & jus". This pick differs from the default, so the test can later tell which of the two was
  // sent.
  uncategorised->setFocus();
  test::press(uncategorised, Qt::Key_Down);
  EXPECT_EQ(pick(QString::fromUtf8("Sans catégorie (1)"))->currentText(), "Boissons & jus");

  // Answers in the order the push uses them: no category in the shop yet, "Boissons" created as
  // s1, first product accepted, second held open, third refused. The last two serve the reload
  // that follows.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{}}}));
  platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "s1"}}}}));
  platform.enqueue(FakeAnswer::json(201, QJsonObject{}));
  platform.enqueue(FakeAnswer::silent());
  platform.enqueue(FakeAnswer::json(422, QJsonObject{{"message", "Refusé"}}));
  platform.enqueue(shopProducts({"p1", "p2"}));
  platform.enqueue(mainCategories());
  // Requests are indexed from here: before + 0 lists the categories, before + 1 creates one, and
  // before + 2 to before + 4 send the three products.
  const qsizetype before = platform.requests().size();
  tapButton("Envoyer 3 produit(s) vers Zivora");
  // The fourth request is the held second product, so progress stands still at 1 / 3 for as long
  // as the checks below need.
  ASSERT_TRUE(platform.waitForRequests(before + 4));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "1 / 3"); }));
  EXPECT_FALSE(test::button(*shown, "Envoyer 3 produit(s) vers Zivora")->isEnabled());
  EXPECT_EQ(shown->findChild<QProgressBar*>()->value(), 1);
  // Releasing the second product lets the third go out. Its 422 is reported against that product
  // and does not interrupt the push.
  platform.answerHeld(FakeAnswer::json(201, QJsonObject{}));

  // Three products less the two now online leaves one. The new plan must appear without wiping the
  // report of the push that has just ended.
  ASSERT_TRUE(test::waitUntil([&] {
    return test::shows(*shown, QString::fromUtf8("1 produit(s) de la caisse ne sont pas encore sur Zivora. Choisissez "
                                                 "la catégorie Zivora de chacune de vos catégories, puis envoyez."));
  }));
  EXPECT_TRUE(test::shows(*shown, QString::fromUtf8("2 produit(s) envoyé(s).")));
  EXPECT_TRUE(test::shows(*shown, QString::fromUtf8("Bougie : Refusé")));
  EXPECT_EQ(platform.requests()[before + 1].json().value("name"), "Boissons");
  // The third product, "Bougie", carries "b", the category picked with the keyboard, and not the
  // default "a".
  EXPECT_EQ(platform.requests()[before + 4].json().value("store_category_id"), "b");
  // The product that failed comes back with the pick made for it.
  EXPECT_EQ(pick(QString::fromUtf8("Sans catégorie (1)"))->currentText(), "Boissons & jus");
  EXPECT_TRUE(test::button(*shown, "Envoyer 1 produit(s) vers Zivora")->isEnabled());
}

TEST_P(CatalogueTabTest, ARefusedLoadOffersARetryAndAFailedPushGivesTheButtonBack) {
  test::addCatalogueProduct(service(), "p1", "Limonade", QStringLiteral("Boissons"));
  platform.enqueue(FakeAnswer::json(500, QJsonObject{{"message", "Service indisponible"}}));
  show(catalogueTab(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Catalogue indisponible"); }));
  EXPECT_TRUE(test::shows(*shown, "Service indisponible"));

  platform.enqueue(shopProducts({}));
  platform.enqueue(mainCategories());
  tapButton("Actualiser");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Boissons (1)"); }));
  // This 503 meets the very first request of the push, before any product is sent, so the whole
  // push stops. No loading answers are queued: the plan on screen stays and can be sent again.
  platform.enqueue(FakeAnswer::json(503, QJsonObject{{"message", "Panne"}}));
  tapButton("Envoyer 1 produit(s) vers Zivora");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Envoi interrompu : Panne"); }));
  EXPECT_TRUE(test::button(*shown, "Envoyer 1 produit(s) vers Zivora")->isEnabled());
  EXPECT_FALSE(shown->findChild<QProgressBar*>()->isVisible());
}

TEST_P(CatalogueTabTest, ATabOpenedAgainWhileAPushRunsStartsNoSecondPush) {
  test::addCatalogueProduct(service(), "p1", "Limonade", QStringLiteral("Boissons"));
  platform.enqueue(shopProducts({}));
  platform.enqueue(mainCategories());
  show(catalogueTab(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Boissons (1)"); }));
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{}}}));
  platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", QJsonObject{{"id", "s1"}}}}));
  platform.enqueue(FakeAnswer::silent());
  const qsizetype before = platform.requests().size();
  tapButton("Envoyer 1 produit(s) vers Zivora");
  // Category listing, category creation and the held product: the push is surely under way before
  // its tab is destroyed.
  ASSERT_TRUE(platform.waitForRequests(before + 3));

  // The user leaves the platform page and comes back while the product is still on its way.
  shown.reset();
  platform.enqueue(shopProducts({}));
  platform.enqueue(mainCategories());
  show(catalogueTab(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Boissons (1)"); }));
  // The new tab's plan still counts the product as missing, so the button is there, but the link
  // service is busy and it must stay disabled.
  EXPECT_FALSE(test::button(*shown, "Envoyer 1 produit(s) vers Zivora")->isEnabled());
  // Goes past the disabled button, first through the controller and then straight to the link
  // service, as neither may start a second push.
  shown->findChild<app::OnlineCatalogueController*>()->push();
  QFuture<app::PushReport> second = link->push(*shown->findChild<app::OnlineCatalogueController*>()->plan(), {});
  ASSERT_TRUE(test::waitUntil([&] { return second.isFinished(); }));
  // The refusal is stored in the future and thrown again by waitForFinished(). Waiting for
  // isFinished() first keeps the event loop running meanwhile.
  EXPECT_THROW(second.waitForFinished(), std::runtime_error);
  test::settle();
  // Three requests of the first push and two of the reopened tab; a second push would raise the
  // count.
  EXPECT_EQ(platform.requests().size(), before + 5) << "the plan read again, and no second push";

  // Once the first push is over, the tab shows what is left and may push again.
  platform.enqueue(shopProducts({"p1"}));
  platform.enqueue(mainCategories());
  // Released only after the two answers above are queued, because the end of the push makes the
  // open tab load its plan again.
  platform.answerHeld(FakeAnswer::json(201, QJsonObject{}));
  ASSERT_TRUE(test::waitUntil([&] {
    return test::shows(*shown, QString::fromUtf8("Tous vos produits sont sur Zivora : la caisse et la boutique en "
                                                 "ligne partagent le même catalogue."));
  }));
  EXPECT_FALSE(link->pushing());
}

TEST_P(CatalogueTabTest, TheSummarySaysWhatIsLeftAndTheButtonNeedsEveryPick) {
  const struct {
    const char* name;
    bool localProduct;
    // Ids the platform already holds. "p1" is also the id of the till's product, so that case
    // leaves nothing to send.
    QStringList online;
    bool withCategories;
    QString summary;
    std::optional<bool> sendEnabled;  // none: no button
  } cases[] = {
      {"an empty till", false, {}, true,
       QString::fromUtf8("Aucun produit dans la caisse pour l’instant. Ajoutez vos produits dans « Produits » : ils "
                         "seront proposés ici pour votre boutique en ligne Zivora."),
       std::nullopt},
      {"everything online", true, {"p1"}, true,
       QString::fromUtf8(
           "Tous vos produits sont sur Zivora : la caisse et la boutique en ligne partagent le même catalogue."),
       std::nullopt},
      {"no platform category to pick", true, {}, false,
       QString::fromUtf8("1 produit(s) de la caisse ne sont pas encore sur Zivora. Choisissez la catégorie Zivora de "
                         "chacune de vos catégories, puis envoyez."),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so the former tab is dropped and the till emptied before each
    // case sets up its own products.
    shown.reset();
    service().db()->executor().execute(QStringLiteral("DELETE FROM products"));
    if (c.localProduct) test::addCatalogueProduct(service(), "p1", "Limonade", QStringLiteral("Boissons"));
    platform.enqueue(shopProducts(c.online));
    platform.enqueue(c.withCategories ? mainCategories() : FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{}}}));
    show(catalogueTab(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, c.summary); }));
    QPushButton* send = test::button<QPushButton>(*shown, "Envoyer 1 produit(s) vers Zivora");
    // A button that was never made and one that is hidden both count as no button.
    EXPECT_EQ(send && send->isVisible(), c.sendEnabled.has_value());
    if (c.sendEnabled) {
      EXPECT_EQ(send->isEnabled(), *c.sendEnabled);
    }
  }
}

// The platform screen of an account holding every ability, on its online catalogue tab, at 1280×720 in both
// languages; saved into the folder named by ZIVORA_PLATFORM_SCREENSHOTS.
TEST_P(CatalogueTabTest, PicturesInFrenchAndArabic) {
  // With the first three, these six products make four groups, of which "Plats du jour (1)" is the
  // one the picture waits for.
  addThreeProducts();
  test::addCatalogueProduct(service(), "p4", "Pain de mie complet", QString::fromUtf8("Boulangerie & viennoiseries"));
  test::addCatalogueProduct(service(), "p5", "Croissant", QString::fromUtf8("Boulangerie & viennoiseries"));
  test::addCatalogueProduct(service(), "p6", "Tajine", QString::fromUtf8("Plats du jour"));
  // The answers are queued by a function because a new page is loaded for each language and uses
  // up its own pair.
  picturesInFrenchAndArabic(
      {"tickets", "reviews", "reservations:view", "announcements:view", "store:modify"}, app::PlatformTab::Catalogue,
      [this] {
        platform.enqueue(shopProducts({}));
        platform.enqueue(mainCategories());
      },
      [this](const app::PlatformTabAccess&, QWidget* parent) -> QWidget* { return catalogueTab(parent); },
      "Plats du jour (1)", "platform-catalogue");
}

// Parameterised tests need an instantiation to run; this one runs them on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, CatalogueTabTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
