// The local database file, and the -wal and -shm files SQLite keeps beside it, are readable by their owner only:
// they hold the password hashes and the platform's token.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QScopeGuard>

#include "core/database/sqlite_executor.h"

namespace zivora {
namespace {

// The permission bits of a file; -1 when it does not exist.
int modeOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return -1;
  return int(status.st_mode & 07777);
}

TEST(LocalDatabaseFile, IsCreatedAndKeptReadableByItsOwnerOnly) {
  // The usual mask, which leaves new files readable by everyone.
  const mode_t mask = ::umask(022);
  const auto restore = qScopeGuard([mask] { ::umask(mask); });
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("zivora.db"));
  const QString files[] = {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
  {
    SqliteExecutor fresh(path);
    fresh.execute(QStringLiteral("CREATE TABLE kept (x INTEGER)"));
    fresh.execute(QStringLiteral("INSERT INTO kept VALUES (1)"));
    for (const QString& file : files) EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
  }
  // A file made readable by everyone, as earlier versions left it, is narrowed at the next opening.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
  SqliteExecutor reopened(path);
  reopened.execute(QStringLiteral("INSERT INTO kept VALUES (2)"));
  for (const QString& file : files) EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
}

}  // namespace
}  // namespace zivora
