// Keeps a stored secret (the database password) readable only by the current user of this PC.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zivora {

// A protected value is a text of its own form, so that a secret written in clear by an older
// version is still told apart and read. Linux seals with a per-user key file kept in keyFolder;
// Windows uses the user's data protection and needs no file.
class SecretProtector {
 public:
  explicit SecretProtector(QString keyFolder);

  // The protected form of a secret; throws std::runtime_error when it cannot be protected.
  QString protect(const QString& secret) const;

  // The secret behind a stored value: a clear value as it stands, a protected value decrypted;
  // none when a protected value cannot be decrypted (key lost, value damaged).
  std::optional<QString> reveal(const QString& stored) const;

 private:
  // Implemented once per platform (platform/posix, platform/windows).
  QByteArray seal(const QByteArray& plain) const;
  std::optional<QByteArray> open(const QByteArray& sealed) const;

  QString keyFolder_;
};

}  // namespace zivora
