// The two translation tables, the lookup with its fallbacks, and the language stored on the till.
#include "core/translations/translation_service.h"

#include <gtest/gtest.h>

#include <QJsonValue>
#include <QTemporaryDir>

#include "core/services/local_store.h"
#include "core/translations/saved_language.h"
#include "support/printers.h"

namespace zivora {
namespace {

struct Shown {
  const char* key;
  const char* french;
  const char* arabic;
};

// The texts that screens show, in both languages.
constexpr Shown shownTexts[] = {
    {"dashboard", "Tableau de bord", "لوحة التحكم"},
    {"statistics", "Statistiques", "الإحصائيات"},
    {"expenses", "Charges", "المصاريف"},
    {"pos", "Vente comptoir", "نقطة البيع"},
    {"tables", "Tables", "الطاولات"},
    {"bippers", "Bipper", "جهاز النداء"},
    {"cash_register", "Caisse", "الصندوق"},
    {"products", "Produits", "المنتجات"},
    {"staff", "Employés", "الموظفون"},
    {"customers", "Clients", "العملاء"},
    {"customer_debts", "Dettes clients", "ديون العملاء"},
    {"suppliers", "Fournisseurs", "الموردون"},
    {"supplier_debts", "Dettes fournisseurs", "ديون الموردين"},
    {"event_orders", "Commandes clients", "طلبيات الزبائن"},
    {"rentals", "Locations", "الكراء"},
    {"stock", "Stock", "المخزون"},
    {"raw_materials", "Matières premières", "المواد الأولية"},
    {"returns", "Retours", "المرتجعات"},
    {"sales_history", "Historique ventes", "سجل المبيعات"},
    {"menu_orders", "Commandes en ligne", "الطلبات"},
    {"zivora", "Zivora", "Zivora"},
    {"settings", "Paramètres", "الإعدادات"},
    {"store_management", "Gestion de Boutique", "إدارة المتجر"},
    {"store", "Boutique", "المتجر"},
    {"interface", "Interface", "الواجهة"},
    {"users", "Utilisateurs", "المستخدمون"},
    {"labels", "Étiquettes", "التسميات"},
    {"fidelity", "Fidélité", "ولاء"},
    {"login_title", "Connexion", "تسجيل الدخول"},
    {"login_code", "Code utilisateur", "رمز المستخدم"},
    {"login_code_hint", "Entrez votre code", "أدخل رمزك"},
    {"password", "Mot de passe", "كلمة المرور"},
    {"password_hint", "••••••••", "••••••••"},
    {"login", "Se connecter", "تسجيل الدخول"},
    {"quick_overview", "Aperçu rapide", "نظرة سريعة"},
    {"latest_sales", "Dernières ventes", "آخر المبيعات"},
    {"sale_count", "vente(s)", "بيع(ـات)"},
    {"no_sales", "Aucune vente", "لا توجد مبيعات"},
    {"ticket_no", "Ticket n°", "رقم الإيصال"},
    {"by", "par", "بواسطة"},
    {"sales", "Ventes", "المبيعات"},
    {"transactions", "Transactions", "المعاملات"},
    {"total_products", "Total produits", "إجمالي المنتجات"},
    {"low_stock", "Stock bas", "مخزون منخفض"},
    {"all_employees", "Tous les employés", "جميع الموظفين"},
    {"online_orders", "Commandes en ligne", "الطلبات عبر الإنترنت"},
    {"cart", "Panier", "السلة"},
    {"cart_empty", "Panier vide", "السلة فارغة"},
    {"item_count", "article(s)", "منتج(ـات)"},
    {"search_product_or_sku", "Rechercher produit ou code à barre...", "بحث عن منتج أو رمز شريطي..."},
    {"no_product_found", "Aucun produit trouvé", "لم يتم العثور على منتج"},
    {"warehouse", "Boutique", "المتجر"},
    {"warehouse_not_configured", "Boutique non configurée", "المتجر غير مهيأ"},
    {"switch_warehouse_hint", "Allez dans Paramètres > Connexion pour changer de boutique",
     "اذهب إلى الإعدادات > الاتصال لتغيير المتجر"},
    {"out_of_stock", "Rupture", "غير متوفر"},
    {"stock_status", "Stock", "المخزون"},
    {"var_badge", "VAR", "متغير"},
    {"stock_all", "Stock", "المخزون"},
    {"stock_low", "Stock bas", "مخزون منخفض"},
    {"stock_movements", "Mouvements", "الحركات"},
    {"no_movements", "Aucun mouvement", "لا توجد حركات"},
    {"sync_offline", "Hors ligne", "غير متصل"},
    {"synced", "Synchronisé", "متزامن"},
    {"sync_pending", "en attente", "في الانتظار"},
    {"Erreur", "Erreur", "خطأ"},
    {"Succes", "Succes", "نجاح"},
    {"Code ou mot de passe incorrect", "Code ou mot de passe incorrect", "رمز أو كلمة مرور خاطئة"},
    {"Annuler", "Annuler", "إلغاء"},
    {"Arrivage", "Arrivage", "الوارد"},
    {"Confirmer", "Confirmer", "تأكيد"},
    {"Succès", "Succès", "Succès"},
    {"Quantité", "Quantité", "Quantité"},
    {"Prix unitaire (DA)", "Prix unitaire (DA)", "Prix unitaire (DA)"},
    {"no_such_key", "no_such_key", "no_such_key"},
};

TEST(TranslationServiceTest, LooksEachShownTextUpInBothLanguages) {
  for (const Shown& shown : shownTexts) {
    const QString key = QString::fromUtf8(shown.key);
    EXPECT_EQ(TranslationService::lookup(QStringLiteral("fr"), key), QString::fromUtf8(shown.french)) << shown.key;
    EXPECT_EQ(TranslationService::lookup(QStringLiteral("ar"), key), QString::fromUtf8(shown.arabic)) << shown.key;
  }
}

TEST(TranslationServiceTest, ArabicHoldsTheFrenchKeysAndThirtyFivePhrases) {
  const TranslationService::Table& french = TranslationService::keys().value(QStringLiteral("fr"));
  const TranslationService::Table& arabic = TranslationService::keys().value(QStringLiteral("ar"));
  EXPECT_EQ(TranslationService::keys().size(), 2);
  EXPECT_EQ(french.size(), 159);
  EXPECT_EQ(arabic.size(), 194);
  for (auto key = french.keyBegin(); key != french.keyEnd(); ++key)
    EXPECT_TRUE(arabic.contains(*key)) << key->toStdString();
  for (const char* phrase : {"Hote", "Requis", "Nombre invalide", "Aucune vente aujourd'hui", "Historique ventes"}) {
    EXPECT_FALSE(french.contains(QString::fromUtf8(phrase))) << phrase;
    EXPECT_TRUE(arabic.contains(QString::fromUtf8(phrase))) << phrase;
  }
}

TEST(TranslationServiceTest, AnUnknownLanguageFallsBackToFrenchThenToTheKey) {
  EXPECT_EQ(TranslationService::lookup(QStringLiteral("de"), QStringLiteral("pos")), QStringLiteral("Vente comptoir"));
  EXPECT_EQ(TranslationService::lookup(QStringLiteral("de"), QStringLiteral("Erreur")), QStringLiteral("Erreur"));
}

class StoredLanguageTest : public ::testing::Test {
 protected:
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
    store.setValue(QStringLiteral("locale"), stored);
    EXPECT_EQ(savedLanguage(store), QString::fromUtf8(language)) << stored.toVariant().toString().toStdString();
  }
}

TEST_F(StoredLanguageTest, LookUpFollowsTheStoredLanguageAtOnce) {
  EXPECT_EQ(translations.text(QStringLiteral("Erreur")), QStringLiteral("Erreur"));
  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  EXPECT_EQ(translations.language(), QStringLiteral("ar"));
  EXPECT_EQ(translations.text(QStringLiteral("Erreur")), QStringLiteral("خطأ"));
  store.setValue(QStringLiteral("locale"), QStringLiteral("fr"));
  EXPECT_EQ(translations.text(QStringLiteral("pos")), QStringLiteral("Vente comptoir"));
}

}  // namespace
}  // namespace zivora
