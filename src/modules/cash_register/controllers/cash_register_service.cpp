/*
 * Keeps the till's open cash session in memory, in step with the database: each operation goes to
 * the session repository, and the cached session follows from what comes back. Loads, openings and
 * successful closings end in setCurrent, which replaces the session and the active session id
 * under one lock, then announces a change. Closing and adding a movement start from the cached
 * session and read the database first only when none is cached. When the repository refuses
 * because that session is closed, they reload before passing the error on.
 */
#include "modules/cash_register/controllers/cash_register_service.h"

#include <QDebug>
#include <QJsonValue>

#include "core/database/database_service.h"
#include "core/database/sale_refused.h"
#include "core/services/local_store.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "core/utils/state_error.h"

namespace zivora::app {

namespace {

// Moments are stored to the second: a closing counted up to `at` must be stored as `at`.
QDateTime toTheSecond(const QDateTime& moment) { return QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch()); }

// The error is recognised by its exact message, so rewording it where it is thrown would make
// reload() fail instead of finding no session.
bool isNoDatabase(const StateError& error) { return QLatin1String(error.what()) == "Database not initialized"; }

bool isNoOpenSession(const StateError& error) {
  return QString::fromUtf8(error.what()) == CashSessionRepository::noOpenSession;
}

}  // namespace

CashRegisterService::CashRegisterService(DatabaseService& database, LocalStore& store, SignedInUser signedInUser,
                                         Clock clock, QObject* parent)
    : QObject(parent),
      database_(database),
      store_(store),
      sessions_(database),
      signedInUser_(std::move(signedInUser)),
      clock_(std::move(clock)) {}

void CashRegisterService::refresh() {
  // The success callback is empty because reload() has already stored the session and announced
  // it.
  runInBackground(
      this, [this] { return reload(); }, [](const std::optional<CashSession>&) {},
      [](const QString& failure) { qWarning().noquote() << "[CASH] Cash session refresh failed: " + clippedText(failure); });
}

std::optional<CashSession> CashRegisterService::reload() {
  std::optional<CashSession> found;
  try {
    found = sessions_.openSessionOf(station());
  } catch (const StateError& error) {
    // Any other state error leaves before setCurrent, so the cached session and the active id stay
    // as they were; without a database, `found` stays empty and clears both.
    if (!isNoDatabase(error)) throw;
  }
  setCurrent(found);
  return found;
}

CashSession CashRegisterService::open(double openingFloat, const std::optional<Cashier>& by) {
  // The repository may return a session that was already open, with its own float and opening
  // moment, so the returned session is cached, not one made from the arguments.
  const CashSession session = sessions_.open(station(), by, openingFloat, toTheSecond(now()));
  setCurrent(session);
  return session;
}

CashSummary CashRegisterService::close(const std::optional<QString>& notes, double counted, double kept,
                                       const std::optional<Cashier>& by) {
  const std::optional<CashSession> session = currentOrReloaded();
  if (!session) throw StateError(CashSessionRepository::noOpenSession.toStdString());
  try {
    // The repository may store another moment than the one given here; the closing time to show is
    // the one in the returned summary's session.
    CashSummary closed = sessions_.close(session->id, notes, counted, kept, by, toTheSecond(now()));
    setCurrent(std::nullopt);
    return closed;
  } catch (const StateError& error) {
    // Only this refusal proves the cached session out of date. The reload swallows its own errors,
    // so the rethrow below still carries the refusal.
    if (isNoOpenSession(error)) reloadAfterRefusal();
    throw;
  }
}

CashSummary CashRegisterService::summary(const CashSession& session) const {
  // The extra second matters for an open session only: for a closed one the repository counts up
  // to its stored closing.
  return sessions_.summary(session, now().addSecs(1));
}

double CashRegisterService::suggestedFloat() const { return sessions_.suggestedFloat(station()); }

void CashRegisterService::addMovement(const QString& type, const QString& reason, double amount,
                                      const std::optional<Cashier>& by, const std::optional<TakingId>& movement) {
  const std::optional<CashSession> session = currentOrReloaded();
  if (!session) return;
  try {
    sessions_.addMovement(movement.value_or(TakingId::fresh()), session->id, type, reason, amount, by, now());
  } catch (const SaleRefused&) {
    // After this reload, another attempt goes to the session the station now has open, not to the
    // closed one.
    reloadAfterRefusal();
    throw;
  }
}

void CashRegisterService::deleteMovement(const QString& movementId) { sessions_.deleteMovement(movementId); }

std::vector<CashSession> CashRegisterService::history() const { return sessions_.history(); }

std::vector<CashSession> CashRegisterService::otherOpenTills() const { return sessions_.otherOpenTills(station()); }

std::optional<CashSession> CashRegisterService::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

bool CashRegisterService::openedBySomeoneElse() const {
  const std::optional<CashSession> session = current();
  if (!session || !session->cashierId) return false;
  const std::optional<Cashier> user = signedInUser();
  if (!user) return false;
  return *session->cashierId != user->id && user->role != QLatin1String("super_admin");
}

std::optional<Cashier> CashRegisterService::signedInUser() const {
  // Calling an empty std::function throws, so a till without sign-in is answered here with no
  // user.
  return signedInUser_ ? signedInUser_() : std::nullopt;
}

QString CashRegisterService::station() const {
  const QString stored = store_.value(stationKey).toString();
  return stored.isEmpty() ? defaultStation : stored;
}

// The default also covers a stored value that is not a boolean: the text "false" reads as true.
bool CashRegisterService::isRequired() const { return store_.value(requiredKey).toBool(true); }

void CashRegisterService::setRequired(LocalStore& store, bool required) { store.setValue(requiredKey, required); }

void CashRegisterService::setStation(LocalStore& store, const QString& name) {
  const QString trimmed = name.trimmed();
  store.setValue(stationKey, trimmed.isEmpty() ? defaultStation : trimmed);
}

void CashRegisterService::setCurrent(std::optional<CashSession> session) {
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    // Compared before the move below, which leaves `session` unusable for it.
    changed = current_ != session;
    current_ = std::move(session);
    // Set under the same lock as current_, so two threads cannot leave one call's session beside
    // another call's id.
    database_.setActiveCashSessionId(current_ ? std::optional(current_->id) : std::nullopt);
  }
  // Emitted after the lock is released: a directly connected receiver that calls current() would
  // otherwise wait on a mutex its own thread holds.
  if (changed) emit currentChanged();
}

void CashRegisterService::reloadAfterRefusal() {
  try {
    reload();
  } catch (const std::exception&) {
    // The refusal is what the caller needs to hear; the reload is tried again on the next load.
  }
}

// A cached session may have been closed by another till since; the repository's guarded write
// finds that out, not this method.
std::optional<CashSession> CashRegisterService::currentOrReloaded() {
  if (std::optional<CashSession> session = current()) return session;
  return reload();
}

QDateTime CashRegisterService::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

}  // namespace zivora::app
