/*
 * Carries out the actions shared by the debt pages. Each one checks its input and the user's
 * rights first, then passes a storage call to a common write step that runs it in the background
 * and reports the outcome. On success the action emits its own signal and reloads the list, except
 * for a new party, which goes back to the dialog that asked for it. Payments also carry an id that
 * tracks attempts whose outcome is not known.
 */
#include "modules/customers/controllers/debt_book.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/database/debt_payment_refused.h"
#include "core/database/sale_refused.h"
#include "core/services/debt_refresh_service.h"
#include "core/utils/clipped_text.h"
#include "modules/customers/controllers/new_party.h"

namespace zivora::app {

DebtBook::DebtBook(DatabaseService& database, DebtRefreshService& refresh, std::function<DebtUser()> user,
                   std::function<QDateTime()> now, QString debtType, QObject* parent)
    : QObject(parent),
      database_(database),
      refresh_(refresh),
      user_(std::move(user)),
      now_(std::move(now)),
      debtType_(std::move(debtType)) {}

void DebtBook::setIncludePaid(bool include) {
  // Set before loading, because the list query reads this flag when it starts: true makes it ask
  // for paid debts as well.
  includePaid_ = include;
  load();
}

void DebtBook::fail(const QString& error) { emit failed(QStringLiteral("Erreur"), error); }

// Storage runs in the background through the captured database pointer, while the two callbacks
// update this object. Only payments pass a `takingId`; with an empty one the tracking of unsettled
// payments is skipped.
void DebtBook::write(std::function<void(DatabaseService&)> call, std::function<void()> done, QObject* receiver,
                     const QString& takingId) {
  DatabaseService* database = &database_;
  runInBackground(
      {this, receiver}, [database, call = std::move(call)] { call(*database); },
      [this, takingId, done = std::move(done)] {
        // The payment is marked as stored before `done` runs, so listeners to its signals no
        // longer find it among those being checked.
        if (!takingId.isEmpty()) unsettled_.stored(takingId);
        done();
      },
      [this, takingId](const BackgroundFailure& failure) {
        // An unknown outcome must not be announced as a refusal, since the payment may have been
        // stored. The user gets the message that it is being checked, the technical text goes to
        // the log, and the handling of refusals below is skipped.
        if (!takingId.isEmpty() && unsettled_.failed(takingId, failure)) {
          qWarning().noquote() << QStringLiteral("[DEBTS] Recording a payment failed: ") + clippedText(failure.text());
          emit failed(UnsettledTakings::paymentTitle, UnsettledTakings::paymentMessage);
          return;
        }
        // A payment the debt cannot take is an invalid amount; any other refusal an error.
        const auto refused = failure.as<DebtPaymentRefused>();
        // Only these two reasons concern the typed amount. A refusal for another reason gets the
        // general error title.
        const bool amount = refused && (refused->reason() == DebtPaymentRefused::Reason::NotPositive ||
                                        refused->reason() == DebtPaymentRefused::Reason::AboveRemaining);
        if (amount) {
          emit failed(QStringLiteral("Montant invalide"), failure.message());
        } else {
          fail(failure.screenText());
        }
        // Sent in addition to the error message, so the user reads why the write failed and the
        // screen can also ask for an opening.
        if (isClosedCashSession(failure)) emit cashSessionClosed();
      });
}

std::optional<DebtFigures::Refusal> DebtBook::pay(const QString& paymentId, const QString& debtId, double remaining,
                                                  const QString& typed) {
  // The check yields either a refusal or the amount to record, never both. Nothing has been
  // written when the refusal is returned.
  const auto checked = DebtFigures::payment(typed, remaining);
  if (const auto* refusal = std::get_if<DebtFigures::Refusal>(&checked)) return *refusal;
  const double amount = std::get<double>(checked);
  // The user and the attempt are read here, when the lambda is built, and not later in the
  // background. A change of user while the write is waiting therefore does not alter who is
  // recorded.
  write([type = debtType_, debtId, who = user_(), amount, payment = unsettled_.attempt(paymentId)](
            DatabaseService& database) { database.payDebt(type, debtId, who.id, who.name, amount, payment); },
        [this] {
          refresh_.notify();
          emit paid();
          load();
        },
        nullptr, paymentId);
  // No refusal means the write was started, not that it succeeded; a storage failure still arrives
  // through `failed`.
  return std::nullopt;
}

void DebtBook::payments(const QString& debtId, QObject* receiver, std::function<void(std::vector<DebtPayment>)> done) {
  DatabaseService* database = &database_;
  runInBackground(
      {this, receiver}, [database, type = debtType_, debtId] { return database->getDebtPayments(type, debtId); },
      std::move(done), [this](const QString& error) { fail(error); });
}

bool DebtBook::changePayment(const QString& paymentId, const QString& typed) {
  const std::optional<double> amount = DebtFigures::positiveAmount(typed);
  // The right is asked for at the time of the action, so a change of user since the page opened
  // counts.
  if (!user_().canManage || !amount) return false;
  write([paymentId, value = *amount](DatabaseService& database) { database.updateDebtPayment(paymentId, value); },
        [this] {
          emit paymentsChanged();
          load();
        });
  return true;
}

// The template overload supplies `save`, which knows the row type and columns; this part holds the
// checks and the reload that do not depend on them.
bool DebtBook::addDebt(const std::optional<DebtParty>& party, const QString& amountText, DebtSave save) {
  const std::optional<double> amount = DebtFigures::positiveAmount(amountText);
  if (!party || !amount) return false;
  write([save = std::move(save), party = *party, value = *amount, who = user_(), at = now_()](
            DatabaseService& database) { save(database, party, value, who, at); },
        [this] {
          emit added();
          load();
        });
  return true;
}

bool DebtBook::createParty(const QString& name, const QString& phone, PartySave save, QObject* receiver,
                           std::function<void(DebtParty)> done) {
  if (name.trimmed().isEmpty() || phone.trimmed().isEmpty()) return false;
  // The id is made before the write, so the same party can be stored and then handed to `done`
  // without reading it back.
  const DebtParty party{NewParty::newId(), name.trimmed(), phone.trimmed()};
  write([save = std::move(save), party, at = now_()](DatabaseService& database) { save(database, party, at); },
        [party, done = std::move(done)] { done(party); }, receiver);
  return true;
}

bool DebtBook::removePayment(const QString& paymentId) {
  if (!user_().canManage) return false;
  // Shares the signal and reload of a changed payment, as both alter what the debt still owes.
  write([paymentId](DatabaseService& database) { database.deleteDebtPayment(paymentId); },
        [this] {
          emit paymentsChanged();
          load();
        });
  return true;
}

}  // namespace zivora::app
