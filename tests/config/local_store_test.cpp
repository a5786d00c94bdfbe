/*
 * Checks LocalStore, which keeps JSON values under text keys in one file. Each test opens a store
 * in a folder below its own temporary one and changes it, then looks at the result through a
 * second store, the change signal or the files on disk. Together they cover a restart, repeated
 * changes, a write that fails and a start on contents that cannot be used.
 */
#include "core/services/local_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "support/config_test_support.h"

namespace zivora {
namespace {

class LocalStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir root;
  // Not created yet: the first write creates it.
  QString folder = root.filePath(QStringLiteral("support"));
};

TEST_F(LocalStoreTest, KeepsEveryJsonKindAcrossARestartAndLeavesOnlyItsFile) {
  const QJsonObject nested{{QStringLiteral("a"), QJsonArray{1, QStringLiteral("b")}}};
  {
    // This store is destroyed at the end of the block, so the second one can get its values only
    // from the file.
    LocalStore store(folder);
    store.setValue(QStringLiteral("text"), QStringLiteral("Caisse 2"));
    store.setValue(QStringLiteral("flag"), true);
    store.setValue(QStringLiteral("number"), 2.5);
    store.setValue(QStringLiteral("object"), nested);
    store.setValue(QStringLiteral("gone"), QStringLiteral("soon"));
    store.remove(QStringLiteral("gone"));
  }
  const LocalStore reloaded(folder);
  EXPECT_EQ(reloaded.value(QStringLiteral("text")), QJsonValue(QStringLiteral("Caisse 2")));
  EXPECT_EQ(reloaded.value(QStringLiteral("flag")), QJsonValue(true));
  EXPECT_EQ(reloaded.value(QStringLiteral("number")), QJsonValue(2.5));
  EXPECT_EQ(reloaded.value(QStringLiteral("object")), QJsonValue(nested));
  EXPECT_TRUE(reloaded.value(QStringLiteral("gone")).isUndefined());
  // Hidden files are listed too, so a temporary file left behind by a write would be noticed.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{LocalStore::fileName});
}

TEST_F(LocalStoreTest, SignalsEachRealChangeWithItsKey) {
  LocalStore store(folder);
  QStringList changedKeys;
  QObject::connect(&store, &LocalStore::changed, [&](const QString& key) { changedKeys.append(key); });

  // Five calls, three signals: the second setValue repeats the value and the last remove finds no
  // key, so neither is a change.
  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  store.setValue(QStringLiteral("vk_auto_open"), true);
  store.remove(QStringLiteral("locale"));
  store.remove(QStringLiteral("locale"));

  EXPECT_EQ(changedKeys,
            (QStringList{QStringLiteral("locale"), QStringLiteral("vk_auto_open"), QStringLiteral("locale")}));
}

TEST_F(LocalStoreTest, FailedWriteIsReportedAndChangesNothing) {
  LocalStore store(folder);
  store.setValue(QStringLiteral("locale"), QStringLiteral("fr"));
  QStringList changedKeys;
  // Connected after the first write, so the list could be filled only by the two calls that fail.
  QObject::connect(&store, &LocalStore::changed, [&](const QString& key) { changedKeys.append(key); });
  // The folder turns into a plain file, so nothing can be written into it any more.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  // A plain file at the folder's path stops even root, whom file permissions would not.
  test::writeFile(folder, "in the way");

  EXPECT_THROW(store.setValue(QStringLiteral("locale"), QStringLiteral("ar")), std::runtime_error);
  EXPECT_THROW(store.remove(QStringLiteral("locale")), std::runtime_error);

  // The old value must still be served from memory, although its file is gone.
  EXPECT_EQ(store.value(QStringLiteral("locale")), QJsonValue(QStringLiteral("fr")));
  EXPECT_TRUE(changedKeys.isEmpty());
}

// Adds the raw bytes of the store's file as the parameter of each test.
class UnreadableLocalStoreTest : public LocalStoreTest, public ::testing::WithParamInterface<QByteArray> {};

TEST_P(UnreadableLocalStoreTest, StartsEmptyAndKeepsTheFileBesideIt) {
  const QByteArray unreadable = GetParam();
  test::writeFile(QDir(folder).filePath(LocalStore::fileName), unreadable);

  LocalStore store(folder);
  // This write creates the store's own file anew, which makes two files with the one set aside.
  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));

  const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2);
  QStringList kept = files;
  // The other file's name is left open: it is whatever remains, and only its bytes must match.
  kept.removeOne(LocalStore::fileName);
  ASSERT_EQ(kept.size(), 1) << "the store's own file is missing";
  EXPECT_EQ(test::readFile(QDir(folder).filePath(kept.first())), unreadable);
  EXPECT_EQ(QJsonDocument::fromJson(test::readFile(store.filePath())).object(),
            (QJsonObject{{QStringLiteral("locale"), QStringLiteral("ar")}}));
}

// Cut short, valid JSON but not an object, empty.
INSTANTIATE_TEST_SUITE_P(Contents, UnreadableLocalStoreTest,
                         ::testing::Values(QByteArray(R"({"locale": "ar")"), QByteArray(R"(["locale"])"),
                                           QByteArray()));

}  // namespace
}  // namespace zivora
