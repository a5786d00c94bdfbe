/*
 * Keeps a rental being typed as plain values and turns it into a RentalDraft. Edits to products,
 * quantities and line prices end in syncPrice(), which rewrites the agreed price from the lines
 * until typePrice() takes a different text. Amounts stay as typed text and are parsed only when
 * read, so check() has to pass before draft() is taken: draft() itself refuses nothing.
 */
#include "modules/rentals/controllers/new_rental_form.h"

#include <algorithm>
#include <cmath>

#include "core/database/centimes.h"
#include "core/utils/amount_parser.h"
#include "core/utils/french_formats.h"
#include "modules/customers/controllers/party_search.h"

namespace zivora::app {

namespace {

std::optional<QString> trimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

NewRentalForm::NewRentalForm(const QDateTime& now)
    : start(now), due(now.date().addDays(2), QTime(18, 0)) {}

std::vector<Customer> NewRentalForm::customerSuggestions(const QString& text) const {
  if (text.isEmpty()) return {};
  return PartySearch::matching(customers_, text);
}

void NewRentalForm::chooseCustomer(const Customer& customer) {
  customerId_ = customer.id;
  customerName_ = customer.name;
  name_ = customer.name;
  phone = customer.phone;
}

// Choosing a customer sets name_ as well, so a field that echoes that name back changes nothing
// and the chosen id survives. One differing character drops the id, and the draft then carries a
// name without a customer.
void NewRentalForm::typeName(const QString& text) {
  if (text == name_) return;
  name_ = text;
  customerId_.reset();
  customerName_.reset();
}

void NewRentalForm::addProduct(const Product& product) {
  lines_.push_back({product.id, product.name, 1, 0});
  syncPrice();
}

bool NewRentalForm::addFreeLine(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return false;
  // A free line has no product id. It enters at price 0, so the total is unchanged and needs no
  // sync.
  lines_.push_back({std::nullopt, trimmed, 1, 0});
  return true;
}

void NewRentalForm::removeLine(int index) {
  if (index < 0 || index >= int(lines_.size())) return;
  lines_.erase(lines_.begin() + index);
  syncPrice();
}

void NewRentalForm::setLineQuantity(int index, const QString& text) {
  if (index < 0 || index >= int(lines_.size())) return;
  const std::optional<qint64> quantity = parseWholeNumber(text);
  // Clamped as qint64 before narrowing, so a huge number cannot wrap in the int: 250 becomes 99
  // and 0 becomes 1.
  lines_[size_t(index)].quantity = quantity ? int(std::clamp<qint64>(*quantity, 1, 99)) : 1;
  syncPrice();
}

void NewRentalForm::setLinePrice(int index, const QString& text) {
  if (index < 0 || index >= int(lines_.size())) return;
  lines_[size_t(index)].price = parseAmount(text).value_or(0);
  syncPrice();
}

double NewRentalForm::linesTotal() const {
  qint64 sum = 0;
  // Each line is rounded to whole centimes before adding, so fractions do not drift across many
  // lines.
  for (const RentalLine& line : lines_) sum += centimes(line.price * line.quantity);
  return dinars(sum);
}

void NewRentalForm::typePrice(const QString& text) {
  // Text equal to the current price is not typing: a field showing the synced price may send it
  // back without ending the sync.
  if (text == price_) return;
  price_ = text;
  priceTyped_ = true;
}

void NewRentalForm::syncPrice() {
  if (priceTyped_) return;
  const double sum = linesTotal();
  // Rounded to a whole number, halves upwards for a positive sum: 1250.5 gives "1251". A zero sum
  // leaves the price blank.
  price_ = sum == 0 ? QString() : QString::number(std::llround(sum));
}

std::optional<QString> NewRentalForm::check() const {
  if (name_.trimmed().isEmpty()) return QStringLiteral("Indiquez le nom du client.");
  if (lines_.empty()) return QStringLiteral("Ajoutez au moins un article loué.");
  const std::optional<double> price = parseAmount(price_);
  if (!price || *price < 0) return QStringLiteral("Indiquez le prix convenu.");
  if (!(due > start)) return QStringLiteral("La date de retour doit être après la date de début.");
  // A fee that pays the customer back for being late is not a fee.
  if (parseAmount(lateFeePerDay).value_or(0) < 0) return QStringLiteral("La pénalité par jour ne peut pas être négative.");
  // draft() would silently read an unreadable deposit or first payment as 0, so such text is
  // stopped here.
  if (isUnreadableAmount(deposit)) return QStringLiteral("La caution n’est pas un montant valide.");
  if (isUnreadableAmount(lateFeePerDay)) return QStringLiteral("La pénalité par jour n’est pas un montant valide.");
  if (isUnreadableAmount(firstPayment)) return QStringLiteral("Le premier versement n’est pas un montant valide.");
  return std::nullopt;
}

std::optional<QString> NewRentalForm::paymentQuestion() const {
  const double agreed = parseAmount(price_).value_or(0);
  // Compared in centimes, so floating-point noise raises no question; a payment equal to the price
  // raises none either.
  if (centimes(parseAmount(firstPayment).value_or(0)) <= centimes(agreed)) return std::nullopt;
  return QStringLiteral("Le premier versement dépasse le prix convenu (%1). Encaisser quand même ?")
      .arg(formatWholeDinars(agreed));
}

RentalDraft NewRentalForm::draft() const {
  RentalDraft draft;
  draft.customerId = customerId_;
  draft.customerName = name_.trimmed();
  draft.customerPhone = trimmedOrNone(phone);
  draft.startDate = start;
  draft.dueDate = due;
  draft.handOverNow = handOverNow;
  draft.totalPrice = parseAmount(price_).value_or(0);
  draft.deposit = std::max(parseAmount(deposit).value_or(0), 0.0);
  // Stays optional, unlike the other amounts: no readable fee is passed on as none, not as 0.
  draft.lateFeePerDay = parseAmount(lateFeePerDay);
  draft.firstPayment = parseAmount(firstPayment).value_or(0);
  draft.paymentMethod = paymentMethod;
  draft.notes = trimmedOrNone(notes);
  draft.lines = lines_;
  return draft;
}

}  // namespace zivora::app
