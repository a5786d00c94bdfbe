// Two tills with the detail of one rental open, on one database of either engine: a step already taken on the other
// till, or one that left the status the screen showed, writes nothing, is told, and the rental is shown as it now is.
#include <gtest/gtest.h>

#include <functional>

#include "modules/rentals/controllers/rental_detail_controller.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "support/detail_screen.h"
#include "support/two_tills_fixture.h"

namespace zivora {
namespace {

using app::RentalDetailController;
using app::RentalRepository;
using DetailScreen = test::DetailScreen<RentalDetailController>;
using Action = std::function<void(RentalDetailController&)>;

class RentalTillsTest : public test::TwoTillsTest {
 protected:
  // A rental of 3000 DA with a deposit of 500 DA, reserved for a later day or with the customer since three days
  // after its due date.
  QString rental(bool handedOver) {
    app::RentalDraft draft;
    draft.customerName = QStringLiteral("Nadia");
    draft.startDate = handedOver ? now.addDays(-5) : now.addDays(2);
    draft.dueDate = handedOver ? now.addDays(-3) : now.addDays(4);
    draft.handOverNow = handedOver;
    draft.totalPrice = 3000;
    draft.deposit = 500;
    draft.lateFeePerDay = 250;
    draft.lines = {{std::nullopt, QStringLiteral("Robe"), 1, 3000}};
    return RentalRepository(service(), QStringLiteral("Samia"), [this] { return now; }).create(draft);
  }

  // The rental's detail as a till shows it.
  DetailScreen screen(DatabaseService& till, const QString& id) {
    return DetailScreen(till, id, QStringLiteral("Samia"), true, [this] { return now; });
  }

  // The other till opens the rental and takes the step, which it is allowed to.
  void actElsewhere(const QString& id, const Action& step) {
    DetailScreen other = screen(otherTill(), id);
    step(*other);
    settleAll();
    ASSERT_TRUE(other.refusals.isEmpty()) << other.refusals.join(" | ").toStdString();
  }

  Rental stored(const QString& id) { return RentalRepository(service(), std::nullopt).find(id).value().rental; }

  const QDateTime now = QDateTime::currentDateTime().addSecs(-60);
};

TEST_P(RentalTillsTest, AStepTakenOnAnotherTillIsNotTakenAgainNorUndone) {
  const Action handOver = [](RentalDetailController& c) { c.handOver(); };
  const Action cancel = [](RentalDetailController& c) { c.cancel(); };
  const auto giveBack = [](double lateFee, double kept) {
    return Action([lateFee, kept](RentalDetailController& c) { c.markReturned(lateFee, kept); });
  };
  const Action extend = [](RentalDetailController& c) { c.extend(c.now().addDays(7)); };
  const struct {
    const char* name;
    bool handedOver;
    Action first;
    Action stale;
    const char* label;
  } cases[] = {
      {"cancelled, then handed over", false, cancel, handOver, "Annulée"},
      {"handed over, then cancelled from the reserved screen", false, handOver, cancel, "Chez le client"},
      {"returned, then returned again", true, giveBack(750, 200), giveBack(0, 0), "Rendue"},
      {"returned, then cancelled", true, giveBack(750, 200), cancel, "Rendue"},
      {"returned, then extended", true, giveBack(750, 200), extend, "Rendue"},
      {"cancelled, then returned", true, cancel, giveBack(0, 0), "Annulée"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = rental(c.handedOver);
    DetailScreen stale = screen(service(), id);
    ASSERT_NO_FATAL_FAILURE(actElsewhere(id, c.first));
    const Rental before = stored(id);

    c.stale(*stale);
    settleAll();
    const Rental after = stored(id);
    EXPECT_EQ(after.status, before.status);
    EXPECT_EQ(after.lateFee, before.lateFee);
    EXPECT_EQ(after.depositKept, before.depositKept);
    EXPECT_EQ(after.depositStatus, before.depositStatus);
    EXPECT_EQ(after.handedOverAt, before.handedOverAt);
    EXPECT_EQ(after.dueDate, before.dueDate);
    EXPECT_EQ(stale.refusals,
              QStringList{"Cette location a été modifiée sur une autre caisse : rien n’a été enregistré. Elle est "
                          "maintenant « " +
                          QString::fromUtf8(c.label) + " »."});
    EXPECT_EQ(stale->view()->rental.status, before.status) << "the stale screen shows the rental again";
  }
}

TEST_P(RentalTillsTest, APaymentTypedOnAStaleScreenIsNotTaken) {
  const Action cancel = [](RentalDetailController& c) { c.cancel(); };
  const Action giveBack = [](RentalDetailController& c) { c.markReturned(750, 0); };
  const Action payTheRest = [](RentalDetailController& c) { c.addPayment(QString(), 3000, QStringLiteral("cash"), QString()); };
  const struct {
    const char* name;
    bool handedOver;
    Action first;
  } cases[] = {
      {"cancelled while reserved", false, cancel},
      {"cancelled while with the customer", true, cancel},
      {"returned with a late fee", true, giveBack},
      {"paid in full", true, payTheRest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = rental(c.handedOver);
    DetailScreen stale = screen(service(), id);
    ASSERT_NO_FATAL_FAILURE(actElsewhere(id, c.first));
    const size_t paymentsBefore = RentalRepository(service(), std::nullopt).find(id)->payments.size();

    stale->addPayment(QString(), stale->view()->balance(), QStringLiteral("cash"), QString());
    settleAll();
    const app::RentalView after = RentalRepository(service(), std::nullopt).find(id).value();
    EXPECT_EQ(after.payments.size(), paymentsBefore) << "no second payment";
    ASSERT_EQ(stale.refusals.size(), 1);
    EXPECT_TRUE(stale.refusals.front().startsWith(
        "Cette location a été modifiée sur une autre caisse : rien n’a été enregistré. Elle est maintenant « "))
        << stale.refusals.front().toStdString();
    EXPECT_EQ(stale->view()->paid(), after.paid()) << "the stale screen shows the rental again";
    EXPECT_EQ(stale->view()->rental.status, after.rental.status);
  }
  // A screen that shows the rental as it is takes the payment, and then shows it.
  const QString id = rental(true);
  DetailScreen fresh = screen(otherTill(), id);
  fresh->addPayment(QString(), 1000, QStringLiteral("tpe"), QString());
  settleAll();
  EXPECT_TRUE(fresh.refusals.isEmpty());
  EXPECT_EQ(RentalRepository(service(), std::nullopt).find(id)->paid(), 1000);
  EXPECT_EQ(fresh->view()->paid(), 1000);
}

// A payment depends on the rental not being cancelled or returned since and on its balance still covering the amount:
// a hand-over, an extension or a smaller payment on another till does not refuse it, and the screen then shows the
// rental as it now is.
TEST_P(RentalTillsTest, WhatAPaymentDoesNotDependOnDoesNotRefuseIt) {
  const Action handOver = [](RentalDetailController& c) { c.handOver(); };
  const Action extend = [](RentalDetailController& c) { c.extend(c.now().addDays(7)); };
  const Action payPart = [](RentalDetailController& c) { c.addPayment(QString(), 500, QStringLiteral("tpe"), QString()); };
  const struct {
    const char* name;
    bool handedOver;
    Action first;
    const char* status;
    double paid;
  } cases[] = {
      {"handed over", false, handOver, "ongoing", 1000},
      {"extended", true, extend, "ongoing", 1000},
      {"paid in part", true, payPart, "ongoing", 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = rental(c.handedOver);
    DetailScreen stale = screen(service(), id);
    ASSERT_NO_FATAL_FAILURE(actElsewhere(id, c.first));

    stale->addPayment(QString(), 1000, QStringLiteral("cash"), QString());
    settleAll();
    EXPECT_TRUE(stale.refusals.isEmpty()) << stale.refusals.join(" | ").toStdString();
    const app::RentalView after = RentalRepository(service(), std::nullopt).find(id).value();
    EXPECT_EQ(after.rental.status, c.status);
    EXPECT_EQ(after.paid(), c.paid);
    EXPECT_EQ(stale->view()->rental.status, after.rental.status) << "the screen shows the rental as it now is";
    EXPECT_EQ(stale->view()->paid(), after.paid());
  }
}

ZIVORA_ON_BOTH_ENGINES(RentalTillsTest);

}  // namespace
}  // namespace zivora
