// A till whose computer keeps another time zone than the shop's is told so at sign-in, and signs in: who is told, what
// a cashier and an administrator read, and the notice on the sign-in's road over a shared database, for each of them,
// in French and Arabic, at 1280 × 720 and 800 × 600. With ZIVORA_SHELL_SCREENSHOTS naming a folder, the notice's
// pictures are saved there (docs/ holds them).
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
  // What the notice tells the till's user, who may change the shop's settings or not.
  static std::optional<QString> toldTo(DatabaseService& till, bool managesShopSettings) {
    TimeZoneNotice notice(till);
    std::optional<std::optional<QString>> told;
    notice.load(managesShopSettings, [&](const std::optional<QString>& text) { told = text; });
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
    for (const bool managesShopSettings : {false, true}) {
      const std::optional<QString> told = toldTo(till, managesShopSettings);
      if (!c.told) {
        EXPECT_EQ(told, std::nullopt);
      } else {
        EXPECT_EQ(told, TimeZoneNotice::text(zone, algiers, c.at, managesShopSettings));
      }
    }
  }
}

// The shop's zone set right on another till reaches this one by its next sign-in at the latest: from then on it counts
// the shop's day in the new zone, and a till whose computer keeps that zone is no longer told anything.
TEST_P(TimeZoneNoticeTest, AChangeOfTheShopsZoneReachesATillAtItsNextSignIn) {
  database->setSetting(ShopTimeZone::settingKey, QStringLiteral("Europe/Paris"));
  addUser(QStringLiteral("2001"), QStringLiteral("secret"), QStringLiteral("super_admin"));
  const QTimeZone algiers("Africa/Algiers");
  const QDateTime evening(QDate(2026, 7, 9), QTime(23, 30), algiers);
  DatabaseService till(*store, {}, [&] { return evening; });
  ASSERT_EQ(till.initDb(), std::nullopt);
  EXPECT_EQ(till.shopTimeZone().zone(), QTimeZone("Europe/Paris"));
  EXPECT_EQ(toldTo(till, true), TimeZoneNotice::text(algiers, QTimeZone("Europe/Paris"), evening, true));

  DatabaseService administrators(*store, {}, [&] { return evening; });
  ASSERT_EQ(administrators.initDb(), std::nullopt);
  administrators.changeShopTimeZone(QTimeZone("Europe/Paris"), algiers);
  EXPECT_EQ(till.shopTimeZone().zone(), QTimeZone("Europe/Paris"))
      << "a till that drew no number since keeps the zone it read";

  AuthController auth(*api, till, *store);
  std::optional<bool> signedIn;
  QObject receiver;
  auth.login(QStringLiteral("2001"), QStringLiteral("secret"), &receiver, [&](bool in) { signedIn = in; });
  ASSERT_TRUE(waitUntil([&] { return signedIn.has_value(); }));
  ASSERT_TRUE(*signedIn);
  EXPECT_EQ(till.shopTimeZone().zone(), algiers);
  EXPECT_EQ(toldTo(till, true), std::nullopt);
}

ZIVORA_ON_BOTH_ENGINES(TimeZoneNoticeTest);

// Both zones may be the wrong one: each way out is given. Whoever may change the shop's settings is told where; anyone
// else is first sent to have it checked, so that a right computer is not set wrong.
TEST(TimeZoneNoticeText, NamesBothZonesTheirHoursAndBothWaysOutForWhoeverReadsIt) {
  const QTimeZone algiers("Africa/Algiers");
  const QDateTime summer(QDate(2026, 7, 9), QTime(23, 30), algiers);
  // In winter Paris keeps the hours of Algiers, until its clocks go forward.
  const QDateTime winter(QDate(2026, 1, 15), QTime(10, 0), algiers);
  // The guillemets hold to the names they quote, and a moment holds together, by no-break spaces (\u00A0).
  const QString summerFacts = QStringLiteral(
      "Cet ordinateur et la boutique ne suivent pas le même fuseau horaire : cet ordinateur est réglé sur "
      "«\u00A0Paris, France (UTC+02:00)\u00A0», où il est ven.\u00A010\u00A0juil.\u00A0·\u00A000:30, et la boutique sur "
      "«\u00A0Alger, Algérie (UTC+01:00)\u00A0», où il est jeu.\u00A09\u00A0juil.\u00A0·\u00A023:30. Les tickets sont numérotés et datés "
      "à l’heure de la boutique.");
  const QString thisComputer = QStringLiteral(
      "\n\nSi c’est le fuseau horaire de cet ordinateur qui est faux : réglez-le sur "
      "«\u00A0Alger, Algérie (UTC+01:00)\u00A0» dans ses paramètres de date et d’heure.");
  const QString theShopByAnAdministrator = QStringLiteral(
      "\n\nSi c’est celui de la boutique qui est faux : changez-le dans Paramètres, onglet «\u00A0Boutique\u00A0» ; "
      "chaque poste le suit dès son prochain ticket.");
  const struct {
    const char* what;
    QDateTime at;
    bool managesShopSettings;
    QString text;
  } cases[] = {
      {"an administrator", summer, true, summerFacts + thisComputer + theShopByAnAdministrator},
      {"a cashier", summer, false,
       summerFacts +
           QStringLiteral("\n\nAvant de changer quoi que ce soit, faites vérifier par la personne qui gère les "
                          "paramètres de la boutique lequel des deux fuseaux est juste.") +
           thisComputer +
           QStringLiteral("\n\nSi c’est celui de la boutique qui est faux : faites-le changer dans Paramètres, onglet "
                          "«\u00A0Boutique\u00A0» ; chaque poste le suit dès son prochain ticket.")},
      {"an administrator, in winter", winter, true,
       QStringLiteral("Cet ordinateur et la boutique ne suivent pas le même fuseau horaire : cet ordinateur est réglé "
                      "sur «\u00A0Paris, France (UTC+01:00)\u00A0», où il est jeu.\u00A015\u00A0janv.\u00A0·\u00A010:00, et la boutique "
                      "sur «\u00A0Alger, Algérie (UTC+01:00)\u00A0», où il est jeu.\u00A015\u00A0janv.\u00A0·\u00A010:00. Ces deux fuseaux "
                      "ne gardent pas la même heure toute l’année. Les tickets sont numérotés et datés à l’heure de la "
                      "boutique.") +
           thisComputer + theShopByAnAdministrator},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TimeZoneNotice::text(QTimeZone("Europe/Paris"), algiers, c.at, c.managesShopSettings), c.text);
  }
  // A zone known by its offset alone is named by it.
  EXPECT_TRUE(TimeZoneNotice::text(QTimeZone(-3 * 3600), algiers, summer, true)
                  .startsWith(QStringLiteral("Cet ordinateur et la boutique ne suivent pas le même fuseau horaire "
                                             ": cet ordinateur est réglé sur «\u00A0UTC-03:00\u00A0», où il est "
                                             "jeu.\u00A09\u00A0juil.\u00A0·\u00A019:30,")));
}

using test::Look;

// Who signs in: an administrator, who may change the shop's settings, or a cashier, who may not. The name is the
// pictures'.
struct Reader {
  const char* name;
  const char* code;
  const char* role;
  bool managesShopSettings;
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

const Reader administrator{"admin", "1001", "super_admin", true};
const Reader cashier{"cashier", "1002", "cashier", false};

using LookAndReader = std::tuple<Look, Reader>;

// A shop of Algiers on a shared database, with an administrator and a cashier, one of whom signs in at a till left on
// Paris time.
class TimeZoneNoticeScreenTest : public test::AuthScreens, public ::testing::WithParamInterface<LookAndReader> {
 protected:
  TimeZoneNoticeScreenTest() {
    {
      DatabaseService shop(store, [this](const LocalStore&) { return server.connect(); });
      EXPECT_EQ(shop.initDb(), std::nullopt);
      for (const Reader& reader : {administrator, cashier}) {
        shop.saveUser(UsersCompanion::insert({.id = QString::fromLatin1(reader.name),
                                              .loginCode = QString::fromLatin1(reader.code),
                                              .name = QStringLiteral("Nadia Benali"),
                                              .passwordHash = PasswordHasher::hash(QStringLiteral("secret")),
                                              .role = QString::fromLatin1(reader.role),
                                              .mustChangePassword = false,
                                              .isActive = true,
                                              .createdAt = QDateTime::currentDateTime()}));
      }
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

// The notice read at sign-in is the one for the reader's rights: the cashier's role grants no change of the shop's
// settings.
TEST_P(TimeZoneNoticeScreenTest, TheTillOnAnotherZoneIsToldThenSignsIn) {
  const auto& [look, reader] = GetParam();
  store.setValue(QStringLiteral("locale"), QString::fromLatin1(look.language));
  start();
  window->resize(look.size);
  test::showActive(*window);

  LoginPage* login = waitFor<LoginPage>();
  ASSERT_NE(login, nullptr);
  type(field(*login, translated(QStringLiteral("login_code"))), QString::fromLatin1(reader.code));
  type(field(*login, translated(QStringLiteral("password"))), QStringLiteral("secret"));
  const QDateTime before = QDateTime::currentDateTime();
  login->findChild<GradientButton*>()->click();

  auto* notice = test::topDialog<TimeZoneNoticeDialog>();
  ASSERT_NE(notice, nullptr);
  const QDateTime after = QDateTime::currentDateTime();
  EXPECT_EQ(notice->windowTitle(), QStringLiteral("Fuseau horaire de ce poste"));
  QString told;
  for (const QLabel* label : notice->findChildren<QLabel*>()) {
    if (label->isVisible() && label->wordWrap()) told = label->text();
  }
  // Read at some moment of the sign-in, whose minute the text shows.
  const auto toldAt = [&reader](const QDateTime& at) {
    return TimeZoneNotice::text(QTimeZone("Europe/Paris"), QTimeZone("Africa/Algiers"), at,
                                reader.managesShopSettings);
  };
  EXPECT_TRUE(told == toldAt(before) || told == toldAt(after)) << told.toStdString();
  acknowledgeNotice(*notice, TimeZoneNoticeDialog::seen, QStringLiteral("time-zone-notice-") + reader.name, look);
  ASSERT_NE(waitFor<MainShell>(), nullptr) << "signing in is not refused";
}

INSTANTIATE_TEST_SUITE_P(
    LooksAndReaders, TimeZoneNoticeScreenTest,
    ::testing::Combine(test::everyLook(), ::testing::Values(administrator, cashier)),
    [](const ::testing::TestParamInfo<LookAndReader>& info) {
      return test::lookName({std::get<Look>(info.param), info.index}) + "_" + std::get<Reader>(info.param).name;
    });

}  // namespace
}  // namespace zivora::app
