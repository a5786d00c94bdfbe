// The new-rental form's state and rules without a widget: the customer, the hired lines and the price that follows them until one is typed, the period, the conditions, and the checks before the save.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/customers_table.h"
#include "core/database/schema/tables/products_table.h"
#include "modules/rentals/repositories/rental_repository.h"

namespace zivora::app {

class NewRentalForm {
 public:
  // Starts now and is due at 18:00 on the date two days after today's.
  explicit NewRentalForm(const QDateTime& now);

  void setCustomers(std::vector<Customer> customers) { customers_ = std::move(customers); }
  // Customers whose name or phone holds the text; none for an empty text.
  std::vector<Customer> customerSuggestions(const QString& text) const;
  void chooseCustomer(const Customer& customer);
  // A name that differs from the chosen customer's forgets it; the phone stays.
  void typeName(const QString& text);
  const QString& name() const { return name_; }
  const std::optional<QString>& customerId() const { return customerId_; }

  QString phone;
  QDateTime start;
  QDateTime due;
  bool handOverNow = true;
  QString deposit;
  QString lateFeePerDay;
  QString firstPayment;
  QString paymentMethod = QStringLiteral("cash");
  QString notes;

  const std::vector<RentalLine>& lines() const { return lines_; }
  void addProduct(const Product& product);
  // A blank name adds nothing.
  bool addFreeLine(const QString& name);
  void removeLine(int index);
  // A quantity that is not a whole number counts as 1; it stays within 1..99.
  void setLineQuantity(int index, const QString& text);
  // An unreadable price counts as 0.
  void setLinePrice(int index, const QString& text);
  double linesTotal() const;

  const QString& priceText() const { return price_; }
  // Typed by hand: the price stops following the lines.
  void typePrice(const QString& text);

  // The first check that fails, in the form's order, or none.
  std::optional<QString> check() const;
  // The question to ask before taking a first payment above the agreed price, or none.
  std::optional<QString> paymentQuestion() const;
  RentalDraft draft() const;

 private:
  void syncPrice();

  std::vector<Customer> customers_;
  QString name_;
  std::optional<QString> customerId_;
  std::optional<QString> customerName_;
  std::vector<RentalLine> lines_;
  QString price_;
  bool priceTyped_ = false;
};

}  // namespace zivora::app
