#include "core/sync/api_service.h"

#include <QRegularExpression>

#include "core/database/database_service.h"

namespace zivora {

namespace {

QString withoutTrailingSlashes(QString text) {
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return text;
}

}  // namespace

ApiService::ApiService(DatabaseService& database) : database_(database) {}

void ApiService::loadConfig() {
  std::optional<QString> endpoint = database_.getSetting(QStringLiteral("endpoint"));
  std::optional<QString> token = database_.getSetting(QStringLiteral("token"));
  if (token && token->isEmpty()) token.reset();
  if (endpoint) endpoint = normalizeBaseUrl(*endpoint);
  std::lock_guard lock(mutex_);
  endpoint_ = std::move(endpoint);
  token_ = std::move(token);
}

std::optional<QString> ApiService::endpoint() const {
  std::lock_guard lock(mutex_);
  return endpoint_;
}

std::optional<QString> ApiService::token() const {
  std::lock_guard lock(mutex_);
  return token_;
}

QString ApiService::normalizeBaseUrl(const QString& address) {
  static const QRegularExpression apiSuffix(QStringLiteral("/api(/v2)?$"), QRegularExpression::CaseInsensitiveOption);
  QString text = address.trimmed();
  if (text.isEmpty()) return text;
  text = withoutTrailingSlashes(std::move(text));
  text.remove(apiSuffix);
  text = withoutTrailingSlashes(std::move(text));
  if (!text.contains(QStringLiteral("://"))) text.prepend(QStringLiteral("https://"));
  return text;
}

}  // namespace zivora
