// The platform screen against a fake platform on loopback: the account check, the tabs the account's abilities open,
// and the locked states.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "modules/platform/controllers/platform_account.h"
#include "modules/platform/views/platform_locked.h"
#include "modules/platform/views/zivora_page.h"
#include "platform_tab_fixture.h"

namespace zivora {
namespace {

using app::PlatformTabAccess;
using test::FakeAnswer;

FakeAnswer accountWith(const QStringList& abilities) {
  return FakeAnswer::json(
      200, QJsonObject{{"data", QJsonObject{{"user", QJsonObject{{"name", "Nadia"}}},
                                            {"company", QJsonObject{{"code", "C7"}, {"name", "Café Lumière"}}},
                                            {"abilities", QJsonArray::fromStringList(abilities)}}}});
}

class ZivoraPageTest : public test::PlatformTabTest {
 protected:
  void showPage() {
    shown.reset();
    auto* account = new app::PlatformAccount(*api);
    show(new app::ZivoraPage(*account,
                             [](const PlatformTabAccess& access, QWidget* parent) {
                               return new QLabel(QStringLiteral("tab %1 %2").arg(int(access.tab)).arg(access.canModify),
                                                 parent);
                             }),
         account);
  }

  bool loaded() const { return shown->findChild<app::PlatformLocked*>() || shown->findChild<QTabWidget*>(); }

  QStringList tabLabels() const {
    QStringList labels;
    if (auto* tabs = shown->findChild<QTabWidget*>()) {
      for (int index = 0; index < tabs->count(); ++index) {
        labels << tabs->tabText(index) + " = " + static_cast<QLabel*>(tabs->widget(index))->text();
      }
    }
    return labels;
  }
};

TEST_P(ZivoraPageTest, TheAccountsAbilitiesOpenTheirTabsInOrder) {
  const struct {
    QStringList abilities;
    QStringList tabs;
  } cases[] = {
      {{"store:modify", "announcements:view", "reservations:modify", "reservations:view", "reviews", "tickets"},
       {"Tickets QR = tab 0 0", "Avis = tab 1 0", "Réservations = tab 2 1", "Annonces = tab 3 0",
        "Catalogue en ligne = tab 4 1"}},
      {{"reservations:view"}, {"Réservations = tab 2 0"}},
      {{"reservations:modify", "announcements:modify", "Tickets"}, {}},
  };
  for (const auto& look : cases) {
    SCOPED_TRACE(look.abilities.join(",").toStdString());
    platform.enqueue(accountWith(look.abilities));
    showPage();
    ASSERT_TRUE(test::waitUntil([&] { return loaded(); }));
    EXPECT_EQ(tabLabels(), look.tabs);
    if (look.tabs.isEmpty()) {
      EXPECT_TRUE(test::shows(*shown, "Aucun accès"));
      EXPECT_EQ(test::button(*shown, "Actualiser"), nullptr);
    } else {
      EXPECT_EQ(shown->findChild<QTabWidget*>()->currentIndex(), 0);
    }
  }
  EXPECT_EQ(platform.requests().size(), 3);
}

TEST_P(ZivoraPageTest, AnUnlinkedTillShowsTheLinkViewAndChecksAgainOnRefresh) {
  api->configure(platform.address(), "");
  showPage();
  ASSERT_TRUE(test::waitUntil([&] { return loaded(); }));
  EXPECT_TRUE(test::shows(*shown, "Reliez votre compte Zivora"));
  EXPECT_TRUE(platform.requests().isEmpty());

  // Linked meanwhile, in the settings: the refresh reads the link again and asks the platform.
  ApiService(service()).configure(platform.address(), "T2");
  platform.enqueue(accountWith({"reviews"}));
  test::tap(test::button(*shown, "Actualiser"));
  ASSERT_TRUE(test::waitUntil([&] { return !tabLabels().isEmpty(); }));
  EXPECT_EQ(tabLabels(), QStringList{"Avis = tab 1 0"});
  EXPECT_EQ(platform.requests().at(0).header("authorization"), "Bearer T2");

  // A platform out of reach keeps the account the last check confirmed.
  platform.enqueue(FakeAnswer::json(503, QJsonObject{{"message", "Maintenance"}}));
  showPage();
  ASSERT_TRUE(test::waitUntil([&] { return loaded() && platform.requests().size() == 2; }));
  ASSERT_TRUE(test::waitUntil([&] { return !tabLabels().isEmpty(); }));
  EXPECT_EQ(tabLabels(), QStringList{"Avis = tab 1 0"});

  // A check answered 401 unlinks: the tabs would all fail, the link view shows instead.
  platform.enqueue(FakeAnswer::json(401, QJsonObject{{"message", "Unauthenticated."}}));
  showPage();
  ASSERT_TRUE(test::waitUntil([&] { return platform.requests().size() == 3 && test::shows(*shown, "Reliez votre compte Zivora"); }));
  EXPECT_TRUE(tabLabels().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ZivoraPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
