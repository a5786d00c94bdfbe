// The announcements of the linked shop: the list, their visibility, their deletion and their saving with a picture.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform_client/models/promotion.h"
#include "platform_client/zivora_api_exception.h"
#include "platform_client/zivora_client.h"

namespace zivora {
class ApiService;
}

namespace zivora::app {

class AnnouncementsController : public QObject {
  Q_OBJECT

 public:
  using FieldErrors = ZivoraApiException::FieldErrors;
  using Details = ZivoraClient::AnnouncementDetails;

  // The platform's field keys the form shows its refusals under.
  static inline const QStringList formFields = {QStringLiteral("title"), QStringLiteral("description"),
                                                QStringLiteral("link"), QStringLiteral("ends_at"),
                                                QStringLiteral("image")};

  // The heaviest picture an announcement takes.
  static constexpr qint64 maxImageBytes = 5LL * 1024 * 1024;

  // The day picker's range and the day it opens on.
  struct DayRange {
    QDate first;
    QDate last;
    QDate initial;
  };

  explicit AnnouncementsController(ApiService& api, QObject* parent = nullptr);

  // In the platform's order, hidden ones included.
  const std::vector<Promotion>& announcements() const { return announcements_; }
  bool loading() const { return loading_; }
  // The message of the last failed load; empty after a good one.
  const QString& error() const { return error_; }
  // A visibility change or a deletion is under way.
  bool busy() const { return running_ > 0; }

  void load();
  // Sends only the title and the flag, then reloads.
  void setActive(const Promotion& announcement, bool active);
  void remove(const Promotion& announcement);
  // Creates (without id) or changes an announcement. `done` gets the errors to show under the fields, none after a
  // success; a refusal naming none of `formFields` comes with its message under "title". Nothing runs once
  // `receiver` is gone.
  void save(const std::optional<QString>& id, bool active, const QString& title, const Details& details,
            QObject* receiver, std::function<void(const FieldErrors&)> done);

  // "Du <start> au <end>", each part only with its date; "sans date de fin" without an end.
  static QString period(const Promotion& announcement);
  // From 1 January of last year to two years ahead, on the day chosen before (today without one), kept in the range.
  static DayRange dayRange(const std::optional<QDateTime>& chosen, const QDateTime& now);
  // Why that file cannot be sent as a picture (not an image, too heavy, unreadable); none when it can.
  static std::optional<QString> imageRefusal(const QString& path);

 signals:
  void changed();
  // A visibility change or a deletion failed.
  void refused(const QString& message);

 private:
  template <typename T>
  void change(QFuture<T> request);

  ApiService& api_;
  std::vector<Promotion> announcements_;
  bool loading_ = true;
  QString error_;
  int running_ = 0;
};

}  // namespace zivora::app
