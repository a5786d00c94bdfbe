#pragma once

#include <QByteArray>
#include <QString>

namespace zivora {

// Turns passwords into the stored text of the users table and checks typed passwords against
// it. Stored form: "pbkdf2$120000$<salt>$<key>" (PBKDF2-HMAC-SHA-256, 16-byte salt, 32-byte key,
// standard Base64). An older unsalted SHA-256 hex digest is still accepted, never written.
// A derivation takes tens of milliseconds: never call these on the UI thread.
class PasswordHasher {
 public:
  static constexpr int kIterations = 120000;
  // A stored text asking for more derivation rounds than this does not verify: a damaged or
  // planted hash must not freeze the till for minutes.
  static constexpr int kMaxIterations = 1000000;

  static QString hash(const QString& password);
  // Throws std::invalid_argument when the salt or key of a current-form text is not Base64.
  static bool verify(const QString& password, const QString& stored);
  static bool needsRehash(const QString& stored);
  // Eight characters without the look-alikes i, l, o, I, O, 0 and 1.
  static QString temporary();

  static QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations, int length = 32);
  // Compares in a time that does not depend on where the first difference lies.
  static bool equals(const QByteArray& a, const QByteArray& b);
};

}  // namespace zivora
