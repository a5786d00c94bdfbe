/*
 * Encrypts and decrypts the database password with libsodium under a random key kept in a file of
 * the key folder. Sealing creates that file when it is missing, while opening only reads it, since
 * a new key could not open an older value. A sealed value is the nonce, then the authentication
 * tag, then the encrypted text. Sealing throws on failure; opening returns none.
 */
#include "core/database/secret_protector.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zivora {

namespace {

const QString keyFileName = QStringLiteral("db_password.key");

struct SecretKey {
  std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
  // Each copy wipes its own bytes, so the key does not linger in memory after use.
  ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool sodiumReady() {
  // sodium_init gives 1 when the library is already initialised, which also counts as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

[[noreturn]] void failToProtect(const QString& why) {
  throw std::runtime_error(QStringLiteral("The database password could not be protected: %1").arg(why).toStdString());
}

// None when the file is missing or does not hold exactly one key.
std::optional<SecretKey> readKey(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  SecretKey key;
  const auto size = static_cast<qint64>(key.bytes.size());
  if (file.read(reinterpret_cast<char*>(key.bytes.data()), size) != size || !file.atEnd()) {
    return std::nullopt;
  }
  return key;
}

// The key is written whole under a temporary name (mode 0600) and then linked into place, so a
// crash never leaves a short key and a second process never replaces a key already in use.
void createKey(const QString& folder, const QString& path) {
  if (!QDir().mkpath(folder)) {
    failToProtect(QStringLiteral("the folder %1 cannot be created").arg(folder));
  }
  // The temporary file sits beside the final one because a hard link cannot cross file systems;
  // mkstemp fills in the X's in place.
  QByteArray temporaryPath = QFile::encodeName(path) + ".XXXXXX";
  const int fd = ::mkstemp(temporaryPath.data());
  if (fd < 0) {
    failToProtect(QString::fromLocal8Bit(std::strerror(errno)));
  }
  SecretKey key;
  randombytes_buf(key.bytes.data(), key.bytes.size());
  const bool written = ::write(fd, key.bytes.data(), key.bytes.size()) == static_cast<ssize_t>(key.bytes.size()) &&
                       ::fsync(fd) == 0;
  // Saved at once, because close, link and unlink may overwrite errno.
  const int writeError = errno;
  ::close(fd);
  // EEXIST is success: another process linked its key first, and this one is discarded with its
  // temporary name.
  const bool linked = written && (::link(temporaryPath.constData(), QFile::encodeName(path).constData()) == 0 ||
                                  errno == EEXIST);
  const int linkError = errno;
  ::unlink(temporaryPath.constData());
  if (!linked) {
    failToProtect(QString::fromLocal8Bit(std::strerror(written ? linkError : writeError)));
  }
}

}  // namespace

QByteArray SecretProtector::seal(const QByteArray& plain) const {
  if (!sodiumReady()) {
    failToProtect(QStringLiteral("libsodium cannot be initialised"));
  }
  const QString keyPath = QDir(keyFolder_).filePath(keyFileName);
  if (!QFile::exists(keyPath)) {
    createKey(keyFolder_, keyPath);
  }
  // Read back from the file even just after createKey, as the key in place may be another
  // process's.
  const std::optional<SecretKey> key = readKey(keyPath);
  if (!key) {
    failToProtect(QStringLiteral("the key file %1 is unreadable").arg(keyPath));
  }
  QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
  // A nonce must not repeat under one key, so each sealing draws a new one; it is not secret and
  // travels with the value.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<unsigned long long>(plain.size()), nonce, key->bytes.data());
  return sealed;
}

std::optional<QByteArray> SecretProtector::open(const QByteArray& sealed) const {
  const auto overhead = static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
  // Anything shorter than nonce and tag (24 + 16 = 40 bytes) would give a negative length below;
  // exactly 40 is a sealed empty text.
  if (!sodiumReady() || sealed.size() < overhead) {
    return std::nullopt;
  }
  const std::optional<SecretKey> key = readKey(QDir(keyFolder_).filePath(keyFileName));
  if (!key) {
    return std::nullopt;
  }
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
  QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
  // Fails when the key differs or any sealed byte was changed, so altered text is never returned.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 static_cast<unsigned long long>(sealed.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                 key->bytes.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

}  // namespace zivora
