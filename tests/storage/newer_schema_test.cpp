// A database that a newer version of the program has brought past this program's schema version: the
// opening refuses it in French before anything is written, on both engines, and leaves it as the newer
// version made it (its own column, a dropped index, an amount of another type).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/database/schema_migrator.h"
#include "core/services/platform_paths.h"
#include "core/utils/background_failure.h"
#include "support/old_schema.h"
#include "support/printers.h"
#include "support/schema_probe.h"
#include "support/service_fixture.h"

namespace zivora {
namespace {

const QString newerVersionRefusal =
    QStringLiteral("Cette base de données a été créée par une version plus récente de Zivora Pro : mettez ce poste à jour.");

// What a look at the database shows: its version, the type of every column, its indexes and the
// stored text of its rows that a newer version might have changed.
struct Snapshot {
  int version = 0;
  QMap<QString, QString> types;
  QMap<QString, QString> indexes;
  QStringList rows;
  QByteArray file;  // SQLite: the whole file, byte for byte
};

class NewerSchemaTest : public test::ServiceTest {
 protected:
  // The current schema, one sale, then what a newer version made of it.
  void buildNewerDatabase() {
    const std::shared_ptr<SqlExecutor> admin = connectDirectly();
    SchemaMigrator(*admin).run();
    admin->execute(QStringLiteral(R"(INSERT INTO "sales" ("id", "reference", "ticket_number", "total", "discount", )"
                                  R"("payment_method", "sold_at", "points_earned", "points_redeemed", "discount_from_points", )"
                                  R"("synced") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                   {"s1", "REF00001", 1, 19.99, 0.0, "cash", qint64(1709283600), 0, 0, 0.0, false});
    admin->execute(QStringLiteral(R"(ALTER TABLE "sales" ADD COLUMN "fiscal_mark" TEXT)"));
    admin->execute(QStringLiteral("DROP INDEX idx_products_parent"));
    if (isSqlite()) {
      // Moments of the counters kept as text again: an opening of this version would rebuild the table.
      admin->execute(QStringLiteral(R"(DROP TABLE "ticket_counters")"));
      admin->execute(QStringLiteral(R"(CREATE TABLE "ticket_counters" ("id" TEXT NOT NULL, "next_value" INTEGER NOT NULL )"
                                    R"(DEFAULT 1, "counter_date" TEXT NOT NULL, PRIMARY KEY ("id")))"));
      admin->execute(QStringLiteral(R"(INSERT INTO "ticket_counters" VALUES ('seq:C', 5, '946681200'))"));
    } else {
      // Amounts kept exact: an opening of this version would make them double precision again.
      admin->execute(QStringLiteral(R"(ALTER TABLE "sales" ALTER COLUMN "total" TYPE numeric(14,2))"));
    }
    test::recordSchemaVersion(*admin, AppDatabase::schemaVersion + 1);
    admin->close();
  }

  Snapshot snapshot() {
    Snapshot seen;
    if (isSqlite()) {
      QFile file(PlatformPaths::localDatabaseFile());
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      seen.file = file.readAll();
      EXPECT_FALSE(QFile::exists(file.fileName() + QStringLiteral("-wal")) &&
                   QFileInfo(file.fileName() + QStringLiteral("-wal")).size() > 0)
          << "every change is in the file itself";
    }
    const std::shared_ptr<SqlExecutor> probe = connectDirectly();
    seen.version = test::storedSchemaVersion(*probe);
    seen.types = test::columnTypes(*probe);
    seen.indexes = test::schemaIndexes(*probe);
    probe->run(QStringLiteral(R"(SELECT "id", "total", "sold_at" FROM "sales")"), {}, [&](const ResultRow& row) {
      seen.rows << row.text(0) + QLatin1Char(' ') + row.text(1) + QLatin1Char(' ') + row.text(2);
    });
    if (isSqlite()) {
      probe->run(QStringLiteral(R"(SELECT "id", "counter_date", typeof("counter_date") FROM "ticket_counters")"), {},
                 [&](const ResultRow& row) {
                   seen.rows << row.text(0) + QLatin1Char(' ') + row.text(1) + QLatin1Char(' ') + row.text(2);
                 });
    }
    probe->close();
    return seen;
  }
};

TEST_P(NewerSchemaTest, IsRefusedInFrenchAndLeftAsItWas) {
  buildNewerDatabase();
  const Snapshot before = snapshot();
  ASSERT_EQ(before.version, AppDatabase::schemaVersion + 1);

  ASSERT_EQ(service().initDb(), std::nullopt) << "the opening itself reaches the database only at its first statement";
  // Refused again at every statement: the next one tries the opening again.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      service().getAllSales();
      ADD_FAILURE() << "the database of a newer version was opened";
    } catch (const std::exception& error) {
      EXPECT_EQ(QString::fromUtf8(error.what()), newerVersionRefusal);
      // What the screen that opened the database shows of it.
      EXPECT_EQ(BackgroundFailure(std::current_exception()).message(), newerVersionRefusal);
    }
  }
  service().db()->executor().close();

  const Snapshot after = snapshot();
  EXPECT_EQ(after.version, before.version);
  EXPECT_EQ(after.types, before.types);
  EXPECT_EQ(after.indexes, before.indexes);
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_TRUE(after.file == before.file) << "the file changed";
}

ZIVORA_ON_BOTH_ENGINES(NewerSchemaTest);

}  // namespace
}  // namespace zivora
