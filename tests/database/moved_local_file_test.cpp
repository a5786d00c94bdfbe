// The local database file moved away while the program has it open, as a copy to another disk and a delete would do:
// every kind of write fails as out of reach instead of landing in a file no path names, nothing is made at the path,
// and once the file is back there the writes go into it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "core/database/sqlite_executor.h"

namespace zivora {
namespace {

const char* const kSuffixes[] = {"", "-wal", "-shm"};

// The database file with the two files SQLite keeps beside it, moved from one folder to another.
using Move = std::function<bool(const QString& from, const QString& to)>;

bool moveAll(const QString& from, const QString& to, const Move& move) {
  for (const char* suffix : kSuffixes) {
    const QString file = from + QLatin1String(suffix);
    if (QFile::exists(file) && !move(file, to + QLatin1String(suffix))) return false;
  }
  return true;
}

qint64 rowsIn(SqlExecutor& executor) {
  qint64 rows = -1;
  executor.run(QStringLiteral("SELECT COUNT(*) FROM kept"), {}, [&](const ResultRow& row) { rows = row.integer(0); });
  return rows;
}

TEST(MovedLocalFile, EveryWriteFailsAsOutOfReachUntilTheFileIsBack) {
  const struct Way {
    const char* name;
    Move move;
  } ways[] = {
      {"renamed away and back", [](const QString& from, const QString& to) { return QFile::rename(from, to); }},
      {"copied away and deleted, then copied back",
       [](const QString& from, const QString& to) { return QFile::copy(from, to) && QFile::remove(from); }},
  };
  const struct Write {
    const char* name;
    std::function<void(SqlExecutor&)> write;
  } writes[] = {
      {"a statement outside a transaction",
       [](SqlExecutor& executor) { executor.execute(QStringLiteral("INSERT INTO kept VALUES (1)")); }},
      {"a transaction",
       [](SqlExecutor& executor) {
         executor.transaction([&] { executor.execute(QStringLiteral("INSERT INTO kept VALUES (2)")); });
       }},
      {"a write whose answer is not read",
       [](SqlExecutor& executor) { executor.send(QStringLiteral("INSERT INTO kept VALUES (3)")); }},
      {"a transaction of writes whose answers are not read",
       [](SqlExecutor& executor) {
         executor.transaction([&] { executor.send(QStringLiteral("INSERT INTO kept VALUES (4)")); });
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    QTemporaryDir folder;
    QTemporaryDir otherDisk;
    const QString path = folder.filePath(QStringLiteral("zivora.db"));
    const QString away = otherDisk.filePath(QStringLiteral("zivora.db"));
    SqliteExecutor executor(path);
    executor.execute(QStringLiteral("CREATE TABLE kept (x INTEGER)"));
    executor.execute(QStringLiteral("INSERT INTO kept VALUES (0)"));

    ASSERT_TRUE(moveAll(path, away, way.move));
    for (const Write& write : writes) {
      SCOPED_TRACE(write.name);
      try {
        write.write(executor);
        ADD_FAILURE() << "a write into the moved file was taken";
      } catch (const SqlError& error) {
        EXPECT_TRUE(error.outOfReach()) << error.what();
      }
      EXPECT_EQ(executor.transactionDepth(), 0);
    }
    EXPECT_FALSE(QFile::exists(path)) << "a new file was made at the path";
    EXPECT_EQ(rowsIn(executor), 1) << "the open file is still read";

    ASSERT_TRUE(moveAll(away, path, way.move));
    for (const Write& write : writes) {
      SCOPED_TRACE(write.name);
      EXPECT_NO_THROW(write.write(executor));
    }
    SqliteExecutor atThePath(path);
    EXPECT_EQ(rowsIn(atThePath), 1 + qint64(std::size(writes)));
  }
}

// Another database moved onto the path of the open file, as a restore would put it: its rows are not overwritten by
// the journal that the open file left beside the path, and the file moved away keeps every row it had, also those
// still in its journal. Whether the program next writes into the new file or only closes, nothing of either is lost.
TEST(MovedLocalFile, AnotherDatabaseMovedOntoThePathLosesNoRowOfEither) {
  const struct Way {
    const char* name;
    bool keptAside;  // moved away before the other took its place, or replaced by it
  } ways[] = {{"moved aside, then the other moved in", true}, {"replaced by the other", false}};
  const struct End {
    const char* name;
    bool writes;
  } ends[] = {{"the program writes", true}, {"the program only closes", false}};
  for (const Way& way : ways) {
    for (const End& end : ends) {
      SCOPED_TRACE(std::string(way.name) + ", " + end.name);
      QTemporaryDir folder;
      const QString path = folder.filePath(QStringLiteral("zivora.db"));
      const QString aside = folder.filePath(QStringLiteral("aside.db"));
      const QString other = folder.filePath(QStringLiteral("other.db"));
      {
        SqliteExecutor making(other);
        making.execute(QStringLiteral("CREATE TABLE kept (x INTEGER)"));
        for (int x = 100; x < 103; ++x) making.execute(QStringLiteral("INSERT INTO kept VALUES (%1)").arg(x));
      }
      ASSERT_FALSE(QFile::exists(other + QStringLiteral("-wal"))) << "the other database is whole in its file";

      auto executor = std::make_unique<SqliteExecutor>(path);
      executor->execute(QStringLiteral("CREATE TABLE kept (x INTEGER)"));
      for (int x = 0; x < 3; ++x) executor->execute(QStringLiteral("INSERT INTO kept VALUES (%1)").arg(x));
      ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "its rows are still in its journal";

      if (way.keptAside) {
        ASSERT_TRUE(QFile::rename(path, aside));
      }
      ASSERT_EQ(std::rename(other.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
      if (end.writes) executor->execute(QStringLiteral("INSERT INTO kept VALUES (103)"));
      executor.reset();

      SqliteExecutor atThePath(path);
      EXPECT_EQ(rowsIn(atThePath), end.writes ? 4 : 3);
      qint64 lowest = -1;
      atThePath.run(QStringLiteral("SELECT MIN(x) FROM kept"), {}, [&](const ResultRow& row) { lowest = row.integer(0); });
      EXPECT_EQ(lowest, 100) << "the rows at the path are the other database's";
      if (way.keptAside) {
        SqliteExecutor keptAside(aside);
        EXPECT_EQ(rowsIn(keptAside), 3);
      }
    }
  }
}

}  // namespace
}  // namespace zivora
