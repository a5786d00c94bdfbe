// A till whose computer keeps another time zone than the shop's is told so at sign-in, and signs in: who is told, what
// they read, and the notice on the sign-in's road over a shared database, in French and Arabic, at 1280 × 720 and
// 800 × 600. With ZIVORA_SHELL_SCREENSHOTS naming a folder, the notice's pictures are saved there (docs/ holds them).
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimeZone>

#include "app/main_shell.h"
#include "core/database/shop_time_zone.h"
#include "core/security/password_hasher.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/controllers/time_zone_notice.h"
#include "modules/auth/views/login_page.h"
#include "modules/auth/views/time_zone_notice_dialog.h"
#include "support/auth_screens.h"
#include "support/auth_till.h"
#include "support/looks.h"
#include "support/page_theme.h"
#include "support/pinned_time_zone.h"
#include "support/printers.h"
#include "support/scratch_database.h"
#include "widgets/gradient_button.h"
#include "widgets/translated.h"

namespace zivora::app {
namespace {

class TimeZoneNoticeTest : public test::AuthTill {
 protected:
  // What the notice tells the till.
  static std::optional<QString> toldTo(DatabaseService& till) {
    TimeZoneNotice notice(till);
    std::optional<std::optional<QString>> told;
    notice.load([&](const std::optional<QString>& text) { told = text; });
    EXPECT_TRUE(waitUntil([&] { return told.has_value(); }));
    return told.value_or(std::nullopt);
  }
};

// A shop of Algiers, whose clocks keep UTC+01:00 all year. A till on Lagos time keeps the same hours under another
// name; one on Paris time keeps them in winter only. A SQLite file keeps the shop's zone as a shared database does: a
// till whose computer was moved to another zone is told as well.
TEST_P(TimeZoneNoticeTest, ATillIsToldWhenItsClockKeepsOtherHoursThanTheShops) {
  database->setSetting(ShopTimeZone::settingKey, QStringLiteral("Africa/Algiers"));
  const QTimeZone algiers("Africa/Algiers");
  const QDateTime summer(QDate(2026, 7, 9), QTime(23, 30), algiers);
  const QDateTime winter(QDate(2026, 1, 15), QTime(10, 0), algiers);
  const struct {
    const char* zone;
    QDateTime at;
    bool told;
  } cases[] = {
      {"Africa/Algiers", summer, false},
      {"Africa/Lagos", summer, false},
      {"Europe/Paris", summer, true},
      {"Europe/Paris", winter, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(c.zone), c.at.toString(Qt::ISODate)).toStdString());
    const QTimeZone zone(c.zone);
    DatabaseService till(*store, {}, [&] { return c.at.toTimeZone(zone); });
    ASSERT_EQ(till.initDb(), std::nullopt);
    const std::optional<QString> told = toldTo(till);
    if (!c.told) {
      EXPECT_EQ(told, std::nullopt);
    } else {
      EXPECT_EQ(told, TimeZoneNotice::text(zone, algiers, c.at));
    }
  }
}

// The shop's zone set right on another till reaches this one at its next sign-in: from then on it counts the shop's
// day in the new zone, and a till whose computer keeps that zone is no longer told anything.
TEST_P(TimeZoneNoticeTest, AChangeOfTheShopsZoneReachesATillAtItsNextSignIn) {
  database->setSetting(ShopTimeZone::settingKey, QStringLiteral("Europe/Paris"));
  addUser(QStringLiteral("2001"), QStringLiteral("secret"), QStringLiteral("super_admin"));
  const QTimeZone algiers("Africa/Algiers");
  const QDateTime evening(QDate(2026, 7, 9), QTime(23, 30), algiers);
  DatabaseService till(*store, {}, [&] { return evening; });
  ASSERT_EQ(till.initDb(), std::nullopt);
  EXPECT_EQ(till.shopTimeZone().zone(), QTimeZone("Europe/Paris"));
  EXPECT_EQ(toldTo(till), TimeZoneNotice::text(algiers, QTimeZone("Europe/Paris"), evening));

  DatabaseService administrators(*store, {}, [&] { return evening; });
  ASSERT_EQ(administrators.initDb(), std::nullopt);
  administrators.changeShopTimeZone(QTimeZone("Europe/Paris"), algiers);
  EXPECT_EQ(till.shopTimeZone().zone(), QTimeZone("Europe/Paris")) << "an open till keeps its day until it signs in";

  AuthController auth(*api, till, *store);
  std::optional<bool> signedIn;
  QObject receiver;
  auth.login(QStringLiteral("2001"), QStringLiteral("secret"), &receiver, [&](bool in) { signedIn = in; });
  ASSERT_TRUE(waitUntil([&] { return signedIn.has_value(); }));
  ASSERT_TRUE(*signedIn);
  EXPECT_EQ(till.shopTimeZone().zone(), algiers);
  EXPECT_EQ(toldTo(till), std::nullopt);
}

ZIVORA_ON_BOTH_ENGINES(TimeZoneNoticeTest);

TEST(TimeZoneNoticeText, NamesBothZonesTheirHoursAndWhatToSet) {
  const QDateTime at(QDate(2026, 7, 9), QTime(23, 30), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(TimeZoneNotice::text(QTimeZone("Europe/Paris"), QTimeZone("Africa/Algiers"), at),
            QStringLiteral("Ce poste est réglé sur le fuseau horaire « Paris (UTC+02:00) », où il est ven. 10 juil. · "
                           "00:30, mais le fuseau horaire de la boutique est « Algiers (UTC+01:00) », où il est jeu. 9 "
                           "juil. · 23:30. Les tickets sont numérotés et datés à l’heure de la boutique. Réglez le "
                           "fuseau horaire de cet ordinateur sur « Algiers (UTC+01:00) » dans ses paramètres de date et "
                           "d’heure. Si c’est au contraire le fuseau horaire de la boutique qui est faux, changez-le "
                           "dans Paramètres, onglet « Boutique » : chaque poste le suit dès sa prochaine connexion."));
  // In winter Paris keeps the hours of Algiers, until its clocks go forward.
  EXPECT_EQ(TimeZoneNotice::text(QTimeZone("Europe/Paris"), QTimeZone("Africa/Algiers"),
                                 QDateTime(QDate(2026, 1, 15), QTime(10, 0), QTimeZone("Africa/Algiers"))),
            QStringLiteral("Ce poste est réglé sur le fuseau horaire « Paris (UTC+01:00) », où il est jeu. 15 janv. · "
                           "10:00, mais le fuseau horaire de la boutique est « Algiers (UTC+01:00) », où il est jeu. 15 "
                           "janv. · 10:00. Ces deux fuseaux ne gardent pas la même heure toute l’année. Les tickets sont "
                           "numérotés et datés à l’heure de la boutique. Réglez le fuseau horaire de cet ordinateur sur "
                           "« Algiers (UTC+01:00) » dans ses paramètres de date et d’heure. Si c’est au contraire le "
                           "fuseau horaire de la boutique qui est faux, changez-le dans Paramètres, onglet « Boutique » : "
                           "chaque poste le suit dès sa prochaine connexion."));
  // A zone known by its offset alone is named by it.
  EXPECT_TRUE(TimeZoneNotice::text(QTimeZone(-3 * 3600), QTimeZone("Africa/Algiers"), at)
                  .startsWith(QStringLiteral("Ce poste est réglé sur le fuseau horaire « UTC-03:00 », où il est jeu. "
                                             "9 juil. · 19:30,")));
}

using test::Look;

// A shop of Algiers on a shared database, whose administrator signs in at a till left on Paris time.
class TimeZoneNoticeScreenTest : public test::AuthScreens, public ::testing::WithParamInterface<Look> {
 protected:
  TimeZoneNoticeScreenTest() {
    {
      DatabaseService shop(store, [this](const LocalStore&) { return server.connect(); });
      EXPECT_EQ(shop.initDb(), std::nullopt);
      shop.saveUser(UsersCompanion::insert({.id = QStringLiteral("admin"),
                                            .loginCode = QStringLiteral("1001"),
                                            .name = QStringLiteral("Nadia Benali"),
                                            .passwordHash = PasswordHasher::hash(QStringLiteral("secret")),
                                            .role = QStringLiteral("super_admin"),
                                            .mustChangePassword = false,
                                            .isActive = true,
                                            .createdAt = QDateTime::currentDateTime()}));
      shop.setSetting(ShopTimeZone::settingKey, QStringLiteral("Africa/Algiers"));
    }
    server.config().save(store);
  }
  ~TimeZoneNoticeScreenTest() override {
    databaseThreads().waitForDone();
    window.reset();
    services().clear();
  }

  test::PinnedTimeZone paris{"Europe/Paris"};
  test::ScratchDatabase server{testing::Engine::Postgres, test::ScratchDatabase::Contents::Migrated};
};

TEST_P(TimeZoneNoticeScreenTest, TheTillOnAnotherZoneIsToldThenSignsIn) {
  const Look look = GetParam();
  store.setValue(QStringLiteral("locale"), QString::fromLatin1(look.language));
  start();
  window->resize(look.size);
  test::showActive(*window);

  LoginPage* login = waitFor<LoginPage>();
  ASSERT_NE(login, nullptr);
  type(field(*login, translated(QStringLiteral("login_code"))), QStringLiteral("1001"));
  type(field(*login, translated(QStringLiteral("password"))), QStringLiteral("secret"));
  login->findChild<GradientButton*>()->click();

  auto* notice = test::topDialog<TimeZoneNoticeDialog>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->windowTitle(), QStringLiteral("Fuseau horaire de ce poste"));
  const auto says = [notice](const QString& part) {
    for (const QLabel* label : notice->findChildren<QLabel*>()) {
      if (label->isVisible() && label->text().contains(part)) return true;
    }
    return false;
  };
  EXPECT_TRUE(says(QStringLiteral("Réglez le fuseau horaire de cet ordinateur sur « Algiers (UTC+01:00) »")))
      << "the shop's zone, and what to do";
  EXPECT_TRUE(says(QStringLiteral("« Paris (UTC+0"))) << "this till's zone";
  EXPECT_TRUE(says(QStringLiteral("le fuseau horaire de la boutique est « Algiers (UTC+01:00) »")))
      << "the shop's zone, named";
  EXPECT_TRUE(says(QStringLiteral("changez-le dans Paramètres, onglet « Boutique »")))
      << "where the shop's zone is set right";
  acknowledgeNotice(*notice, QStringLiteral("J’ai compris"), QStringLiteral("time-zone-notice"), look);
  ASSERT_NE(waitFor<MainShell>(), nullptr) << "signing in is not refused";
}

INSTANTIATE_TEST_SUITE_P(Looks, TimeZoneNoticeScreenTest, test::everyLook(), test::lookName);

}  // namespace
}  // namespace zivora::app
