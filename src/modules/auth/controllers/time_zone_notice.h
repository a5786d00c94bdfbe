// What a sign-in tells a till whose computer keeps another time zone than the shop's.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace zivora {

class DatabaseService;

namespace app {

// The till still counts its tickets in the shop's day; the rest of what it dates (its lists of the day, its periods)
// follows its own clock. Either zone may be the wrong one: the notice gives both ways out, and someone who may not
// change the shop's settings is first sent to whoever manages them, so that a right computer is not set wrong. The
// shop's zone is read off the UI thread; an answer is dropped once the notice is gone.
class TimeZoneNotice : public QObject {
  Q_OBJECT

 public:
  static inline const QString title = QStringLiteral("Fuseau horaire de ce poste");

  explicit TimeZoneNotice(DatabaseService& database, QObject* parent = nullptr);

  // `done` gets the text to show to someone who may change the shop's settings or not: none when this computer's
  // clock reads the shop's hours, and none when the shop's zone cannot be read (the failure is logged: the sign-in
  // goes on).
  void load(bool managesShopSettings, std::function<void(const std::optional<QString>&)> done);
  // The text for a till whose clock keeps `till`'s hours in a shop that keeps `shop`'s, at `now`.
  static QString text(const QTimeZone& till, const QTimeZone& shop, const QDateTime& now, bool managesShopSettings);

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
