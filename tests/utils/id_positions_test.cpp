/*
 * Ids are added with their positions and looked up again, across growth of the table, absent ids
 * and repeated ids. A lookup gives the position, or an empty optional for an id never added.
 */
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "core/utils/id_positions.h"

namespace zivora {
namespace {

// Far more ids than announced, so that the table grows several times while positions are added.
TEST(IdPositions, FindsEveryAddedIdAndNothingElseWhileGrowing) {
  std::vector<QString> ids;
  for (int i = 0; i < 5000; ++i) ids.push_back(QStringLiteral("rental-%1").arg(i));
  // A null string is an id like the others and must be found at position 5000.
  ids.push_back(QString());
  IdPositions positions(3);
  for (size_t i = 0; i < ids.size(); ++i) positions.add(ids[i], i);
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(positions.find(ids[i]), i) << ids[i].toStdString();
  for (const QString& missing : {QStringLiteral("rental-5000"), QStringLiteral("rental-"), QStringLiteral("Rental-1")}) {
    EXPECT_EQ(positions.find(missing), std::nullopt) << missing.toStdString();
  }
}

TEST(IdPositions, KeepsTheFirstPositionOfAnIdAddedTwice) {
  const QString id = QStringLiteral("pay-7");
  // Built at run time, so it equals `id` in text without being the same literal; the lookup has to
  // go by content.
  const QString same = QStringLiteral("pay-%1").arg(7);
  IdPositions positions(0);
  EXPECT_EQ(positions.find(id), std::nullopt);
  positions.add(id, 4);
  positions.add(same, 9);
  EXPECT_EQ(positions.find(same), 4u);
}

}  // namespace
}  // namespace zivora
