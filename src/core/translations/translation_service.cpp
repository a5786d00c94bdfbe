/*
 * Gives the interface its texts in French or Arabic from tables compiled into the program. The
 * constant arrays are turned into one table per language at the first use of keys(), then shared
 * by every later call. text() reads the saved language from the store, and lookup() tries that
 * language's table, then the French one, then gives the key back. Keys come in two styles, short
 * identifiers with a text in both languages and French phrases with an Arabic text only, and both
 * go through the same lookup.
 */
#include "core/translations/translation_service.h"

#include "core/translations/saved_language.h"

namespace zivora {

namespace {

// One row feeds both languages, so a key added here cannot be present in one table and absent from
// the other. All three texts must be given: a missing last one would be a null pointer, which
// QString::fromUtf8() turns into an empty text, and lookup() would then return that empty text as
// found.
struct KeyTexts {
  // Matched exactly, case included: "pay" finds "Encaisser", "Pay" finds nothing and comes back as
  // it is.
  const char* key;
  // Also what a language code without a table of its own receives, through the second step of
  // lookup().
  const char* french;
  const char* arabic;
};

// Both tables hold these keys, in this order.
constexpr KeyTexts sharedKeys[] = {
    {"app_title", "Zivora Pro", "Zivora Pro"},
    {"setup_title", "Configuration initiale", "الإعداد الأولي"},
    {"setup_desc", "Reliez votre boutique à votre compte Zivora", "اربط متجرك بحساب Zivora الخاص بك"},
    {"endpoint", "Adresse de la plateforme", "عنوان المنصة"},
    {"endpoint_hint", "ex. zivora.example", "مثال: zivora.example"},
    {"warehouse_code", "Code boutique", "رمز المتجر"},
    {"warehouse_hint", "Entrez le code de la boutique", "أدخل رمز المتجر"},
    {"email", "E-mail", "البريد الإلكتروني"},
    {"email_hint", "vous@exemple.com", "you@example.com"},
    {"password", "Mot de passe", "كلمة المرور"},
    {"password_hint", "••••••••", "••••••••"},
    {"connect", "Connecter", "اتصال"},
    {"connecting", "Connexion...", "جارٍ الاتصال..."},
    {"setup_success", "Configuration réussie", "تم الإعداد بنجاح"},
    {"setup_error", "Erreur de configuration", "خطأ في الإعداد"},
    {"login_title", "Connexion", "تسجيل الدخول"},
    {"login_code", "Code utilisateur", "رمز المستخدم"},
    {"login_code_hint", "Entrez votre code", "أدخل رمزك"},
    {"login", "Se connecter", "تسجيل الدخول"},
    {"login_error", "Code ou mot de passe incorrect", "رمز أو كلمة مرور خاطئة"},
    {"logout", "Déconnexion", "تسجيل الخروج"},
    {"dashboard", "Tableau de bord", "لوحة التحكم"},
    {"revenue", "Chiffre d'affaires", "رقم الأعمال"},
    {"statistics", "Statistiques", "الإحصائيات"},
    {"expenses", "Charges", "المصاريف"},
    {"event_orders", "Commandes clients", "طلبيات الزبائن"},
    {"tables", "Tables", "الطاولات"},
    {"raw_materials", "Matières premières", "المواد الأولية"},
    {"rentals", "Locations", "الكراء"},
    {"cash_register", "Caisse", "الصندوق"},
    {"pos", "Vente comptoir", "نقطة البيع"},
    {"products", "Produits", "المنتجات"},
    {"stock", "Stock", "المخزون"},
    {"arrivals", "Arrivages", "الواردات"},
    {"returns", "Retours", "المرتجعات"},
    {"sales_history", "Historique ventes", "سجل المبيعات"},
    {"settings", "Paramètres", "الإعدادات"},
    {"today_sales", "Ventes du jour", "مبيعات اليوم"},
    {"today_transactions", "Transactions du jour", "معاملات اليوم"},
    {"total_products", "Total produits", "إجمالي المنتجات"},
    {"low_stock", "Stock bas", "مخزون منخفض"},
    {"search_product", "Rechercher un produit", "بحث عن منتج"},
    {"add_to_cart", "Ajouter au panier", "أضف إلى السلة"},
    {"cart", "Panier", "السلة"},
    {"total", "Total", "المجموع"},
    {"pay", "Encaisser", "الدفع"},
    {"ticket", "Ticket", "الإيصال"},
    {"print", "Imprimer", "طباعة"},
    {"cancel", "Annuler", "إلغاء"},
    {"save", "Enregistrer", "حفظ"},
    {"delete", "Supprimer", "حذف"},
    {"quantity", "Quantité", "الكمية"},
    {"price", "Prix", "السعر"},
    {"name", "Nom", "الاسم"},
    {"code", "Code", "الرمز"},
    {"sku", "SKU", "SKU"},
    {"in_stock", "En stock", "متوفر"},
    {"out_of_stock", "Rupture", "غير متوفر"},
    {"store_name", "Nom de la boutique", "اسم المتجر"},
    {"store_address", "Adresse", "العنوان"},
    {"store_phone", "Téléphone", "الهاتف"},
    {"detect_printers", "Détecter les imprimantes", "اكتشاف الطابعات"},
    {"printers_available", "Imprimantes disponibles", "الطابعات المتاحة"},
    {"printer_not_configured", "Imprimante non configurée", "الطابعة غير مهيأة"},
    {"no_printer_found", "Aucune imprimante trouvée", "لم يتم العثور على طابعة"},
    {"printer_receipt", "Imprimante tickets", "طابعة الإيصالات"},
    {"printer_labels", "Imprimante étiquettes", "طابعة الملصقات"},
    {"sync_status", "Synchronisation", "المزامنة"},
    {"sync_pending", "en attente", "في الانتظار"},
    {"sync_offline", "Hors ligne", "غير متصل"},
    {"synced", "Synchronisé", "متزامن"},
    {"sync_errors", "en erreur", "في خطأ"},
    {"sync_requeue", "Renvoyer", "إعادة الإرسال"},
    {"sync_running", "Synchronisation en cours", "المزامنة جارية"},
    {"sync_never", "Pas encore de synchronisation", "لم تتم أي مزامنة بعد"},
    {"sync_last", "Dernière synchronisation", "آخر مزامنة"},
    {"sync_done", "terminée", "اكتملت"},
    {"sync_not_linked", "compte non relié", "الحساب غير مرتبط"},
    {"sync_other_till", "une autre caisse synchronise", "صندوق آخر يقوم بالمزامنة"},
    {"sync_failed", "échec", "فشلت"},
    {"pending", "En attente", "قيد الانتظار"},
    {"sync_now", "Synchroniser", "مزامنة الآن"},
    {"no_internet", "Pas de connexion Internet", "لا يوجد اتصال بالإنترنت"},
    {"yes", "Oui", "نعم"},
    {"no", "Non", "لا"},
    {"search", "Rechercher", "بحث"},
    {"filter", "Filtrer", "تصفية"},
    {"all", "Tous", "الكل"},
    {"date", "Date", "التاريخ"},
    {"receipt_no", "Ticket n°", "رقم الإيصال"},
    {"thank_you", "Merci de votre visite", "شكرا لزيارتكم"},
    {"powered_by", "Propulsé par Zivora", "بدعم من Zivora"},
    {"phone_support", "Assistance téléphonique", "الدعم الهاتفي"},
    {"variant", "Variante", "متغير"},
    {"simple_product", "Produit simple", "منتج بسيط"},
    {"arrival_note", "Note d'arrivage", "ملاحظة الوارد"},
    {"return_reason", "Motif du retour", "سبب الإرجاع"},
    {"confirm", "Confirmer", "تأكيد"},
    {"payment_cash", "Espèces", "نقدا"},
    {"payment_card", "Carte (TPE)", "بطاقة"},
    {"change", "Monnaie à rendre", "الباقي"},
    {"amount_received", "Montant reçu", "المبلغ المستلم"},
    {"ticket_number", "Numéro de ticket", "رقم التذكرة"},
    {"save_and_print", "Enregistrer et imprimer", "حفظ وطباعة"},
    {"save_only", "Enregistrer seulement", "حفظ فقط"},
    {"store_management", "Gestion de Boutique", "إدارة المتجر"},
    {"today", "Aujourd'hui", "اليوم"},
    {"this_week", "Cette semaine", "هذا الأسبوع"},
    {"this_month", "Ce mois", "هذا الشهر"},
    {"all_employees", "Tous les employés", "جميع الموظفين"},
    {"sales", "Ventes", "المبيعات"},
    {"transactions", "Transactions", "المعاملات"},
    {"quick_overview", "Aperçu rapide", "نظرة سريعة"},
    {"no_sales", "Aucune vente", "لا توجد مبيعات"},
    {"latest_sales", "Dernières ventes", "آخر المبيعات"},
    {"sale_count", "vente(s)", "بيع(ـات)"},
    {"ticket_no", "Ticket n°", "رقم الإيصال"},
    {"by", "par", "بواسطة"},
    {"search_product_or_sku", "Rechercher produit ou code à barre...", "بحث عن منتج أو رمز شريطي..."},
    {"no_product_found", "Aucun produit trouvé", "لم يتم العثور على منتج"},
    {"cart_empty", "Panier vide", "السلة فارغة"},
    {"item_count", "article(s)", "منتج(ـات)"},
    {"pay_amount", "Montant à payer", "المبلغ المستحق"},
    {"quick_return", "Retour rapide", "إرجاع سريع"},
    {"no_recent_sales", "Aucune vente récente", "لا توجد مبيعات حديثة"},
    {"confirm_return", "Confirmer le retour", "تأكيد الإرجاع"},
    {"return_reason_hint", "Motif (facultatif)", "السبب (اختياري)"},
    {"edit_product", "Modifier le produit", "تعديل المنتج"},
    {"print_label", "Imprimer l'étiquette", "طباعة الملصق"},
    {"no_variants", "Aucune variante", "لا توجد متغيرات"},
    {"stock_status", "Stock", "المخزون"},
    {"var_badge", "VAR", "متغير"},
    {"barcode", "Code-barres", "الرمز الشريطي"},
    {"warehouse", "Boutique", "المتجر"},
    {"warehouse_not_configured", "Boutique non configurée", "المتجر غير مهيأ"},
    {"switch_warehouse_hint", "Allez dans Paramètres > Connexion pour changer de boutique",
     "اذهب إلى الإعدادات > الاتصال لتغيير المتجر"},
    {"stock_all", "Stock", "المخزون"},
    {"stock_low", "Stock bas", "مخزون منخفض"},
    {"stock_movements", "Mouvements", "الحركات"},
    {"no_movements", "Aucun mouvement", "لا توجد حركات"},
    {"arrival", "Arrivage", "الوارد"},
    {"add_stock", "Ajouter du stock", "إضافة مخزون"},
    {"qty", "Qté", "الكمية"},
    {"menu_home", "Accueil", "الرئيسية"},
    {"menu_pos", "Caisse", "نقطة البيع"},
    {"menu_products", "Produits", "المنتجات"},
    {"staff", "Employés", "الموظفون"},
    {"suppliers", "Fournisseurs", "الموردون"},
    {"customers", "Clients", "العملاء"},
    {"customer_debts", "Dettes clients", "ديون العملاء"},
    {"supplier_debts", "Dettes fournisseurs", "ديون الموردين"},
    {"menu_stock", "Stock", "المخزون"},
    {"menu_returns", "Retours", "المرتجعات"},
    {"menu_sales", "Ventes", "المبيعات"},
    {"menu_settings", "Paramètres", "الإعدادات"},
    {"store", "Boutique", "المتجر"},
    {"interface", "Interface", "الواجهة"},
    {"database", "Base de données", "قاعدة البيانات"},
    {"connection", "Connexion", "الاتصال"},
    {"employees", "Employés", "الموظفون"},
    {"users", "Utilisateurs", "المستخدمون"},
    {"labels", "Étiquettes", "التسميات"},
    {"fidelity", "Fidélité", "ولاء"},
    {"account", "Compte", "الحساب"},
    {"online_orders", "Commandes en ligne", "الطلبات عبر الإنترنت"},
    {"zivora", "Zivora", "Zivora"},
    {"bippers", "Bipper", "جهاز النداء"},
    {"menu_orders", "Commandes en ligne", "الطلبات"},
};

// French phrases used as keys: only the Arabic table holds them, so in French the lookup gives
// the phrase itself.
constexpr std::pair<const char*, const char*> arabicPhrases[] = {
    {"Hote", "المضيف"},
    {"Port", "المنفذ"},
    {"Base de donnees", "قاعدة البيانات"},
    {"Utilisateur", "المستخدم"},
    {"Mot de passe", "كلمة المرور"},
    {"Annuler", "إلغاء"},
    {"Connecter", "اتصال"},
    {"Erreur", "خطأ"},
    {"Succes", "نجاح"},
    {"Code employe", "رمز الموظف"},
    {"Entrez votre code", "أدخل رمزك"},
    {"Entrez votre mot de passe", "أدخل كلمة المرور"},
    {"Se connecter", "تسجيل الدخول"},
    {"Base de donnees PostgreSQL", "قاعدة بيانات PostgreSQL"},
    {"Base de donnees connectee", "قاعدة البيانات متصلة"},
    {"Connexion impossible", "تعذر الاتصال"},
    {"Code ou mot de passe incorrect", "رمز أو كلمة مرور خاطئة"},
    {"Modifier la connexion", "تعديل الاتصال"},
    {"Reliez votre boutique à votre compte Zivora", "اربط متجرك بحساب Zivora الخاص بك"},
    {"Configuration initiale", "الإعداد الأولي"},
    {"Configuration de la base de donnees", "إعداد قاعدة البيانات"},
    {"Base PostgreSQL", "قاعدة PostgreSQL"},
    {"Entrez les informations de connexion a votre base de donnees locale",
     "أدخل معلومات الاتصال بقاعدة بياناتك المحلية"},
    {"Requis", "مطلوب"},
    {"Nombre invalide", "رقم غير صالح"},
    {"Connexion...", "جارٍ الاتصال..."},
    {"Aucun produit trouve", "لم يتم العثور على منتج"},
    {"Panier vide", "السلة فارغة"},
    {"Rechercher produit ou SKU...", "بحث عن منتج أو SKU..."},
    {"Aucun produit en stock bas", "لا توجد منتجات بمخزون منخفض"},
    {"Aucun mouvement", "لا توجد حركات"},
    {"Arrivage", "الوارد"},
    {"Confirmer", "تأكيد"},
    {"Historique ventes", "سجل المبيعات"},
    {"Aucune vente aujourd'hui", "لا توجد مبيعات اليوم"},
    {"Chiffre d’affaires NET", "صافي رقم الأعمال"},
    {"Marge nette : ", "الهامش الصافي : "},
    {"Chiffre d’affaires", "رقم الأعمال"},
    {"Charges diverses", "مصاريف متنوعة"},
    {"Salaires", "الرواتب"},
    {"Acomptes", "التسبيقات"},
    {"Acomptes salariés", "تسبيقات الموظفين"},
    {"Ventes comptoir", "مبيعات الشباك"},
    {"Commandes en ligne encaissées", "طلبات الإنترنت المحصلة"},
    {"Locations encaissées", "الإيجارات المحصلة"},
    {"Panier moyen", "متوسط السلة"},
    {"Moyenne par jour", "المعدل اليومي"},
    {"Remises accordées", "التخفيضات الممنوحة"},
    {"Remboursements", "المبالغ المستردة"},
    {"Marge nette", "الهامش الصافي"},
    {"vs période préc.", "مقارنة بالفترة السابقة"},
    {"Compte Zivora non relié", "حساب Zivora غير مربوط"},
    {" commande(s) livrée(s)", " طلب(ات) مسلمة"},
    {" versement(s)", " دفعة(ات)"},
    {" + cautions retenues", " + كفالات محتجزة"},
    {"après ", "بعد "},
    {" DA de remboursements", " دج من المبالغ المستردة"},
    {"Actualiser", "تحديث"},
    {"Ventes", "المبيعات"},
};

// Called once, from keys(). The arrays hold plain literals, so nothing is converted to QString
// until the first lookup. Since each shared key goes into both tables and the phrases go into the
// Arabic one alone, the Arabic table holds every key the French one does.
QHash<QString, TranslationService::Table> buildTables() {
  TranslationService::Table french;
  TranslationService::Table arabic;
  // Both inserts stay in the same loop, which is what keeps the two languages level; a third
  // language would need a field in KeyTexts, an insert here and an entry in the returned hash.
  for (const KeyTexts& entry : sharedKeys) {
    french.insert(QString::fromUtf8(entry.key), QString::fromUtf8(entry.french));
    arabic.insert(QString::fromUtf8(entry.key), QString::fromUtf8(entry.arabic));
  }
  // The spaces in a phrase belong to its key: " versement(s)" and "après " are found only with
  // them. The same goes for accents and the shape of an apostrophe. A phrase spelled otherwise by
  // its caller finds no Arabic text and appears in French.
  for (const auto& [phrase, text] : arabicPhrases) arabic.insert(QString::fromUtf8(phrase), QString::fromUtf8(text));
  // These two codes are the same constants savedLanguage() answers with, so a saved language has
  // its table here. lookup() also counts on the French entry for its second step.
  return {{TranslationService::french, french}, {TranslationService::arabic, arabic}};
}

}  // namespace

TranslationService::TranslationService(const LocalStore& store) : store_(store) {}

// Returns the one shared set of tables, const so that no caller can alter what the others read.
// The reference may be kept, as the tables last until the program ends.
const QHash<QString, TranslationService::Table>& TranslationService::keys() {
  // A local static is built by the first call and only once, even when several threads arrive
  // together; the later ones wait for it and then read the same tables.
  static const QHash<QString, Table> tables = buildTables();
  return tables;
}

// Traced with the tables above: ("ar", "pay") is found at the first step; ("fr", "Actualiser") is
// in neither pass and returns "Actualiser"; ("de", "pay") has no table for "de", so the French one
// answers "Encaisser".
QString TranslationService::lookup(const QString& language, const QString& key) {
  // The order matters: French comes second so that it serves only when the wanted language has no
  // answer. When the language is already French, the second pass repeats the same miss and changes
  // nothing. For Arabic it adds nothing either with the present tables, since a key missing there
  // is missing in French too.
  for (const QString& code : {language, french}) {
    const auto table = keys().constFind(code);
    // An unknown language code is passed over, not treated as an error. Comparing with the end
    // from another call of keys() is sound because each call returns the same hash.
    if (table == keys().constEnd()) continue;
    const auto found = table->constFind(key);
    // Being present is what counts, not having a text: an entry with an empty text would be
    // returned and stop the search.
    if (found != table->constEnd()) return *found;
  }
  // This is how phrase keys work in French, where the phrase is its own translation; its spelling
  // as a key is therefore what a French screen shows. A mistyped identifier also ends here and
  // appears on screen as typed, with no failure raised.
  return key;
}

// Asked of the store at each call and not remembered here, so there is no second copy of the
// choice to keep in step.
QString TranslationService::language() const { return savedLanguage(store_); }

// Works out the language anew for each text. As language() gives only "ar" or "fr", the search for
// an unknown code does not arise here, only for direct callers of lookup().
QString TranslationService::text(const QString& key) const { return lookup(language(), key); }

}  // namespace zivora
