// Two tills with the detail or the form of one event order open, on one database of either engine: whatever one till
// did first, the other's screen, loaded before, writes nothing, says what changed and shows the order as it now is; an
// edit tells apart what it rests on, whatever the clock.
#include <gtest/gtest.h>

#include <functional>

#include "core/database/centimes.h"
#include "core/utils/shown_error.h"
#include "modules/event_orders/controllers/event_order_detail_controller.h"
#include "modules/event_orders/controllers/event_order_form.h"
#include "modules/event_orders/repositories/event_order_changed.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "support/detail_screen.h"
#include "support/refusal_outcome.h"
#include "support/two_tills_fixture.h"

namespace zivora {
namespace {

using app::EventOrderDetailController;
using app::EventOrderRepository;

using DetailScreen = test::DetailScreen<EventOrderDetailController>;
using Action = std::function<void(EventOrderDetailController&)>;

// Holds the steps that the cases combine. Each Action is a deferred call on a detail controller,
// so one table row can run its first step on the other till's screen and its second on a screen
// loaded earlier. Both tills reach the same stored order through service() and otherTill().
class EventOrderTillsTest : public test::TwoTillsTest {
 protected:
  // An order of 5000 DA with 2000 DA paid, at the stage given.
  QString order(const QString& status = QStringLiteral("ready")) {
    // The deposit is stored as a payment of its own, so a new order already has one row in its
    // payments and 3000 left to pay.
    app::EventOrderDraft draft;
    draft.customerName = QStringLiteral("Nadia");
    draft.dueAt = QDateTime::currentDateTime().addDays(2);
    draft.total = 5000;
    draft.deposit = 2000;
    const EventOrderRepository repository(service(), QStringLiteral("Samia"));
    const QString id = repository.save(draft);
    // setStatus takes the stage the caller believes the order is at, then the one wanted. A saved
    // draft starts at pending, so that is the stage expected here, and an order asked for at
    // pending needs no move.
    if (status != QLatin1String("pending")) repository.setStatus(id, QStringLiteral("pending"), status);
    return id;
  }

  // Reads the order from the database on each call, so it shows what was really written and not
  // what a screen holds. value() throws if the order is missing, which fails the test.
  app::EventOrderView stored(const QString& id) { return EventOrderRepository(service(), std::nullopt).find(id).value(); }

  // What a till's detail screen does with the order.
  static Action stage(const char* status) {
    // The lambda keeps the pointer, not a copy of the text, and converts it when it runs. Pass
    // string literals, which outlive the case tables.
    return [status](EventOrderDetailController& c) { c.setStage(QString::fromUtf8(status)); };
  }
  // The amount is fixed when the case is written, not read from the screen when it runs. That is
  // how a stale screen still asks for 3000 after another till's payment of 1000 has brought the
  // balance down to 2000.
  static Action deliver(double amount) {
    return [amount](EventOrderDetailController& c) { c.deliver(QString(), amount, QStringLiteral("cash")); };
  }
  static Action pay(double amount) {
    return [amount](EventOrderDetailController& c) { c.addPayment(QString(), amount, QStringLiteral("cash")); };
  }
  // The payment's id comes from the screen's own view at the moment this runs, so a stale screen
  // names the deposit it loaded. The view must be loaded and hold at least one payment, as front()
  // on an empty list is undefined.
  static inline const Action deleteDeposit = [](EventOrderDetailController& c) {
    c.deletePayment(c.view()->payments.front().id);
  };

  // The other till opens the order and acts on it, which it is allowed to.
  void actElsewhere(const QString& id, const Action& first) {
    // This screen lives for the length of the helper, so the work it starts has to be settled
    // before the function returns.
    DetailScreen other(otherTill(), id, QStringLiteral("Samia"), true);
    first(*other);
    settleAll();
    // A failed ASSERT leaves this helper but not the test that called it, which is why callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(other.refusals.isEmpty()) << other.refusals.join(" | ").toStdString();
  }
};

// Both screens load before either acts, so each believes 3000 is still owed. If both hand-overs
// were stored there would be three payments and 8000 paid on an order of 5000.
TEST_P(EventOrderTillsTest, TwoTillsHandingOverOneOrderTakeItsBalanceOnce) {
  const QString id = order();
  DetailScreen first(service(), id, QStringLiteral("Samia"), true);
  DetailScreen second(otherTill(), id, QStringLiteral("Samia"), true);
  first->deliver(QString(), 3000, QStringLiteral("cash"));
  // Sent before anything is settled, so the second hand-over cannot first learn of the other from
  // a refreshed screen.
  second->deliver(QString(), 3000, QStringLiteral("cash"));
  settleAll();

  const app::EventOrderView view = stored(id);
  EXPECT_EQ(view.order.status, "delivered");
  ASSERT_EQ(view.payments.size(), 2u) << "the deposit and one balance";
  EXPECT_EQ(view.paid(), 5000);
  // Either till may win, so successes are added up and refusals joined instead of expecting a
  // given screen to be the one refused.
  EXPECT_EQ(first.successes.size() + second.successes.size(), 1);
  const QStringList refusals = first.refusals + second.refusals;
  EXPECT_EQ(refusals, QStringList{"Cette commande a été modifiée sur une autre caisse : rien n’a été enregistré. Elle "
                                  "est maintenant « Livrée / retirée », reste à payer : 0 DA."});
  EXPECT_EQ(first->view()->order.status, "delivered");
  EXPECT_EQ(second->view()->order.status, "delivered") << "the refused screen shows the order again";
}

// Each row pairs a first act, done elsewhere, with a stale one that it rules out. After pay(1000)
// the order is still ready but owes 2000, so 3000 no longer fits. A cancellation is refused by a
// mere change of stage, though the order is still open, where a payment would pass.
TEST_P(EventOrderTillsTest, AScreenLoadedBeforeAnotherTillActedWritesNothing) {
  const Action cancel = [](EventOrderDetailController& c) { c.cancel(); };
  const struct {
    const char* name;
    Action first;
    Action stale;
    const char* label;
  } cases[] = {
      {"delivered, then a stage", deliver(3000), stage("pending"), "Livrée / retirée"},
      {"delivered, then cancelled", deliver(3000), cancel, "Livrée / retirée"},
      {"delivered, then delivered", deliver(3000), deliver(3000), "Livrée / retirée"},
      {"delivered, then paid", deliver(3000), pay(3000), "Livrée / retirée"},
      {"delivered, then its deposit deleted", deliver(3000), deleteDeposit, "Livrée / retirée"},
      {"cancelled, then a stage", cancel, stage("in_progress"), "Annulée"},
      {"cancelled, then delivered", cancel, deliver(3000), "Annulée"},
      {"paid, then delivered with the old balance", pay(1000), deliver(3000), "Prête"},
      {"paid, then paid the old balance", pay(1000), pay(3000), "Prête"},
      {"back to pending, then cancelled", stage("pending"), cancel, "À préparer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = order();
    // Must be loaded before actElsewhere runs; opened afterwards, it would show the new state and
    // have nothing stale about it.
    DetailScreen stale(service(), id, QStringLiteral("Samia"), true);
    ASSERT_NO_FATAL_FAILURE(actElsewhere(id, c.first));
    // Taken after the other till's act, so any difference found below can come from the stale act
    // alone.
    const app::EventOrderView before = stored(id);

    c.stale(*stale);
    settleAll();
    const app::EventOrderView after = stored(id);
    EXPECT_EQ(after.order.status, before.order.status);
    EXPECT_EQ(after.order.updatedAt, before.order.updatedAt);
    EXPECT_EQ(after.payments.size(), before.payments.size());
    // Fatal, because the next check reads the first refusal and must not index an empty list.
    ASSERT_EQ(stale.refusals.size(), 1);
    // Just the start is compared, since the rest of the message can carry the balance, which
    // differs from case to case.
    EXPECT_TRUE(stale.refusals[0].startsWith("Cette commande a été modifiée sur une autre caisse : rien n’a été "
                                             "enregistré. Elle est maintenant « " +
                                             QString::fromUtf8(c.label) + " »"))
        << stale.refusals[0].toStdString();
    EXPECT_EQ(stale->view()->order.status, before.order.status) << "the stale screen shows the order again";
  }
}

// A payment or a hand-over depends on the order being open and on its balance still covering the amount: a stage moved
// or a payment taken or removed on another till that leaves enough to pay does not refuse it, and the screen then
// shows the order as it now is.
TEST_P(EventOrderTillsTest, WhatAPaymentDoesNotDependOnDoesNotRefuseIt) {
  // The paid column is the sum of what remains stored: 2000 + 500 + 1000 gives 3500 for the part
  // payments, and 2000 + 500 + 2500 gives 5000 for the hand-over. With the deposit deleted, 3000
  // is all that is paid.
  const struct {
    const char* name;
    Action first;
    Action stale;
    const char* status;
    double paid;
  } cases[] = {
      {"a stage moved, then paid", stage("in_progress"), pay(1000), "in_progress", 3000},
      {"a stage moved, then handed over with the balance", stage("pending"), deliver(3000), "delivered", 5000},
      {"paid in part, then paid what is still owed", pay(500), pay(1000), "ready", 3500},
      {"paid in part, then handed over with what is still owed", pay(500), deliver(2500), "delivered", 5000},
      {"its deposit deleted, then paid", deleteDeposit, pay(3000), "ready", 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = order();
    DetailScreen stale(service(), id, QStringLiteral("Samia"), true);
    ASSERT_NO_FATAL_FAILURE(actElsewhere(id, c.first));

    c.stale(*stale);
    settleAll();
    EXPECT_TRUE(stale.refusals.isEmpty()) << stale.refusals.join(" | ").toStdString();
    const app::EventOrderView after = stored(id);
    EXPECT_EQ(after.order.status, c.status);
    EXPECT_EQ(after.paid(), c.paid);
    EXPECT_EQ(stale->view()->order.status, after.order.status) << "the screen shows the order as it now is";
    // Includes the other till's payment or deletion, so a screen that merely added its own amount
    // to its old view would fail here.
    EXPECT_EQ(stale->view()->paid(), after.paid());
  }
}

// Works on forms and repositories directly, without a screen. A Change receives both the till that
// writes and the view it starts from.
TEST_P(EventOrderTillsTest, AnEditSavedFromAStaleFormWritesNothing) {
  using Change = std::function<void(const EventOrderRepository&, const app::EventOrderView&)>;
  const Change edit = [](const EventOrderRepository& repository, const app::EventOrderView& view) {
    app::EventOrderForm form(view, QDateTime::currentDateTime());
    form.typeTotal(QStringLiteral("6000"));
    repository.save(form.draft());
  };
  // The stage expected is the one in the view passed in, so the move is accepted as long as that
  // view was read just before.
  const auto moveTo = [](const char* status) {
    return Change([status](const EventOrderRepository& repository, const app::EventOrderView& view) {
      repository.setStatus(view.order.id, view.order.status, QString::fromUtf8(status));
    });
  };
  const Change deliver = [](const EventOrderRepository& repository, const app::EventOrderView& view) {
    repository.deliver(view, QStringLiteral("cash"), view.balance());
  };
  // An edit's refusal ends right after the stage, with no balance, so the whole message can be
  // compared.
  const auto refusedAs = [](const char* label) {
    return "Cette commande a été modifiée sur une autre caisse : rien n’a été enregistré. Elle est maintenant « " +
           QString::fromUtf8(label) + " ».";
  };
  const struct {
    const char* name;
    Change first;
    const char* label;
  } cases[] = {
      {"edited", edit, "Prête"},
      {"delivered", deliver, "Livrée / retirée"},
      {"cancelled", moveTo("cancelled"), "Annulée"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = order();
    // Both forms opened on the order as it was; the other till saves first, within the same second.
    app::EventOrderForm stale(stored(id), QDateTime::currentDateTime());
    c.first(EventOrderRepository(otherTill(), QStringLiteral("Samia")), stored(id));
    const app::EventOrderView before = stored(id);

    stale.notes = QStringLiteral("Sans noix");
    // The articles are changed along with the notes, so that the comparison of items below would
    // reveal a save refused halfway.
    stale.removeLine(0);
    stale.addFreeLine();
    // Runs the save and gives back the message of the exception thrown, so a save that went
    // through would not match the refusal expected.
    const QString refusal = test::outcomeOf<app::EventOrderChanged>(
        [&] { EventOrderRepository(service(), QStringLiteral("Samia")).save(stale.draft()); });
    EXPECT_EQ(refusal, refusedAs(c.label));
    const app::EventOrderView after = stored(id);
    EXPECT_EQ(after.order, before.order);
    EXPECT_EQ(after.items, before.items);
  }
  // A form opened on the order as it now is saves, once.
  const QString id = order();
  // The other till brings the total to 6000 before the fresh form is opened, so the form carries
  // that total and saves it back with its notes.
  edit(EventOrderRepository(otherTill(), QStringLiteral("Samia")), stored(id));
  app::EventOrderForm fresh(stored(id), QDateTime::currentDateTime());
  fresh.notes = QStringLiteral("Sans noix");
  EventOrderRepository(service(), QStringLiteral("Samia")).save(fresh.draft());
  EXPECT_EQ(stored(id).order.notes, "Sans noix");
  EXPECT_EQ(stored(id).order.total, 6000);
  // The first save of this form already changed the order it was opened on, so its draft is now as
  // stale as if another person had edited the order.
  EXPECT_EQ(test::outcomeOf<app::EventOrderChanged>(
                [&] { EventOrderRepository(otherTill(), QStringLiteral("Samia")).save(fresh.draft()); }),
            refusedAs("Prête"))
      << "the same form saved twice";
}

// Both tills write within one second, as a busy shop's do: an edit is refused by what it rests on (another till's save
// of the order, its end, what was paid by then), never by a time, and a stage moved or a payment its total still covers
// lets it through.
TEST_P(EventOrderTillsTest, AnEditTellsEveryChangeApartWithinOneSecond) {
  // One fixed instant, shared by both tills' clocks, gives their writes the same time. A check
  // that compared times could not tell these changes apart.
  const QDateTime second = QDateTime::currentDateTime().addSecs(-60);
  const EventOrderRepository::Clock clock = [second] { return second; };
  const auto tillA = [&] { return EventOrderRepository(service(), QStringLiteral("Samia"), clock); };
  const auto tillB = [&] { return EventOrderRepository(otherTill(), QStringLiteral("Karim"), clock); };
  using Change = std::function<void(const EventOrderRepository&, const app::EventOrderView&)>;
  const auto pay = [](double amount) {
    return Change([amount](const EventOrderRepository& till, const app::EventOrderView& view) {
      // The payment must really be stored, or a case expecting "allowed" would pass without having
      // tested anything.
      ASSERT_EQ(till.addPayment(view, amount, QStringLiteral("cash")), EventOrderRepository::Outcome::Done);
    });
  };
  const auto moveTo = [](const char* status) {
    return Change([status](const EventOrderRepository& till, const app::EventOrderView& view) {
      till.setStatus(view.order.id, view.order.status, QString::fromUtf8(status));
    });
  };
  const Change edit = [](const EventOrderRepository& till, const app::EventOrderView& view) {
    app::EventOrderForm form(view, QDateTime::currentDateTime());
    form.typeTotal(QStringLiteral("9000"));
    till.save(form.draft());
  };
  const QString changed = app::EventOrderChanged::lead + QStringLiteral(" Elle est maintenant « ");
  // Each order starts at 8000 with nothing paid, and the stale form lowers it to 5000. A payment
  // of 6000 fits the old total but not the new one, so the edit is refused; 3000 fits both, so it
  // passes. The edited case keeps the pending label because its stage never moved.
  const struct {
    const char* name;
    Change first;
    QString refusal;
  } cases[] = {
      {"paid beyond the new total", pay(6000), EventOrderRepository::totalBelowPaid(6000)},
      {"paid within the new total", pay(3000), QStringLiteral("allowed")},
      {"moved to another stage", moveTo("in_progress"), QStringLiteral("allowed")},
      {"edited", edit, changed + QStringLiteral("À préparer ».")},
      {"cancelled", moveTo("cancelled"), changed + QStringLiteral("Annulée ».")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app::EventOrderDraft draft;
    draft.customerName = QStringLiteral("Nadia");
    draft.dueAt = second.addDays(2);
    draft.total = 8000;
    draft.lines = {{std::nullopt, QStringLiteral("Pièce montée"), 1, 8000, std::nullopt}};
    const QString id = tillA().save(draft);
    // Opened before the other till acts, so its draft rests on the order as first saved.
    app::EventOrderForm form(stored(id), QDateTime::currentDateTime());
    c.first(tillB(), stored(id));
    const app::EventOrderView before = stored(id);

    form.typeTotal(QStringLiteral("5000"));
    form.notes = QStringLiteral("Sans noix");
    // Catches ShownError because the table expects two kinds of refusal, a changed order and a
    // total below what is paid. When nothing is thrown the outcome reads "allowed".
    EXPECT_EQ(test::outcomeOf<ShownError>([&] { tillA().save(form.draft()); }), c.refusal);
    const app::EventOrderView after = stored(id);
    if (c.refusal == QLatin1String("allowed")) {
      EXPECT_EQ(after.order.total, 5000);
      EXPECT_EQ(after.order.notes, "Sans noix");
      // The edit must not put back the stage its form was opened with: an order moved to
      // in_progress elsewhere stays there.
      EXPECT_EQ(after.order.status, before.order.status);
      EXPECT_EQ(after.payments.size(), before.payments.size());
    } else {
      // In the edited case this means the other till's 9000 stands, with neither the 5000 nor the
      // notes written.
      EXPECT_EQ(after.order, before.order);
      EXPECT_EQ(after.items, before.items);
    }
    // Checked after refused and accepted edits alike: 8000 against 6000 paid in the first case,
    // 5000 against 3000 in the second.
    EXPECT_GE(centimes(after.order.total), centimes(after.paid())) << "never more paid than agreed";
  }
}

// TEST_P bodies run only once their fixture is instantiated; this covers each one written for this
// fixture, including those added later.
ZIVORA_ON_BOTH_ENGINES(EventOrderTillsTest);

}  // namespace
}  // namespace zivora
