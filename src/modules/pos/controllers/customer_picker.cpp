/*
 * Runs the till's customer search after a pause in typing and saves a new customer in the
 * background. setQuery() restarts a single-shot timer whose timeout calls search(), and the answer
 * replaces results_. save() checks the phone, writes the row and hands the stored customer to
 * choose(), which passes it to the till. Each change of state ends in changed(), after the members
 * are updated, so listeners read them as they then stand.
 */
#include "modules/pos/controllers/customer_picker.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>

#include "core/database/database_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/customers/controllers/customer_form.h"
#include "modules/customers/repositories/customer_search_repository.h"
#include "modules/pos/controllers/pos_controller.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// The row the quick form writes: the customers page's form gives the id, the trimmed texts and
// the blank address as none; the type and the discount are the quick form's own.
std::optional<CustomersCompanion> rowOf(const QuickCustomer& form, const QDateTime& now) {
  CustomerForm base;
  base.name = form.name;
  base.phone = form.phone;
  base.address = form.address;
  std::optional<CustomersCompanion> row = base.toRecord(std::nullopt, now);
  // A form that toRecord() turns down gives no row here either, which save() takes as a reason to
  // do nothing.
  if (!row) return std::nullopt;
  const bool reseller = form.type == CustomerForm::kReseller;
  // A second form serves just to parse the typed discount. A reseller's parsed 120 is stored as
  // 100, and 10 typed for an individual is stored as 0.
  CustomerForm typed;
  typed.discount = form.discount;
  row->customerType = reseller ? CustomerForm::kReseller : CustomerForm::kIndividual;
  row->discountPct = reseller ? std::clamp(typed.discountValue(), 0.0, 100.0) : 0.0;
  return row;
}

}  // namespace

CustomerPicker::CustomerPicker(DatabaseService& database, PosController& till, int debounceMs, QObject* parent)
    : QObject(parent), database_(database), till_(till) {
  // Starting a running timer restarts it, so a burst of keystrokes leads to one search, debounceMs
  // after the last.
  timer_.setSingleShot(true);
  timer_.setInterval(debounceMs);
  connect(&timer_, &QTimer::timeout, this, &CustomerPicker::search);
}

void CustomerPicker::setQuery(const QString& text) {
  query_ = text;
  if (text.trimmed().isEmpty()) {
    // Without this, a search already due would refill the list just emptied.
    timer_.stop();
    // An answer still on its way is for an older text.
    request_.supersede();
    searching_ = false;
    results_.clear();
  } else {
    timer_.start();
  }
  emit changed();
}

void CustomerPicker::search() {
  searching_ = true;
  // The text is copied into the job, since setQuery() may change query_ while the lookup runs on
  // another thread.
  request_.run(
      this,
      [&database = database_, text = query_] { return CustomerSearchRepository::find(database, text, resultLimit); },
      [this](const std::vector<Customer>& found) {
        results_ = found;
        searching_ = false;
        emit changed();
      },
      // The list keeps what it showed.
      [this](const BackgroundFailure& failure) {
        searching_ = false;
        emit changed();
        showError(QStringLiteral("Erreur"), failure.screenText(QStringLiteral("[POS] Customer search failed")));
      });
}

void CustomerPicker::setCreating(bool creating) {
  creating_ = creating;
  // Cleared on opening and on closing, so that an earlier refusal does not greet the next form.
  error_.reset();
  emit changed();
}

QString CustomerPicker::initialPhoneFor(const QString& text) {
  const QString trimmed = text.trimmed();
  int digits = 0;
  while (digits < trimmed.size() && trimmed[digits] >= u'0' && trimmed[digits] <= u'9') ++digits;
  // The count stops at the first character outside 0 to 9: "123456 b" has six and is kept whole,
  // "12345" gives an empty phone, and "05" passes by its leading zero.
  return trimmed.startsWith(u'0') || digits >= 6 ? trimmed : QString();
}

void CustomerPicker::choose(const Customer& customer) {
  till_.selectCustomer(customer);
  emit chosen();
}

void CustomerPicker::save(const QuickCustomer& form) {
  const std::optional<CustomersCompanion> row = rowOf(form, QDateTime::currentDateTime());
  // A second press while a save is running is ignored, so one form is not written twice.
  if (!row || saving_) return;
  saving_ = true;
  emit changed();
  struct Saved {
    std::optional<Customer> existing;
    std::optional<Customer> stored;
  };
  runInBackground(
      this,
      [&database = database_, row = *row] {
        Saved saved;
        saved.existing = database.getCustomerByPhone(row.phone.value());
        if (saved.existing) return saved;
        database.saveCustomer(row);
        // Read back by id, so that the cart gets the customer as the database holds it.
        saved.stored = database.getCustomer(row.id.value());
        return saved;
      },
      [this](const Saved& saved) {
        saving_ = false;
        if (saved.existing) {
          error_ = duplicatePhone + saved.existing->name;
          emit changed();
          return;
        }
        error_.reset();
        emit changed();
        if (saved.stored) choose(*saved.stored);
      },
      [this](const QString& failure) {
        qWarning().noquote() << QStringLiteral("[POS] Saving a customer failed: %1").arg(clippedText(failure));
        saving_ = false;
        error_ = QStringLiteral("Client non enregistré : vérifiez la connexion puis réessayez.");
        emit changed();
      });
}

}  // namespace zivora::app
