// What the customers and suppliers controllers share: a list loaded off the UI thread, and writes that reload it.
#pragma once

#include <QObject>
#include <functional>

#include "core/database/database_service.h"
#include "core/utils/latest_request.h"

namespace zivora::app {

// A failure arrives through `failed` and leaves the list as it was; an edit of a record another
// till deleted arrives through `failed` and `deletedElsewhere`, and the list is read again.
class PartyList : public QObject {
  Q_OBJECT

 public:
  bool isLoading() const { return loading_; }
  virtual void load() = 0;

 signals:
  void changed();
  void saved();
  void failed(const QString& title, const QString& message);
  void deletedElsewhere(const QString& message);

 protected:
  PartyList(DatabaseService& database, std::function<QDateTime()> now, QObject* parent)
      : QObject(parent), database_(database), now_(std::move(now)) {}

  QDateTime now() const { return now_(); }
  DatabaseService& database() { return database_; }
  // `query` runs off the UI thread; `take` gets its rows, newest request only.
  template <typename Rows>
  void fetch(std::function<Rows(DatabaseService&)> query, std::function<void(Rows)> take) {
    loading_ = true;
    emit changed();
    DatabaseService* database = &database_;
    loads_.run(
        this, [database, query = std::move(query)] { return query(*database); },
        [this, take = std::move(take)](Rows rows) {
          loading_ = false;
          take(std::move(rows));
        },
        [this](const QString& error) {
          loading_ = false;
          emit changed();
          fail(error);
        });
  }
  // Runs `call`; once it succeeded emits `saved` for a save, then reloads.
  void write(std::function<void(DatabaseService&)> call, bool isSave);
  void fail(const QString& error) { emit failed(QStringLiteral("Erreur"), error); }

 private:
  DatabaseService& database_;
  std::function<QDateTime()> now_;
  LatestRequest loads_;
  bool loading_ = false;
};

}  // namespace zivora::app
