// The till's local database file copied to another disk and deleted while the till runs: a cash sale is not told
// stored, its cart stays, and once the file is put back the same cart is sold into it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/services/platform_paths.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

class MovedDatabaseFileTest : public test::PosTest {
 protected:
  // The file and the -wal and -shm beside it, copied from one place to the other and deleted there.
  static bool carry(const QString& from, const QString& to) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      if (!QFile::exists(from + suffix)) continue;
      if (!QFile::copy(from + suffix, to + suffix) || !QFile::remove(from + suffix)) return false;
    }
    return true;
  }
};

TEST_P(MovedDatabaseFileTest, ASaleIsRefusedWithItsCartKeptUntilTheFileIsBack) {
  add({.id = "a", .price = 200});
  loadProducts();
  tap("a");
  const QString file = PlatformPaths::localDatabaseFile();
  QTemporaryDir otherDisk;
  const QString away = otherDisk.filePath(QStringLiteral("copy.db"));
  ASSERT_TRUE(carry(file, away));

  sell("cash", 200);
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Vente non enregistrée"),
                                            QStringLiteral("La base de données n’a rien enregistré. Vérifiez la "
                                                           "connexion puis réessayez.")));
  EXPECT_TRUE(successes.empty());
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_FALSE(QFile::exists(file));

  ASSERT_TRUE(carry(away, file));
  sell("cash", 200);
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes.back().first, QStringLiteral("Vente enregistrée"));
  EXPECT_TRUE(pos->cartItems().empty());
  qint64 sales = -1;
  connectDirectly()->run(QStringLiteral("SELECT COUNT(*) FROM sales"), {}, [&](const ResultRow& row) { sales = row.integer(0); });
  EXPECT_EQ(sales, 1);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, MovedDatabaseFileTest, ::testing::Values(testing::Engine::Sqlite),
                         testing::engineName);

}  // namespace
}  // namespace zivora
