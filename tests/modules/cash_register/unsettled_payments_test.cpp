// A payment whose write loses its connection and cannot be looked for afterwards, on either engine: the screen that
// took it (a debt, a rental, an event order) says it is being checked and keeps it; taken again from that screen, it
// is looked for first, and stored once whether the first attempt reached the database or not. A hand-over that takes
// no payment is looked for by its order's status.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <map>

#include "core/database/unsettled_takings.h"
#include "core/services/debt_refresh_service.h"
#include "modules/cash_register/controllers/cash_register_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/views/cash_register_page.h"
#include "modules/customers/controllers/customer_debts_controller.h"
#include "modules/customers/views/payment_dialog.h"
#include "modules/event_orders/controllers/event_order_detail_controller.h"
#include "modules/event_orders/views/event_order_form_dialog.h"
#include "modules/rentals/controllers/rental_detail_controller.h"
#include "modules/rentals/views/new_rental_dialog.h"
#include "support/commit_fault_executor.h"
#include "support/detail_screen.h"
#include "support/engine_fixture.h"
#include "support/sale_writes_support.h"
#include "support/screen_texts.h"
#include "support/widget_helpers.h"
#include "takings_fixture.h"

namespace zivora {
namespace {

using Fault = test::CommitFaultExecutor::Fault;

class UnsettledPaymentsTest : public test::WritesTest {
 protected:
  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    test::registerScreenTexts(store());
    addCustomerDebt(debtId, 1000);
    payees = test::Payees::storedBy(service());
    till_ = test::serviceWithCuts(store(), executor_);
    ASSERT_TRUE(till_);
  }
  void TearDown() override {
    test::settle();
    test::releaseScreenTexts();
    till_.reset();
    WritesTest::TearDown();
  }

  DatabaseService& till() { return *till_; }

  const QString debtId = QStringLiteral("debt");
  test::Payees payees;

  std::shared_ptr<test::CommitFaultExecutor> executor_;

 private:
  std::unique_ptr<DatabaseService> till_;
};

// What the screen said of its last attempt: stored, or the title and message of its failure.
struct Told {
  bool stored = false;
  std::optional<std::pair<QString, QString>> failure;
  bool ended() const { return stored || failure; }
};

template <typename Controller, typename Stored>
void listen(Controller& controller, Stored stored, Told& told) {
  QObject::connect(&controller, stored, &controller, [&told] { told.stored = true; });
  QObject::connect(&controller, &Controller::failed, &controller,
                   [&told](const QString& title, const QString& message) { told.failure = {title, message}; });
}

const struct {
  const char* name;
  Fault fault;
} faults[] = {
    {"stored, then not found for want of the server", Fault::AfterCommitAndCheck},
    {"not stored, and the server out of reach", Fault::BeforeCommit},
};

TEST_P(UnsettledPaymentsTest, APaymentWhoseOutcomeIsUnknownIsSaidToBeCheckedAndCountsOnceWhenTakenAgain) {
  Told told;
  DebtRefreshService refresh;
  app::CustomerDebtsController debts(
      till(), refresh, [] { return app::DebtUser{QStringLiteral("u1"), QStringLiteral("Samia"), true}; },
      [] { return QDateTime::currentDateTime(); });
  listen(debts, &app::CustomerDebtsController::paid, told);
  test::DetailScreen<app::RentalDetailController> rental(till(), payees.rentalId, QStringLiteral("Samia"), true);
  listen(*rental, &app::RentalDetailController::written, told);
  test::DetailScreen<app::EventOrderDetailController> order(till(), payees.orderId, QStringLiteral("Samia"), true);
  listen(*order, &app::EventOrderDetailController::written, told);

  const struct {
    const char* name;
    const char* table;
    std::function<void(const QString& id)> take;
  } screens[] = {
      {"a debt payment", "debt_payments",
       [&](const QString& id) { debts.DebtBook::pay(id, debtId, 1000, QStringLiteral("100")); }},
      {"a rental payment", "rental_payments",
       [&](const QString& id) { rental->addPayment(id, 100, QStringLiteral("cash"), QString()); }},
      {"an event-order payment", "event_order_payments",
       [&](const QString& id) { order->addPayment(id, 100, QStringLiteral("cash")); }},
  };
  // What the screens read for themselves is read before a fault is armed.
  test::settle();
  for (const auto& screen : screens) {
    for (const auto& f : faults) {
      SCOPED_TRACE(std::string(screen.name) + ", " + f.name);
      const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
      executor_->arm(f.fault, f.fault == Fault::BeforeCommit);
      told = {};
      screen.take(id);
      ASSERT_TRUE(test::waitUntil([&] { return told.ended(); }));
      EXPECT_FALSE(told.stored);
      EXPECT_EQ(told.failure,
                std::make_pair(UnsettledTakings::paymentTitle, UnsettledTakings::paymentMessage));

      executor_->reachAgain();
      told = {};
      screen.take(id);
      ASSERT_TRUE(test::waitUntil([&] { return told.ended(); }));
      EXPECT_TRUE(told.stored) << (told.failure ? told.failure->second.toStdString() : std::string());
      EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(QLatin1String(screen.table)), {id}), 1);
      test::settle();
    }
  }
}

// A hand-over with nothing left to pay writes no payment, so its order's status tells whether a commit whose answer was
// lost stored it: the screen says it was handed over when it was, and that nothing was stored when it was not.
TEST_P(UnsettledPaymentsTest, AHandOverWithNothingToPayIsSettledByTheOrdersStatus) {
  const struct {
    const char* name;
    double total;
  } orders[] = {{"paid in full", 5000}, {"of no total", 0}};
  const struct {
    const char* name;
    Fault fault;
    bool stored;
  } cuts[] = {{"committed, then the answer lost", Fault::AfterCommit, true},
              {"lost before the commit", Fault::BeforeCommit, false}};
  for (const auto& o : orders) {
    for (const auto& cut : cuts) {
      SCOPED_TRACE(std::string(o.name) + ", " + cut.name);
      app::EventOrderDraft draft = test::Payees::order();
      draft.total = o.total;
      draft.lines.front().price = o.total;
      draft.deposit = o.total;
      const QString id = app::EventOrderRepository(service(), QStringLiteral("Samia")).save(draft);
      const QString paymentsOf = QStringLiteral("SELECT COUNT(*) FROM event_order_payments WHERE order_id = ?");
      const qint64 payments = *integer(paymentsOf, {id});
      Told told;
      test::DetailScreen<app::EventOrderDetailController> order(till(), id, QStringLiteral("Samia"), true);
      listen(*order, &app::EventOrderDetailController::written, told);
      test::settle();
      executor_->arm(cut.fault);
      order->deliver(QString(), 0, QStringLiteral("cash"));
      ASSERT_TRUE(test::waitUntil([&] { return told.ended(); }));
      EXPECT_EQ(told.stored, cut.stored) << (told.failure ? told.failure->second.toStdString() : std::string());
      if (!cut.stored) {
        ASSERT_TRUE(told.failure);
        EXPECT_TRUE(told.failure->second.startsWith(QStringLiteral("Rien n’a été enregistré")))
            << told.failure->second.toStdString();
      }
      EXPECT_EQ(text(QStringLiteral("SELECT status FROM event_orders WHERE id = ?"), {id}),
                cut.stored ? QStringLiteral("delivered") : QStringLiteral("pending"));
      EXPECT_EQ(integer(paymentsOf, {id}), payments);
      test::settle();
    }
  }
}

// The same for a new rental or order with its first payment, saved from its own dialog: the dialog says it is being
// checked and keeps what was typed; saved again, it is stored once.
TEST_P(UnsettledPaymentsTest, ANewRentalOrOrderWhoseOutcomeIsUnknownIsSaidToBeCheckedAndStoredOnceWhenSavedAgain) {
  const auto typed = [](QDialog& dialog, const char* label, const char* text) {
    test::keyIn(test::field(dialog, QString::fromUtf8(label)), QString::fromUtf8(text));
  };
  // A button tapped while filling a shown dialog: one that is missing fails the test rather than a tap on nothing.
  const auto tapped = [](QDialog& dialog, const char* text) {
    QAbstractButton* found = test::button(dialog, QString::fromUtf8(text));
    ASSERT_NE(found, nullptr) << text;
    test::tap(found);
  };
  const struct {
    const char* name;
    const char* table;
    std::function<QDialog*()> made;
    std::function<void(QDialog&)> fill;
    const char* save;
    std::function<bool(const QDialog&)> toldChecked;
  } dialogs[] = {
      {"a new rental", "rentals",
       [&] { return new app::NewRentalDialog(till(), QStringLiteral("Samia"), QDateTime::currentDateTime()); },
       [&](QDialog& dialog) {
         typed(dialog, "Nom du client *", "Lina");
         typed(dialog, "Autre article (saisie libre)", "Robe");
         tapped(dialog, "Ajouter");
         typed(dialog, "Prix convenu *", "3000");
         typed(dialog, "Premier versement", "1000");
       },
       "Enregistrer la location",
       [](const QDialog& dialog) {
         return test::shows(dialog, UnsettledTakings::rentalTitle + QStringLiteral(" : ") + UnsettledTakings::rentalMessage);
       }},
      {"a new event order", "event_orders",
       [&] {
         return new app::EventOrderFormDialog(till(), QStringLiteral("Samia"), std::nullopt,
                                              QDateTime::currentDateTime());
       },
       [&](QDialog& dialog) {
         typed(dialog, "Nom du client *", "Nadia");
         tapped(dialog, "Article libre");
         ASSERT_TRUE(test::waitUntil([&] { return test::field(dialog, "Prix unit.") != nullptr; }));
         typed(dialog, "Prix unit.", "5000");
         typed(dialog, "Acompte versé (DA)", "1000");
       },
       "Enregistrer",
       [](const QDialog&) {
         return test::banners().contains(UnsettledTakings::orderTitle + QStringLiteral(": ") +
                                         UnsettledTakings::orderMessage);
       }},
  };
  for (const auto& form : dialogs) {
    for (const auto& f : faults) {
      SCOPED_TRACE(std::string(form.name) + ", " + f.name);
      const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(form.table));
      const qint64 before = *integer(count);
      const QPointer<QDialog> dialog(form.made());
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      test::showActive(*dialog);
      form.fill(*dialog);
      if (HasFatalFailure()) {
        dialog->close();
        return;
      }
      // What the dialog reads for itself is read before the fault is armed, so that the look-up it fails is the one
      // after the failed write.
      test::settle();
      executor_->arm(f.fault, f.fault == Fault::BeforeCommit);
      test::tap(test::button(*dialog, QString::fromUtf8(form.save)));
      EXPECT_TRUE(test::waitUntil([&] { return dialog && form.toldChecked(*dialog); }))
          << test::banners().join(" | ").toStdString();
      ASSERT_TRUE(dialog && dialog->isVisible());

      executor_->reachAgain();
      test::tap(test::button(*dialog, QString::fromUtf8(form.save)));
      EXPECT_TRUE(test::waitUntil([&] { return !dialog; })) << "closed once stored";
      EXPECT_EQ(*integer(count), before + 1);
      if (dialog) dialog->close();
      test::settle();
    }
  }
}

// The cashier corrects the amount of a movement or a debt payment that is being checked, in the dialog it was typed in,
// and saves again: its amount stays as it was sent until the check answers, so that the amount the dialog showed when
// it said stored is the one stored, whether the first attempt reached the database or not.
TEST_P(UnsettledPaymentsTest, ACorrectedAmountUnderACheckIsNeverStoredAsAnother) {
  const std::optional<app::Cashier> cashier = app::Cashier{"u1", "Samia", "cashier"};
  app::CashRegisterService drawer(till(), store(), [&] { return cashier; });
  drawer.open(10000, cashier);
  app::CashRegisterPage page(drawer, till(), app::ZReportController::RawPrint{});
  page.resize(1280, 720);
  test::showActive(page);
  ASSERT_TRUE(test::waitUntil([&] { return !page.controller().isLoading(); }));
  DebtRefreshService refresh;
  app::CustomerDebtsController debts(
      till(), refresh, [] { return app::DebtUser{QStringLiteral("u1"), QStringLiteral("Samia"), true}; },
      [] { return QDateTime::currentDateTime(); });
  const auto retyped = [](QLineEdit* field, const QString& text) {
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(field, &all);
    test::keyIn(field, text);
  };
  const struct {
    const char* name;
    const char* table;
    std::function<QDialog*()> opened;
    const char* amount;
    QString checking;
  } dialogs[] = {
      {"a cash movement", "cash_movements",
       [&] {
         test::tap(test::button(page, "Sortie"));
         return test::topDialog();
       },
       "Montant", UnsettledTakings::movementTitle + QStringLiteral(": ") + UnsettledTakings::movementMessage},
      {"a debt payment", "debt_payments",
       [&] {
         auto* dialog = new app::PaymentDialog(debts, QStringLiteral("Paiement dette client"), QStringLiteral("Client : "),
                                               {debtId, QStringLiteral("Karim"), 1000, 0});
         dialog->setAttribute(Qt::WA_DeleteOnClose);
         test::showActive(*dialog);
         return dialog;
       },
       "Montant du paiement (DA) *", UnsettledTakings::paymentTitle + QStringLiteral(": ") + UnsettledTakings::paymentMessage},
  };
  test::settle();
  for (const auto& form : dialogs) {
    for (const auto& f : faults) {
      SCOPED_TRACE(std::string(form.name) + ", " + f.name);
      const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(form.table));
      const QString rowsOf = rows + QStringLiteral(" WHERE amount = ?");
      const qint64 before = *integer(rows);
      // Rows of each amount the dialog may end up showing, before either attempt.
      const std::map<QString, qint64> atBefore{{QStringLiteral("300"), *integer(rowsOf, {300.0})},
                                              {QStringLiteral("100"), *integer(rowsOf, {100.0})}};
      const QPointer<QDialog> dialog(form.opened());
      ASSERT_TRUE(dialog);
      QLineEdit* amount = test::field(*dialog, QString::fromUtf8(form.amount));
      ASSERT_NE(amount, nullptr);
      QAbstractButton* save = test::button(*dialog, "Enregistrer");
      retyped(amount, QStringLiteral("300"));
      test::settle();
      executor_->arm(f.fault, f.fault == Fault::BeforeCommit);
      test::tap(save);
      ASSERT_TRUE(test::waitUntil([&] { return dialog && save->isEnabled(); }));
      EXPECT_TRUE(test::banners().contains(form.checking)) << test::banners().join(" | ").toStdString();

      executor_->reachAgain();
      retyped(amount, QStringLiteral("100"));
      const QString shown = amount->text();
      ASSERT_TRUE(atBefore.contains(shown)) << shown.toStdString();
      test::tap(save);
      EXPECT_TRUE(test::waitUntil([&] { return !dialog; })) << "closed once stored";
      EXPECT_EQ(*integer(rows), before + 1);
      EXPECT_EQ(*integer(rowsOf, {shown.toDouble()}), atBefore.at(shown) + 1) << "the dialog said stored showing " << shown.toStdString();
      if (dialog) dialog->close();
      test::settle();
    }
  }
}

ZIVORA_ON_BOTH_ENGINES(UnsettledPaymentsTest);

}  // namespace
}  // namespace zivora
