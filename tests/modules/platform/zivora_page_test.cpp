// The platform screen against a fake platform on loopback: the account check, the tabs the account's abilities open,
// and the locked states.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "modules/platform/controllers/announcements_controller.h"
#include "modules/platform/controllers/catalogue_link_service.h"
#include "modules/platform/controllers/online_catalogue_controller.h"
#include "modules/platform/controllers/platform_account.h"
#include "modules/platform/controllers/reservations_controller.h"
#include "modules/platform/controllers/reviews_controller.h"
#include "modules/platform/controllers/tickets_controller.h"
#include "modules/platform/views/announcements_tab.h"
#include "modules/platform/views/catalogue_tab.h"
#include "modules/platform/views/platform_locked.h"
#include "modules/platform/views/reservations_tab.h"
#include "modules/platform/views/reviews_tab.h"
#include "modules/platform/views/tickets_tab.h"
#include "modules/platform/views/zivora_page.h"
#include "platform_tab_fixture.h"

namespace zivora {
namespace {

using app::PlatformTabAccess;
using test::FakeAnswer;

// The answer to the account check. The user and the company are fixed; the abilities are what
// decides which tabs the page opens.
FakeAnswer accountWith(const QStringList& abilities) {
  return FakeAnswer::json(
      200, QJsonObject{{"data", QJsonObject{{"user", QJsonObject{{"name", "Nadia"}}},
                                            {"company", QJsonObject{{"code", "C7"}, {"name", "Café Lumière"}}},
                                            {"abilities", QJsonArray::fromStringList(abilities)}}}});
}

// Each test queues an answer, shows a page and waits for it to settle as a locked view or as tabs.
// With the default labels for tabs, the tab's number and its right to modify can be read back as
// text.
class ZivoraPageTest : public test::PlatformTabTest {
 protected:
  // With tabs that only say which they are, unless made otherwise.
  void showPage(const app::ZivoraPage::MakeTab& makeTab = [](const PlatformTabAccess& access, QWidget* parent) {
    // The tab and the flag are written as numbers: "tab 2 1" is tab number 2 with the right to
    // modify, "tab 3 0" is number 3 without it.
    return new QLabel(QStringLiteral("tab %1 %2").arg(int(access.tab)).arg(access.canModify), parent);
  }) {
    // The former page goes first, so that it takes no part in the check of the new one.
    shown.reset();
    auto* account = new app::PlatformAccount(*api);
    show(new app::ZivoraPage(*account, makeTab), account);
  }

  // True for either outcome, so a test must still look at which of the two the page shows.
  bool loaded() const { return shown->findChild<app::PlatformLocked*>() || shown->findChild<QTabWidget*>(); }

  // The list is empty when the page has no tab widget, so an empty result also stands for a locked
  // page.
  QStringList tabLabels() const {
    QStringList labels;
    if (auto* tabs = shown->findChild<QTabWidget*>()) {
      for (int index = 0; index < tabs->count(); ++index) {
        // The cast holds only for the labels of the default makeTab; this must not be called on a
        // page with real tabs.
        labels << tabs->tabText(index) + " = " + static_cast<QLabel*>(tabs->widget(index))->text();
      }
    }
    return labels;
  }
};

TEST_P(ZivoraPageTest, TheAccountsAbilitiesOpenTheirTabsInOrder) {
  // The first case gives the abilities in reverse, yet the tabs come in their fixed order. For
  // reservations the view ability opens the tab and modify sets the flag; store:modify alone does
  // both for the catalogue. In the last case nothing opens: modify without view is not enough, and
  // "Tickets" with a capital is not "tickets".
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
      // An account without any of the abilities gets a message but no refresh button, unlike the
      // link view.
      EXPECT_EQ(test::button(*shown, "Actualiser"), nullptr);
    } else {
      EXPECT_EQ(shown->findChild<QTabWidget*>()->currentIndex(), 0);
    }
  }
  // One check for each of the three pages; the label tabs send nothing themselves.
  EXPECT_EQ(platform.requests().size(), 3);
}

TEST_P(ZivoraPageTest, AnUnlinkedTillShowsTheLinkViewAndChecksAgainOnRefresh) {
  // An empty token makes the till unlinked, and the page then settles without sending a request.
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
  // The token T2 was stored through another ApiService, while the one the page uses was configured
  // with an empty token. This header therefore proves that the refresh read the stored link again.
  EXPECT_EQ(platform.requests().at(0).header("authorization"), "Bearer T2");

  // A platform out of reach keeps the account the last check confirmed.
  platform.enqueue(FakeAnswer::json(503, QJsonObject{{"message", "Maintenance"}}));
  showPage();
  // The request count belongs to the wait, because loaded() alone does not tell that the platform
  // was asked this time.
  ASSERT_TRUE(test::waitUntil([&] { return loaded() && platform.requests().size() == 2; }));
  ASSERT_TRUE(test::waitUntil([&] { return !tabLabels().isEmpty(); }));
  // showPage made a new PlatformAccount, so the confirmed account has to be kept somewhere that
  // outlives that object.
  EXPECT_EQ(tabLabels(), QStringList{"Avis = tab 1 0"});

  // A check answered 401 unlinks: the tabs would all fail, the link view shows instead.
  platform.enqueue(FakeAnswer::json(401, QJsonObject{{"message", "Unauthenticated."}}));
  showPage();
  ASSERT_TRUE(test::waitUntil([&] { return platform.requests().size() == 3 && test::shows(*shown, "Reliez votre compte Zivora"); }));
  EXPECT_TRUE(tabLabels().isEmpty());
}

// A tab made as the program makes it: its controller owned by the tab.
template <typename Controller, typename Tab, typename... TabArguments>
QWidget* tabOf(Controller* controller, QWidget* parent, TabArguments&&... arguments) {
  // The tab's own arguments stand between the controller and the parent, which comes last, so each
  // tab's constructor must follow that order.
  auto* tab = new Tab(*controller, std::forward<TabArguments>(arguments)..., parent);
  // The page sees only a QWidget, so the controller is tied to the tab here to be deleted along
  // with it.
  controller->setParent(tab);
  return tab;
}

TEST_P(ZivoraPageTest, A401ToATabsOwnRequestShowsTheLinkView) {
  QTemporaryDir downloads;
  app::CatalogueLinkService catalogueLink(*api, service());
  const auto now = [] { return QDateTime::currentDateTime(); };
  // Each ability opens a single tab, so a maker can build its own kind without looking at
  // access.tab.
  const struct {
    const char* ability;
    app::ZivoraPage::MakeTab makeTab;
  } tabs[] = {
      {"tickets",
       [&](const PlatformTabAccess&, QWidget* parent) {
         return tabOf<app::TicketsController, app::TicketsTab>(
             new app::TicketsController(
                 *api, service(), [](const QString&, const QByteArray&) { return true; },
                 [](const QString&) { return true; }, downloads.path()),
             parent);
       }},
      {"reviews",
       [&](const PlatformTabAccess&, QWidget* parent) {
         return tabOf<app::ReviewsController, app::ReviewsTab>(new app::ReviewsController(*api), parent, now);
       }},
      {"reservations:view",
       [&](const PlatformTabAccess& access, QWidget* parent) {
         // The date picker answers with an empty optional, as if nothing was chosen. The test
         // needs no choice, since the request the tab sends by itself is the one refused.
         return tabOf<app::ReservationsController, app::ReservationsTab>(
             new app::ReservationsController(*api), parent, access.canModify,
             [](const app::ReservationsController::Reschedule&, QWidget*) { return std::optional<QDateTime>(); }, now);
       }},
      {"announcements:view",
       [&](const PlatformTabAccess& access, QWidget* parent) {
         return tabOf<app::AnnouncementsController, app::AnnouncementsTab>(
             new app::AnnouncementsController(*api), parent, access.canModify,
             app::AnnouncementPickers{.day = [](const QString&, const app::AnnouncementsController::DayRange&,
                                                QWidget*) { return std::optional<QDate>(); },
                                      .image = [](QWidget*) { return QString(); },
                                      .now = now},
             nullptr);
       }},
      {"store:modify",
       [&](const PlatformTabAccess&, QWidget* parent) {
         return tabOf<app::OnlineCatalogueController, app::CatalogueTab>(
             new app::OnlineCatalogueController(catalogueLink), parent);
       }},
  };
  // The account is confirmed; every request after it, the tab's own, is answered 401.
  platform.answerAlways(FakeAnswer::json(401, QJsonObject{{"message", "Unauthenticated."}}));
  for (const auto& tab : tabs) {
    SCOPED_TRACE(tab.ability);
    // Linked anew in each round, because the 401 of the round before has removed the token.
    api->configure(platform.address(), "T1");
    // The tabs may send different numbers of requests, so this round's are found by counting from
    // here rather than by a fixed index.
    const qsizetype before = platform.requests().size();
    // The queued answer is used up by the account check, which comes first; what the tab asks next
    // meets the standing 401.
    platform.enqueue(accountWith({tab.ability}));
    showPage(tab.makeTab);
    ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Reliez votre compte Zivora"); }));
    // The check itself is one request, so there must be at least two more than before. Otherwise
    // the link view could not be the result of the tab's own request.
    ASSERT_GT(platform.requests().size(), before + 1) << "the tab asked nothing";
    EXPECT_EQ(platform.requests().at(before).path, "/api/v2/me");
    // The old tab widget may still be among the children for a while, so the test asks that it is
    // not visible rather than that it is gone.
    for (const QTabWidget* gone : shown->findChildren<QTabWidget*>()) EXPECT_FALSE(gone->isVisible());
    EXPECT_EQ(api->token(), std::nullopt);
    // The stored token is waited for, since it may be emptied after the one in memory; left in
    // place, it would link the till again at the next read.
    EXPECT_TRUE(test::waitUntil([&] { return service().getSetting("token") == QString(); }));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZivoraPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
