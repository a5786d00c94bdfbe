/*
 * Turns a secret into storable text and back: protect() seals its UTF-8 bytes, encodes them in
 * Base64 and adds a prefix, and reveal() undoes these steps in reverse order.
 */
#include "core/database/secret_protector.h"

namespace zivora {

namespace {
// Stored values are recognised by this prefix; if it changed, those already written would be
// returned as clear text.
const QString protectedPrefix = QStringLiteral("enc:v1:");
}

SecretProtector::SecretProtector(QString keyFolder) : keyFolder_(std::move(keyFolder)) {}

QString SecretProtector::protect(const QString& secret) const {
  return protectedPrefix + QString::fromLatin1(seal(secret.toUtf8()).toBase64());
}

std::optional<QString> SecretProtector::reveal(const QString& stored) const {
  if (!stored.startsWith(protectedPrefix)) {
    return stored;
  }
  // Decoding stops at the first invalid character, where Qt's default would skip it and pass
  // altered bytes to open().
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(protectedPrefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    return std::nullopt;
  }
  const std::optional<QByteArray> plain = open(*decoded);
  if (!plain) {
    return std::nullopt;
  }
  return QString::fromUtf8(*plain);
}

}  // namespace zivora
