// A local store file the till may not read is reported and left where it is, never moved aside or
// written over: it may hold the till's database choice. The till runs as a user who is not root,
// for whom file permissions hold.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/config_test_support.h"
#include "core/services/local_store.h"
#include "support/unprivileged_child.h"

namespace zivora {
namespace {

TEST(UnreadableLocalStore, IsReportedAtStartUpAndLeftAlone) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  testing::handToUnprivileged(root.path(), 0755);
  const QString folder = root.filePath(QStringLiteral("store"));
  ASSERT_TRUE(QDir().mkpath(folder));
  testing::handToUnprivileged(folder, 0700);
  const QString file = QDir(folder).filePath(LocalStore::fileName);
  const QByteArray content = R"({"pg_config": "{\"host\": \"10.0.0.5\"}"})";
  test::writeFile(file, content);
  // Nobody but root may read it now; the till is not root.
  ASSERT_TRUE(QFile::setPermissions(file, {}));

  const testing::ChildOutcome outcome = testing::runUnprivileged([folder] {
    LocalStore store(folder);
    QByteArray seen = store.value(QStringLiteral("pg_config")).isUndefined() ? "empty" : "read";
    try {
      store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
      seen += ", written";
    } catch (const std::runtime_error&) {
      seen += ", write refused";
    }
    return seen;
  });

  EXPECT_EQ(outcome.result, QByteArray("empty, write refused"));
  ASSERT_EQ(outcome.log.size(), 1) << outcome.log.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(outcome.log.front().startsWith(QStringLiteral("[DB] Local store ") + file + QStringLiteral(" cannot be read")))
      << outcome.log.front().toStdString();
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{LocalStore::fileName});
  EXPECT_EQ(test::readFile(file), content);
}

}  // namespace
}  // namespace zivora
