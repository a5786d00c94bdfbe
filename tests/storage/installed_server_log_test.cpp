// An installed server file that is there but cannot be adopted says why in one "[DB] " line,
// which never holds its password.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/config_test_support.h"
#include "core/database/db_config.h"
#include "core/services/local_store.h"
#include "support/log_capture.h"

namespace zivora {
namespace {

// One content of the installed file and the outcome expected from it.
struct ServerFileCase {
  const char* name;
  QByteArray content;
  const char* reason;  // what the line names, empty when the file is adopted
};

TEST(InstalledServerFile, NotAdoptedSaysWhyInOneLineWithoutThePassword) {
  // The passwords share the prefix "s3cr3t", so one search finds a leak from whichever case wrote
  // it. The byte 0xFF cannot occur in UTF-8, which makes that file unreadable as text before its
  // JSON matters.
  const ServerFileCase cases[] = {
      {"cut short", R"({"host": "10.0.0.5", "password": "s3cr3t-cut")", "JSON object"},
      {"not an object", R"(["s3cr3t-list"])", "JSON object"},
      {"without a password", R"({"host": "10.0.0.5", "port": 5432, "database": "shop", "username": "caisse"})",
       "\"password\""},
      {"port written as text",
       R"({"host": "10.0.0.5", "port": "5432", "database": "shop", "username": "caisse", "password": "s3cr3t-port"})",
       "\"port\""},
      {"not UTF-8", QByteArray("{\"password\": \"s3cr3t-\xff\"}"), "UTF-8"},
      {"sound", R"({"host": "10.0.0.5", "port": 5432, "database": "shop", "username": "caisse", "password": "s3cr3t-ok"})",
       ""},
  };
  for (const ServerFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory and store per case, so the server adopted from one file cannot influence the
    // next.
    QTemporaryDir home;
    const test::ScopedProgramData programData(home.filePath(QStringLiteral("ProgramData")));
    test::writeFile(DbConfig::installedServerFile(), c.content);
    LocalStore store(home.filePath(QStringLiteral("store")));

    // Capturing starts after the setup, so the count covers what adoption logs.
    test::LogCapture log;
    const bool adopted = DbConfig::adoptInstalledServer(store);
    const QStringList lines = log.linesStartingWith(QStringLiteral("[DB] "));
    // Goes through the whole log, not just the "[DB] " lines: a password is no better placed under
    // another prefix.
    for (const QString& line : log.lines()) EXPECT_FALSE(line.contains(QStringLiteral("s3cr3t"))) << line.toStdString();
    if (*c.reason == '\0') {
      EXPECT_TRUE(adopted);
      EXPECT_EQ(lines.size(), 0);
      continue;
    }
    EXPECT_FALSE(adopted);
    // A refused file must not leave the store half configured.
    EXPECT_FALSE(DbConfig::isChosen(store));
    ASSERT_EQ(lines.size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.front().contains(QLatin1String(c.reason))) << lines.front().toStdString();
  }
}

// Having no installed file is an ordinary state, so it returns false like a bad file but logs
// nothing.
TEST(InstalledServerFile, AnAbsentFileIsNotAdoptedWithoutAWord) {
  QTemporaryDir home;
  const test::ScopedProgramData programData(home.filePath(QStringLiteral("ProgramData")));
  LocalStore store(home.filePath(QStringLiteral("store")));
  test::LogCapture log;
  EXPECT_FALSE(DbConfig::adoptInstalledServer(store));
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")).size(), 0);
}

}  // namespace
}  // namespace zivora
