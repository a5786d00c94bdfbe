/*
 * Runs one synchronisation at a time as a chain of asynchronous steps: configuration, connection
 * test, lease, queue, then categories and products. Each step starts the next from its answer,
 * delivered through run_, so deleting run_ cuts the chain. Queue entries go out one after another:
 * send asks the platform, settle keeps the outcome, and writeStatuses stores the outcomes in
 * batches. A run ends in finish, which calls back those who asked for it and schedules another run
 * if one was wanted meanwhile.
 */
#include "modules/platform/controllers/sync_service.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <stdexcept>

#include "core/database/database_service.h"
#include "core/database/executor_factory.h"
#include "core/sync/api_service.h"
#include "core/utils/background_failure.h"
#include "core/utils/run_in_background.h"
#include "modules/platform/controllers/catalogue_import.h"
#include "modules/platform/controllers/sync_payload_reader.h"
#include "platform_client/when_finished.h"
#include "platform_client/zivora_api_exception.h"

namespace zivora::app {

namespace {

void log(const QString& line) { qInfo().noquote() << QStringLiteral("[SYNC] ") + line; }

QString textOf(const std::exception_ptr& failure) { return BackgroundFailure(failure).text(); }

// Runs `next` once the future is over, with its failure (none on success).
template <typename T, typename Next>
void afterFuture(QObject* receiver, QFuture<T> future, Next next) {
  // waitForFinished rethrows the failure stored in the future, whatever T is. The success call
  // stands outside the try, so an exception thrown by next itself is not taken for a failed future
  // and does not run next twice.
  whenFinished(receiver, std::move(future), [next = std::move(next)](QFuture<T> over) mutable {
    try {
      over.waitForFinished();
    } catch (...) {
      next(over, std::current_exception());
      return;
    }
    next(over, std::exception_ptr());
  });
}

[[noreturn]] void malformed(const char* what) { throw std::invalid_argument(std::string("Sync payload: ") + what); }

// An absent or null list reads as empty, while another type throws. The two differ in send: an
// empty list settles the entry by its action, a throw leaves it to a later run.
QJsonArray itemsOf(const QJsonObject& payload) {
  const QJsonValue items = payload.value(QStringLiteral("items"));
  if (items.isUndefined() || items.isNull()) return {};
  if (!items.isArray()) malformed("\"items\" must be a list");
  return items.toArray();
}

// Only the type is checked: the total is not passed on to the platform calls.
void checkTotal(const QJsonObject& payload) {
  const QJsonValue total = payload.value(QStringLiteral("total"));
  if (!total.isUndefined() && !total.isNull() && !total.isDouble()) malformed("\"total\" must be a number");
}

// A text key, or the entry's own id when the key is absent.
QString idOr(const QJsonObject& payload, const QString& key, const QString& entryId) {
  const QJsonValue value = payload.value(key);
  if (value.isUndefined() || value.isNull()) return entryId;
  if (!value.isString()) malformed("the record id must be a text");
  return value.toString();
}

// The platform call takes the integer part of a quantity: a fractional one is sent all the same, and logged.
void logTruncated(const QString& record, const QJsonValue& quantity) {
  const double value = quantity.toDouble(0);
  // A whole quantity logs nothing; 2.7 is logged as truncated to 2, and -2.7 to -2, since trunc
  // goes towards zero.
  if (value == std::trunc(value)) return;
  log(QStringLiteral("%1: quantity %2 truncated to %3").arg(record).arg(value).arg(std::trunc(value)));
}

// The sale lines to send: those of a quantity above 0.
QJsonArray soldItems(const QJsonArray& items, const QString& saleId) {
  QJsonArray kept;
  for (const QJsonValue& item : items) {
    if (!item.isObject()) malformed("every item must be an object");
    const QJsonValue quantity = item.toObject().value(QStringLiteral("quantity"));
    if (!quantity.isUndefined() && !quantity.isNull() && !quantity.isDouble()) malformed("\"quantity\" must be a number");
    // An absent or null quantity reads as 0 here, so its line is left out rather than refused.
    const double value = quantity.toDouble(0);
    if (!(value > 0)) continue;
    logTruncated(QStringLiteral("sale ") + saleId, quantity);
    kept.append(item);
  }
  return kept;
}

// Unlike idOr, this does not fall back on the entry's id: without a text under either key there is
// no record to name. When both keys hold a text, "ref" wins.
std::optional<QString> recordIdOf(const QJsonObject& payload) {
  for (const QString& key : {QStringLiteral("ref"), QStringLiteral("return_id")}) {
    const QJsonValue value = payload.value(key);
    if (value.isString()) return value.toString();
  }
  return std::nullopt;
}

}  // namespace

SyncService::SyncService(ApiService& api, DatabaseService& database, const LocalStore& store, SyncTiming timing,
                         QObject* parent)
    : QObject(parent), api_(api), database_(database), store_(store), categories_(database), timing_(timing) {
  periodic_.setInterval(timing_.every);
  connect(&periodic_, &QTimer::timeout, this, [this] { syncAll(); });
  quiet_.setSingleShot(true);
  quiet_.setInterval(timing_.quiet);
  connect(&quiet_, &QTimer::timeout, this, &SyncService::begin);
  limit_.setSingleShot(true);
  limit_.setInterval(timing_.passLimit);
  connect(&limit_, &QTimer::timeout, this, &SyncService::overrun);
}

void SyncService::onInit() {
  // The call goes through syncAll, so with the default timing the run begins about 6 s after
  // onInit: 5 s here, then 1 s of quiet. firstRun_ only changes the wording of a failure in the
  // log.
  QTimer::singleShot(timing_.first, this, [this] {
    firstRun_ = true;
    syncAll();
  });
  periodic_.start();
}

void SyncService::onClose() { periodic_.stop(); }

// The quiet timer is not restarted by later calls: with 1000 ms, calls at 0, 400 and 900 ms all
// join the run that begins at 1000. During a run the call only sets wanted_, and finish starts the
// timer.
void SyncService::syncAll(std::function<void()> done) {
  if (done) waiting_.push_back(std::move(done));
  wanted_ = true;
  if (!running_ && !quiet_.isActive()) quiet_.start();
}

SyncState SyncService::state() const {
  return {.online = online_,
          .running = running_,
          .pending = pendingCount_,
          .inError = inError_,
          .last = last_,
          .lastEnd = lastEnd_};
}

QMetaObject::Connection SyncService::watch(QObject* context, std::function<void()> changed) {
  return connect(this, &SyncService::changed, context, std::move(changed));
}

// Received by this and not by run_, as it belongs to no run: the end of a run under way does not
// drop its answer. The zero shown holds until afterPass counts again.
void SyncService::requeueErrors() {
  runInBackground(
      this, [&database = database_] { return database.requeueFailedSyncs(); },
      [this](qint64 count) {
        log(QStringLiteral("%1 entries in error queued again.").arg(count));
        inError_ = 0;
        emit changed();
        syncAll();
      },
      [](const QString& failure) { log(QStringLiteral("queuing the entries in error again failed: ") + failure); });
}

// wanted_ is cleared before the first step, so that a call arriving at any later point of the run
// asks for another one.
void SyncService::begin() {
  wanted_ = false;
  running_ = true;
  run_ = new QObject(this);
  limit_.start();
  // joined_ is empty here because finish emptied it. After the swap, waiting_ gathers the callers
  // of the next run, who are not called back when this one ends.
  joined_.swap(waiting_);
  emit changed();
  startRun();
}

// A 400, 404 or 422 is final, as the same request would be refused again. A 401, 408 or 429, a
// 500, and a failure that is not a ZivoraApiException can pass with time, so their entries are
// tried again.
bool SyncService::isPermanent(const std::exception_ptr& failure) {
  const std::optional<ZivoraApiException> refusal = BackgroundFailure(failure).as<ZivoraApiException>();
  if (!refusal) return false;
  const int status = refusal->status();
  return status >= 400 && status <= 499 && status != 401 && status != 408 && status != 429;
}

void SyncService::startRun() {
  if (api_.isConfigured()) {
    checkConnection();
    return;
  }
  log(QStringLiteral("API not configured, trying loadConfig..."));
  runInBackground(
      run_, [&api = api_] { api.loadConfig(); },
      [this] {
        // loadConfig can return without an error and still leave nothing configured, so the state
        // is asked again before any request.
        if (!api_.isConfigured()) {
          log(QStringLiteral("Still not configured after loadConfig, abort."));
          finish(SyncState::Outcome::NotLinked);
          return;
        }
        checkConnection();
      },
      [this](const QString& failure) { fail(failure); });
}

void SyncService::checkConnection() {
  // An exception ends the run as Failed and leaves online_ as it was; a plain false answer sets it
  // and ends the run as Offline.
  afterFuture(run_, api_.testConnection(run_), [this](const QFuture<bool>& answer, const std::exception_ptr& failure) {
    if (failure) return fail(textOf(failure));
    online_ = answer.result();
    emit changed();
    if (!online_) {
      log(QStringLiteral("testConnection failed, abort."));
      finish(SyncState::Outcome::Offline);
      return;
    }
    takeLease();
  });
}

void SyncService::takeLease() {
  // Read once per run and kept, so that renewLease asks under the same name that took the lease.
  // The background step works on its own copy.
  station_ = stationName(store_);
  runInBackground(
      run_, [&database = database_, station = station_] { return database.tryLease(station); },
      [this](bool taken) {
        if (!taken) {
          log(QStringLiteral("Another till is syncing, skip."));
          finish(SyncState::Outcome::OtherTill);
          return;
        }
        // Measures the age of the lease from the moment it was granted; sendEntry compares it with
        // leaseRenewal before each entry.
        sinceLease_.start();
        log(QStringLiteral("Starting sync..."));
        sendQueue();
      },
      [this](const QString& failure) { fail(failure); });
}

void SyncService::sendQueue() {
  runInBackground(
      run_, [&database = database_] { return database.getPendingSyncs(); },
      [this](std::vector<SyncQueueData> entries) {
        entries_ = std::move(entries);
        // The count starts from the entries of this pass and goes down as their statuses are
        // written.
        setPendingCount(int(entries_.size()));
        sendEntry(0);
      },
      [this](const QString& failure) { fail(failure); });
}

void SyncService::sendEntry(std::size_t index) {
  if (index >= entries_.size()) {
    entries_.clear();
    // The last, incomplete batch has to be in the database before afterPass counts there, or
    // entries already delivered would still count as pending.
    writeStatuses(run_, [this] { afterPass(); });
    return;
  }
  // A long pass keeps the lease, so that no other till starts on the same entries meanwhile.
  if (sinceLease_.elapsed() >= timing_.leaseRenewal.count()) return renewLease(index);
  send(index);
}

// With the default timing, an entry whose turn comes 60 s or more after the last grant waits for a
// new one, well within the 240 s the lease lasts.
void SyncService::renewLease(std::size_t index) {
  runInBackground(
      run_, [&database = database_, station = station_] { return database.tryLease(station); },
      [this, index](bool taken) {
        if (!taken) {
          entries_.clear();
          log(QStringLiteral("Another till is syncing, skip."));
          // The entries not yet sent are left for a later run, but outcomes already known are
          // written first: a delivered entry still marked pending would be sent again.
          writeStatuses(run_, [this] { finish(SyncState::Outcome::OtherTill); });
          return;
        }
        sinceLease_.start();
        send(index);
      },
      [this](const QString& failure) {
        entries_.clear();
        writeStatuses(run_, [this, failure] { fail(failure); });
      });
}

void SyncService::send(std::size_t index) {
  // The reference stays valid through send, as entries_ is cleared only between entries or when
  // the run is cut.
  const SyncQueueData& entry = entries_[index];
  const QJsonObject payload = SyncPayloadReader::parse(entry.payload);
  if (payload.isEmpty()) return settle(index, false, true, std::nullopt);
  const std::optional<QString> recordId = recordIdOf(payload);
  // Declared outside the try, which covers only the checks and the making of the request. A
  // failure in the answer arrives through afterFuture instead.
  QFuture<void> request;
  try {
    if (entry.action == QLatin1String("stock_update")) {
      logTruncated(QStringLiteral("stock change ") + entry.id, payload.value(QStringLiteral("delta")));
      request = api_.syncStock(QJsonArray{payload}, run_);
    } else if (entry.action == QLatin1String("sale")) {
      const QString saleId = idOr(payload, QStringLiteral("ref"), entry.id);
      const QJsonArray items = soldItems(itemsOf(payload), saleId);
      // A sale with no line above 0 has nothing to send, so it counts as delivered without a
      // request and its record is marked synced too. This comes before checkTotal, so its total
      // does not matter.
      if (items.isEmpty()) return settle(index, true, false, recordId);
      checkTotal(payload);
      request = api_.syncSales(items, saleId, run_);
    } else if (entry.action == QLatin1String("return")) {
      const QJsonArray items = itemsOf(payload);
      // An empty return, unlike an empty sale, is given up for good, with no record marked.
      if (items.isEmpty()) return settle(index, false, true, std::nullopt);
      const QString returnId = idOr(payload, QStringLiteral("return_id"), entry.id);
      checkTotal(payload);
      for (const QJsonValue& item : items) {
        logTruncated(QStringLiteral("return ") + returnId, item.toObject().value(QStringLiteral("quantity")));
      }
      request = api_.syncReturns(returnId, items, run_);
    } else {
      // Nothing could deliver it: marking it synced would lose it without a trace.
      log(QStringLiteral("unknown action \"%1\" of entry %2").arg(entry.action, entry.id));
      return settle(index, false, true, std::nullopt);
    }
  } catch (const std::exception& refused) {
    log(QStringLiteral("entry %1: %2").arg(entry.id, QString::fromUtf8(refused.what())));
    // Neither delivered nor permanent: a payload refused by the checks stays among the entries to
    // retry, and the pass goes on with the next one.
    return settle(index, false, false, std::nullopt);
  }
  // Only one request is awaited at a time, so entries_ still holds this index when the answer
  // comes. If overrun clears the list, it has already deleted run_, and this callback with it.
  afterFuture(run_, request, [this, index, recordId](const QFuture<void>&, const std::exception_ptr& failure) {
    if (failure) log(QStringLiteral("entry %1: %2").arg(entries_[index].id, textOf(failure)));
    settle(index, !failure, failure && isPermanent(failure), recordId);
  });
}

// Keeps one outcome per entry and moves the pass on, whatever the outcome: one failed entry does
// not hold back those behind it.
void SyncService::settle(std::size_t index, bool delivered, bool permanent, std::optional<QString> recordId) {
  const SyncQueueData& entry = entries_[index];
  // The age is that of the oldest outcome kept, so the clock restarts only when a new batch opens.
  if (statuses_.empty()) sinceFirstStatus_.start();
  statuses_.add({.id = entry.id,
                 .action = entry.action,
                 .retries = entry.retries,
                 .delivered = delivered,
                 .permanent = permanent,
                 .recordId = std::move(recordId)});
  const auto next = [this, index] { sendEntry(index + 1); };
  // With the defaults, outcomes settled 300 ms apart are written at the eighth, when the first is
  // 2100 ms old; quicker ones are written at the fiftieth. The next entry waits for the write.
  if (statuses_.size() >= timing_.statusBatch || sinceFirstStatus_.elapsed() >= timing_.statusDelay.count()) {
    return writeStatuses(run_, next);
  }
  // Entries settled without a request follow one another through the event loop, not deeper into the stack.
  QMetaObject::invokeMethod(run_, next, Qt::QueuedConnection);
}

void SyncService::writeStatuses(QObject* receiver, std::function<void()> next) {
  if (statuses_.empty()) return next();
  // Taken out before the write starts, so the same outcomes cannot be written by a second call.
  std::vector<SyncStatusBatch::Outcome> outcomes = statuses_.take();
  // Both figures are read before outcomes is moved into the background step. Of 50 outcomes with
  // 45 delivered, 2 given up and 3 to retry, settled is 47 and the pending count drops by 47.
  const int settled = SyncStatusBatch::settled(outcomes);
  const std::size_t count = outcomes.size();
  runInBackground(
      receiver, [&database = database_, outcomes = std::move(outcomes)] { SyncStatusBatch::write(database, outcomes); },
      [this, settled, next] {
        setPendingCount(pendingCount_ - settled);
        next();
      },
      [next, count](const QString& failure) {
        // Statuses that could not be written leave their entries pending for a later run.
        log(QStringLiteral("%1 statuses not written: %2").arg(count).arg(failure));
        next();
      });
}

// The counts come from the database and not from the pass, so they include entries queued since it
// began and those left to retry.
void SyncService::afterPass() {
  runInBackground(
      run_,
      [&database = database_] { return database.countSyncs(); },
      [this](const DatabaseService::SyncCounts& left) {
        inError_ = int(left.failed);
        emit changed();
        // The catalogue is imported only when no entry is left pending. Otherwise the run still
        // ends as Done, and the import waits for a later one.
        if (left.pending > 0) return complete();
        importCatalogue();
      },
      [this](const QString& failure) { fail(failure); });
}

// A failure on categories is logged and the products are still asked for. A failure on products is
// logged too and ends the run as Done, since the queue was already sent.
void SyncService::importCatalogue() {
  afterFuture(run_, categories_.syncWithZivora(api_.client(run_)), [this](const QFuture<void>&, const std::exception_ptr& failure) {
    if (failure) log(QStringLiteral("categories: ") + textOf(failure));
    // The configuration may have gone while the categories were awaited, so it is checked again
    // before the next request.
    if (!api_.isConfigured()) return complete();
    const auto done = [this] { complete(); };
    const auto failed = [this](const QString& text) {
      log(QStringLiteral("syncProductsFromWeb error: ") + text);
      complete();
    };
    afterFuture(run_, api_.getProducts(run_),
                [this, done, failed](QFuture<std::vector<LocalProduct>> products, const std::exception_ptr& failure) {
                  if (failure) return failed(textOf(failure));
                  // Taken, not copied: a whole catalogue is neither copied nor freed on the UI thread.
                  runInBackground(
                      run_,
                      [&database = database_, import = CatalogueImport(api_.endpoint()), products = products.takeResult()] {
                        import.write(database, products);
                      },
                      done, failed);
                });
  });
}

void SyncService::complete() {
  log(QStringLiteral("Sync complete."));
  finish(SyncState::Outcome::Done);
}

void SyncService::fail(const QString& text) {
  log((firstRun_ ? QStringLiteral("initial sync error: ") : QStringLiteral("sync error: ")) + text);
  finish(SyncState::Outcome::Failed);
}

// Called by limit_ and not by a step of the run, which is why run_ can be deleted at once here,
// where finish has to use deleteLater.
void SyncService::overrun() {
  log(QStringLiteral("run stopped after %1 s: what it still awaits is dropped.").arg(timing_.passLimit.count() / 1000.0));
  // Deleting the run's receiver drops every answer still to come and gives up every request the
  // run sent (they were sent for it), so that none goes on into a later run; the outcomes already
  // known are written all the same.
  delete run_;
  // Cleared before finish, which would otherwise call deleteLater on the deleted object.
  run_ = nullptr;
  entries_.clear();
  // The receiver is this, as run_ is gone, and there is no step to go on with.
  writeStatuses(this, [] {});
  finish(SyncState::Outcome::Failed);
}

// Every way out of a run comes through here. The limit is stopped first, so that it cannot fire on
// a later run.
void SyncService::finish(SyncState::Outcome outcome) {
  limit_.stop();
  // Called from one of the run's own steps, which its receiver still delivers.
  if (run_) run_->deleteLater();
  run_ = nullptr;
  firstRun_ = false;
  running_ = false;
  last_ = outcome;
  lastEnd_ = QDateTime::currentDateTime();
  // The list is emptied and running_ cleared before the callbacks run, so one of them may call
  // syncAll: it then joins the next run and leaves this list alone.
  std::vector<std::function<void()>> joined;
  joined.swap(joined_);
  emit changed();
  for (const std::function<void()>& done : joined) done();
  // Serves the calls made during the run. If a callback above has already started the quiet timer,
  // its wait is not begun again.
  if (wanted_ && !quiet_.isActive()) quiet_.start();
}

void SyncService::setPendingCount(int count) {
  pendingCount_ = count;
  emit changed();
}

}  // namespace zivora::app
