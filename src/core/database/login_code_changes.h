// The login codes an upgrade changed, kept in the shop's settings until someone who manages accounts has seen them.
#pragma once

#include <QString>
#include <vector>

namespace zivora {

struct LoginCodeChange {
  QString userId;
  QString name;
  QString formerCode;
  QString newCode;

  bool operator==(const LoginCodeChange&) const = default;
};

// Stored as a JSON array under `settingKey`, oldest change first. A stored text that cannot be
// read holds no change.
class LoginCodeChanges {
 public:
  static inline const QString settingKey = QStringLiteral("login_codes_changed");

  static std::vector<LoginCodeChange> fromText(const QString& text);
  // The same changes always give the same text.
  static QString toText(const std::vector<LoginCodeChange>& changes);
};

}  // namespace zivora
