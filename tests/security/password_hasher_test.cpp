/*
 * Pins down the password hasher in four steps: the raw PBKDF2 keys, the text form that hash writes
 * and verify reads, stored texts of other shapes, and the made-up temporary passwords. The first
 * test ties pbkdf2 to known keys, and the later ones use that same function to build stored texts
 * by hand. Those texts hold four fields split by dollar signs: the scheme, the iteration count,
 * the salt and the key, the last two in base64.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QStringList>

#include "core/security/password_hasher.h"

namespace zivora {
namespace {

TEST(PasswordHasher, Pbkdf2MatchesPublishedVectors) {
  // SHA-256 yields 32 bytes a block, so the 40-byte key needs a second block cut to 8 bytes and
  // the 64-byte key two whole ones; the 32-byte rows alone would miss an error in joining blocks.
  const struct {
    const char* password;
    const char* salt;
    int iterations;
    int length;
    const char* keyHex;
  } vectors[] = {
      {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(PasswordHasher::pbkdf2(v.password, v.salt, v.iterations, v.length).toHex(), QByteArray(v.keyHex))
        << v.password << " / " << v.iterations;
  }
}

TEST(PasswordHasher, HashesInTheCurrentFormAndVerifies) {
  const QString first = PasswordHasher::hash(QStringLiteral("Caisse#2024"));
  const QString second = PasswordHasher::hash(QStringLiteral("Caisse#2024"));
  // The prefix takes 14 characters, the salt 24, a dollar sign 1 and the key 44, which makes 83.
  // Base64 turns 16 bytes into 24 characters and 32 bytes into 44.
  EXPECT_EQ(first.size(), 83);
  EXPECT_TRUE(first.startsWith(QStringLiteral("pbkdf2$120000$")));
  EXPECT_EQ(first.split(u'$')[2].size(), 24);
  EXPECT_EQ(first.split(u'$')[3].size(), 44);
  EXPECT_NE(first, second) << "fresh salts";
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("Caisse#2024"), first));
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("Caisse#2024"), second));
  EXPECT_FALSE(PasswordHasher::verify(QStringLiteral("caisse#2024"), first));
  EXPECT_FALSE(PasswordHasher::needsRehash(first));
  // A null password is hashed and verified like any other, not refused.
  const QString empty = PasswordHasher::hash(QString());
  EXPECT_TRUE(PasswordHasher::verify(QString(), empty));
}

TEST(PasswordHasher, StoredFormsOfOtherShapes) {
  const QByteArray salt = "0123456789abcdef";
  const QString thousand = QStringLiteral("pbkdf2$1000$%1$%2")
                               .arg(QString::fromLatin1(salt.toBase64()),
                                    QString::fromLatin1(PasswordHasher::pbkdf2("1234", salt, 1000).toBase64()));
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("1234"), thousand));
  // A count of 1000 still verifies, but it differs from the 120000 that hash writes, so the text
  // is due for renewal.
  EXPECT_TRUE(PasswordHasher::needsRehash(thousand));

  // The legacy form is a bare SHA-256 digest in lower-case hex, without salt or prefix. The same
  // digest in upper case does not match.
  const QString legacy = QString::fromLatin1(QCryptographicHash::hash("1234", QCryptographicHash::Sha256).toHex());
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("1234"), legacy));
  EXPECT_FALSE(PasswordHasher::verify(QStringLiteral("1234"), legacy.toUpper()));
  EXPECT_TRUE(PasswordHasher::needsRehash(legacy));

  // The key is right for one iteration, so the entries with count 1 can fail only through a
  // missing, extra or empty field.
  const QString key = QString::fromLatin1(PasswordHasher::pbkdf2("1234", salt, 1).toBase64());
  const QString saltText = QString::fromLatin1(salt.toBase64());
  for (const QString& malformed : {QStringLiteral("pbkdf2$0$%1$%2").arg(saltText, key),
                                   QStringLiteral("pbkdf2$-3$%1$%2").arg(saltText, key),
                                   QStringLiteral("pbkdf2$x$%1$%2").arg(saltText, key),
                                   QStringLiteral("pbkdf2$2000000000$%1$%2").arg(saltText, key),
                                   QStringLiteral("pbkdf2$1$%1").arg(saltText),
                                   QStringLiteral("pbkdf2$1$%1$%2$x").arg(saltText, key),
                                   QStringLiteral("pbkdf2$1$%1$").arg(saltText)}) {
    EXPECT_FALSE(PasswordHasher::verify(QStringLiteral("1234"), malformed)) << malformed.toStdString();
  }
  // A salt that is not base64 throws instead of returning false. arg replaces only %1, so the
  // three percent signs reach the hasher as they are.
  EXPECT_THROW(PasswordHasher::verify(QStringLiteral("1234"), QStringLiteral("pbkdf2$1$%%%$%1").arg(key)),
               std::invalid_argument);
}

TEST(PasswordHasher, TemporaryPasswordsAvoidLookAlikes) {
  const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
  for (int i = 0; i < 200; ++i) {
    const QString password = PasswordHasher::temporary();
    ASSERT_EQ(password.size(), 8);
    for (const QChar c : password) EXPECT_TRUE(alphabet.contains(c)) << password.toStdString();
  }
}

}  // namespace
}  // namespace zivora
