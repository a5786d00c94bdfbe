// Editing a supplier debt keeps what was paid on it, with or without payment rows behind it.
#include <gtest/gtest.h>

#include <functional>

#include "core/database/table_statements.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

// Takes a table of supplier debts through storing, paying and editing by the service, then
// compares the stored row with what the case expects. The fixture supplies the first and last
// steps: it saves a debt, optionally with a paid part already in it, and reads the row back. All
// cases run in turn within one test on the same database, so each has a debt id of its own. Only
// the state after a case's last edit is checked.
class SupplierDebtEditTest : public test::OpenedServiceTest {
 protected:
  void addDebt(const QString& id, double amount, double paid) {
    SupplierDebtsCompanion debt = SupplierDebtsCompanion::insert({.id = id,
                                                                  .supplierName = QStringLiteral("Grossiste"),
                                                                  .amount = amount,
                                                                  .description = QStringLiteral("Farine"),
                                                                  .isPaid = false,
                                                                  .dueDate = at(2024, 4, 1),
                                                                  .createdAt = at(2024, 3, 1)});
    // A paid part written with the debt, as before payment rows existed.
    if (paid != 0) debt.paidAmount = paid;
    service().saveSupplierDebt(debt);
  }
  // Reads the table itself, so the expectations see what was stored and not an object kept from
  // the save. The id must exist, because value() needs a row.
  SupplierDebt debt(const QString& id) {
    return sql::selectOne(database(), database().supplierDebts(), QStringLiteral("WHERE id = ?"), {id}).value();
  }
};

struct EditCase {
  const char* name;
  double amount;
  // Goes into the debt's own paidAmount; 0 leaves that field out of the insert, so the debt starts
  // with no paid part given.
  double paidWithTheDebt;
  // Runs once the debt is stored and before the first edit.
  std::function<void(DatabaseService&, const QString&)> payments;
  std::vector<double> newAmounts;  // edited in turn
  double expectedPaid;
  bool expectedIsPaid;
};

TEST_P(SupplierDebtEditTest, KeepsThePaidPartWithOrWithoutPaymentRowsAndSettlesItAgainstTheNewAmount) {
  const auto none = [](DatabaseService&, const QString&) {};
  // The inner lambda copies the amount because it is called long after addPaid has returned.
  const auto addPaid = [](double amount) {
    return [amount](DatabaseService& service, const QString& id) { service.addSupplierDebtPayment(id, amount); };
  };
  const auto payRow = [](double amount) {
    return [amount](DatabaseService& service, const QString& id) {
      service.payDebt(QStringLiteral("supplier"), id, QStringLiteral("u1"), QStringLiteral("Samia"), amount);
    };
  };
  // A paid part with no rows behind it is cut for good: 400 paid and an amount of 300 leave 300
  // paid, and settled. Payment rows are remembered: 600 paid under an amount of 500, then raised
  // to 1000, gives 600 again and not the capped 500.
  const EditCase cases[] = {
      {"paid in full by an added amount, only the description edited", 1000, 0, addPaid(1000), {1000}, 1000, true},
      {"paid before payment rows existed, amount lowered above it", 1000, 400, none, {800}, 400, false},
      {"paid before payment rows existed, amount lowered below it", 1000, 400, none, {300}, 300, true},
      {"partly by a payment row, partly by an added amount, amount raised",
       1000, 0, [&](DatabaseService& service, const QString& id) { payRow(300)(service, id); addPaid(200)(service, id); },
       {1200}, 500, false},
      {"payment rows capped by a lowered amount, then raised again", 1000, 0, payRow(600), {500, 1000}, 600, false},
      {"paid by payment rows in full, amount raised", 1000, 0, payRow(1000), {1500}, 1000, false},
  };
  int number = 0;
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("debt-%1").arg(++number);
    addDebt(id, c.amount, c.paidWithTheDebt);
    c.payments(service(), id);
    // The edits must run in the listed order, since the capped case depends on the lower amount
    // being stored before the higher one.
    for (double amount : c.newAmounts) service().updateSupplierDebt(id, QStringLiteral("Farine et sucre"), at(2024, 5, 1), amount);
    const SupplierDebt edited = debt(id);
    EXPECT_EQ(edited.amount, c.newAmounts.back());
    EXPECT_EQ(edited.description, QStringLiteral("Farine et sucre"));
    EXPECT_EQ(edited.paidAmount, c.expectedPaid);
    EXPECT_EQ(edited.isPaid, c.expectedIsPaid);
  }
}

ZIVORA_ON_BOTH_ENGINES(SupplierDebtEditTest);

}  // namespace
}  // namespace zivora
