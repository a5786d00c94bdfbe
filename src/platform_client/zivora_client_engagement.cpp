// QR review tickets, reviews, announcements and pagers.
#include "platform_client/json_readers.h"
#include "platform_client/zivora_client.h"

namespace zivora {

// Asks for the first page only; the page number is not open to the caller.
QFuture<ApiPage<Ticket>> ZivoraClient::tickets() {
  return get(managePrefix + QStringLiteral("/tickets"), {{QStringLiteral("page"), 1}})
      .then([](const QJsonObject& answer) { return ApiPage<Ticket>::read(answer); });
}

QFuture<Ticket> ZivoraClient::createTicket(const QJsonObject& answers) {
  QJsonObject body{{QLatin1String("usage_type"), QStringLiteral("single")}, {QLatin1String("is_unlimited"), false}};
  // An empty set of answers leaves the key out instead of sending an empty object.
  if (!answers.isEmpty()) body.insert(QLatin1String("answers"), answers);
  return send("POST", managePrefix + QStringLiteral("/tickets"), body).then([](const QJsonObject& answer) {
    return Ticket::fromJson(dataOf(answer));
  });
}

QFuture<QByteArray> ZivoraClient::ticketPdf(const QString& ticketId, const QString& format) {
  // The answer is a file and not JSON, so it goes through download() and skips the parsing that
  // send() includes.
  return transport_->download(
      managePrefix + QStringLiteral("/tickets/") + PlatformTransport::pathSegment(ticketId) + QStringLiteral("/pdf"),
      {{QStringLiteral("format"), format}});
}

// Gives back the whole answer, not the record under "data", so the caller unwraps it.
QFuture<QJsonObject> ZivoraClient::manageReviews(int page, const std::optional<QString>& status) {
  return get(managePrefix + QStringLiteral("/reviews"),
             {{QStringLiteral("status"), status ? QVariant(*status) : QVariant()}, {QStringLiteral("page"), page}});
}

QFuture<ReviewStats> ZivoraClient::reviewStats() {
  return get(managePrefix + QStringLiteral("/reviews/stats")).then([](const QJsonObject& answer) {
    return ReviewStats::fromJson(dataOf(answer));
  });
}

QFuture<QJsonObject> ZivoraClient::moderateReview(const QString& reviewId, bool approve) {
  // Both decisions are the same request with another status: a refusal sends "rejected" and does
  // not delete the review, which is the work of deleteReview().
  return send("PATCH", managePrefix + QStringLiteral("/reviews/") + PlatformTransport::pathSegment(reviewId),
              QJsonObject{{QLatin1String("status"), approve ? QStringLiteral("approved") : QStringLiteral("rejected")}});
}

QFuture<QJsonObject> ZivoraClient::deleteReview(const QString& reviewId) {
  return send("DELETE", managePrefix + QStringLiteral("/reviews/") + PlatformTransport::pathSegment(reviewId));
}

QFuture<std::vector<Promotion>> ZivoraClient::manageAnnouncements() {
  return get(managePrefix + QStringLiteral("/announcements")).then([](const QJsonObject& answer) {
    // "data" is read as a list here, with one Promotion made from each entry.
    return json::list(answer.value(QLatin1String("data")), &Promotion::fromJson);
  });
}

// Creating and changing both use POST; only the path tells them apart. The title and the active
// flag are part of every form, so a change must pass their current values to keep them, while an
// unset detail adds no part at all.
QFuture<Promotion> ZivoraClient::saveAnnouncement(const std::optional<QString>& id, bool active, const QString& title,
                                                  const AnnouncementDetails& details) {
  MultipartForm form;
  form.fields.append({QStringLiteral("title"), title});
  if (details.description) form.fields.append({QStringLiteral("description"), *details.description});
  if (details.link) form.fields.append({QStringLiteral("link"), *details.link});
  // The fields of the form are text, so the flag is written as "1" or "0".
  form.fields.append({QStringLiteral("is_active"), active ? QStringLiteral("1") : QStringLiteral("0")});
  if (details.startsAt) form.fields.append({QStringLiteral("starts_at"), details.startsAt->toString(Qt::ISODateWithMs)});
  if (details.endsAt) form.fields.append({QStringLiteral("ends_at"), details.endsAt->toString(Qt::ISODateWithMs)});
  if (details.imagePath) form.files.append({QStringLiteral("image"), *details.imagePath});
  QString path = managePrefix + QStringLiteral("/announcements");
  // With the id 7 the path becomes /manage/announcements/7; without one it stays that of the
  // collection.
  if (id) path += QLatin1Char('/') + PlatformTransport::pathSegment(*id);
  return send("POST", path, form).then([](const QJsonObject& answer) { return Promotion::fromJson(dataOf(answer)); });
}

QFuture<QJsonObject> ZivoraClient::deleteAnnouncement(const QString& id) {
  return send("DELETE", managePrefix + QStringLiteral("/announcements/") + PlatformTransport::pathSegment(id));
}

QFuture<BipperQueue> ZivoraClient::bippers() {
  return get(managePrefix + QStringLiteral("/bippers")).then([](const QJsonObject& answer) {
    // The queue is read from the whole answer, unlike the single pagers below, which are read from
    // "data".
    return BipperQueue::fromJson(answer);
  });
}

QFuture<Bipper> ZivoraClient::startBipper(const QString& orderNumber, const QString& serviceType) {
  QJsonObject body{{QLatin1String("service_type"), serviceType}};
  // Spaces around the number are cut before the test, so " 42 " is sent as "42" and a text of
  // spaces alone leaves "order_number" out.
  const QString number = orderNumber.trimmed();
  if (!number.isEmpty()) body.insert(QLatin1String("order_number"), number);
  return send("POST", managePrefix + QStringLiteral("/bippers"), body).then([](const QJsonObject& answer) {
    return Bipper::fromJson(dataOf(answer));
  });
}

// Shared by the five operations below, which differ only in the last word of the path: the id 7
// with "ready" posts to /manage/bippers/7/ready, without a body. The id goes through pathSegment()
// but `action` is appended as it is, so it must be a fixed word that fits in a path. The pager
// returned is built from the platform's answer.
QFuture<Bipper> ZivoraClient::bipperAction(const QString& id, const QString& action) {
  return send("POST", managePrefix + QStringLiteral("/bippers/") + PlatformTransport::pathSegment(id) +
                          QLatin1Char('/') + action)
      .then([](const QJsonObject& answer) { return Bipper::fromJson(dataOf(answer)); });
}

QFuture<Bipper> ZivoraClient::displayBipper(const QString& id) { return bipperAction(id, QStringLiteral("display")); }
QFuture<Bipper> ZivoraClient::bipperReady(const QString& id) { return bipperAction(id, QStringLiteral("ready")); }
// The word in the path is "collect", not "collected" as in the name of the method.
QFuture<Bipper> ZivoraClient::bipperCollected(const QString& id) { return bipperAction(id, QStringLiteral("collect")); }
QFuture<Bipper> ZivoraClient::cancelBipper(const QString& id) { return bipperAction(id, QStringLiteral("cancel")); }
QFuture<Bipper> ZivoraClient::bipperRingAgain(const QString& id) {
  return bipperAction(id, QStringLiteral("ring-again"));
}

QFuture<QString> ZivoraClient::bipperScreenUrl() {
  return get(managePrefix + QStringLiteral("/bippers/screen")).then([](const QJsonObject& answer) {
    // An answer without "url" gives an empty text and not a failure, so the caller must test for
    // it before opening the screen.
    return json::strOr(dataOf(answer).value(QLatin1String("url")));
  });
}

}  // namespace zivora
