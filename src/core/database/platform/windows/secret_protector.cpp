/*
 * Seals and opens the database password with Windows data protection, which ties the result to the
 * current Windows user. Both directions lend the input as a blob and take over the output that
 * Windows allocates; sealing throws on failure, opening returns none.
 */
#include "core/database/secret_protector.h"

#include <windows.h>
#include <dpapi.h>

#include <stdexcept>
#include <string>

#pragma comment(lib, "crypt32.lib")

namespace zivora {

namespace {

DATA_BLOB blobOf(const QByteArray& bytes) {
  // Borrows the bytes without copying, so the array must outlive the blob.
  return DATA_BLOB{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData()))};
}

QByteArray takeBlob(DATA_BLOB& blob) {
  QByteArray bytes(reinterpret_cast<const char*>(blob.pbData), static_cast<qsizetype>(blob.cbData));
  // Wiped before it is freed, since after an opening it holds the plain password.
  SecureZeroMemory(blob.pbData, blob.cbData);
  LocalFree(blob.pbData);
  return bytes;
}

}  // namespace

// The user's data protection keeps the key; keyFolder_ is not needed here.
QByteArray SecretProtector::seal(const QByteArray& plain) const {
  DATA_BLOB in = blobOf(plain);
  DATA_BLOB out{};
  if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    throw std::runtime_error("The database password could not be protected: Windows error " +
                             std::to_string(GetLastError()));
  }
  return takeBlob(out);
}

std::optional<QByteArray> SecretProtector::open(const QByteArray& sealed) const {
  DATA_BLOB in = blobOf(sealed);
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    return std::nullopt;
  }
  return takeBlob(out);
}

}  // namespace zivora
