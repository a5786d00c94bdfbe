/*
 * Sorts a caught exception by type to find the words a screen or the log gets. The constructor
 * takes off the wrapper once, and the other methods rethrow the stored exception to learn its
 * type. message() goes from the failures that carry their own sentence to the database ones, and
 * ends at `unexpected`. screenText() returns that same sentence, and first logs the raw words when
 * the sentence hides them.
 */
#include "core/utils/background_failure.h"

#include <QDebug>
#include <QException>

#include "core/database/database_not_open.h"
#include "core/database/lost_session_of_earlier_user.h"
#include "core/database/sql_error.h"
#include "core/utils/clipped_text.h"
#include "core/utils/shown_error.h"
#include "platform_client/zivora_api_exception.h"

namespace zivora {

namespace {

std::exception_ptr unwrapped(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const QUnhandledException& wrapped) {
    // A wrapper may hold another, so this recurses down to the innermost exception. A wrapper with
    // nothing inside is kept itself, because a null pointer must not be rethrown.
    return wrapped.exception() ? unwrapped(wrapped.exception()) : failure;
  } catch (...) {
    return failure;
  }
}

}  // namespace

BackgroundFailure::BackgroundFailure(std::exception_ptr failure) : failure_(unwrapped(std::move(failure))) {}

QString BackgroundFailure::text() const {
  try {
    std::rethrow_exception(failure_);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

bool BackgroundFailure::outOfReach() const {
  if (as<DatabaseNotOpen>()) return true;
  const std::optional<SqlError> error = as<SqlError>();
  return error && error->outOfReach();
}

std::optional<QString> BackgroundFailure::databaseAnswer() const {
  const std::optional<SqlError> error = as<SqlError>();
  if (!error) return std::nullopt;
  const QString& code = error->engineCode();
  if (code == QLatin1String("57014")) return busy;
  if (code == QLatin1String("28P01")) return passwordRefused;
  // Comes after the exact test for 28P01, so that code keeps its password message while the others
  // of its class, such as 28000, give `userRefused`.
  if (code.size() == 5 && code.startsWith(QLatin1String("28"))) return userRefused;
  if (code == QLatin1String("3D000")) return unknownDatabase;
  if (code == QLatin1String("53300")) return serverFull;
  if (code == QLatin1String("25006")) return readOnly;
  if (code == QLatin1String("42501")) return rightRefused;
  if (error->diskFull()) return diskFull;
  if (error->notWritable()) return fileNotWritable;
  return std::nullopt;
}

QString BackgroundFailure::message() const {
  if (const std::optional<ShownError> shown = as<ShownError>()) return shown->message();
  if (const std::optional<ZivoraApiException> refused = as<ZivoraApiException>()) return refused->message();
  if (const std::optional<LostSessionOfEarlierUser> lost = as<LostSessionOfEarlierUser>()) return lost->message();
  // Asked before databaseAnswer(), so a failure that fits both shows `unreachable`.
  if (outOfReach()) return unreachable;
  return databaseAnswer().value_or(unexpected);
}

QString BackgroundFailure::screenText(const std::optional<QString>& what) const {
  const QString shown = message();
  const bool answered = databaseAnswer().has_value();
  // A sentence that already tells the whole reason, such as a ShownError's, is returned without a
  // log line.
  if (shown == unexpected || outOfReach() || answered) {
    const QString heading = what                 ? *what
                            : answered           ? QStringLiteral("[DB] Database refused")
                            : outOfReach()       ? QStringLiteral("[DB] Database out of reach")
                                                   : QStringLiteral("[APP] Unexpected failure");
    qWarning().noquote() << heading + QStringLiteral(": ") + clippedText(text());
  }
  return shown;
}

}  // namespace zivora
