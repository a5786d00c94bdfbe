// What the customers and suppliers controllers share: a list loaded off the UI thread, and writes that reload it.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "core/database/database_service.h"
#include "core/utils/latest_request.h"

namespace zivora::app {

// A failure arrives through `failed` and leaves the list as it was; an edit of a record another
// till deleted arrives through `failed` and `deletedElsewhere`, and the list is read again.
class PartyList : public QObject {
  Q_OBJECT

 public:
  bool isLoading() const { return loading_; }
  // What the screen says of the last read of the list, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }
  virtual void load() = 0;

 signals:
  void changed();
  void saved();
  void failed(const QString& title, const QString& message);
  void deletedElsewhere(const QString& message);

 protected:
  // `area` heads the log lines of its failures ("[CUSTOMERS]").
  PartyList(DatabaseService& database, std::function<QDateTime()> now, QString area, QObject* parent)
      : QObject(parent), database_(database), now_(std::move(now)), area_(std::move(area)) {}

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
          loadError_.reset();
          take(std::move(rows));
        },
        [this](const BackgroundFailure& failure) {
          loading_ = false;
          loadError_ = screenText(failure, QStringLiteral("Reading the list"));
          emit changed();
          emit failed(QStringLiteral("Erreur"), *loadError_);
        });
  }
  // Runs `call`; once it succeeded emits `saved` for a save, then reloads.
  void write(std::function<void(DatabaseService&)> call, bool isSave);
  // What failed goes to the log with the engine's words, and to the screen as BackgroundFailure tells it.
  void fail(const BackgroundFailure& failure, const QString& what) {
    emit failed(QStringLiteral("Erreur"), screenText(failure, what));
  }
  QString screenText(const BackgroundFailure& failure, const QString& what) const {
    return failure.screenText(area_ + QLatin1Char(' ') + what + QStringLiteral(" failed"));
  }

 private:
  DatabaseService& database_;
  std::function<QDateTime()> now_;
  QString area_;
  LatestRequest loads_;
  bool loading_ = false;
  std::optional<QString> loadError_;
};

}  // namespace zivora::app
