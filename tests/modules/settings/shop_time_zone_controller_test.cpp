// What the confirmation of a change of the shop's time zone says, at moments pinned on the till's clock.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "core/database/shop_time_zone.h"
#include "core/sync/api_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/settings/controllers/shop_time_zone_controller.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

class ShopTimeZoneControllerTest : public test::OpenedServiceTest {
 protected:
  // The question a till whose clock reads `at` asks of a change from the shop's zone `shop` to `zone`.
  QString questionAt(const QDateTime& at, const char* shop, const char* zone) {
    service().setSetting(ShopTimeZone::settingKey, QString::fromLatin1(shop));
    DatabaseService till(store(), {}, [at] { return at; });
    EXPECT_EQ(till.initDb(), std::nullopt);
    ApiService api(till);
    app::AuthController auth(api, till, store());
    app::ShopTimeZoneController controller(till, auth);
    controller.load();
    EXPECT_TRUE(test::waitUntil([&] { return controller.zone().has_value(); }));
    const QString question = controller.zone() ? controller.changeQuestion(QTimeZone(zone)) : QString();
    test::settle();
    return question;
  }
};

// The shop's hour that the question gives stays the same when both zones are at one offset, which may hold for part
// of the year only: Paris keeps the hours of Algiers in winter, Laâyoune those of Algiers but for about a month a year.
TEST_P(ShopTimeZoneControllerTest, TheQuestionSaysWhenTheTwoZonesKeepTheSameHourOnlyPartOfTheYear) {
  const QString apart = QStringLiteral(" Ces deux fuseaux ne gardent pas la même heure toute l’année.");
  const QDateTime january(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
  const QDateTime june(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
  const QDateTime july(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC);
  const struct {
    const char* shop;
    const char* zone;
    QDateTime at;
    bool told;
  } cases[] = {
      {"Europe/Paris", "Africa/Algiers", january, true},
      {"Africa/Algiers", "Europe/Paris", january, true},
      {"Africa/Algiers", "Africa/El_Aaiun", june, true},
      {"Europe/Paris", "Africa/Algiers", july, false},
      {"Africa/Algiers", "Africa/Lagos", july, false},
      {"Africa/Algiers", "Asia/Tokyo", january, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 to %2 at %3")
                     .arg(QLatin1String(c.shop), QLatin1String(c.zone), c.at.toString(Qt::ISODate))
                     .toStdString());
    const QString question = questionAt(c.at, c.shop, c.zone);
    EXPECT_EQ(question.contains(apart), c.told) << question.toStdString();
  }
  // Told after the shop's hour, before what becomes of the tickets.
  EXPECT_EQ(questionAt(january, "Europe/Paris", "Africa/Algiers"),
            QStringLiteral("La boutique suivra le fuseau horaire «\u00A0Alger, Algérie (UTC+01:00)\u00A0» au lieu de "
                           "«\u00A0Paris, France (UTC+01:00)\u00A0». L’heure de la boutique passera de "
                           "jeu.\u00A015\u00A0janv.\u00A0·\u00A013:00 à jeu.\u00A015\u00A0janv.\u00A0·\u00A013:00.") +
                apart +
                QStringLiteral(" Les tickets déjà imprimés gardent leur numéro et leur code ; chaque poste suit le "
                               "nouveau fuseau dès son prochain ticket."));
}

INSTANTIATE_TEST_SUITE_P(Engines, ShopTimeZoneControllerTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
