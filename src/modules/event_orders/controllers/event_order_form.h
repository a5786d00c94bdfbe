// The order form's state and rules without a widget: the customer, the event, the articles and the total that follows them until one is typed, the deposit, and the checks before the save.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/schema/tables/customers_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/utils/stale_form.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/event_orders/repositories/event_order_view.h"

namespace zivora::app {

class EventOrderForm {
 public:
  static const QStringList& eventTypes();

  // A new order (due tomorrow at 16:00 after `now`) or the edited one, whose agreed total then
  // never follows the articles by itself.
  EventOrderForm(const std::optional<EventOrderView>& edited, const QDateTime& now);

  bool editing() const { return edited_.has_value(); }
  const std::optional<EventOrderView>& edited() const { return edited_; }

  // The catalogue's top-level products by name and every customer by name, once they are read.
  void setSuggestions(std::vector<Product> products, std::vector<Customer> customers);
  // Customers whose name holds the text (any case) or whose phone holds it as typed.
  std::vector<Customer> customerSuggestions(const QString& text) const;
  // The first six products whose name holds the text, any case.
  std::vector<Product> productSuggestions(const QString& text) const;

  // Links the customer and fills the name, the phone and (when it has one) the address.
  void chooseCustomer(const Customer& customer);
  // A name that differs from the linked customer's unlinks it.
  void typeName(const QString& text);
  const QString& name() const { return name_; }
  const std::optional<QString>& customerId() const { return customerId_; }

  QString phone;
  QString address;
  QString notes;
  QString depositText;
  QString depositMethod = QStringLiteral("cash");
  QDateTime dueAt;
  bool delivery = false;

  // Chooses the type, or clears it when it was the chosen one.
  void toggleEventType(const QString& type);
  const std::optional<QString>& eventType() const { return eventType_; }

  const std::vector<EventOrderLine>& lines() const { return lines_; }
  void addFreeLine();
  // Priced at the product's selling price: its promotion only when that is a real reduction.
  void addProduct(const Product& product);
  void removeLine(int index);
  void setLineName(int index, const QString& text);
  // An unreadable quantity counts as 1, an unreadable price as 0.
  void setLineQuantity(int index, const QString& text);
  void setLinePrice(int index, const QString& text);
  void setLineNote(int index, const QString& text);
  double linesTotal() const;

  const QString& totalText() const { return totalText_; }
  // Typed by hand: the total stops following the articles.
  void typeTotal(const QString& text);

  // The first check that fails, in the form's order, or none. An edit's total covers what was paid.
  std::optional<QString> check() const;
  // What the save writes; the deposit only for a new order.
  EventOrderDraft draft() const;

  // Takes `fresh`, the edited order as another till left it, as the version the next save
  // replaces: a field left as it was loaded takes its fresh value, a typed one keeps what was
  // typed. Answers what the other till changed.
  std::vector<StaleForm::Change> rebase(const EventOrderView& fresh);
  // The order as the form tells its changes: each field's label and value.
  static StaleForm::Fields fieldsOf(const EventOrderView& view);

 private:
  void syncTotal();
  double total() const;

  std::optional<EventOrderView> edited_;
  std::vector<Product> products_;
  std::vector<Customer> customers_;
  QString name_;
  std::optional<QString> customerId_;
  std::optional<QString> customerName_;
  std::optional<QString> eventType_;
  std::vector<EventOrderLine> lines_;
  QString totalText_;
  bool totalTyped_ = false;
};

}  // namespace zivora::app
