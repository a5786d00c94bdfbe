// Customer and supplier debt controllers over a real database of either engine, with a clock and a user the test sets.
#pragma once

#include <QApplication>
#include <QTimer>
#include <memory>

#include "core/database/table_statements.h"
#include "core/services/debt_refresh_service.h"
#include "modules/customers/controllers/customer_debts_controller.h"
#include "modules/customers/controllers/customers_controller.h"
#include "modules/suppliers/controllers/supplier_debts_controller.h"
#include "support/engine_fixture.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora::test {

// Puts the customers, customer debts and supplier debts controllers on one opened service, the two
// debt controllers sharing one refresh service. The clock and the user are fields read through
// callbacks, so changing them in a test reaches controllers already built. Rows are seeded through
// the service, behind the controllers' backs, so a test that needs them listed calls load through
// settle, which waits for the reading to end. customerDebt and supplierDebt read the stored row
// itself, so that a check does not rest on a controller's list.
class DebtsFixture : public OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    if (HasFatalFailure()) return;
    customers = std::make_unique<app::CustomersController>(service(), [this] { return now; });
    customerDebts = std::make_unique<app::CustomerDebtsController>(
        service(), refresh, [this] { return user; }, [this] { return now; });
    supplierDebts = std::make_unique<app::SupplierDebtsController>(
        service(), refresh, [this] { return user; }, [this] { return now; });
  }

  void addCustomer(const QString& id, const QString& name, const QString& phone) {
    service().saveCustomer(CustomersCompanion::insert(
        {.id = id, .name = name, .phone = phone, .points = 0, .totalSpent = 0.0, .createdAt = at(2024, 1, 1)}));
  }
  // The amount paid and the paid mark are stored as given, neither worked out from the other, and
  // no payment row is written. The customer's name on the debt is "Karim" whatever the customerId.
  void addCustomerDebt(const QString& id, const QString& customerId, double amount, double paid = 0,
                       bool isPaid = false, const QDateTime& createdAt = at(2024, 3, 1)) {
    CustomerDebtsCompanion debt = CustomerDebtsCompanion::insert({.id = id,
                                                                  .customerId = customerId,
                                                                  .customerName = "Karim",
                                                                  .amount = amount,
                                                                  .isPaid = isPaid,
                                                                  .dueDate = at(2024, 4, 1),
                                                                  .createdAt = createdAt});
    debt.paidAmount = paid;
    service().saveCustomerDebt(debt);
  }
  void addSupplierDebt(const QString& id, double amount, double paid = 0) {
    SupplierDebtsCompanion debt = SupplierDebtsCompanion::insert({.id = id,
                                                                  .supplierName = "Grossiste",
                                                                  .amount = amount,
                                                                  .description = "Farine",
                                                                  .isPaid = false,
                                                                  .dueDate = at(2024, 4, 1),
                                                                  .createdAt = at(2024, 3, 1)});
    debt.paidAmount = paid;
    service().saveSupplierDebt(debt);
  }
  // Throws when no row has this id, which fails the test rather than comparing an empty debt.
  CustomerDebt customerDebt(const QString& id) {
    return sql::selectOne(database(), database().customerDebts(), "WHERE id = ?", {id}).value();
  }
  SupplierDebt supplierDebt(const QString& id) {
    return sql::selectOne(database(), database().supplierDebts(), "WHERE id = ?", {id}).value();
  }
  // Runs the action and waits for the controller's next load to end.
  template <typename Controller>
  static bool settle(Controller& controller, const std::function<void()>& action) {
    bool reloaded = false;
    // Connected before the action runs, so that a signal sent during it is not missed. A change
    // announced while the controller is still loading does not count.
    const auto connection = QObject::connect(&controller, &Controller::changed, [&] {
      if (!controller.isLoading()) reloaded = true;
    });
    action();
    const bool done = waitUntil([&] { return reloaded; });
    // The callback holds references to locals of this call, so it must not outlive it, even when
    // the wait gave up and false is returned.
    QObject::disconnect(connection);
    return done;
  }

  // Declared before the controllers, and so destroyed after them: they are built on this service
  // and on callbacks that read user and now.
  DebtRefreshService refresh;
  app::DebtUser user{"u1", "Samia", true};
  QDateTime now = at(2026, 12, 14, 10);
  std::unique_ptr<app::CustomersController> customers;
  std::unique_ptr<app::CustomerDebtsController> customerDebts;
  std::unique_ptr<app::SupplierDebtsController> supplierDebts;
};

}  // namespace zivora::test
