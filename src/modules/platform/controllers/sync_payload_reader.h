// Reads a sync queue entry's payload: JSON, or the older plain map text written without quotes.
#pragma once

#include <QJsonObject>
#include <QString>

namespace zivora::app {

class SyncPayloadReader {
 public:
  // The payload as an object; empty when it can be read neither as JSON nor as the plain form.
  static QJsonObject parse(const QString& payload);
  // The plain form ("{ref: S1, items: [{quantity: 2}]}"): every bare word that is not null, true,
  // false or a decimal number becomes a quoted text.
  static QJsonObject parseLegacy(const QString& payload);
};

}  // namespace zivora::app
