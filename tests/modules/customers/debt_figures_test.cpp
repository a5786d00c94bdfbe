// The figures of the debt screens as tables: state, remaining, total due, the bounds of a payment, due dates, the
// customer form.
#include <gtest/gtest.h>

#include "modules/customers/controllers/customer_form.h"
#include "support/printers.h"
#include "modules/customers/controllers/debt_figures.h"

namespace zivora {
namespace {

using app::DebtFigures;

// Checks the debt arithmetic and the customer form as plain functions, with no database or window.
// Each test walks a table of inputs and expected results, many of them chosen where binary
// fractions or rounding to the centime would give a wrong answer. This struct holds the three
// fields the figures read, enough for totalDue() to work on a list of it.
struct FigureDebt {
  bool isPaid;
  double amount;
  double paidAmount;
};

TEST(DebtFiguresTest, StateRemainingAndTotalDue) {
  // Paying 0.1 + 0.2 on 0.3 leaves 0 and not a tiny negative amount. A paid part of 0.004 is less
  // than half a centime, so the debt still reads as unpaid with all of its 1000 due.
  const struct {
    FigureDebt debt;
    const char* state;
    double remaining;
  } cases[] = {
      {{false, 1000, 0}, "Impayée", 1000},     {{false, 1000, 400}, "Partiel", 600},
      {{true, 1000, 1000}, "Payée", 0},        {{false, 0, 0}, "Impayée", 0},
      {{false, 0.3, 0.1 + 0.2}, "Partiel", 0}, {{false, 1000, 0.004}, "Impayée", 1000},
  };
  // Gathers the debts of the table for the total: 1000 + 600 + 0 + 0 + 0 + 1000 = 2600.
  std::vector<FigureDebt> debts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(DebtFigures::label(DebtFigures::stateOf(c.debt.isPaid, c.debt.paidAmount)), c.state);
    EXPECT_EQ(DebtFigures::remaining(c.debt.amount, c.debt.paidAmount), c.remaining);
    debts.push_back(c.debt);
  }
  // Paid debts never count: the total is the same with or without them.
  EXPECT_EQ(DebtFigures::totalDue(debts), 2600);
  std::erase_if(debts, [](const FigureDebt& debt) { return debt.isPaid; });
  EXPECT_EQ(DebtFigures::totalDue(debts), 2600);
}

TEST(DebtFiguresTest, APaymentIsAboveZeroAndAtMostWhatRemainsToTheCentime) {
  // 0.3 - 0.2 falls just below 0.1 in binary, yet paying 0.1 must pass, so both sides are compared
  // in centimes. 1000,01 is one centime too much, and 0,004 rounds to nothing.
  const struct {
    const char* typed;
    double remaining;
    std::optional<double> accepted;
  } cases[] = {
      {"500", 1000, 500},        {"1 000", 1000, 1000},  {"0,50", 0.5, 0.5},          {"0.1", 0.3 - 0.2, 0.1},
      {"999,99", 1000, 999.99},  {"1001", 1000, {}},     {"1000,01", 1000, {}},       {"", 1000, {}},
      {"0", 1000, {}},           {"-5", 1000, {}},       {"0,004", 1000, {}},         {"abc", 1000, {}},
      {"1e400", 1000, {}},       {"nan", 1000, {}},      {"inf", 1000, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto checked = DebtFigures::payment(QString::fromUtf8(c.typed), c.remaining);
    if (c.accepted) {
      // The result holds either the amount or a refusal; stopping here keeps std::get below from
      // throwing on the wrong one.
      ASSERT_TRUE(std::holds_alternative<double>(checked));
      EXPECT_EQ(std::get<double>(checked), *c.accepted);
    } else {
      ASSERT_TRUE(std::holds_alternative<DebtFigures::Refusal>(checked));
      const auto& refusal = std::get<DebtFigures::Refusal>(checked);
      EXPECT_EQ(refusal.title, "Montant invalide");
      // Checks the start alone, because the upper bound that follows changes with the case.
      EXPECT_TRUE(refusal.message.startsWith("Le paiement doit être compris entre 1 et ")) << refusal.message.toStdString();
    }
  }
}

TEST(DebtFiguresTest, DueDatesInitialsAndTheEditedAmountsPrefill) {
  const QDateTime opened(QDate(2026, 12, 20), QTime(16, 45));
  // Fifteen days from 20 December end on 4 January and thirty on 19 January, with the time of day
  // kept.
  EXPECT_EQ(DebtFigures::defaultDueDate(opened, DebtFigures::kCustomerDueDays),
            QDateTime(QDate(2027, 1, 4), QTime(16, 45)));
  EXPECT_EQ(DebtFigures::defaultDueDate(opened, DebtFigures::kSupplierDueDays),
            QDateTime(QDate(2027, 1, 19), QTime(16, 45)));
  EXPECT_EQ(DebtFigures::initialOf("  karim"), "K");
  // A name without any letter still gets a sign to show.
  EXPECT_EQ(DebtFigures::initialOf("   "), "?");
  // Whole amounts are written without decimals, others with two.
  const struct {
    double amount;
    const char* text;
  } prefills[] = {{1234.56, "1234.56"}, {1235, "1235"}, {0.5, "0.50"}, {0.1 + 0.2, "0.30"}};
  for (const auto& c : prefills) {
    EXPECT_EQ(app::DebtFigures::editText(c.amount), c.text);
    // The text must parse back to the amount rounded to the centime: 0.1 + 0.2 is written 0.30 and
    // read as 0.3.
    EXPECT_EQ(DebtFigures::positiveAmount(c.text), std::round(c.amount * 100) / 100);
  }
}

TEST(CustomerFormTest, NameAndPhoneAreRequiredAndAResellersDiscountLiesAboveZeroUpToAHundred) {
  const struct {
    const char* type;
    const char* discount;
    const char* name;
    const char* phone;
    // No value means that the form must be refused. For an individual, abc still stores 0 while -1
    // is refused; a reseller needs more than 0 and at most 100.
    std::optional<double> stored;
  } cases[] = {
      {"individual", "0", "Karim", "0550", 0},       {"individual", "abc", "Karim", "0550", 0},
      {"revendeur", "12,5", "Karim", "0550", 12.5},  {"revendeur", "12.5", "Karim", "0550", 12.5},
      {"revendeur", "100", "Karim", "0550", 100},    {"revendeur", "0", "Karim", "0550", {}},
      {"revendeur", "abc", "Karim", "0550", {}},     {"revendeur", "100,5", "Karim", "0550", {}},
      {"individual", "-1", "Karim", "0550", {}},     {"individual", "0", "  ", "0550", {}},
      {"individual", "0", "Karim", " ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.discount + " " + c.name + " " + c.phone);
    app::CustomerForm form;
    form.type = c.type;
    form.discount = c.discount;
    form.name = c.name;
    form.phone = c.phone;
    // Spaces alone are stored as no address, so the row holds no blank text.
    form.email = "  ";
    const auto row = form.toRecord(std::nullopt, QDateTime::currentDateTime());
    // Fatal, so that the lines below never read the expected value of a case that has none.
    ASSERT_EQ(row.has_value(), c.stored.has_value());
    if (!row) continue;
    EXPECT_EQ(row->discountPct.value(), *c.stored);
    EXPECT_EQ(row->email.value(), std::nullopt);
  }
}

}  // namespace
}  // namespace zivora
