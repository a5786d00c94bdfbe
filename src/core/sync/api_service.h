// The shop's link to its online platform account: the platform address and bearer token read from the shop settings.
#pragma once

#include <QString>
#include <mutex>
#include <optional>

namespace zivora {

class DatabaseService;

// Safe to use from any thread; loadConfig reaches the database, so the UI calls it off its thread.
class ApiService {
 public:
  explicit ApiService(DatabaseService& database);

  // Reads the settings `endpoint` then `token`: an absent or empty token is none, a present
  // address is normalised. Throws when the settings cannot be read.
  void loadConfig();

  // The normalised platform address without "/api/v2"; none until a configuration is loaded.
  std::optional<QString> endpoint() const;
  std::optional<QString> token() const;

  // Trimmed, without trailing "/" nor a trailing "/api" or "/api/v2" (any case), "https://" in
  // front when it names no scheme; an empty text stays empty.
  static QString normalizeBaseUrl(const QString& address);

 private:
  DatabaseService& database_;
  mutable std::mutex mutex_;
  std::optional<QString> endpoint_;
  std::optional<QString> token_;
};

}  // namespace zivora
