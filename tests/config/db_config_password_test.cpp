/*
 * Checks how a server's password is kept in the local store and read back. Each test saves the
 * same configuration into a store in its own temporary folder, then examines the stored text,
 * damages it, or disturbs the key file beside it. Reading needs both the text and its key: when
 * either is spoiled, load gives no configuration.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "core/database/db_config.h"
#include "core/services/local_store.h"
#include "support/config_test_support.h"

namespace zivora {
namespace {

const QString password = QStringLiteral("Tr3s-Secret pass");
const DbConfig server(QStringLiteral("192.168.1.20"), 5432, QStringLiteral("zivora"), QStringLiteral("caisse"),
                      password);

class DbConfigPasswordTest : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  // Built from the folder's path, so it must stay declared after `folder`; it is also destroyed
  // before the folder is deleted.
  LocalStore store{folder.path()};

  QString keyFile() const { return folder.filePath(QStringLiteral("db_password.key")); }
  // The pg_config value is itself a JSON text, so it is parsed again to reach the password as
  // stored.
  QString storedPassword() const {
    return QJsonDocument::fromJson(store.value(QStringLiteral("pg_config")).toString().toUtf8())
        .object()
        .value(QStringLiteral("password"))
        .toString();
  }
};

TEST_F(DbConfigPasswordTest, IsNeverWrittenInClearAndIsReadBackAfterARestart) {
  server.save(store);

  EXPECT_FALSE(test::readFile(store.filePath()).contains(password.toUtf8()));
  EXPECT_NE(storedPassword(), password);
  // A new store on the same folder knows only what the file holds, as after a restart.
  EXPECT_EQ(DbConfig::load(LocalStore(folder.path())), server);
}

TEST_F(DbConfigPasswordTest, TheSamePasswordIsNeverStoredTheSameWayTwice) {
  server.save(store);
  const QString first = storedPassword();
  DbConfig::clear(store);
  server.save(store);

  EXPECT_NE(storedPassword(), first);
}

TEST_F(DbConfigPasswordTest, DamagedProtectedPasswordReadsAsNoConfiguration) {
  server.save(store);
  QString tampered = storedPassword();
  const qsizetype inTheCipher = tampered.size() - 10;
  // Swapping A for B, or anything else for A, changes the character whatever it was and keeps the
  // length.
  tampered[inTheCipher] = tampered[inTheCipher] == u'A' ? u'B' : u'A';
  store.setValue(QStringLiteral("pg_config"),
                 store.value(QStringLiteral("pg_config")).toString().replace(storedPassword(), tampered));

  EXPECT_EQ(DbConfig::load(store), std::nullopt);
}

#ifndef Q_OS_WIN
// The key file exists on Linux only; Windows keeps the key itself.
TEST_F(DbConfigPasswordTest, KeyFileIsPrivateToTheUserAndKeptAcrossSaves) {
  server.save(store);
  const QByteArray key = test::readFile(keyFile());
  server.save(store);

  // Qt also reports the rights of the current user, here the owner; they are masked so that
  // exactly owner read and write remain.
  EXPECT_EQ(QFile::permissions(keyFile()) & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(test::readFile(keyFile()), key);
}

TEST_F(DbConfigPasswordTest, LostKeyFileLeavesNoChoice) {
  server.save(store);
  ASSERT_TRUE(QFile::remove(keyFile()));

  EXPECT_EQ(DbConfig::load(store), std::nullopt);
  EXPECT_FALSE(DbConfig::isChosen(store));
}

TEST_F(DbConfigPasswordTest, FailedProtectionKeepsThePreviousChoice) {
  DbConfig::useLocal(store);
  // A folder where the key file should be: no key can be read or created.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("db_password.key")));

  // The save must throw and leave both keys as they were: still local, with no pg_config.
  EXPECT_THROW(server.save(store), std::runtime_error);
  EXPECT_TRUE(DbConfig::isLocal(store));
  EXPECT_TRUE(store.value(QStringLiteral("pg_config")).isUndefined());
}
#endif

}  // namespace
}  // namespace zivora
