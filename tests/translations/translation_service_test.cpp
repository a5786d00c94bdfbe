// The two translation tables, the lookup with its fallbacks, and the language stored on the till.
#include "core/translations/translation_service.h"

#include <gtest/gtest.h>

#include <QJsonValue>
#include <QTemporaryDir>

#include "core/security/permission_catalogue.h"
#include "core/services/local_store.h"
#include "core/services/shop_features.h"
#include "core/translations/saved_language.h"
#include "support/printers.h"

namespace zivora {
namespace {

// The check is strict in one direction only: a French key missing from Arabic fails, while a row
// found only in Arabic is allowed if French shows its key unchanged.
TEST(TranslationServiceTest, ArabicHoldsEveryFrenchKeyAndNoTextIsEmpty) {
  const TranslationService::Table& french = TranslationService::keys().value(QStringLiteral("fr"));
  const TranslationService::Table& arabic = TranslationService::keys().value(QStringLiteral("ar"));
  // Stops here on an empty French table, since the loop below would then check nothing and still
  // pass.
  ASSERT_FALSE(french.isEmpty());
  for (auto key = french.keyBegin(); key != french.keyEnd(); ++key) {
    EXPECT_TRUE(arabic.contains(*key)) << key->toStdString();
    EXPECT_FALSE(french.value(*key).isEmpty()) << key->toStdString();
  }
  for (auto key = arabic.keyBegin(); key != arabic.keyEnd(); ++key) {
    EXPECT_FALSE(arabic.value(*key).isEmpty()) << key->toStdString();
    // A row only Arabic has is keyed by the French phrase itself, which French shows as it is.
    if (!french.contains(*key)) {
      EXPECT_EQ(TranslationService::lookup(QStringLiteral("fr"), *key), *key);
    }
  }
}

TEST(TranslationServiceTest, EveryScreenKeyHasItsTitleInBothLanguages) {
  const TranslationService::Table& french = TranslationService::keys().value(QStringLiteral("fr"));
  const TranslationService::Table& arabic = TranslationService::keys().value(QStringLiteral("ar"));
  for (const ShopModule& module : ShopFeatures::modules()) {
    // A module without a screen has no title to look for, and `screen` is dereferenced just below.
    if (!module.screen) continue;
    EXPECT_TRUE(french.contains(*module.screen)) << module.screen->toStdString();
    EXPECT_TRUE(arabic.contains(*module.screen)) << module.screen->toStdString();
  }
  for (const QString& key : PermissionCatalogue::allKeys()) {
    // Keys with a dot are passed over, so only the undotted ones need a title in both tables.
    if (key.contains(u'.')) continue;
    EXPECT_TRUE(french.contains(key)) << key.toStdString();
    EXPECT_TRUE(arabic.contains(key)) << key.toStdString();
  }
}

TEST(TranslationServiceTest, AnUnknownLanguageFallsBackToFrenchThenToTheKey) {
  // "pos" can only become "Vente comptoir" through the French table, as the text differs from its
  // key.
  EXPECT_EQ(TranslationService::lookup(QStringLiteral("de"), QStringLiteral("pos")), QStringLiteral("Vente comptoir"));
  EXPECT_EQ(TranslationService::lookup(QStringLiteral("de"), QStringLiteral("Erreur")), QStringLiteral("Erreur"));
}

class StoredLanguageTest : public ::testing::Test {
 protected:
  // The order of these members matters: the store is built on the folder's path and the
  // translations on the store. Destruction runs the other way, so the folder is removed last.
  QTemporaryDir folder;
  LocalStore store{folder.path()};
  TranslationService translations{store};
};

TEST_F(StoredLanguageTest, OnlyTheExactTextArSelectsArabic) {
  const std::pair<QJsonValue, const char*> cases[] = {
      {QJsonValue(QStringLiteral("ar")), "ar"},  {QJsonValue(QStringLiteral("AR")), "fr"},
      {QJsonValue(QStringLiteral("fr")), "fr"},  {QJsonValue(QStringLiteral(" ar")), "fr"},
      {QJsonValue(QStringLiteral("en")), "fr"},  {QJsonValue(7), "fr"},
      {QJsonValue(QJsonValue::Undefined), "fr"},
  };
  for (const auto& [stored, language] : cases) {
    // One store serves every case, so a value must not linger: "AR" is read right after "ar" and
    // has to give French again.
    store.setValue(QStringLiteral("locale"), stored);
    EXPECT_EQ(savedLanguage(store), QString::fromUtf8(language)) << stored.toVariant().toString().toStdString();
  }
}

TEST_F(StoredLanguageTest, LookUpFollowsTheStoredLanguageAtOnce) {
  // Nothing has been stored yet, so this reads the default language.
  EXPECT_EQ(translations.text(QStringLiteral("Erreur")), QStringLiteral("Erreur"));
  // Only the store is changed, and `translations` is neither rebuilt nor told. A language
  // remembered when the object was built would fail the next two checks.
  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  EXPECT_EQ(translations.language(), QStringLiteral("ar"));
  EXPECT_EQ(translations.text(QStringLiteral("Erreur")), QStringLiteral("خطأ"));
  store.setValue(QStringLiteral("locale"), QStringLiteral("fr"));
  EXPECT_EQ(translations.text(QStringLiteral("pos")), QStringLiteral("Vente comptoir"));
}

}  // namespace
}  // namespace zivora
