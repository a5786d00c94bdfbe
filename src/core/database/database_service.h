// The data-access service every screen uses: it alone opens and closes the database.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zivora {

class AppDatabase;
class DbConfig;
class LocalStore;
class SqlExecutor;

// Every call is synchronous and may be made from any thread; the UI calls it off its own thread.
// While no database is open, every operation that needs one throws StateError("Database not
// initialized"); the station-local settings, the connection test and the list of connected tills
// answer without it. Opening never connects: the first statement does, and runs the schema
// migration then.
class DatabaseService : public QObject {
  Q_OBJECT

 public:
  using ExecutorFactory = std::function<std::shared_ptr<SqlExecutor>(const LocalStore&)>;

  // Without a factory the engine follows the stored choice (createExecutor); tests hand their own.
  explicit DatabaseService(LocalStore& store, ExecutorFactory executorFactory = {}, QObject* parent = nullptr);
  // Closes the open database.
  ~DatabaseService() override;

  // Opens the database, closing an open one first; none on success, else the failure's text.
  // A call made while another is opening waits for it and shares its outcome: none, or
  // "initDb failed".
  std::optional<QString> initDb();
  bool isReady() const;
  // Returns once the database is ready, or after one short wait; rethrows the failure of an
  // opening it waited for.
  void ensureDbReady();
  // The open database; throws StateError("Database not initialized") when none is open.
  std::shared_ptr<AppDatabase> db() const;

  // Settings: nine keys are kept per till in the local store, four of them only there; the
  // other five fall back to the shared setting while the till has no value of its own.
  std::optional<QString> getSetting(const QString& key) const;
  void setSetting(const QString& key, const QString& value);

  // The shared setting `low_stock_threshold`; 5 when absent or not a whole number.
  int getLowStockThreshold() const;
  void setLowStockThreshold(int threshold);

  // Connects to that server and disconnects at once: none on success, else the client's error.
  // The open database is not touched.
  static std::optional<QString> testPgConnection(const DbConfig& config);
  // Station names of the tills connected to the same PostgreSQL database, this one included,
  // sorted; empty on SQLite and on any failure.
  QStringList connectedStations() const;

  // This till's open cash session, kept across reopenings.
  std::optional<QString> activeCashSessionId() const;
  void setActiveCashSessionId(std::optional<QString> id);

  // Ticket numbers, references, sync queue and lease, sale, return, catalogue and stock writes
  // (database_service_*.cpp).

  // Sales and returns queries; customers, suppliers, debts and payments; users, staff,
  // expenses and templates (database_service_*.cpp).

 signals:
  void isReadyChanged(bool ready);

 private:
  struct Opening {
    bool done = false;
    std::exception_ptr failure;
  };

  // Waits, with the lock held on entry, until the opening under way has ended.
  std::shared_ptr<Opening> awaitOpening(std::unique_lock<std::mutex>& lock) const;
  std::optional<QString> open(std::shared_ptr<AppDatabase> previous);
  void endOpening(std::exception_ptr failure);

  LocalStore& store_;
  ExecutorFactory createExecutor_;
  mutable std::mutex mutex_;
  mutable std::condition_variable openingEnded_;
  std::shared_ptr<Opening> opening_;
  std::shared_ptr<AppDatabase> db_;
  bool ready_ = false;
  std::optional<QString> activeCashSessionId_;
};

}  // namespace zivora
