/*
 * Reads the shop's announcements from the platform and sends changes to them, keeping the last
 * list read for the view. A visibility change or a deletion goes through change(), which calls
 * load() after a success, so the list is never patched locally. A failed load() stays in error_, a
 * failed change goes out through refused(), and a failed save() reaches its callback as field
 * errors. save() neither reloads the list nor counts as busy. The static helpers use no state of
 * the controller.
 */
#include "modules/platform/controllers/announcements_controller.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>

#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "platform_client/when_finished.h"

namespace zivora::app {

namespace {

// What the user sees of a failure that is not the platform's answer; the details go to the log.
const QString unexpectedFailure = QStringLiteral("Erreur inattendue, détails dans le journal.");

void logFailure(const char* what, const std::exception& failure) {
  qWarning().noquote() << QStringLiteral("[ZIVORA] Announcements: %1: ").arg(QLatin1String(what)) +
                              clippedText(QString::fromUtf8(failure.what()));
}

}  // namespace

AnnouncementsController::AnnouncementsController(ApiService& api, QObject* parent) : QObject(parent), api_(api) {}

void AnnouncementsController::load() {
  loading_ = true;
  error_.clear();
  emit changed();
  whenFinished(this, api_.client()->manageAnnouncements(), [this](QFuture<std::vector<Promotion>> answer) {
    try {
      // result() throws when the request failed, so the assignment is skipped and the earlier list
      // stays beside the new error.
      announcements_ = answer.result();
    } catch (const ZivoraApiException& refusal) {
      error_ = refusal.message();
    } catch (const std::exception& failure) {
      logFailure("not read", failure);
      error_ = unexpectedFailure;
    }
    loading_ = false;
    emit changed();
  });
}

// A refusal or a failure is told and leaves the list as it is; a success reloads it.
template <typename T>
void AnnouncementsController::change(QFuture<T> request) {
  // A count and not a flag, since changes can overlap: with two under way, busy() stays true until
  // both have ended.
  ++running_;
  emit changed();
  whenFinished(this, std::move(request), [this](QFuture<T> answer) {
    --running_;
    try {
      answer.waitForFinished();
      // The value is not used; the call rethrows a failure, so load() is reached only after a
      // success.
      answer.result();
    } catch (const ZivoraApiException& refusal) {
      emit refused(refusal.message());
      emit changed();
      return;
    } catch (const std::exception& failure) {
      logFailure("not changed", failure);
      emit refused(unexpectedFailure);
      emit changed();
      return;
    }
    // load() emits changed() at once, which also announces the lowered count.
    load();
  });
}

void AnnouncementsController::setActive(const Promotion& announcement, bool active) {
  change(api_.client()->saveAnnouncement(announcement.id, active, announcement.title));
}

void AnnouncementsController::remove(const Promotion& announcement) {
  change(api_.client()->deleteAnnouncement(announcement.id));
}

void AnnouncementsController::save(const std::optional<QString>& id, bool active, const QString& title,
                                   const Details& details, QObject* receiver,
                                   std::function<void(const FieldErrors&)> done) {
  // The callback captures nothing of the controller, so `receiver` alone decides whether it still
  // runs.
  whenFinished(receiver, api_.client()->saveAnnouncement(id, active, title, details),
               [done = std::move(done)](QFuture<Promotion> answer) {
                 FieldErrors errors;
                 try {
                   answer.waitForFinished();
                   answer.result();
                 } catch (const ZivoraApiException& refusal) {
                   errors = refusal.errors();
                   // A refusal the form could not show under any field would leave the user without an answer.
                   const bool shown = std::any_of(formFields.cbegin(), formFields.cend(),
                                                  [&errors](const QString& key) { return errors.contains(key); });
                   // A refusal naming only "starts_at", say, keeps that key and gains its message
                   // under "title"; one naming "link" is passed on unchanged.
                   if (!shown) errors.insert(QStringLiteral("title"), {refusal.message()});
                 } catch (const std::exception& failure) {
                   logFailure("not saved", failure);
                   errors.insert(QStringLiteral("title"), {unexpectedFailure});
                 }
                 done(errors);
               });
}

QString AnnouncementsController::period(const Promotion& announcement) {
  QStringList parts;
  // Converted to local time before the day is taken: 23:30 UTC is already the next day at UTC+1.
  if (announcement.startsAt) parts << QStringLiteral("Du ") + formatDate(announcement.startsAt->toLocalTime().date());
  parts << (announcement.endsAt ? QStringLiteral("au ") + formatDate(announcement.endsAt->toLocalTime().date())
                                : QStringLiteral("sans date de fin"));
  return parts.join(QLatin1Char(' '));
}

AnnouncementsController::DayRange AnnouncementsController::dayRange(const std::optional<QDateTime>& chosen,
                                                                    const QDateTime& now) {
  const QDate first(now.date().year() - 1, 1, 1);
  // 730 days on from a 15 March is 15 March two years later, or 14 March when a 29 February lies
  // between.
  const QDate last = now.addDays(730).date();
  const QDate wanted = chosen ? chosen->toLocalTime().date() : now.date();
  return {first, last, std::clamp(wanted, first, last)};
}

std::optional<QString> AnnouncementsController::imageRefusal(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable()) return QStringLiteral("Ce fichier ne peut pas être lu.");
  // Judged by the bytes and not by the suffix, so a text file renamed to .png is refused.
  if (!QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent).name().startsWith(QLatin1String("image/"))) {
    return QStringLiteral("Ce fichier n’est pas une image.");
  }
  // A file of exactly maxImageBytes passes; the division turns the limit into the 5 of the
  // message.
  if (file.size() > maxImageBytes) return QStringLiteral("L’image dépasse %1 Mo.").arg(maxImageBytes / (1024 * 1024));
  return std::nullopt;
}

}  // namespace zivora::app
