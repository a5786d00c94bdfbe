// A change of the shop's time zone is dated under its lock, after every sale stored before it, and a sale whose number
// was drawn before a change is drawn again: each sale keeps the day its number counted in, and the code its receipt
// printed, wherever it is shown or looked up, on either engine.
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <future>
#include <mutex>

#include "shop_day_fixture.h"
#include "support/held_lock.h"

namespace zivora {
namespace {

using test::ShopDayTest;

const QTimeZone kParis("Europe/Paris");
const QTimeZone kAlgiers("Africa/Algiers");

// A till sells a tenth of a second after the shop's midnight and changes the shop's zone 0.4 s later, within the same
// second: the sale keeps the day its number counted in, and the day's first sale keeps its own code.
TEST_P(ShopDayTest, ASaleJustBeforeItsTillsOwnChangeKeepsItsDay) {
  const std::unique_ptr<DatabaseService> till = tillIn("Europe/Paris");
  addProduct(QStringLiteral("p"), 1000);
  const QDateTime midnight(QDate(2026, 7, 10), QTime(0, 0), kParis);
  moment = midnight.addSecs(-12 * 3600);
  std::vector<Printed> printed{{sell(*till, QStringLiteral("noon"), 1), QStringLiteral("noon")}};
  moment = midnight.addMSecs(100);
  printed.push_back({sell(*till, QStringLiteral("late"), 1), QStringLiteral("late")});
  moment = midnight.addMSecs(500);
  till->changeShopTimeZone(kParis, kAlgiers);

  EXPECT_EQ(printed[0].code, QStringLiteral("09070001"));
  EXPECT_EQ(printed[1].code, QStringLiteral("10070001"));
  expectShownAndFoundAsPrinted(*till, printed);
  // In Algiers it is still the 9th: the day runs on from its numbers.
  moment = midnight.addSecs(60);
  EXPECT_EQ(sell(*till, QStringLiteral("after"), 2), QStringLiteral("09070002"));
}

// Three tills sell while a fourth flips the shop's zone between Kiritimati and Pago Pago, whose dates always differ, on
// the real clock: every sale is shown and found under the code its write gave, and no code comes twice.
TEST_P(ShopDayTest, TillsSellingWhileTheZoneFlipsShowEverySaleAsPrinted) {
  constexpr int kTills = 3;
  constexpr int kSalesPerTill = 120;
  constexpr int kFlips = 8;
  const auto realClock = [] { return QDateTime::currentDateTime(); };
  const std::unique_ptr<DatabaseService> changer = tillWith(realClock);
  changer->setSetting(ShopTimeZone::settingKey, QStringLiteral("Pacific/Kiritimati"));
  changer->readShopTimeZone();
  addProduct(QStringLiteral("p"), 1000000);
  std::vector<std::unique_ptr<DatabaseService>> tills;
  for (int i = 0; i < kTills; ++i) tills.push_back(tillWith(realClock));

  std::mutex guard;
  std::vector<Printed> printed;
  std::atomic<int> sold = 0;
  std::vector<std::future<void>> selling;
  for (int i = 0; i < kTills; ++i) {
    selling.push_back(std::async(std::launch::async, [&, &till = *tills[size_t(i)], i] {
      for (int n = 0; n < kSalesPerTill; ++n) {
        const QString id = QStringLiteral("t%1-%2").arg(i).arg(n);
        const QString code = till.saveSale(oneUnit(id)).displayCode();
        const std::lock_guard lock(guard);
        printed.push_back({code, id});
        ++sold;
      }
    }));
  }
  const QTimeZone zones[] = {QTimeZone("Pacific/Kiritimati"), QTimeZone("Pacific/Pago_Pago")};
  for (int flip = 0; flip < kFlips; ++flip) {
    while (sold < (flip + 1) * kTills * kSalesPerTill / (kFlips + 1)) QThread::msleep(1);
    changer->changeShopTimeZone(zones[flip % 2], zones[(flip + 1) % 2]);
  }
  for (std::future<void>& till : selling) till.get();

  ASSERT_EQ(printed.size(), size_t(kTills * kSalesPerTill));
  EXPECT_EQ(ShopTimeZone::read(ShopTimeZone::Kept::in(changer->getSettings(ShopTimeZone::keys())), QTimeZone::utc())
                .earlier()
                .size(),
            size_t(kFlips));
  expectShownAndFoundAsPrinted(*changer, printed);
}

// On one server: tills that wait for the lock every write takes.
class ShopDayOnServerTest : public ShopDayTest {};

// The change is asked for at 23:20 in Algiers while a till left on Paris time, whose clock reads 00:21 on the 10th,
// waits for the lock with a sale: the sale is stored first, and the change takes its moment once it holds the lock,
// after that sale, which keeps the code it printed; the noon sale's code still finds the noon sale.
TEST_P(ShopDayOnServerTest, ASaleStoredWhileTheChangeWaitsForTheLockKeepsItsDay) {
  QDateTime parisClock = inAlgiers(QDate(2026, 7, 9), QTime(12, 0)).toTimeZone(kParis);
  QDateTime algiersClock = inAlgiers(QDate(2026, 7, 9), QTime(23, 20));
  const std::unique_ptr<DatabaseService> paris = tillWith([&] { return parisClock; });
  const std::unique_ptr<DatabaseService> algiers = tillWith([&] { return algiersClock; });
  ASSERT_EQ(paris->shopTimeZone().zone(), kParis) << "the first till's zone";
  addProduct(QStringLiteral("p"), 1000);
  std::vector<Printed> printed{{sell(*paris, QStringLiteral("noon"), 1), QStringLiteral("noon")}};

  parisClock = inAlgiers(QDate(2026, 7, 9), QTime(23, 21)).toTimeZone(kParis);
  test::HeldLock lock(postgres().connect());
  auto selling = lock.waitingForIt([&] { return paris->saveSale(oneUnit(QStringLiteral("late"))); });
  auto changing = lock.waitingForIt([&] { algiers->changeShopTimeZone(kParis, kAlgiers); }, 2);
  lock.release();
  printed.push_back({selling.get().displayCode(), QStringLiteral("late")});
  changing.get();

  EXPECT_EQ(printed[0].code, QStringLiteral("09070001"));
  EXPECT_EQ(printed[1].code, QStringLiteral("10070001"));
  expectShownAndFoundAsPrinted(*paris, printed);
  expectShownAndFoundAsPrinted(*algiers, printed);
}

// A till whose clock runs ahead of the changing till's draws a sale's number while the change waits for the lock, and
// waits for it behind the change: its insert finds the zone changed, and its number is drawn again in the zone kept,
// whose day its moment reads.
TEST_P(ShopDayOnServerTest, ANumberDrawnBeforeAChangeIsDrawnAgainAfterIt) {
  QDateTime aheadClock = inAlgiers(QDate(2026, 7, 9), QTime(12, 0)).toTimeZone(kParis);
  QDateTime algiersClock = inAlgiers(QDate(2026, 7, 9), QTime(23, 20));
  const std::unique_ptr<DatabaseService> ahead = tillWith([&] { return aheadClock; });
  const std::unique_ptr<DatabaseService> algiers = tillWith([&] { return algiersClock; });
  addProduct(QStringLiteral("p"), 1000);
  std::vector<Printed> printed{{sell(*ahead, QStringLiteral("noon"), 1), QStringLiteral("noon")}};

  aheadClock = inAlgiers(QDate(2026, 7, 9), QTime(23, 25)).toTimeZone(kParis);
  test::HeldLock lock(postgres().connect());
  auto changing = lock.waitingForIt([&] { algiers->changeShopTimeZone(kParis, kAlgiers); });
  // Its number is drawn on the 10th of Paris before it waits.
  auto selling = lock.waitingForIt([&] { return ahead->saveSale(oneUnit(QStringLiteral("late"))); }, 2);
  lock.release();
  changing.get();
  printed.push_back({selling.get().displayCode(), QStringLiteral("late")});

  EXPECT_EQ(printed[1].code, QStringLiteral("09070002")) << "drawn again on the 9th of Algiers";
  expectShownAndFoundAsPrinted(*ahead, printed);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShopDayOnServerTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
