/*
 * Holds what is typed for a new or edited event order and turns it into a draft to store. Changes
 * to the lines recompute the total through syncTotal until a total is typed by hand, after which
 * the typed one stands. check() should pass before draft() is used, since draft() reports no
 * problem itself. When the stored order has changed meanwhile, rebase() merges the fresh version
 * into the form and makes it the new starting point.
 */
#include "modules/event_orders/controllers/event_order_form.h"

#include <algorithm>

#include "core/database/centimes.h"
#include "core/database/product_price.h"
#include "core/utils/amount_parser.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/controllers/party_search.h"

namespace zivora::app {

namespace {

// Text made only of spaces counts as none, so "  " is stored as absent, not as an empty string.
std::optional<QString> trimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

const QStringList& EventOrderForm::eventTypes() {
  static const QStringList types = {QStringLiteral("Mariage"),    QStringLiteral("Fiançailles"),
                                    QStringLiteral("Anniversaire"), QStringLiteral("Naissance"),
                                    QStringLiteral("Fête religieuse"), QStringLiteral("Entreprise"),
                                    QStringLiteral("Autre")};
  return types;
}

// A new order is proposed for the next day at 16:00: opened on 30 April, it starts at 1 May,
// 16:00. An edited order replaces this with its own date.
EventOrderForm::EventOrderForm(const std::optional<EventOrderView>& edited, const QDateTime& now)
    : dueAt(now.date().addDays(1), QTime(16, 0)), edited_(edited) {
  if (!edited_) return;
  const EventOrder& order = edited_->order;
  customerId_ = order.customerId;
  customerName_ = order.customerName;
  name_ = order.customerName;
  phone = order.customerPhone.value_or(QString());
  address = order.customerAddress.value_or(QString());
  notes = order.notes.value_or(QString());
  eventType_ = order.eventType;
  delivery = order.delivery;
  dueAt = order.dueAt;
  // Exact to the centime, so that saving an untouched total stores it unchanged.
  totalText_ = formatEditableAmount(order.total);
  // Marks the agreed total as typed, so that changing the lines of an existing order does not
  // overwrite a negotiated price.
  totalTyped_ = true;
  for (const EventOrderItem& item : edited_->items)
    lines_.push_back({item.productId, item.productName, item.quantity, item.price, item.note});
}

void EventOrderForm::setSuggestions(std::vector<Product> products, std::vector<Customer> customers) {
  // Products that have a parent are not offered.
  std::erase_if(products, [](const Product& product) { return product.parentId.has_value(); });
  // Plain QString order, by character code: capitals come before small letters and accented
  // letters after both. productSuggestions returns its matches in this order.
  std::ranges::sort(products, {}, &Product::name);
  std::ranges::sort(customers, {}, &Customer::name);
  products_ = std::move(products);
  customers_ = std::move(customers);
}

std::vector<Customer> EventOrderForm::customerSuggestions(const QString& text) const {
  // An empty field offers nothing rather than the whole list.
  if (text.isEmpty()) return {};
  return PartySearch::matching(customers_, text);
}

std::vector<Product> EventOrderForm::productSuggestions(const QString& text) const {
  if (text.isEmpty()) return {};
  std::vector<Product> found;
  for (const Product& product : products_) {
    // Stops at six matches, the first ones in name order. Case is ignored but accents are not:
    // "gateau" does not find "Gâteau".
    if (found.size() == 6) break;
    if (product.name.contains(text, Qt::CaseInsensitive)) found.push_back(product);
  }
  return found;
}

void EventOrderForm::chooseCustomer(const Customer& customer) {
  customerId_ = customer.id;
  customerName_ = customer.name;
  name_ = customer.name;
  phone = customer.phone;
  // A customer without an address leaves the one already typed, whereas the phone above is
  // replaced even by an empty one.
  if (!customer.address.value_or(QString()).isEmpty()) address = *customer.address;
}

void EventOrderForm::typeName(const QString& text) {
  // Setting the field to the chosen customer's name reports the same text back; without this test
  // that echo would unlink the customer just chosen.
  if (text == name_) return;
  name_ = text;
  // A name changed by hand no longer stands for the chosen customer, so the link goes; phone and
  // address stay.
  customerId_.reset();
  customerName_.reset();
}

void EventOrderForm::toggleEventType(const QString& type) {
  // Choosing the current type again clears it, as the type is optional.
  if (eventType_ == type) {
    eventType_.reset();
  } else {
    eventType_ = type;
  }
}

void EventOrderForm::addFreeLine() {
  // No product id marks a free line, the only kind setLineName lets be renamed. Its price is 0, so
  // the total needs no update.
  lines_.push_back({std::nullopt, QStringLiteral("Article sur mesure"), 1, 0, std::nullopt});
}

void EventOrderForm::addProduct(const Product& product) {
  lines_.push_back({product.id, product.name, 1, ProductPrice::effective(product), std::nullopt});
  syncTotal();
}

void EventOrderForm::removeLine(int index) {
  // An index outside the list is ignored, here and in the line setters.
  if (index < 0 || index >= int(lines_.size())) return;
  lines_.erase(lines_.begin() + index);
  syncTotal();
}

void EventOrderForm::setLineName(int index, const QString& text) {
  if (index < 0 || index >= int(lines_.size()) || lines_[size_t(index)].productId) return;
  lines_[size_t(index)].productName = text;
}

void EventOrderForm::setLineQuantity(int index, const QString& text) {
  if (index < 0 || index >= int(lines_.size())) return;
  // Empty or unreadable text counts as 1, so a line keeps a quantity while its field is being
  // retyped; an unreadable price counts as 0.
  lines_[size_t(index)].quantity = parseAmount(text).value_or(1);
  syncTotal();
}

void EventOrderForm::setLinePrice(int index, const QString& text) {
  if (index < 0 || index >= int(lines_.size())) return;
  lines_[size_t(index)].price = parseAmount(text).value_or(0);
  syncTotal();
}

void EventOrderForm::setLineNote(int index, const QString& text) {
  if (index < 0 || index >= int(lines_.size())) return;
  lines_[size_t(index)].note = trimmedOrNone(text);
}

double EventOrderForm::linesTotal() const {
  qint64 sum = 0;
  // Each line is turned into whole centimes before adding, so fractions do not pile up: 2.5 ×
  // 120.50 gives 30125 and 1 × 80 gives 8000, together 38125, or 381.25.
  for (const EventOrderLine& line : lines_) sum += centimes(line.price * line.quantity);
  return dinars(sum);
}

void EventOrderForm::typeTotal(const QString& text) {
  // The computed total coming back from its field is not typing; without this test it would set
  // totalTyped_ and stop the total from following the lines.
  if (text == totalText_) return;
  totalText_ = text;
  totalTyped_ = true;
}

void EventOrderForm::syncTotal() {
  // Stays so even after the typed total is cleared: the field remains empty and total() falls back
  // on the lines.
  if (totalTyped_) return;
  const double sum = linesTotal();
  // Ungrouped, with its centimes when it has any.
  totalText_ = sum == 0 ? QString() : formatEditableAmount(sum).remove(QLatin1Char(' '));
}

// With the field empty, lines of 300 and 80 give 380.
double EventOrderForm::total() const { return parseAmount(totalText_).value_or(linesTotal()); }

// Returns the first problem found, in a fixed order, or nothing when the order can be saved.
std::optional<QString> EventOrderForm::check() const {
  if (name_.trimmed().isEmpty()) return QStringLiteral("Indiquez le nom du client.");
  if (lines_.empty()) return QStringLiteral("Ajoutez au moins un article.");
  const double agreed = total();
  // The text is tested too, because total() would hide an unreadable entry behind the sum of the
  // lines.
  if (!(agreed > 0) || isUnreadableAmount(totalText_)) return QStringLiteral("Indiquez le prix total convenu.");
  // Compared in centimes to avoid rounding noise: with 5000 paid, 4999.99 is refused (499999 <
  // 500000) and 5000 is accepted.
  if (editing() && centimes(agreed) < centimes(edited_->paid())) {
    return EventOrderRepository::totalBelowPaid(edited_->paid());
  }
  if (!editing() && isUnreadableAmount(depositText)) return QStringLiteral("L’acompte n’est pas un montant valide.");
  const std::optional<double> deposit = parseAmount(depositText);
  // A deposit equal to the total is allowed. Deposits are checked for new orders only, since
  // draft() sends 0 for an edited one.
  if (!editing() && deposit && centimes(*deposit) > centimes(agreed)) return QStringLiteral("L’acompte dépasse le total.");
  return std::nullopt;
}

EventOrderDraft EventOrderForm::draft() const {
  return {.id = edited_ ? std::optional(edited_->order.id) : std::nullopt,
          .seenVersion = edited_ ? edited_->version() : QStringList(),
          .customerId = customerId_,
          .customerName = name_.trimmed(),
          .customerPhone = trimmedOrNone(phone),
          .customerAddress = trimmedOrNone(address),
          .eventType = eventType_,
          .dueAt = dueAt,
          .delivery = delivery,
          .total = total(),
          .notes = trimmedOrNone(notes),
          .lines = lines_,
          .deposit = editing() ? 0 : std::max(parseAmount(depositText).value_or(0), 0.0),
          .depositMethod = depositMethod};
}

// Call it only while editing, as edited_ is dereferenced. The old view is loaded into a form again
// to tell what the user changed from what was merely loaded.
std::vector<StaleForm::Change> EventOrderForm::rebase(const EventOrderView& fresh) {
  const EventOrderForm loaded(edited_, dueAt);
  const EventOrderForm theirs(fresh, dueAt);
  // Name and customer id move together: merged separately, a typed name could end up linked to
  // another customer.
  if (name_ == loaded.name_ && customerId_ == loaded.customerId_) {
    name_ = theirs.name_;
    customerId_ = theirs.customerId_;
    customerName_ = theirs.customerName_;
  }
  phone = StaleForm::rebased(loaded.phone, phone, theirs.phone);
  address = StaleForm::rebased(loaded.address, address, theirs.address);
  notes = StaleForm::rebased(loaded.notes, notes, theirs.notes);
  eventType_ = StaleForm::rebased(loaded.eventType_, eventType_, theirs.eventType_);
  dueAt = StaleForm::rebased(loaded.dueAt, dueAt, theirs.dueAt);
  delivery = StaleForm::rebased(loaded.delivery, delivery, theirs.delivery);
  // The lines are merged as one list, not line by line.
  lines_ = StaleForm::rebased(loaded.lines_, lines_, theirs.lines_);
  totalText_ = StaleForm::rebased(loaded.totalText_, totalText_, theirs.totalText_);
  // Must come before edited_ is replaced, as it compares the old view with the fresh one.
  std::vector<StaleForm::Change> changes = StaleForm::changes(fieldsOf(*edited_), fieldsOf(fresh));
  edited_ = fresh;
  return changes;
}

StaleForm::Fields EventOrderForm::fieldsOf(const EventOrderView& view) {
  const EventOrder& order = view.order;
  // All articles are joined into one text, so a change of quantity, name, price or note shows up
  // as one change of "Articles".
  QStringList articles;
  for (const EventOrderItem& item : view.items) {
    const QString note = item.note ? QStringLiteral(" (") + isolated(*item.note) + QStringLiteral(")") : QString();
    articles << formatQuantity(item.quantity) + QStringLiteral(" × ") + isolated(item.productName) +
                    QStringLiteral(" à ") + formatDinars(item.price) + note;
  }
  return {{QStringLiteral("Statut"), EventOrderRepository::statusLabel(order.status)},
          {QStringLiteral("Client"), order.customerName},
          {QStringLiteral("Téléphone"), order.customerPhone.value_or(QString())},
          {QStringLiteral("Événement"), order.eventType.value_or(QString())},
          {QStringLiteral("À préparer pour le"), formatDayMonthTime(order.dueAt)},
          {QStringLiteral("Remise"),
           order.delivery ? QStringLiteral("Livraison") : QStringLiteral("Retrait en boutique")},
          {QStringLiteral("Adresse"), order.customerAddress.value_or(QString())},
          {QStringLiteral("Détails"), order.notes.value_or(QString())},
          {QStringLiteral("Articles"), articles.join(QStringLiteral(", "))},
          {QStringLiteral("Total convenu"), formatDinars(order.total)},
          {QStringLiteral("Déjà versé"), formatDinars(view.paid())}};
}

}  // namespace zivora::app
