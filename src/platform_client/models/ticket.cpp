/*
 * Builds a ticket from one JSON object; the customer name and creation date stay optional, so
 * callers must check them, while the other fields are plain values.
 */
#include "platform_client/models/ticket.h"

#include "platform_client/json_readers.h"

namespace zivora {

Ticket Ticket::fromJson(const QJsonObject& json) {
  return {.id = json::strOr(json.value(QLatin1String("id"))),
          .url = json::strOr(json.value(QLatin1String("url"))),
          .status = json::strOr(json.value(QLatin1String("status"))),
          .feedbacksCount = json::intOr(json.value(QLatin1String("feedbacks_count"))),
          .customerName = json::str(json.value(QLatin1String("customer_name"))),
          .createdAt = json::date(json.value(QLatin1String("created_at")))};
}

}  // namespace zivora
