// The settings page driven through its widgets: the tabs and cards each kind of user sees, a module switched off
// leaving the navigation, a label template added through the form, and the pictures of every tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QThreadPool>

#include "app/shell/navigation_model.h"
#include "config/app_theme.h"
#include "core/printing/receipt_printer.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/sync/api_service.h"
#include "core/translations/translation_service.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/views/business_options_card.h"
#include "modules/settings/views/receipt_template_designer.h"
#include "modules/settings/views/settings_page.h"
#include "support/opened_service_fixture.h"
#include "support/recording_raw_printer.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

class SettingsPageTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
    settings = std::make_unique<app::SettingsController>(service(), nullptr);
    loyalty = std::make_unique<app::LoyaltyProgramme>(service());
    features = std::make_unique<ShopFeatures>(service());
    api = std::make_unique<ApiService>(service());
    receiptPrinter = std::make_unique<printing::ReceiptPrinter>(service(), rawPrinter);
    cashRegister = std::make_unique<app::CashRegisterService>(service(), store());
  }

  void TearDown() override {
    page.reset();
    QApplication::closeAllWindows();
    QThreadPool::globalInstance()->waitForDone();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::applyTheme(QStringLiteral("fr"));
    cashRegister.reset();
    receiptPrinter.reset();
    api.reset();
    features.reset();
    loyalty.reset();
    settings.reset();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
  }

  void showPage(bool canUsers, bool canSettings) {
    page.reset();
    page = std::make_unique<app::SettingsPage>(app::SettingsPage::Services{
        .settings = *settings,
        .loyalty = *loyalty,
        .features = *features,
        .api = *api,
        .database = service(),
        .printer = *receiptPrinter,
        .store = store(),
        .cashRegister = *cashRegister,
        .printers = [] { return QStringList{QStringLiteral("Caisse-80")}; },
        .canUsers = canUsers,
        .canSettings = canSettings});
    page->resize(1280, 720);
    test::showActive(*page);
  }

  QStringList tabLabels() const {
    QStringList labels;
    for (int index = 0; index < page->tabs()->count(); ++index) labels << page->tabs()->tabText(index);
    return labels;
  }

  // Whether a text shows anywhere in the tab at that place, visible or not yet scrolled to.
  bool tabHolds(int index, const QString& text) const {
    const QWidget* tab = page->tabs()->widget(index);
    for (const QLabel* label : tab->findChildren<QLabel*>()) {
      if (label->text() == text && !label->isHidden()) return true;
    }
    for (const QAbstractButton* button : tab->findChildren<QAbstractButton*>()) {
      if (button->text() == text && !button->isHidden()) return true;
    }
    return false;
  }

  test::RecordingRawPrinter rawPrinter;
  std::unique_ptr<app::SettingsController> settings;
  std::unique_ptr<app::LoyaltyProgramme> loyalty;
  std::unique_ptr<ShopFeatures> features;
  std::unique_ptr<ApiService> api;
  std::unique_ptr<printing::ReceiptPrinter> receiptPrinter;
  std::unique_ptr<app::CashRegisterService> cashRegister;
  std::unique_ptr<app::SettingsPage> page;
};

TEST_P(SettingsPageTest, EachUserSeesTheTabsAndCardsOfTheirPermissions) {
  const QString account = QStringLiteral("Compte Zivora");
  const QString receiptPrinterCard = QStringLiteral("Imprimante Ticket de caisse");
  const QString cashCard = QStringLiteral("Caisse (ouverture / clôture)");
  const QString modules = QStringLiteral("Modules");
  const struct {
    const char* who;
    bool canUsers, canSettings;
    QStringList tabs;
  } cases[] = {
      {"a cashier", false, false, {"Boutique", "Interface"}},
      {"a holder of users", true, false, {"Boutique", "Interface", "Utilisateurs"}},
      {"a holder of settings", false, true, {"Boutique", "Interface", "Étiquettes", "Fidélité"}},
      {"an administrator", true, true, {"Boutique", "Interface", "Utilisateurs", "Étiquettes", "Fidélité"}},
  };
  for (const auto& c : cases) {
    showPage(c.canUsers, c.canSettings);
    EXPECT_EQ(tabLabels(), c.tabs) << c.who;
    EXPECT_TRUE(tabHolds(0, QStringLiteral("Informations boutique"))) << c.who;
    EXPECT_EQ(tabHolds(0, account), c.canSettings) << c.who;
    EXPECT_EQ(tabHolds(0, receiptPrinterCard), c.canSettings) << c.who;
    EXPECT_EQ(tabHolds(1, cashCard), c.canSettings) << c.who;
    EXPECT_EQ(tabHolds(1, modules), c.canSettings) << c.who;
    EXPECT_TRUE(tabHolds(1, QStringLiteral("Fonctionnement vente comptoir"))) << c.who;
  }
}

TEST_P(SettingsPageTest, AModuleSwitchedOffLeavesTheNavigation) {
  showPage(true, true);
  const app::NavigationModel navigation([](const QString&) { return true; },
                                        [this](const QString& key) { return features->showsScreen(key); });
  const auto shows = [&](const QString& key) {
    for (const app::NavItem& item : navigation.visibleItems()) {
      if (item.key == key) return true;
    }
    return false;
  };
  ASSERT_TRUE(shows(QStringLiteral("staff")));
  auto* card = page->findChild<app::BusinessOptionsCard*>();
  ASSERT_NE(card, nullptr);
  QCheckBox* staff = card->moduleSwitch(QStringLiteral("staff"));
  ASSERT_NE(staff, nullptr);
  staff->click();
  ASSERT_TRUE(test::waitUntil([&] { return !features->has(QStringLiteral("staff")); }));
  EXPECT_FALSE(shows(QStringLiteral("staff")));
  EXPECT_FALSE(staff->isChecked());
  EXPECT_TRUE(shows(QStringLiteral("settings")));
  EXPECT_EQ(service().getSetting(QStringLiteral("feature_staff")), QStringLiteral("0"));
}

TEST_P(SettingsPageTest, TheLabelFormFallsBackOnItsStartingValuesAndRefusesLabelsWithoutRoom) {
  showPage(true, true);
  page->tabs()->setCurrentIndex(3);
  QWidget* tab = page->tabs()->currentWidget();
  QLineEdit* name = test::field(*tab, QStringLiteral("Nom du modele"));
  QLineEdit* width = test::field(*tab, QStringLiteral("Largeur (mm)"));
  QLineEdit* margin = test::field(*tab, QStringLiteral("Marge (mm)"));
  QAbstractButton* add = test::button(*tab, QStringLiteral("Ajouter le modele"));
  ASSERT_TRUE(name && width && margin && add);
  ASSERT_TRUE(test::shows(*tab, QStringLiteral("Aucun modele. Creez-en un ci-dessus.")));

  name->setText(QStringLiteral("   "));
  add->click();
  EXPECT_TRUE(test::waitUntil(
      [] { return test::banners().contains(QStringLiteral("Erreur: Le nom du modele est obligatoire")); }));

  name->setText(QStringLiteral("Etroite"));
  width->setText(QStringLiteral("3"));
  add->click();
  EXPECT_TRUE(test::waitUntil([] {
    return test::banners().contains(
        QStringLiteral("Erreur: La marge doit etre positive et inferieure a la moitie de chaque cote"));
  }));
  EXPECT_EQ(name->text(), QStringLiteral("Etroite"));

  width->clear();
  add->click();
  ASSERT_TRUE(test::waitUntil([&] { return settings->labelTemplates().size() == 1; }));
  const LabelTemplate& stored = settings->labelTemplates().front();
  EXPECT_EQ(stored.name, QStringLiteral("Etroite"));
  EXPECT_EQ(stored.widthMm, 50);
  EXPECT_EQ(stored.heightMm, 30);
  EXPECT_EQ(stored.margin, 2);
  EXPECT_TRUE(test::waitUntil([&] { return name->text().isEmpty(); }));
  EXPECT_TRUE(test::waitUntil(
      [&] { return test::shows(*tab, QStringLiteral("50x30 mm | Police: 10 | Code-barres, Prix, Nom")); }));
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*tab, QStringLiteral("1 modele(s)")); }));
}

TEST_P(SettingsPageTest, CopiesStayFromOneToTenAndTheDisplayIsStoredOnThisTillOnly) {
  showPage(true, true);
  QWidget* storeTab = page->tabs()->widget(0);
  QLineEdit* copies = test::field(*storeTab, QStringLiteral("Exemplaires: "));
  QAbstractButton* minus = test::button(*storeTab, QStringLiteral("Moins d'exemplaires"));
  QAbstractButton* plus = test::button(*storeTab, QStringLiteral("Plus d'exemplaires"));
  ASSERT_TRUE(copies && minus && plus);
  minus->click();
  EXPECT_EQ(settings->values().receiptCopies, 1);
  for (int press = 0; press < 12; ++press) plus->click();
  EXPECT_EQ(settings->values().receiptCopies, 10);
  const struct {
    const char* typed;
    int copies;
  } typing[] = {{"0", 10}, {"40", 4}, {"7", 7}, {"", 1}};
  for (const auto& t : typing) {
    // Typed over the whole field, key by key, as the cashier would: "40" passes through 4.
    copies->setFocus();
    copies->selectAll();
    if (*t.typed == '\0') test::press(copies, Qt::Key_Backspace);
    for (const QChar digit : QString::fromLatin1(t.typed)) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
      QCoreApplication::sendEvent(copies, &key);
    }
    EXPECT_EQ(settings->values().receiptCopies, t.copies) << t.typed;
  }

  page->tabs()->setCurrentIndex(1);
  QWidget* display = page->tabs()->currentWidget();
  auto* size = display->findChild<QSlider*>();
  ASSERT_NE(size, nullptr);
  size->setValue(14);
  EXPECT_TRUE(test::shows(*display, QStringLiteral("14 px")));
  test::button(*display, QStringLiteral("Fond"))->click();
  EXPECT_EQ(settings->values().posImageDisplay, QStringLiteral("background"));
  std::optional<std::optional<QString>> saved;
  settings->saveDisplay([&](const std::optional<QString>& failure) { saved = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
  EXPECT_EQ(store().value(QStringLiteral("station_setting_pos_card_text_size")).toString(), QStringLiteral("14"));
  EXPECT_EQ(store().value(QStringLiteral("station_setting_pos_image_display")).toString(),
            QStringLiteral("background"));
  EXPECT_EQ(service().db()->getSetting(QStringLiteral("pos_card_text_size")), std::nullopt);
}

TEST_P(SettingsPageTest, PicturesOfEveryTabInFrenchAndArabic) {
  const QString folder = qEnvironmentVariable("ZIVORA_SETTINGS_SCREENSHOTS");
  settings->edit([](app::SettingsValues& v) {
    v.storeName = QStringLiteral("Boulangerie du Port");
    v.storeAddress = QStringLiteral("12 rue des Oliviers, Alger");
    v.storePhone = QStringLiteral("0550 12 34 56");
    v.printerName = QStringLiteral("Caisse-80");
  });
  std::optional<std::optional<QString>> added;
  settings->addLabelTemplate({.name = QStringLiteral("Rayon frais")},
                             [&](const std::optional<QString>& failure) { added = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return added.has_value(); }));
  loyalty->setFidelityEnabled(true);
  loyalty->addTier(1, 0, 999);
  loyalty->addTier(5, 1000, 4999);
  const QStringList names = {"store", "interface", "users", "labels", "fidelity"};
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    store().setValue(QStringLiteral("locale"), language);
    test::applyTheme(language);
    showPage(true, true);
    ASSERT_TRUE(test::waitUntil([&] { return !settings->labelTemplates().empty(); }));
    for (int index = 0; index < page->tabs()->count(); ++index) {
      page->tabs()->setCurrentIndex(index);
      QApplication::processEvents();
      // The top of the tab, then its end when it scrolls.
      auto* tab = qobject_cast<QScrollArea*>(page->tabs()->widget(index));
      for (const bool end : {false, true}) {
        if (end && (!tab || tab->verticalScrollBar()->maximum() == 0)) continue;
        if (tab) tab->verticalScrollBar()->setValue(end ? tab->verticalScrollBar()->maximum() : 0);
        QApplication::processEvents();
        const QImage picture = page->grab().toImage();
        EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
        if (folder.isEmpty()) continue;
        const QString name = names.at(index) + (end ? QStringLiteral("-end") : QString());
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("settings-%1-%2.png").arg(name, language))));
      }
    }
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the controller tests.
TEST_P(SettingsPageTest, TheTemplatesButtonOpensTheReceiptDesigner) {
  showPage(false, true);
  QAbstractButton* open = test::button(*page->tabs()->widget(0), QStringLiteral("Modeles"));
  ASSERT_NE(open, nullptr);
  open->click();
  ASSERT_TRUE(test::waitUntil([&] {
    const auto* designer = page->findChild<app::ReceiptTemplateDesigner*>();
    return designer && designer->isVisible();
  }));
  EXPECT_EQ(page->findChild<app::ReceiptTemplateDesigner*>()->layoutDirection(), Qt::LeftToRight);
}

INSTANTIATE_TEST_SUITE_P(Engines, SettingsPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
