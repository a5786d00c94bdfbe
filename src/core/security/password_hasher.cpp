/*
 * Derives salted keys from passwords, writes them as one line of text and checks typed passwords
 * against such text. hash() draws a salt and runs pbkdf2(); verify() reads the rounds, salt and
 * key back out of the text, derives again with them and hands both keys to equals(). Text without
 * the pbkdf2 prefix is compared as a plain SHA-256 hex digest. needsRehash() tells a caller which
 * stored texts differ from the form hash() writes now.
 */
#include "core/security/password_hasher.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace zivora {
namespace {

const QString kPrefix = QStringLiteral("pbkdf2$");
// The round count here has to match kIterations: if only one of them changed, needsRehash() would
// still report true for a text that hash() has just written.
const QString kCurrentPrefix = QStringLiteral("pbkdf2$120000$");
const char kTemporaryAlphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kDigestLength = 32;

struct MacDeleter {
  void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
  void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

// HMAC-SHA-256 keyed once; each computation after the first reuses the prepared key pads.
class HmacSha256 {
 public:
  explicit HmacSha256(const QByteArray& key) {
    mac_.reset(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    if (!mac_) throw std::runtime_error("HMAC is not available");
    context_.reset(EVP_MAC_CTX_new(mac_.get()));
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_END};
    // OpenSSL takes a null key pointer as "no new key given", so an empty password needs a real
    // address with length 0.
    static const unsigned char empty = 0;
    const auto* keyData = key.isEmpty() ? &empty : reinterpret_cast<const unsigned char*>(key.constData());
    if (!EVP_MAC_init(context_.get(), keyData, static_cast<size_t>(key.size()), params)) {
      throw std::runtime_error("HMAC cannot be keyed");
    }
  }

  void compute(const unsigned char* data, size_t length, unsigned char* out) {
    // A null key restarts the computation under the key set in the constructor. The first call
    // skips this because the constructor's init has just left the context ready.
    if (!first_) EVP_MAC_init(context_.get(), nullptr, 0, nullptr);
    first_ = false;
    size_t written = 0;
    EVP_MAC_update(context_.get(), data, length);
    EVP_MAC_final(context_.get(), out, &written, kDigestLength);
  }

 private:
  std::unique_ptr<EVP_MAC, MacDeleter> mac_;
  std::unique_ptr<EVP_MAC_CTX, MacDeleter> context_;
  bool first_ = true;
};

// The length test also demands the padding: "QQ==" decodes, while "QQ" is refused. Empty text
// passes and gives empty bytes.
QByteArray decodeBase64(const QString& text) {
  const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || text.size() % 4 != 0) throw std::invalid_argument("The stored password hash is not valid Base64.");
  return *decoded;
}

}  // namespace

// Builds the key in blocks of 32 bytes, each from its own block number, until `length` is reached,
// then cuts the surplus. For a length of 40 it makes two blocks, 64 bytes, and drops the last 24.
QByteArray PasswordHasher::pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  HmacSha256 hmac(password);
  QByteArray output;
  output.reserve(length + kDigestLength);
  QByteArray saltAndIndex = salt + QByteArray(4, '\0');
  unsigned char value[kDigestLength];
  unsigned char block[kDigestLength];
  for (quint32 index = 1; output.size() < length; ++index) {
    char* counter = saltAndIndex.data() + salt.size();
    // The block number follows the salt as four bytes, highest first, counted from 1: block 258
    // ends in 0, 0, 1, 2. Another byte order would give other keys and no stored hash would match.
    counter[0] = char(index >> 24);
    counter[1] = char(index >> 16);
    counter[2] = char(index >> 8);
    counter[3] = char(index);
    hmac.compute(reinterpret_cast<const unsigned char*>(saltAndIndex.constData()), size_t(saltAndIndex.size()), value);
    std::copy(value, value + kDigestLength, block);
    // Starts at 1 because the computation over the salt was the first round: 120000 iterations are
    // that one and 119999 here.
    for (int i = 1; i < iterations; ++i) {
      // Input and output may share `value`, as compute() has taken in all its input before it
      // writes the result.
      hmac.compute(value, kDigestLength, value);
      for (int b = 0; b < kDigestLength; ++b) block[b] ^= value[b];
    }
    output.append(reinterpret_cast<const char*>(block), kDigestLength);
  }
  output.truncate(length);
  return output;
}

bool PasswordHasher::equals(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

QString PasswordHasher::hash(const QString& password) {
  QByteArray salt(16, '\0');
  for (char& byte : salt) byte = char(QRandomGenerator::system()->bounded(256));
  const QByteArray key = pbkdf2(password.toUtf8(), salt, kIterations);
  return QStringLiteral("pbkdf2$%1$%2$%3")
      .arg(kIterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool PasswordHasher::verify(const QString& password, const QString& stored) {
  if (stored.startsWith(kPrefix)) {
    const QStringList pieces = stored.split(QLatin1Char('$'));
    if (pieces.size() != 4) return false;
    bool ok = false;
    const int iterations = pieces[1].toInt(&ok);
    if (!ok || iterations <= 0 || iterations > kMaxIterations) return false;
    const QByteArray expected = decodeBase64(pieces[3]);
    const QByteArray salt = decodeBase64(pieces[2]);
    // An empty key would ask for a derivation of length 0, and two empty arrays compare equal, so
    // any password would pass.
    if (expected.isEmpty()) return false;
    return equals(pbkdf2(password.toUtf8(), salt, iterations, int(expected.size())), expected);
  }
  const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex();
  return equals(digest, stored.toUtf8());
}

bool PasswordHasher::needsRehash(const QString& stored) { return !stored.startsWith(kCurrentPrefix); }

QString PasswordHasher::temporary() {
  QString password;
  for (int i = 0; i < 8; ++i) {
    // The array's size counts the closing zero byte, hence the minus 1: 55 characters, indexes 0
    // to 54.
    password += QLatin1Char(kTemporaryAlphabet[QRandomGenerator::system()->bounded(int(sizeof kTemporaryAlphabet) - 1)]);
  }
  return password;
}

}  // namespace zivora
