// Keeps the shop and its online platform account in step: sends the sync queue, then imports the catalogue.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/sync_queue_table.h"
#include "core/services/sync_trigger.h"
#include "modules/platform/controllers/sync_status_batch.h"
#include "modules/catalogue/repositories/shop_category_repository.h"

namespace zivora {
class ApiService;
class DatabaseService;
class LocalStore;
}  // namespace zivora

namespace zivora::app {

// When the synchronisation runs by itself, and how it paces its lease and status writes.
struct SyncTiming {
  std::chrono::milliseconds first{5000};
  std::chrono::milliseconds every{300000};
  // How long a pass goes before it renews the lease between tills (which lasts 240 s).
  std::chrono::milliseconds leaseRenewal{60000};
  // How long a start waits for others to join it, so that a burst of sales makes one run.
  std::chrono::milliseconds quiet{1000};
  // Delivery outcomes are written together once this many are known, or once the oldest is this old.
  std::size_t statusBatch = 50;
  std::chrono::milliseconds statusDelay{2000};
  // A run still going after this long is ended as failed, and what it still awaits is dropped, so
  // that a platform that never finishes answering holds no later run back.
  std::chrono::milliseconds passLimit{600000};
};

// Lives on the UI thread; database steps run on the database threads, platform requests on the
// UI thread. One run at a time: starts asked for within `quiet` of each other make one run, and
// starts asked for while a run is under way make one more run after it, since that run may have
// read the queue before their entries were written. A run never lasts longer than `passLimit`.
class SyncService : public QObject, public SyncTrigger {
  Q_OBJECT

 public:
  SyncService(ApiService& api, DatabaseService& database, const LocalStore& store, SyncTiming timing = {},
              QObject* parent = nullptr);

  // The first run after `first`, then one every `every`.
  void onInit();
  // Stops the periodic runs; a first run still waiting takes place.
  void onClose();
  void syncAll(std::function<void()> done = {}) override;
  SyncState state() const override;
  QMetaObject::Connection watch(QObject* context, std::function<void()> changed) override;
  void requeueErrors() override;

  // Whether a failed delivery is given up at once (a refusal of the request itself), rather than
  // tried again in a later run.
  static bool isPermanent(const std::exception_ptr& failure);

 signals:
  void changed();

 private:
  void begin();
  void startRun();
  void checkConnection();
  void takeLease();
  void sendQueue();
  void sendEntry(std::size_t index);
  void renewLease(std::size_t index);
  void send(std::size_t index);
  void settle(std::size_t index, bool delivered, bool permanent, std::optional<QString> recordId);
  // Writes the outcomes kept so far, then goes on with `next` (on `receiver`) whatever the write gave.
  void writeStatuses(QObject* receiver, std::function<void()> next);
  // Ends a run that went past its limit.
  void overrun();
  void afterPass();
  void importCatalogue();
  void complete();
  void fail(const QString& text);
  void finish(SyncState::Outcome outcome);
  void setPendingCount(int count);

  ApiService& api_;
  DatabaseService& database_;
  const LocalStore& store_;
  ShopCategoryRepository categories_;
  SyncTiming timing_;
  QTimer periodic_;
  QTimer quiet_;
  QTimer limit_;
  // The receiver of the steps of the run under way, and the scope of its platform requests: gone
  // with the run, so that nothing the run started reaches a later one or goes on beside it.
  QObject* run_ = nullptr;
  bool running_ = false;
  // A start was asked for since the current run began (or while none runs).
  bool wanted_ = false;
  bool firstRun_ = false;
  bool online_ = false;
  int pendingCount_ = 0;
  int inError_ = 0;
  SyncState::Outcome last_ = SyncState::Outcome::None;
  QDateTime lastEnd_;
  QString station_;
  std::vector<SyncQueueData> entries_;
  QElapsedTimer sinceLease_;
  SyncStatusBatch statuses_;
  QElapsedTimer sinceFirstStatus_;
  // The callers of the next run, and those of the run under way.
  std::vector<std::function<void()>> waiting_;
  std::vector<std::function<void()>> joined_;
};

}  // namespace zivora::app
