// A local database file the till may read but not write is reported when the till starts, as the
// reason its database cannot be opened, instead of failing at the first sale. The till runs as a
// user who is not root, for whom file permissions hold.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "core/services/local_store.h"
#include "core/services/platform_paths.h"
#include "core/utils/background_failure.h"
#include "support/refusal_outcome.h"
#include "support/unprivileged_child.h"

namespace zivora {
namespace {

class ReadOnlyDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    testing::handToUnprivileged(root_.path(), 0755);
    for (const QString& folder : {storeFolder(), dataFolder()}) {
      ASSERT_TRUE(QDir().mkpath(folder));
      testing::handToUnprivileged(folder, 0700);
    }
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME")) previousDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataFolder().toLocal8Bit());
  }
  void TearDown() override {
    if (previousDataHome_) {
      qputenv("XDG_DATA_HOME", *previousDataHome_);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }

  QString storeFolder() const { return root_.filePath(QStringLiteral("store")); }
  QString dataFolder() const { return root_.filePath(QStringLiteral("data")); }

  // What the till's start-up does with the local file chosen: open the database, then ask it for
  // an administrator. Gives the text of the failure, empty when it opened.
  QByteArray startTill() const {
    const QString folder = storeFolder();
    return testing::runUnprivileged([folder] {
             LocalStore store(folder);
             DbConfig::useLocal(store);
             DatabaseService service(store);
             if (const std::optional<QString> failure = service.initDb()) return failure->toUtf8();
             try {
               service.hasAdmin();
             } catch (const std::exception& error) {
               return QByteArray(error.what());
             }
             return QByteArray();
           })
        .result;
  }

 private:
  QTemporaryDir root_;
  std::optional<QByteArray> previousDataHome_;
};

TEST_F(ReadOnlyDatabaseTest, IsReportedAtStartUpWithItsReason) {
  ASSERT_EQ(startTill(), QByteArray()) << "a writable file opens";
  const QString file = PlatformPaths::localDatabaseFile();
  ASSERT_TRUE(QFile::exists(file));
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

  const QString failure = QString::fromUtf8(startTill());
  EXPECT_TRUE(failure.contains(file)) << failure.toStdString();
  EXPECT_TRUE(failure.endsWith(QStringLiteral("attempt to write a readonly database"))) << failure.toStdString();
}

// What the screens show of it, on the same till, and that the till opens the file at its next attempt once it may
// write it.
TEST_F(ReadOnlyDatabaseTest, IsToldAsAFileThatMayNotBeWrittenAndOpensOnceItMay) {
  ASSERT_EQ(startTill(), QByteArray()) << "a writable file opens";
  const QString file = PlatformPaths::localDatabaseFile();
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

  const QString folder = storeFolder();
  const QByteArray told = testing::runUnprivileged([folder, file] {
                            LocalStore store(folder);
                            DatabaseService service(store);
                            service.initDb();
                            QStringList told;
                            for (int attempt = 0; attempt < 2; ++attempt) {
                              told << test::shownOutcomeOf([&] { service.hasAdmin(); });
                              QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                            }
                            return told.join(QLatin1Char('\n')).toUtf8();
                          }).result;
  EXPECT_EQ(QString::fromUtf8(told).split(QLatin1Char('\n')),
            QStringList({BackgroundFailure::fileNotWritable, QStringLiteral("allowed")}));
}

}  // namespace
}  // namespace zivora
