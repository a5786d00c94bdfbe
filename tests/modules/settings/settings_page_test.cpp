// The settings page driven through its widgets: the tabs and cards each kind of user sees, a module switched off
// leaving the navigation, a label template added through the form, and the pictures of every tab.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QThreadPool>
#include <atomic>

#include "app/shell/navigation_model.h"
#include "config/app_colors.h"
#include "config/app_theme.h"
#include "core/database/shop_time_zone.h"
#include "core/printing/receipt_printer.h"
#include "core/security/password_hasher.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/sync/api_service.h"
#include "core/translations/translation_service.h"
#include "core/utils/french_formats.h"
#include "core/utils/time_zone_words.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/repositories/role_repository.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/settings/controllers/employees_controller.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "modules/settings/controllers/roles_controller.h"
#include "modules/settings/controllers/server_pairing.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/controllers/shop_time_zone_controller.h"
#include "modules/settings/controllers/time_zone_choices.h"
#include "modules/settings/views/business_options_card.h"
#include "modules/settings/views/employees_tab.h"
#include "modules/settings/views/pos_card_preview.h"
#include "modules/settings/views/receipt_template_designer.h"
#include "modules/settings/views/role_editor_dialog.h"
#include "modules/settings/views/settings_page.h"
#include "modules/settings/views/shop_time_zone_card.h"
#include "support/config_test_support.h"
#include "support/control_looks.h"
#include "support/log_capture.h"
#include "support/opened_service_fixture.h"
#include "support/recording_raw_printer.h"
#include "support/screen_reader.h"
#include "support/widget_helpers.h"
#include "widgets/app_icon.h"
#include "widgets/list_table.h"
#include "widgets/sync_indicator.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/snackbar.h"

namespace zivora {
namespace {

// The page with the list open under one of its fields, as the user sees them together, once both are checked to read
// well; kept as the pictures of the page are.
void pictureWithList(QWidget& page, QWidget& list, const QString& fileName) {
  // Pending layout and paint events are handled first, so that both checks and both grabs see the
  // page and its list as they finally stand. The checks come before anything is drawn: a page that
  // reads badly is reported against the same file name as its picture.
  QApplication::processEvents();
  test::expectReadsWell(page, fileName);
  test::expectReadsWell(list, fileName);
  QImage picture = page.grab().toImage();
  // The list is a window of its own, so a grab of the page does not hold it; it is painted in
  // afterwards. Its corner is carried through screen coordinates: with the page at (100, 50) on
  // the screen and the list at (300, 400), it is drawn at (200, 350) of the picture. The painter
  // is ended before the picture is handed on, since an image must not be used elsewhere while a
  // painter is active on it.
  QPainter painter(&picture);
  painter.drawImage(page.mapFromGlobal(list.mapToGlobal(QPoint(0, 0))), list.grab().toImage());
  painter.end();
  test::keepPicture(picture, "ZIVORA_SETTINGS_SCREENSHOTS", fileName);
}

// Builds the controllers the page needs over the fixture's database and local store, then lets
// each test build the page itself with showPage, once for each kind of user or language it wants.
// The tests act through the widgets and read the outcome in three places: the page, the
// controllers and the storage. A test that needs other printers replaces `printers` before it
// shows the page.
class SettingsPageTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    // The container is shared by the whole process, unlike the controllers below, which belong to
    // the fixture. TearDown empties it again, so that the factory's captured `this` is not kept
    // past the test it was made for.
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
    // The order follows the references handed over: the sign-in controller takes the API service,
    // and the employees, roles and time zone controllers take the sign-in controller. Moving one
    // of these above what it dereferences would dereference an empty pointer.
    settings = std::make_unique<app::SettingsController>(service(), nullptr);
    loyalty = std::make_unique<app::LoyaltyProgramme>(service());
    features = std::make_unique<ShopFeatures>(service());
    api = std::make_unique<ApiService>(service());
    receiptPrinter = std::make_unique<printing::ReceiptPrinter>(service(), rawPrinter);
    cashRegister = std::make_unique<app::CashRegisterService>(service(), store());
    auth = std::make_unique<app::AuthController>(*api, service(), store());
    employees = std::make_unique<app::EmployeesController>(service(), *auth);
    roles = std::make_unique<app::RolesController>(service(), *auth);
    shopTimeZone = std::make_unique<app::ShopTimeZoneController>(service(), *auth);
  }

  // Everything is taken down from the outside in: the page, then the windows and background work
  // it may have left, then the controllers in the reverse of the order they were built in. The
  // page goes first because it was given references to the controllers, not copies or ownership.
  void TearDown() override {
    page.reset();
    QApplication::closeAllWindows();
    // Background work, such as the listing of the printers, runs off the window's thread. Jobs
    // still in the global pool are waited for here, while the controllers are alive, so that none
    // can reach one that has been destroyed.
    QThreadPool::globalInstance()->waitForDone();
    // Objects given to deleteLater are normally destroyed by the event loop, which no longer turns
    // here. Their deletion is delivered by hand before the controllers go, for the same reason as
    // the wait above.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The theme and its language belong to the application, not to the page. Several tests end on
    // Arabic, and the next one would start in it without this.
    test::applyTheme(QStringLiteral("fr"));
    shopTimeZone.reset();
    roles.reset();
    employees.reset();
    auth.reset();
    cashRegister.reset();
    receiptPrinter.reset();
    api.reset();
    features.reset();
    loyalty.reset();
    settings.reset();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
  }

  // `readFirst`: the page is built and what it reads in the background is in before it shows.
  void showPage(bool canUsers, bool canSettings, bool readFirst = false) {
    // The old page is destroyed before the new one is built. The assignment alone would do it the
    // other way round: make_unique would build the second page while the first was still alive on
    // the same controllers.
    page.reset();
    // The page gets references, so the fixture must keep these objects alive as long as the page.
    // The printers go through a lambda that calls the member at the moment they are asked for, and
    // the users tab comes from a factory that hands `canSettings` on to it.
    page = std::make_unique<app::SettingsPage>(app::SettingsPage::Services{
        .settings = *settings,
        .loyalty = *loyalty,
        .features = *features,
        .api = *api,
        .database = service(),
        .printer = *receiptPrinter,
        .store = store(),
        .cashRegister = *cashRegister,
        .shopTimeZone = *shopTimeZone,
        .printers = [this] { return printers(); },
        .canUsers = canUsers,
        .canSettings = canSettings,
        .usersTab = [this, canSettings] { return new app::EmployeesTab(*employees, *roles, canSettings); }});
    page->resize(1280, 720);
    if (readFirst) {
      // The page is not visible yet during this wait; the filled message field shows that what was
      // read has reached the widgets, not just the controller. An assertion that fails in this
      // helper leaves the helper only: the calling test goes on, and its own checks must then
      // fail.
      ASSERT_TRUE(test::waitUntil([this] {
        auto* message = page->tabs()->widget(0)->findChild<QPlainTextEdit*>();
        return settings->isLoaded() && message && !message->toPlainText().isEmpty();
      }));
    }
    test::showActive(*page);
    // A page shown before the settings were read reads them.
    ASSERT_TRUE(test::waitUntil([this] { return settings->isLoaded() && loyalty->isLoaded(); }));
  }

  // Signs in the shop's first administrator, "Amina", code "1000".
  void signInAdministrator() {
    service().createAdmin(QStringLiteral("1000"), QStringLiteral("Amina"), QStringLiteral("secret1"));
    QObject receiver;
    // Empty until the controller answers, then true or false. The wait below ends on any answer,
    // so a refused sign-in fails at the last assertion instead of looking like one that never
    // answered.
    std::optional<bool> signedIn;
    auth->login(QStringLiteral("1000"), QStringLiteral("secret1"), &receiver, [&](bool in) { signedIn = in; });
    ASSERT_TRUE(test::waitUntil([&] { return signedIn.has_value(); }));
    ASSERT_TRUE(*signedIn);
  }

  // Typed key by key into an emptied field, as on a keyboard (pressKey).
  static void typeKeys(QLineEdit* field, const QString& text) {
    // The focus comes first because pressKey sends to the focused widget when no list is open.
    // Setting the text in one go would not do: a line edit's completer works from key presses, so
    // the list under the field would not open.
    field->setFocus();
    field->clear();
    // The text travels with the event and the key code stays 0. Once the first letter has opened
    // the list, pressKey sends the following ones to that list, and the completer passes them on
    // to the field.
    for (const QChar key : text) pressKey(0, QString(key));
  }

  // A key as the window system sends it: to the list open under a field while there is one, else to the focus.
  static void pressKey(int key, const QString& text = {}) {
    QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    // The event lives on the stack and is sent, not posted: sendEvent has it handled before
    // returning and does not take it over, whereas a posted event would have to be on the heap and
    // would be handled later.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to, &event);
  }

  // The users tab, shown.
  app::EmployeesTab& usersTab() {
    // Place 2 is the users tab only on a page shown with `canUsers`. Without that right the same
    // place holds the labels or nothing, and the cast below would give a null pointer, so call
    // showPage(true, ...) first.
    page->tabs()->setCurrentIndex(2);
    return *qobject_cast<app::EmployeesTab*>(page->tabs()->currentWidget());
  }

  // The dialog of that title once it is open.
  template <typename Dialog = QDialog>
  static Dialog* openDialog(const QString& title) {
    // Both the type and the window title must match, and the title is compared whole. The result
    // is null when no such dialog is seen before the wait gives up, so callers assert on it before
    // using it.
    Dialog* found = nullptr;
    test::waitUntil([&] {
      // A dialog is a top-level window even when it has a parent, so it is looked for among the
      // application's windows rather than under the page.
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<Dialog*>(top);
        if (dialog && dialog->isVisible() && dialog->windowTitle() == title) found = dialog;
      }
      return found != nullptr;
    });
    return found;
  }

  QStringList tabLabels() const {
    QStringList labels;
    for (int index = 0; index < page->tabs()->count(); ++index) labels << page->tabs()->tabText(index);
    return labels;
  }

  // Whether a text shows anywhere in the tab at that place, visible or not yet scrolled to.
  bool tabHolds(int index, const QString& text) const {
    // The comparison is on the whole text of a label or a button. isHidden is asked rather than
    // isVisible, because a widget on a tab that is not the current one is never visible, though
    // nobody hid it; with isVisible the cards of the other tabs would seem missing.
    const QWidget* tab = page->tabs()->widget(index);
    for (const QLabel* label : tab->findChildren<QLabel*>()) {
      if (label->text() == text && !label->isHidden()) return true;
    }
    for (const QAbstractButton* button : tab->findChildren<QAbstractButton*>()) {
      if (button->text() == text && !button->isHidden()) return true;
    }
    return false;
  }

  // Given to the receipt printer in SetUp. It is declared before it, so it also outlives it if the
  // members are destroyed without TearDown.
  test::RecordingRawPrinter rawPrinter;
  // The printers of this computer as the page asks them.
  std::function<std::vector<SystemPrinter>()> printers = [] {
    // The fields are the name, the model and the location; here just the name is known. The page
    // may call this from another thread, so a test assigns its own version before the page is
    // shown and not while a listing runs.
    return std::vector<SystemPrinter>{{QStringLiteral("Caisse-80"), {}, {}}};
  };
  std::unique_ptr<app::SettingsController> settings;
  std::unique_ptr<app::LoyaltyProgramme> loyalty;
  std::unique_ptr<ShopFeatures> features;
  std::unique_ptr<ApiService> api;
  std::unique_ptr<printing::ReceiptPrinter> receiptPrinter;
  std::unique_ptr<app::CashRegisterService> cashRegister;
  std::unique_ptr<app::AuthController> auth;
  std::unique_ptr<app::EmployeesController> employees;
  std::unique_ptr<app::RolesController> roles;
  std::unique_ptr<app::ShopTimeZoneController> shopTimeZone;
  // Declared last, so that it is destroyed first even where TearDown did not reset it: the
  // controllers above must outlast the page that refers to them.
  std::unique_ptr<app::SettingsPage> page;
};

TEST_P(SettingsPageTest, EachUserSeesTheTabsAndCardsOfTheirPermissions) {
  const QString account = QStringLiteral("Compte Zivora");
  const QString receiptPrinterCard = QStringLiteral("Imprimante Ticket de caisse");
  const QString cashCard = QStringLiteral("Caisse (ouverture / clôture)");
  const QString modules = QStringLiteral("Modules");
  // The two rights act separately: `canUsers` adds the users tab in third place, `canSettings`
  // adds the labels and the loyalty programme at the end. The place of a tab therefore depends on
  // the user: the labels are at 2 for a holder of settings and at 3 for an administrator, which
  // matters to each test that picks a tab by number.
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
    EXPECT_TRUE(tabHolds(0, QStringLiteral("Fuseau horaire de la boutique"))) << c.who;
    // The card of the time zone is there for everyone, as the line above checks, but the field
    // that changes the zone needs the right. The comparison with `canSettings` checks both ways at
    // once: shown to those who hold it, missing for the others.
    EXPECT_EQ(tabHolds(0, QStringLiteral("Nouveau fuseau horaire")), c.canSettings) << c.who;
    EXPECT_EQ(tabHolds(0, account), c.canSettings) << c.who;
    EXPECT_EQ(tabHolds(0, receiptPrinterCard), c.canSettings) << c.who;
    EXPECT_EQ(tabHolds(1, cashCard), c.canSettings) << c.who;
    EXPECT_EQ(tabHolds(1, modules), c.canSettings) << c.who;
    EXPECT_TRUE(tabHolds(1, QStringLiteral("Fonctionnement vente comptoir"))) << c.who;
  }
  // The administrator's tabs show the store, the tuning sliders, the person, the label and the star: violet on the
  // chosen tab, grey on the others.
  const char* icons[] = {"store_outlined", "tune", "person_outlined", "label_outlined", "star_border"};
  // These checks use the page left by the last case of the loop, the administrator's, the one case
  // with five tabs. A case added after it would change what is looked at here.
  ASSERT_EQ(page->tabs()->count(), 5);
  for (int index = 0; index < 5; ++index) {
    const QIcon shown = page->tabs()->tabIcon(index);
    // A tab bar draws the icon's On state for the chosen tab and its Off state for the others, so
    // both colours can be read from one icon without changing tabs. The images are compared pixel
    // by pixel, hence the same 22 px on both sides.
    EXPECT_EQ(shown.pixmap(QSize(22, 22), QIcon::Normal, QIcon::On).toImage(),
              AppIcon::pixmap(QString::fromLatin1(icons[index]), AppColors::primary, 22).toImage())
        << icons[index];
    EXPECT_EQ(shown.pixmap(QSize(22, 22), QIcon::Normal, QIcon::Off).toImage(),
              AppIcon::pixmap(QString::fromLatin1(icons[index]), AppColors::secondaryText, 22).toImage())
        << icons[index];
  }
}

TEST_P(SettingsPageTest, TheStoreFieldsCarryTheirNamesAndPrintersAreListedOffTheWindowsThread) {
  // Atomic because the printers are expected to be listed on another thread, which would write it
  // while the test's thread waits.
  std::atomic<bool> askedOnTheWindowsThread = false;
  printers = [&] {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) askedOnTheWindowsThread = true;
    return std::vector<SystemPrinter>{{QStringLiteral("Caisse-80"), {}, {}}, {QStringLiteral("Etiquettes-58"), {}, {}}};
  };
  showPage(false, true);
  for (const char* name : {"Nom boutique", "Adresse", "Telephone"}) {
    EXPECT_NE(test::findAccessible(page.get(), QAccessible::EditableText, name), nullptr) << name;
  }
  QAbstractButton* detect = test::button(*page, "Detecter");
  ASSERT_NE(detect, nullptr);
  detect->click();
  auto* dialog = openDialog(QStringLiteral("Imprimantes disponibles"));
  ASSERT_NE(dialog, nullptr);
  // Checked once the dialog is open, since the printers have been asked for by then; checked right
  // after the click, it could pass because nothing had run yet.
  EXPECT_FALSE(askedOnTheWindowsThread);
  EXPECT_NE(test::button(*dialog, "Etiquettes-58"), nullptr);
  dialog->reject();
}

// A new PC left on Paris time opened the shop of Algiers first: the store tab shows the shop's zone with its hour, and
// the administrator finds Algiers there by the French words of the place and sets it right. A text that names no zone,
// or several, or the zone the shop keeps already, changes nothing; a user without the right "settings" is refused even
// if a screen let the change through.
TEST_P(SettingsPageTest, TheStoreTabShowsTheShopsZoneAndSetsAWrongOneRight) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Europe/Paris"));
  const auto storedZone = [this] { return service().readShopTimeZone().zone(); };
  const QDateTime now = service().now();
  const QString paris = timeZoneInWords(QTimeZone("Europe/Paris"), now);
  const QString algiers = timeZoneInWords(QTimeZone("Africa/Algiers"), now);
  // Algiers keeps UTC+01:00 all year, so its words can be written out here in full. Those of Paris
  // change with summer time and are built from the current date instead.
  ASSERT_EQ(algiers, QStringLiteral("Alger, Algérie (UTC+01:00)"));

  showPage(false, false);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, paris); })) << "everyone sees the shop's zone";
  EXPECT_EQ(test::field(*page, QStringLiteral("Nouveau fuseau horaire")), nullptr);
  // The controller is called directly, without the page: this user's page has no field for it. It
  // shows that the right is checked below the screen too, and the banner and the stored zone show
  // that the refusal is both told and kept.
  shopTimeZone->change(QTimeZone("Africa/Algiers"));
  EXPECT_TRUE(test::waitUntil([] {
    return test::banners().contains(QStringLiteral("Fuseau horaire de la boutique: ") +
                                    app::ShopTimeZoneController::notAllowed);
  }));
  EXPECT_EQ(storedZone(), QTimeZone("Europe/Paris")) << "nobody signed in holds the right";

  signInAdministrator();
  showPage(true, true);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, paris); }));
  EXPECT_TRUE(test::waitUntil([&] {
    // Worked out again at each try of the wait. A text computed once before it could be one minute
    // old by the time the page shows its hour, and would then never match.
    const QString hour = formatDayMonthTime(service().now().toTimeZone(QTimeZone("Europe/Paris")));
    return test::shows(*page, QStringLiteral("Heure de la boutique : ") + hour);
  }));
  QLineEdit* choice = test::field(*page, QStringLiteral("Nouveau fuseau horaire"));
  ASSERT_NE(choice, nullptr);
  QAbstractButton* change = test::button(*page, QStringLiteral("Changer"));
  ASSERT_NE(change, nullptr);
  // The list of zones is null until it is ready. Waiting for it makes the refusals below answers
  // to the text typed, not to a list that is still missing.
  ASSERT_TRUE(test::waitUntil([&] { return shopTimeZone->choices() != nullptr; }));

  // One text for each way to be refused: no zone of that name, nothing typed, several zones at
  // that offset, and the zone the shop already keeps. The last is typed by its identifier but
  // answered in words, so the text was understood before it was refused.
  const struct {
    const char* typed;
    QString refusal;
  } refused[] = {
      {"Afrique/Alger", QStringLiteral("Fuseau horaire inconnu : « Afrique/Alger ». Choisissez-en un dans la liste.")},
      {"", QStringLiteral("Choisissez un fuseau horaire dans la liste.")},
      {"UTC+1",
       QStringLiteral("Plusieurs fuseaux horaires correspondent à « UTC+1 » : choisissez-en un dans la liste.")},
      {"Europe/Paris", QStringLiteral("«\u00A0%1\u00A0» est déjà le fuseau horaire de la boutique.").arg(paris)},
  };
  for (const auto& c : refused) {
    test::type(choice, QString::fromUtf8(c.typed));
    change->click();
    EXPECT_TRUE(test::waitUntil(
        [&] { return test::banners().contains(QStringLiteral("Fuseau horaire de la boutique: ") + c.refusal); }))
        << c.typed;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing to confirm";
    // The stored zone is read after this, so that a change started by mistake has had its chance
    // to arrive; read at once, the old value would prove little.
    test::settle();
    EXPECT_EQ(storedZone(), QTimeZone("Europe/Paris")) << c.typed;
  }

  // "alg" finds Algiers alone: Enter puts its words in the field and changes nothing by itself.
  typeKeys(choice, QStringLiteral("alg"));
  pressKey(Qt::Key_Return);
  EXPECT_EQ(choice->text(), algiers);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Read before the click, so that together with the hour read after the dialog opened it brackets
  // the moment the question was written.
  const QDateTime asked = service().now();
  change->click();
  auto* ask = openDialog<QMessageBox>(QStringLiteral("Changer le fuseau horaire ?"));
  ASSERT_NE(ask, nullptr);
  // The question tells the shop's hour as the minute it was asked in, the one read just before or the next. In winter,
  // when Paris keeps the hour of Algiers, it says that the two part in summer.
  QStringList questions;
  // Both texts are built and either is accepted. If the click falls at 10:59:59 and the check at
  // 11:00:00, the question may carry either minute, and a single expected text would fail now and
  // then.
  for (const QDateTime& at : {asked, service().now()}) {
    // The offsets are compared at the moment of the question. In January both zones are at 3600
    // seconds and the extra sentence is expected; in July Paris is at 7200, the two hours in the
    // question already differ, and the fifth place of the text stays empty.
    const bool sameHourNow =
        QTimeZone("Europe/Paris").offsetFromUtc(at) == QTimeZone("Africa/Algiers").offsetFromUtc(at);
    questions << QStringLiteral(
                     "La boutique suivra le fuseau horaire «\u00A0%1\u00A0» au lieu de «\u00A0%2\u00A0». L’heure de la boutique "
                     "passera de "
                     "%3 à %4.%5 Les tickets déjà imprimés gardent leur numéro et leur code ; chaque poste suit le "
                     "nouveau fuseau dès son prochain ticket.")
                     .arg(algiers, paris, unbroken(formatDayMonthTime(at.toTimeZone(QTimeZone("Europe/Paris")))),
                          unbroken(formatDayMonthTime(at.toTimeZone(QTimeZone("Africa/Algiers")))),
                          sameHourNow ? QStringLiteral(" Ces deux fuseaux ne gardent pas la même heure toute l’année.")
                                      : QString());
  }
  EXPECT_TRUE(questions.contains(ask->text())) << ask->text().toStdString();
  // Looked for in the dialog and not in the page, which has a button of the same name: the one
  // that opened this question.
  test::button(*ask, QStringLiteral("Changer"))->click();
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, algiers); }));
  EXPECT_EQ(storedZone(), QTimeZone("Africa/Algiers"));
  EXPECT_EQ(service().shopTimeZone().zone(), QTimeZone("Africa/Algiers")) << "this till counts in it at once";
  EXPECT_TRUE(test::banners().contains(QStringLiteral(
      "Fuseau horaire de la boutique: La boutique suit désormais le fuseau horaire «\u00A0%1\u00A0». Les autres postes le "
      "suivent "
      "dès leur prochain ticket.").arg(algiers)));
}

// The zone field is found by a French-speaking shop as it names places: a text that names one zone alone, by its words,
// by a name of this computer's or by part of one, is taken for it; typing lists what it finds, an offset only the zones
// at that offset; the arrow lists them all. Assistive tools know the field by its caption whatever it holds.
TEST_P(SettingsPageTest, TheZoneFieldTakesTheZoneATextNamesAndListsWhatItFinds) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Europe/Paris"));
  signInAdministrator();
  showPage(true, true);
  ASSERT_TRUE(test::waitUntil([&] { return shopTimeZone->choices() != nullptr; }));
  const QDateTime now = service().now();
  const QString algiers = timeZoneInWords(QTimeZone("Africa/Algiers"), now);
  const QString offset = QStringLiteral("(%1)").arg(timeZoneOffset(QTimeZone("Africa/Algiers"), now));
  QLineEdit* choice = test::field(*page, QStringLiteral("Nouveau fuseau horaire"));
  ASSERT_NE(choice, nullptr);
  // The field found by its name is the line edit inside an editable combo box. Its parent is
  // needed as well, since the completer and the full list belong to the combo box.
  auto* field = qobject_cast<QComboBox*>(choice->parentWidget());
  ASSERT_NE(field, nullptr);
  QAbstractButton* change = test::button(*page, QStringLiteral("Changer"));

  // The four ways to name Algiers: a part of the identifier, the whole identifier in small
  // letters, the words shown on the page, and the country in capitals with its accent. Each must
  // lead to the same question.
  for (const QString& typed : {QStringLiteral("Algiers"), QStringLiteral("africa/algiers"), algiers,
                               QStringLiteral("ALGÉRIE")}) {
    SCOPED_TRACE(typed.toStdString());
    test::type(choice, typed);
    // Both the combo box and the line edit inside it are asked, as an assistive tool may land on
    // either. They are asked after the text was typed, since the point is that the caption stays
    // the name and the content does not replace it.
    for (QWidget* named : {static_cast<QWidget*>(field), static_cast<QWidget*>(choice)}) {
      EXPECT_EQ(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name),
                QStringLiteral("Nouveau fuseau horaire"));
    }
    change->click();
    auto* ask = openDialog<QMessageBox>(QStringLiteral("Changer le fuseau horaire ?"));
    ASSERT_NE(ask, nullptr);
    // Just the beginning is compared: the rest of the question holds the hour, which another test
    // checks.
    EXPECT_TRUE(ask->text().startsWith(QStringLiteral("La boutique suivra le fuseau horaire «\u00A0%1\u00A0»").arg(algiers)));
    // Refused each time, so that the shop stays on Paris and the next text starts from the same
    // state. The wait makes sure that the dialog of this round is gone, since the next round looks
    // for one with the same title.
    test::button(*ask, QStringLiteral("Annuler"))->click();
    ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
  }
  EXPECT_EQ(service().readShopTimeZone().zone(), QTimeZone("Europe/Paris"));

  // Typed key by key, "UTC+1" lists the zones at UTC+01:00 only; the arrow keys and Enter pick one of them.
  typeKeys(choice, QStringLiteral("UTC+1"));
  // The field has two lists: this one, the completer's, holds what the typed text finds; the combo
  // box's own view, used further down, holds every zone.
  QAbstractItemView* found = field->completer()->popup();
  ASSERT_TRUE(test::waitUntil([&] { return found->isVisible(); }));
  // More than one row is required, so that the check of each row below cannot pass on an empty
  // list and there is a real choice for the arrow keys.
  ASSERT_GT(found->model()->rowCount(), 1);
  for (int row = 0; row < found->model()->rowCount(); ++row) {
    EXPECT_TRUE(found->model()->index(row, 0).data().toString().endsWith(offset)) << row;
  }
  pressKey(Qt::Key_Down);
  pressKey(Qt::Key_Down);
  // Read while the list is still open: Enter closes it, and the text must then be in the field
  // exactly as it stood on the highlighted row.
  const QString highlighted = found->currentIndex().data().toString();
  EXPECT_TRUE(highlighted.endsWith(offset));
  pressKey(Qt::Key_Return);
  EXPECT_FALSE(found->isVisible());
  EXPECT_EQ(choice->text(), highlighted);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter only picks";

  // The arrow lists every zone, whatever is typed.
  typeKeys(choice, QStringLiteral("alg"));
  // "alg" narrows the completer's list, so the full count below shows that the combo box's own
  // list does not follow the text typed.
  field->showPopup();
  ASSERT_TRUE(test::waitUntil([&] { return field->view()->isVisible(); }));
  EXPECT_EQ(field->view()->model()->rowCount(), int(shopTimeZone->choices()->entries().size()));
  field->hidePopup();
}

// "Changer" takes no zone for a text that only finds one, as "Saint-Pierre" of La Réunion finds Miquelon, of
// Saint-Pierre-et-Miquelon, nor for one that finds several: it says why, opens the field's list on what the text finds
// and changes nothing; the zone is picked there, then confirmed.
TEST_P(SettingsPageTest, ATextThatNamesNoZoneAloneOpensTheListForAPick) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Europe/Paris"));
  signInAdministrator();
  showPage(true, true);
  ASSERT_TRUE(test::waitUntil([&] { return shopTimeZone->choices() != nullptr; }));
  QLineEdit* choice = test::field(*page, QStringLiteral("Nouveau fuseau horaire"));
  ASSERT_NE(choice, nullptr);
  auto* field = qobject_cast<QComboBox*>(choice->parentWidget());
  ASSERT_NE(field, nullptr);
  QAbstractButton* change = test::button(*page, QStringLiteral("Changer"));
  ASSERT_NE(change, nullptr);
  QAbstractItemView* list = field->completer()->popup();
  // Used to work out what the list should hold, from the same search the controller offers. The
  // test thus checks that the page shows the whole result in its order, without fixing which zones
  // this computer knows.
  const app::TimeZoneChoices& choices = *shopTimeZone->choices();
  const QString miquelon = timeZoneInWords(QTimeZone("America/Miquelon"), service().now());

  // The first text finds several zones. The second finds one alone, Miquelon, but is merely a part
  // of its name and could be meant for another place, so it is refused as well, with a message of
  // its own. It must stay last: the checks after the loop use its text and its open list.
  const struct {
    const char* typed;
    QString refusal;
  } cases[] = {
      {"États-Unis",
       QStringLiteral("Plusieurs fuseaux horaires correspondent à « États-Unis » : choisissez-en un dans la liste.")},
      {"Saint-Pierre",
       QStringLiteral("« Saint-Pierre » ne désigne pas à lui seul un fuseau horaire : choisissez-en un dans la "
                      "liste.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = QString::fromUtf8(c.typed);
    test::type(choice, typed);
    change->click();
    EXPECT_TRUE(test::waitUntil(
        [&] { return test::banners().contains(QStringLiteral("Fuseau horaire de la boutique: ") + c.refusal); }));
    ASSERT_TRUE(test::waitUntil([&] { return list->isVisible(); }));
    QStringList listed;
    for (int row = 0; row < list->model()->rowCount(); ++row) listed << list->model()->index(row, 0).data().toString();
    QStringList found;
    // The search gives places in the list of entries, which are turned into words here. The
    // comparison below also covers the order, so a list sorted differently would fail.
    for (const size_t at : choices.find(typed)) found << choices.entries().at(at).words;
    EXPECT_EQ(listed, found);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing to confirm";
    test::settle();
    EXPECT_EQ(service().readShopTimeZone().zone(), QTimeZone("Europe/Paris"));
  }
  EXPECT_EQ(choice->text(), QStringLiteral("Saint-Pierre")) << "what was typed is kept";

  // Miquelon, the one zone listed, is picked with the arrow keys and Enter; "Changer" then asks to confirm it.
  pressKey(Qt::Key_Down);
  pressKey(Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(choice->text(), miquelon);
  change->click();
  auto* ask = openDialog<QMessageBox>(QStringLiteral("Changer le fuseau horaire ?"));
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(
      ask->text().startsWith(QStringLiteral("La boutique suivra le fuseau horaire «\u00A0%1\u00A0»").arg(miquelon)));
  test::button(*ask, QStringLiteral("Annuler"))->click();
  ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(service().readShopTimeZone().zone(), QTimeZone("Europe/Paris"));
}

// A till whose card still shows Paris after another till set Algiers is told so when it picks Paris, or any zone, and
// shows Algiers then, never that Paris is the shop's zone already; the database keeps Algiers.
TEST_P(SettingsPageTest, AZoneChangedOnAnotherTillIsToldAndShownNeverTakenForTheOneShown) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Europe/Paris"));
  signInAdministrator();
  showPage(true, true);
  const QDateTime now = service().now();
  QLineEdit* choice = test::field(*page, QStringLiteral("Nouveau fuseau horaire"));
  QAbstractButton* change = test::button(*page, QStringLiteral("Changer"));
  ASSERT_TRUE(choice && change);
  const QString changedElsewhere = QStringLiteral(
      "Fuseau horaire de la boutique: Le fuseau horaire de la boutique a été changé sur un autre poste : rien n’a été "
      "enregistré. Il est maintenant «\u00A0%1\u00A0».");
  // A second service over the same store plays the other till: it changes the shop's zone without
  // going through this page's controller, whose card keeps showing the old zone. initDb returns an
  // error or nothing, so nothing means that it opened.
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  // Each case starts from the zone the card shows; the other till changes it to `elsewhere`.
  const struct {
    const char* elsewhere;
    const char* picked;
    bool confirmed;
  } cases[] = {{"Africa/Algiers", "Europe/Paris", false}, {"Asia/Tokyo", "Kiritimati", true}};
  QTimeZone shown("Europe/Paris");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, timeZoneInWords(shown, now)); }));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked);
    const QTimeZone elsewhere(c.elsewhere);
    // The first zone is the one being replaced, which is what the database holds at this point;
    // the second is the new one.
    otherTill.changeShopTimeZone(shown, elsewhere);
    test::type(choice, QString::fromUtf8(c.picked));
    change->click();
    if (c.confirmed) {
      auto* ask = openDialog<QMessageBox>(QStringLiteral("Changer le fuseau horaire ?"));
      ASSERT_NE(ask, nullptr);
      test::button(*ask, QStringLiteral("Changer"))->click();
    } else {
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the zone shown needs no confirmation";
    }
    EXPECT_TRUE(test::waitUntil(
        [&] { return test::banners().contains(changedElsewhere.arg(timeZoneInWords(elsewhere, now))); }));
    EXPECT_TRUE(test::waitUntil([&] { return test::shows(*page, timeZoneInWords(elsewhere, now)); }))
        << "the card reads the zone again";
    // The wrong answer is looked for as well as the right one: a page that compared the pick with
    // the zone it shows would say that this zone is kept already.
    EXPECT_FALSE(test::banners().contains(
        QStringLiteral("Fuseau horaire de la boutique: «\u00A0%1\u00A0» est déjà le fuseau horaire de la boutique.")
            .arg(timeZoneInWords(shown, now))));
    test::settle();
    EXPECT_EQ(service().readShopTimeZone().zone(), elsewhere);
    // The card has read the zone again and shows the other till's choice, so the next case starts
    // from there.
    shown = elsewhere;
  }
}

TEST_P(SettingsPageTest, AVisitReadsTheSettingsAgainWhileNoLoadHasEndedWell) {
  // Written straight to the database, before any controller has read it. The values can then reach
  // the page only through the load that showing it starts, which the unloaded state checked just
  // below confirms.
  service().setSetting(QStringLiteral("store_name"), QStringLiteral("Boulangerie du Port"));
  service().setSetting(app::LoyaltyProgramme::settingKey, QStringLiteral(R"({"enabled":true})"));
  EXPECT_FALSE(settings->isLoaded());
  showPage(false, true);
  EXPECT_EQ(settings->values().storeName, QStringLiteral("Boulangerie du Port"));
  EXPECT_TRUE(loyalty->fidelityEnabled());
  EXPECT_EQ(test::field(*page->tabs()->widget(0), QStringLiteral("Nom boutique"))->text(),
            QStringLiteral("Boulangerie du Port"));
}

TEST_P(SettingsPageTest, AModuleSwitchedOffLeavesTheNavigation) {
  showPage(true, true);
  // The first function lets every entry through, so the switch of the modules alone decides what
  // the navigation shows. Both are asked again at each call of visibleItems, which is why one
  // model serves before and after the click.
  const app::NavigationModel navigation([](const QString&) { return true; },
                                        [this](const QString& key) { return features->showsScreen(key); });
  const auto shows = [&](const QString& key) {
    for (const app::NavItem& item : navigation.visibleItems()) {
      if (item.key == key) return true;
    }
    return false;
  };
  // Asserted before the click: if the entry were missing from the start, its absence afterwards
  // would prove nothing.
  ASSERT_TRUE(shows(QStringLiteral("staff")));
  auto* card = page->findChild<app::BusinessOptionsCard*>();
  ASSERT_NE(card, nullptr);
  QCheckBox* staff = card->moduleSwitch(QStringLiteral("staff"));
  ASSERT_NE(staff, nullptr);
  staff->click();
  ASSERT_TRUE(test::waitUntil([&] { return !features->has(QStringLiteral("staff")); }));
  EXPECT_FALSE(shows(QStringLiteral("staff")));
  EXPECT_FALSE(staff->isChecked());
  // The settings must stay reachable, or a module switched off could not be switched on again.
  EXPECT_TRUE(shows(QStringLiteral("settings")));
  EXPECT_EQ(service().getSetting(QStringLiteral("feature_staff")), QStringLiteral("0"));
}

// A screen reader's or a switch device's toggle stores a switch as a tap does.
TEST_P(SettingsPageTest, ASwitchTurnedByAnAssistiveToolIsStoredAsATapIs) {
  // Shown without the right on users, so there is no users tab and the loyalty programme is at
  // place 3, as the cases below count on. With that right it would be at 4.
  showPage(false, true);
  // The stored text of a setting, "none" while it has none.
  const auto setting = [this](const QString& key) { return service().getSetting(key).value_or("none"); };
  // The programme has no setting of its own for its switch: it is one value inside a JSON text.
  // Anything but a true boolean type there, a missing text included, reads as "none", so that it
  // cannot pass for "false".
  const auto loyaltyEnabled = [&] {
    const QJsonValue enabled =
        QJsonDocument::fromJson(setting(app::LoyaltyProgramme::settingKey).toUtf8()).object().value("enabled");
    return enabled.isBool() ? QVariant(enabled.toBool()).toString() : QStringLiteral("none");
  };
  // `on` is the state expected after the toggle, so each switch must start in the opposite one,
  // which the loop asserts. The first starts on and must be stored as "false"; the other two start
  // off and must be stored as "true".
  const struct {
    int tab;
    QString name;
    std::function<QString()> stored;
    bool on;
  } cases[] = {
      {1, "Accumuler les produits identiques", [&] { return setting("cart_accumulate"); }, false},
      {1, "Autoriser la saisie decimale des quantites", [&] { return setting("allow_decimal_quantity"); }, true},
      {3, "Activer le programme", loyaltyEnabled, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name.toStdString());
    page->tabs()->setCurrentIndex(each.tab);
    auto* toggle = test::button<QCheckBox>(*page->tabs()->currentWidget(), each.name);
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(toggle->isChecked(), each.on);
    ASSERT_TRUE(test::toggleAccessible(toggle));
    EXPECT_EQ(toggle->isChecked(), each.on);
    const QString expected = QVariant(each.on).toString();
    // The widget turns at once, while the stored text may follow later, so the storage is waited
    // for.
    EXPECT_TRUE(test::waitUntil([&] { return each.stored() == expected; })) << each.stored().toStdString();
  }
}

TEST_P(SettingsPageTest, TheModulesCardTakesOneColumnUpTo700PixelsAndTheIconsOfItsModules) {
  app::BusinessOptionsCard card(*features);
  // The limit is tested on both sides: 701 still gives two columns and 700 gives one. The last
  // case goes back up to 1000, to show that a card which went down to one column returns to two.
  const struct {
    int contentWidth;
    int columns;
  } cases[] = {{900, 2}, {701, 2}, {700, 1}, {520, 1}, {1000, 2}};
  for (const auto& c : cases) {
    // 20 px of margin on each side of the content.
    card.resize(c.contentWidth + 40, 2000);
    test::showActive(card);
    QApplication::processEvents();
    EXPECT_EQ(card.columns(), c.columns) << c.contentWidth;
    const QWidget* pos = card.findChild<QWidget*>(QStringLiteral("module_pos"));
    const QWidget* cash = card.findChild<QWidget*>(QStringLiteral("module_cash_register"));
    // Two tiles that follow each other stand at the same height just when they share a row, so the
    // real layout is checked and not merely the number the card reports.
    EXPECT_EQ(pos->y() == cash->y(), c.columns == 2) << c.contentWidth;
    // Within the card's frame and spacing: half the width each in two columns, the whole width in one.
    if (c.contentWidth == 900) {
      // Half of 900 would be 450; the spacing between the columns takes the rest, and the
      // tolerance of 4 px leaves room for the frame.
      EXPECT_NEAR(pos->width(), 444, 4);
    }
    if (c.columns == 1) {
      EXPECT_NEAR(pos->width(), c.contentWidth, 4);
    }
  }
  // The burger of the set menus; a module without an icon of its own, as the bipper, the card's puzzle piece: grey on
  // a white badge while off (the set menus), white on the brand's badge while on (the bipper).
  const auto iconOf = [&](const QString& key) {
    // The first label found in a tile is taken for its icon, so a label placed before it in the
    // tile would break these comparisons.
    return card.findChild<QWidget*>(QStringLiteral("module_") + key)->findChild<QLabel*>()->pixmap().toImage();
  };
  // The expected icons are drawn at the card's own pixel ratio. On a screen at 2, an icon of 24 px
  // has 48 pixels a side, and an image drawn at 1 would not be equal to it.
  const qreal ratio = card.devicePixelRatioF();
  EXPECT_EQ(iconOf(QStringLiteral("combos")),
            AppIcon::pixmap(QStringLiteral("lunch_dining"), AppColors::mutedText, 24, ratio).toImage());
  EXPECT_EQ(iconOf(QStringLiteral("bippers")), AppIcon::pixmap(QStringLiteral("extension"), Qt::white, 24, ratio).toImage());
  // Edged in violet while on, in light grey while off.
  const auto edgeOf = [&](const QString& key) {
    QWidget* tile = card.findChild<QWidget*>(QStringLiteral("module_") + key);
    // One pixel is taken in the middle of the top edge, one row down, away from the rounded
    // corners and the content. Violet has much more blue than green, whereas a grey has nearly
    // equal parts of both, so the checks below hold without naming the exact shade.
    return tile->grab().toImage().pixelColor(tile->width() / 2, 1);
  };
  const QColor on = edgeOf(QStringLiteral("bippers"));
  const QColor off = edgeOf(QStringLiteral("combos"));
  EXPECT_GT(on.blue() - on.green(), 80) << on.name().toStdString();
  EXPECT_LT(std::abs(off.blue() - off.green()), 20) << off.name().toStdString();
  EXPECT_NE(iconOf(QStringLiteral("combos")), iconOf(QStringLiteral("bippers")));
}

TEST_P(SettingsPageTest, EachPrinterIsOfferedWithItsModelElseItsLocationFromBothDetectButtons) {
  // One printer for each case: the first has a model and a location, and the model wins; the
  // second has no model, so its location is shown; the third has neither and shows its name alone.
  printers = [] {
    return std::vector<SystemPrinter>{
        {QStringLiteral("Caisse-80"), QStringLiteral("EPSON TM-T20III Receipt"), QStringLiteral("Comptoir")},
        {QStringLiteral("Etiquettes"), {}, QStringLiteral("Réserve")},
        {QStringLiteral("PDF"), {}, {}}};
  };
  showPage(true, true);
  // The page's header shows the synchronisation state.
  bool inHeader = false;
  for (const SyncIndicator* indicator : page->findChildren<SyncIndicator*>()) {
    // Three things make it the header's: it is placed directly in the page, it is visible, and it
    // stands above the tabs. An indicator inside a tab would not count.
    inHeader = inHeader || (indicator->parentWidget() == page.get() && indicator->isVisible() &&
                            indicator->y() < page->tabs()->y());
  }
  EXPECT_TRUE(inHeader);
  // Two "Detecter" for the receipt printer, the second under the template row.
  QList<QPushButton*> detect;
  for (QPushButton* button : page->tabs()->widget(0)->findChildren<QPushButton*>()) {
    if (button->accessibleName() == QStringLiteral("Detecter")) detect << button;
  }
  ASSERT_EQ(detect.size(), 2);
  const QPushButton* designer = test::button<QPushButton>(*page, QStringLiteral("Modeles"));
  ASSERT_NE(designer, nullptr);
  // Both positions are carried to the page's coordinates, since the buttons have different parents
  // and their own positions could not be compared.
  EXPECT_GT(detect[1]->mapTo(page.get(), QPoint()).y(), designer->mapTo(page.get(), QPoint()).y());
  // Each round uses another button and another printer: "Etiquettes" through the first, "PDF"
  // through the second. A button that opened the dialog without storing the choice would be
  // noticed, because the name awaited changes each time.
  for (const QString& chosen : {QStringLiteral("Etiquettes"), QStringLiteral("PDF")}) {
    detect[chosen == QStringLiteral("PDF") ? 1 : 0]->click();
    auto* dialog = openDialog(QStringLiteral("Imprimantes disponibles"));
    ASSERT_NE(dialog, nullptr);
    // Gathers the texts inside the row of one printer and leaves out the empty labels, such as one
    // that holds an icon. A printer without a second line must give a list of exactly one text.
    const auto subtitleOf = [&](const QString& name) {
      QStringList texts;
      for (const QLabel* label : test::button(*dialog, name)->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
      }
      return texts;
    };
    EXPECT_EQ(subtitleOf(QStringLiteral("Caisse-80")), (QStringList{"Caisse-80", "EPSON TM-T20III Receipt"}));
    EXPECT_EQ(subtitleOf(QStringLiteral("Etiquettes")), (QStringList{"Etiquettes", "Réserve"}));
    EXPECT_EQ(subtitleOf(QStringLiteral("PDF")), QStringList{"PDF"});
    test::tap(test::button(*dialog, chosen));
    ASSERT_TRUE(test::waitUntil([&] { return settings->values().printerName == chosen; }));
  }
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

  // Spaces alone count as no name, so the form must trim before it checks.
  name->setText(QStringLiteral("   "));
  add->click();
  EXPECT_TRUE(test::waitUntil(
      [] { return test::banners().contains(QStringLiteral("Erreur: Le nom du modele est obligatoire")); }));

  name->setText(QStringLiteral("Etroite"));
  // The margin is left at its starting value of 2 mm, and half of a 3 mm width is 1.5: the margins
  // of the two sides would leave nothing to print on, so the label is refused. The name must stay
  // in the form for a second try.
  width->setText(QStringLiteral("3"));
  add->click();
  EXPECT_TRUE(test::waitUntil([] {
    return test::banners().contains(
        QStringLiteral("Erreur: La marge doit etre positive et inferieure a la moitie de chaque cote"));
  }));
  EXPECT_EQ(name->text(), QStringLiteral("Etroite"));

  // An emptied width is not an error: the form goes back to its starting value, 50, which is seen
  // in the stored template. The height of 30 and the margin of 2 were never touched.
  width->clear();
  add->click();
  ASSERT_TRUE(test::waitUntil([&] { return settings->labelTemplates().size() == 1; }));
  const LabelTemplate& stored = settings->labelTemplates().front();
  EXPECT_EQ(stored.name, QStringLiteral("Etroite"));
  EXPECT_EQ(stored.widthMm, 50);
  EXPECT_EQ(stored.heightMm, 30);
  EXPECT_EQ(stored.margin, 2);
  // The form is emptied only after a template was accepted, the opposite of the refusal above,
  // which kept the name.
  EXPECT_TRUE(test::waitUntil([&] { return name->text().isEmpty(); }));
  EXPECT_TRUE(test::waitUntil(
      [&] { return test::shows(*tab, QStringLiteral("50x30 mm | Police: 10 | Code-barres, Prix, Nom")); }));
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*tab, QStringLiteral("1 modele(s)")); }));
}

// Every field of the store tab stands at the height its style, font and lines ask, whether what it shows was read
// before the page showed or after, in both languages.
TEST_P(SettingsPageTest, TheStoreTabFieldsShowTheirTextWholeWhateverWasReadFirst) {
  // Four rounds: each language, with the page shown before its values are read and after. The two
  // orders differ because a field may settle its height before or after its text arrives.
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    for (const bool readFirst : {false, true}) {
      SCOPED_TRACE((language + (readFirst ? " read first" : " shown first")).toStdString());
      test::applyTheme(language);
      showPage(true, true, readFirst);
      QWidget* storeTab = page->tabs()->widget(0);
      ASSERT_TRUE(test::waitUntil([&] {
        auto* message = storeTab->findChild<QPlainTextEdit*>();
        return message && !message->toPlainText().isEmpty();
      }));
      test::settle();
      for (QLineEdit* field : storeTab->findChildren<QLineEdit*>()) {
        // The line edit inside a combo box is left out: the combo box decides its height, so its
        // own size hint is not the measure. Hidden fields are left out because they have not been
        // laid out.
        if (!field->isVisible() || qobject_cast<QComboBox*>(field->parentWidget())) continue;
        EXPECT_GE(field->height(), field->sizeHint().height()) << field->accessibleName().toStdString();
      }
      for (QPlainTextEdit* field : storeTab->findChildren<QPlainTextEdit*>()) {
        if (!field->isVisible()) continue;
        // Room for two lines of text, plus the document's margin above and below. With a line
        // spacing of 17 and a margin of 4 this makes 34 + 8 = 42 px. It is compared with the
        // viewport, which leaves the widget's frame out.
        const int lines = 2 * field->fontMetrics().lineSpacing() + int(2 * field->document()->documentMargin());
        EXPECT_GE(field->viewport()->height(), lines) << field->toPlainText().toStdString();
      }
    }
  }
}

// The copies change with a minus and a plus icon; each printer row starts with a print icon before the printer's
// name, or before a grey "Non configuree", in both reading directions.
TEST_P(SettingsPageTest, CopyStepsAreIconsAndEachPrinterRowStartsWithItsPrintIcon) {
  // Two levels, because the answer is itself optional: the outer one is empty until the callback
  // runs, the inner one is empty when there was no failure. A single level could not tell a
  // success from an answer that has not come yet.
  std::optional<std::optional<QString>> loaded;
  // Loaded, then edited, then saved, each step waited for: the edit changes the values in memory,
  // and the page shown afterwards reads the stored ones, so an unsaved printer name would be lost.
  settings->load([&](const std::optional<QString>& failure) { loaded = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return loaded.has_value(); }));
  settings->edit([](app::SettingsValues& v) { v.printerName = QStringLiteral("Caisse-80"); });
  std::optional<std::optional<QString>> saved;
  settings->save([&](const std::optional<QString>& failure) { saved = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
  ASSERT_EQ(*saved, std::nullopt);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    showPage(true, true);
    QWidget* storeTab = page->tabs()->widget(0);
    for (const char* name : {"Moins d'exemplaires", "Plus d'exemplaires"}) {
      QAbstractButton* step = test::button(*storeTab, QString::fromUtf8(name));
      ASSERT_NE(step, nullptr) << name;
      EXPECT_TRUE(step->text().isEmpty()) << name;
      EXPECT_FALSE(step->icon().isNull()) << name;
      EXPECT_EQ(step->toolTip(), QString::fromUtf8(name));
    }
    // The icon is recognised by its pixels, so the expected one is drawn with the same size,
    // colour and pixel ratio as on the tab.
    const QImage print =
        AppIcon::pixmap(QStringLiteral("print"), AppColors::secondaryText, 18, storeTab->devicePixelRatioF()).toImage();
    // One printer was stored above and the other printer row was left empty, so the page holds
    // both kinds of row at once: a name in the normal text colour and the grey words for a missing
    // printer.
    for (const auto& [shown, colour] : {std::pair{QStringLiteral("Caisse-80"), AppColors::text},
                                        std::pair{QStringLiteral("Non configuree"), AppColors::secondaryText}}) {
      SCOPED_TRACE(shown.toStdString());
      QLabel* name = nullptr;
      for (QLabel* label : storeTab->findChildren<QLabel*>()) {
        if (label->text() == shown) name = label;
      }
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->palette().color(QPalette::WindowText), colour);
      // The name and the icon may sit in different parents, so both are placed in the coordinates
      // of the whole tab before they are compared.
      const QRect placed(name->mapTo(storeTab, QPoint(0, 0)), name->size());
      QLabel* mark = nullptr;
      for (QLabel* label : storeTab->findChildren<QLabel*>()) {
        const QRect at(label->mapTo(storeTab, QPoint(0, 0)), label->size());
        // The same icon stands on each printer row, so equal pixels are not enough: the middle of
        // the icon must also lie within the height of this row's name.
        if (!label->pixmap().isNull() && label->pixmap().toImage() == print && at.center().y() >= placed.top() &&
            at.center().y() <= placed.bottom()) {
          mark = label;
          // In French the icon is left of the name, so both sides are true; in Arabic it is on the
          // right and both are false. Either way the equality holds just when the row starts with
          // its icon.
          EXPECT_EQ(at.center().x() < placed.center().x(), language == QLatin1String("fr"));
        }
      }
      EXPECT_NE(mark, nullptr);
    }
  }
}

TEST_P(SettingsPageTest, CopiesStayFromOneToTenAndTheDisplayIsStoredOnThisTillOnly) {
  showPage(true, true);
  QWidget* storeTab = page->tabs()->widget(0);
  QLineEdit* copies = test::field(*storeTab, QStringLiteral("Exemplaires: "));
  QAbstractButton* minus = test::button(*storeTab, QStringLiteral("Moins d'exemplaires"));
  QAbstractButton* plus = test::button(*storeTab, QStringLiteral("Plus d'exemplaires"));
  ASSERT_TRUE(copies && minus && plus);
  // The count starts at 1, its lowest value, so this press must change nothing.
  minus->click();
  EXPECT_EQ(settings->values().receiptCopies, 1);
  // Twelve presses from 1 would make 13; the count must stop at 10.
  for (int press = 0; press < 12; ++press) plus->click();
  EXPECT_EQ(settings->values().receiptCopies, 10);
  const struct {
    // Each case starts from the count the one before it left. "0" is out of range, so the 10
    // stays. For "40" the first digit gives 4, then 40 is out of range and the 4 stays. "7" is
    // taken as it is, and an emptied field counts as one copy.
    const char* typed;
    int copies;
  } typing[] = {{"0", 10}, {"40", 4}, {"7", 7}, {"", 1}};
  for (const auto& t : typing) {
    // Typed over the whole field, key by key, as the cashier would: "40" passes through 4.
    copies->setFocus();
    copies->selectAll();
    // There is no key to send for an empty text, so the selected content is deleted instead. In
    // the other cases the first digit replaces the selection.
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
  // The display is saved on its own, apart from the other settings. The checks below look at both
  // places: the till's local store holds the values under their prefixed keys, and the shared
  // database has none for the text size, so another till keeps its own.
  std::optional<std::optional<QString>> saved;
  settings->saveDisplay([&](const std::optional<QString>& failure) { saved = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
  EXPECT_EQ(store().value(QStringLiteral("station_setting_pos_card_text_size")).toString(), QStringLiteral("14"));
  EXPECT_EQ(store().value(QStringLiteral("station_setting_pos_image_display")).toString(),
            QStringLiteral("background"));
  EXPECT_EQ(service().db()->getSetting(QStringLiteral("pos_card_text_size")), std::nullopt);
}

// The sample card is centred, so it draws the same whichever way the screen writes: its price keeps
// its groups in order.
TEST(PosCardPreview, DrawsTheSameCardFromRightToLeft) {
  // Indexed by the comparison in the loop: 0 for left to right, 1 for right to left.
  QImage drawn[2];
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QApplication::setLayoutDirection(direction);
    // Built inside the loop, after the direction was set, so that the widget starts out with it
    // and the two drawings share no state.
    app::PosCardPreview preview;
    preview.resize(preview.sizeHint());
    drawn[direction == Qt::RightToLeft] = preview.grab().toImage();
  }
  // The direction belongs to the whole application and would otherwise carry over into the tests
  // that follow.
  QApplication::setLayoutDirection(Qt::LeftToRight);
  EXPECT_EQ(drawn[0], drawn[1]);
}

TEST_P(SettingsPageTest, PicturesOfEveryTabInFrenchAndArabic) {
  // Stored, since each visit of the page reads the settings again.
  std::optional<std::optional<QString>> loaded;
  settings->load([&](const std::optional<QString>& failure) { loaded = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return loaded.has_value(); }));
  settings->edit([](app::SettingsValues& v) {
    v.storeName = QStringLiteral("Boulangerie du Port");
    v.storeAddress = QStringLiteral("12 rue des Oliviers, Alger");
    v.storePhone = QStringLiteral("0550 12 34 56");
    v.printerName = QStringLiteral("Caisse-80");
  });
  std::optional<std::optional<QString>> saved;
  settings->save([&](const std::optional<QString>& failure) { saved = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
  ASSERT_EQ(*saved, std::nullopt);
  std::optional<std::optional<QString>> added;
  settings->addLabelTemplate({.name = QStringLiteral("Rayon frais")},
                             [&](const std::optional<QString>& failure) { added = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return added.has_value(); }));
  // The programme is read before it is edited, then saved, so that the edits are made on the
  // stored state and a later visit of the page finds them. The two tiers meet without a gap or an
  // overlap: the first ends at 999, the second starts at 1000.
  bool read = false;
  loyalty->loadFidelityConfig([&](const std::optional<QString>&) { read = true; });
  ASSERT_TRUE(test::waitUntil([&] { return read; }));
  loyalty->setFidelityEnabled(true);
  loyalty->addTier(1, 0, 999);
  loyalty->addTier(5, 1000, 4999);
  std::optional<std::optional<QString>> programmeSaved;
  loyalty->saveFidelityConfig([&](const std::optional<QString>& failure) { programmeSaved = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return programmeSaved.has_value(); }));
  ASSERT_EQ(*programmeSaved, std::nullopt);
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Africa/Algiers"));
  // For the file names of the pictures, in the order of an administrator's tabs; a tab added or
  // moved must be added or moved here as well.
  const QStringList names = {"store", "interface", "users", "labels", "fidelity"};
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    store().setValue(QStringLiteral("locale"), language);
    test::applyTheme(language);
    showPage(true, true);
    ASSERT_TRUE(test::waitUntil([&] { return !settings->labelTemplates().empty(); }));
    ASSERT_NE(test::field(*page, QStringLiteral("Nom boutique")), nullptr);
    EXPECT_EQ(test::field(*page, QStringLiteral("Nom boutique"))->text(), QStringLiteral("Boulangerie du Port"));
    EXPECT_TRUE(loyalty->fidelityEnabled());
    for (int index = 0; index < page->tabs()->count(); ++index) {
      page->tabs()->setCurrentIndex(index);
      QApplication::processEvents();
      // The top of the tab, then its end when it scrolls.
      auto* tab = qobject_cast<QScrollArea*>(page->tabs()->widget(index));
      for (const bool end : {false, true}) {
        // A tab that fits its page, or one that does not scroll at all, has no second picture,
        // since it would be the same as the first.
        if (end && (!tab || tab->verticalScrollBar()->maximum() == 0)) continue;
        if (tab) tab->verticalScrollBar()->setValue(end ? tab->verticalScrollBar()->maximum() : 0);
        const QString name = names.at(index) + (end ? QStringLiteral("-end") : QString());
        const QImage picture = test::pagePicture(*page, "ZIVORA_SETTINGS_SCREENSHOTS",
                                                 QStringLiteral("settings-%1-%2.png").arg(name, language));
        // The picture is counted in device pixels. Divided by its pixel ratio it must give back
        // the size of the page, whatever the screen's scale.
        EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
      }
    }
    // What a switch turns on or off is the program's switch, named by its label.
    for (const char* name : {"Activer le programme", "Accumuler les produits identiques",
                             "Autoriser la saisie decimale des quantites",
                             "Ouvrir le clavier automatiquement dès qu’un champ est touché",
                             "Exiger l’ouverture de la caisse avant de vendre"}) {
      const QAbstractButton* toggle = test::button(*page, QString::fromUtf8(name));
      ASSERT_NE(toggle, nullptr) << name;
      EXPECT_TRUE(test::isSwitch(*toggle)) << name;
      EXPECT_EQ(toggle->accessibleName(), QString::fromUtf8(name));
    }
    // At 800 × 600 the modules card lays its tiles in one column.
    page->resize(800, 600);
    page->tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    auto* modules = page->findChild<app::BusinessOptionsCard*>();
    ASSERT_NE(modules, nullptr);
    EXPECT_EQ(modules->columns(), 1);
    auto* tab = qobject_cast<QScrollArea*>(page->tabs()->widget(1));
    if (tab) tab->ensureWidgetVisible(modules, 0, 0);
    test::pagePicture(*page, "ZIVORA_SETTINGS_SCREENSHOTS", QStringLiteral("settings-interface-%1-800x600.png").arg(language));
  }
}

// The shop's time zone on the store tab, at both sizes: the card, the list under its field after "alg" and after
// "UTC+1", the list "Changer" opens for a pick on "Saint-Pierre", which names no zone alone, and the confirmation of a
// change to Laâyoune, which keeps the hour of Algiers but for about a month a year.
TEST_P(SettingsPageTest, PicturesOfTheShopsTimeZoneInFrenchAndArabic) {
  service().setSetting(ShopTimeZone::settingKey, QStringLiteral("Africa/Algiers"));
  signInAdministrator();
  // For each language and each size the round goes through the same steps, and each step must
  // leave the field, the list and the dialogs clear for the next. The database keeps Algiers
  // throughout, as the one question asked is always cancelled.
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    store().setValue(QStringLiteral("locale"), language);
    test::applyTheme(language);
    showPage(true, true);
    auto* storeTab = qobject_cast<QScrollArea*>(page->tabs()->widget(0));
    auto* zoneCard = page->findChild<app::ShopTimeZoneCard*>();
    QLineEdit* zoneText = test::field(*page, QStringLiteral("Nouveau fuseau horaire"));
    ASSERT_TRUE(storeTab && zoneCard && zoneText);
    auto* zoneField = qobject_cast<QComboBox*>(zoneText->parentWidget());
    ASSERT_NE(zoneField, nullptr);
    const QString algiers = timeZoneInWords(QTimeZone("Africa/Algiers"), service().now());
    ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, algiers) && shopTimeZone->choices(); }));
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
      page->resize(size);
      // The lists and dialogs are placed by the screen's edges, so the page is pictured on a
      // screen of the same size; on a larger one a list could open where a real till has no room.
      ASSERT_TRUE(test::onScreenOfSize(*page, size))
          << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
      QApplication::processEvents();
      storeTab->ensureWidgetVisible(zoneCard, 0, 0);
      const QString suffix = size.width() == 800 ? QStringLiteral("-800x600") : QString();
      test::pagePicture(*page, "ZIVORA_SETTINGS_SCREENSHOTS",
                        QStringLiteral("settings-store-time-zone-%1%2.png").arg(language, suffix));
      // The card at the top of the tab, with room under its field for the list.
      storeTab->verticalScrollBar()->setValue(zoneCard->mapTo(storeTab->widget(), QPoint()).y());
      // The text to type and the part of the file name it gives; they are kept apart because the
      // plus sign is left out of the file name.
      for (const auto& [typed, name] : {std::pair{"alg", "alg"}, std::pair{"UTC+1", "utc1"}}) {
        typeKeys(zoneText, QString::fromUtf8(typed));
        QWidget* list = zoneField->completer()->popup();
        ASSERT_TRUE(test::waitUntil([&] { return list->isVisible(); })) << typed;
        pictureWithList(
            *page, *list,
            QStringLiteral("settings-store-time-zone-%1-%2%3.png").arg(QString::fromUtf8(name), language, suffix));
        // Sent to the open list, which it closes. Left open, it would catch the keys typed in the
        // next step, as pressKey prefers an open list to the focus.
        pressKey(Qt::Key_Escape);
        ASSERT_FALSE(list->isVisible());
      }
      test::type(zoneText, QStringLiteral("Saint-Pierre"));
      test::button(*page, QStringLiteral("Changer"))->click();
      QWidget* list = zoneField->completer()->popup();
      ASSERT_TRUE(test::waitUntil([&] { return list->isVisible(); }));
      pictureWithList(*page, *list, QStringLiteral("settings-store-time-zone-refused-%1%2.png").arg(language, suffix));
      pressKey(Qt::Key_Escape);
      ASSERT_FALSE(list->isVisible());
      // The refusal's banner left out of the pictures after it.
      qDeleteAll(page->findChildren<Snackbar*>());
      // Unlike the text before it, this one names a zone by itself, so the button leads to the
      // question and not to the list.
      test::type(zoneText, QStringLiteral("Laâyoune"));
      test::button(*page, QStringLiteral("Changer"))->click();
      auto* ask = openDialog<QMessageBox>(QStringLiteral("Changer le fuseau horaire ?"));
      ASSERT_NE(ask, nullptr);
      test::dialogPicture(*page, *ask, "ZIVORA_SETTINGS_SCREENSHOTS",
                          QStringLiteral("settings-store-time-zone-confirm-%1%2.png").arg(language, suffix));
      test::button(*ask, QStringLiteral("Annuler"))->click();
      ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
      zoneText->clear();
      // A desktop makes the page active again once the dialog has closed; the offscreen platform does not.
      test::showActive(*page);
    }
  }
}

// The steps build on each other: Nadia's account is created, her code is refused a second time,
// her password is reset, and she is switched off. Row 0 is Amina and row 1 is Nadia all along,
// since the list is sorted by name, and the actions below count on it.
TEST_P(SettingsPageTest, TheUsersTabAddsAccountsResetsTheirPasswordsAndKeepsItsRules) {
  signInAdministrator();
  showPage(true, true);
  app::EmployeesTab& tab = usersTab();
  QLineEdit* name = test::field(tab, QStringLiteral("Nom complet"));
  QLineEdit* code = test::field(tab, QStringLiteral("Code employe unique"));
  QLineEdit* password = test::field(tab, QStringLiteral("Mot de passe initial"));
  QAbstractButton* add = test::button(tab, QStringLiteral("Ajouter"));
  ASSERT_TRUE(name && code && password && add);
  ASSERT_TRUE(test::waitUntil([&] { return tab.table()->model()->rowCount() == 1; }));

  name->setText(QStringLiteral("  Nadia  "));
  code->setText(QStringLiteral(" 2000 "));
  // Seven characters with its spaces but five without, so the refusal shows that the password is
  // trimmed before it is counted. The next one has exactly six once trimmed and is accepted; the
  // stored hash is then checked against the trimmed text.
  password->setText(QStringLiteral(" 12345 "));
  add->click();
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Erreur: Le mot de passe doit contenir au moins 6 caracteres")));
  // After a refusal the form keeps what was typed, the spaces included, whereas after a success
  // its three fields are empty.
  EXPECT_EQ(name->text(), QStringLiteral("  Nadia  "));

  password->setText(QStringLiteral(" 123456 "));
  add->click();
  EXPECT_TRUE(name->text().isEmpty() && code->text().isEmpty() && password->text().isEmpty());
  ASSERT_TRUE(test::waitUntil([&] { return tab.table()->model()->rowCount() == 2; }));
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Succes: Employe cree avec succes")));
  const std::optional<User> nadia = service().getUserByLoginCode(QStringLiteral("2000"));
  ASSERT_TRUE(nadia);
  EXPECT_EQ(nadia->name, QStringLiteral("Nadia"));
  EXPECT_EQ(nadia->role, QStringLiteral("cashier"));
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("123456"), nadia->passwordHash));
  // The list reads by name: Amina, then Nadia with her role's name.
  const QAbstractItemModel& rows = *tab.table()->model();
  EXPECT_EQ(rows.index(1, app::EmployeesTab::Name).data().toString(), QStringLiteral("Nadia"));
  EXPECT_EQ(rows.index(1, app::EmployeesTab::Role).data().toString(), QStringLiteral("Caissier"));

  name->setText(QStringLiteral("Autre"));
  // Nadia's code again, with a name and a password that are valid, so that the code is the sole
  // reason for the refusal; the number of accounts stays at two.
  code->setText(QStringLiteral("2000"));
  password->setText(QStringLiteral("abcdef"));
  add->click();
  EXPECT_TRUE(test::waitUntil([] { return test::banners().contains(QStringLiteral("Erreur: Ce code employe existe deja")); }));
  EXPECT_EQ(service().getAllUsers().size(), 2u);

  // A new password for Nadia, shown once.
  emit tab.actions()->triggered(1, app::EmployeesTab::Reset);
  auto* ask = openDialog<QMessageBox>(QStringLiteral("Réinitialiser le mot de passe ?"));
  ASSERT_NE(ask, nullptr);
  test::button(*ask, QStringLiteral("Réinitialiser"))->click();
  QDialog* shown = openDialog(QStringLiteral("Mot de passe temporaire"));
  ASSERT_NE(shown, nullptr);
  const QString temporary = shown->findChild<QLabel*>(QStringLiteral("temporaryPassword"))->text();
  EXPECT_EQ(temporary.size(), 8);
  const User reset = service().getUserByLoginCode(QStringLiteral("2000")).value();
  // The account must ask for a new password at the next sign-in, and the stored hash must belong
  // to the very text the dialog shows. That text is shown once, so a mismatch would lock the
  // employee out.
  EXPECT_TRUE(reset.mustChangePassword);
  EXPECT_TRUE(PasswordHasher::verify(temporary, reset.passwordHash));
  test::button(*shown, QStringLiteral("C’est noté"))->click();

  // Amina cannot switch herself off; Nadia can be.
  emit tab.actions()->triggered(0, app::EmployeesTab::Deactivate);
  EXPECT_TRUE(test::waitUntil([] {
    return test::banners().contains(QStringLiteral("Erreur: Vous ne pouvez pas désactiver votre propre compte"));
  }));
  emit tab.actions()->triggered(1, app::EmployeesTab::Deactivate);
  EXPECT_TRUE(test::waitUntil([&] { return rows.index(1, app::EmployeesTab::State).data().toString() == "Inactif"; }));
  EXPECT_TRUE(service().getUserByLoginCode(QStringLiteral("1000"))->isActive);
}

TEST_P(SettingsPageTest, TheRoleEditorGrantsWholeGroupsAndNamesTheRole) {
  signInAdministrator();
  showPage(true, true);
  app::EmployeesTab& tab = usersTab();
  ASSERT_TRUE(test::waitUntil([&] { return test::button(tab, QStringLiteral("Modifier les accès")) != nullptr; }));
  EXPECT_EQ(test::button(tab, QStringLiteral("Supprimer")), nullptr) << "the built-in roles cannot be deleted";
  test::button(tab, QStringLiteral("Nouveau rôle"))->click();
  QDialog* editor = openDialog(QStringLiteral("Nouveau rôle"));
  ASSERT_NE(editor, nullptr);
  const auto group = [&](const QString& title) {
    // The boxes are found by their text among the visible ones; the boxes of whole groups and
    // those of single rights are looked up the same way.
    return test::visibleFirst(editor->findChildren<QCheckBox*>(), [&](const QCheckBox& box) { return box.text() == title; });
  };
  EXPECT_TRUE(test::shows(*editor, QStringLiteral("15 accès sélectionnés")));
  for (const char* title : {"Vente", "Catalogue et stock", "Clients et fournisseurs", "Gestion"}) {
    EXPECT_EQ(group(QString::fromUtf8(title))->checkState(), Qt::PartiallyChecked) << title;
  }
  EXPECT_EQ(group(QStringLiteral("Administration"))->checkState(), Qt::Unchecked);
  // A partly ticked group takes one click to be wholly ticked and a second to be emptied. The
  // counts follow: 15 becomes 17, so two rights of the group were missing; then 17 becomes 6, so
  // the group holds 11, nine of which were ticked at the start.
  group(QStringLiteral("Vente"))->click();
  EXPECT_EQ(group(QStringLiteral("Vente"))->checkState(), Qt::Checked);
  EXPECT_TRUE(group(QStringLiteral("Remises avec les points de fidélité"))->isChecked());
  EXPECT_TRUE(test::shows(*editor, QStringLiteral("17 accès sélectionnés")));
  group(QStringLiteral("Vente"))->click();
  EXPECT_EQ(group(QStringLiteral("Vente"))->checkState(), Qt::Unchecked);
  EXPECT_TRUE(test::shows(*editor, QStringLiteral("6 accès sélectionnés")));

  // Without a name nothing is saved and the editor stays open with its ticks. The second press,
  // after a name was given, saves the same six rights, which the tab then counts out of 27.
  test::button(*editor, QStringLiteral("Enregistrer"))->click();
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Rôles: Donnez un nom au rôle")));
  EXPECT_TRUE(editor->isVisible());
  test::field(*editor, QStringLiteral("Nom du rôle"))->setText(QStringLiteral(" Serveur "));
  test::button(*editor, QStringLiteral("Enregistrer"))->click();
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(tab, QStringLiteral("6 accès sur 27")); }));
  EXPECT_TRUE(test::shows(tab, QStringLiteral("Serveur")));
  // There was no such button before, when the tab held just the built-in roles, so this one
  // belongs to the role that was added.
  EXPECT_TRUE(test::button(tab, QStringLiteral("Supprimer")) != nullptr);
}

TEST_P(SettingsPageTest, ThePairingSectionNeedsTheServerFileAndTheRightSettings) {
  QTemporaryDir programData;
  // The folder for program data is replaced by an empty temporary one for the length of the test,
  // so the result does not depend on a file this computer may really have.
  const test::ScopedProgramData scoped(programData.path());
  const QString pairing = QStringLiteral("Connecter une autre caisse");
  const QString password = QStringLiteral("ABCDEFGHJKLMNPQRSTUV");
  // Started before the page first looks for the file, so that the lines written by all three pages
  // are searched for the password at the end.
  test::LogCapture log;
  showPage(true, true);
  EXPECT_FALSE(tabHolds(2, pairing)) << "no connection file on this PC";

  ASSERT_TRUE(QDir(programData.path()).mkpath(QStringLiteral("Zivora Pro")));
  QFile file(QDir(programData.path()).filePath(QStringLiteral("Zivora Pro/server.json")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral(R"({"host": "127.0.0.1", "port": 5432, "database": "zivora", "username": "zivora", )"
                            R"("password": "%1"})")
                 .arg(password)
                 .toUtf8());
  // Closed before the page is shown, so that the whole text is on the disk when it is read.
  file.close();
  // The file is there now, so the missing right alone explains why the section is absent. The
  // users tab is at place 2 in all three pages, because each is shown with the right on users.
  showPage(true, false);
  EXPECT_FALSE(tabHolds(2, pairing)) << "a holder of users without settings";
  showPage(true, true);
  EXPECT_TRUE(tabHolds(2, pairing));
  // The section shows a mask in place of the password; together with the search of the log below,
  // this checks that the password is neither put on the screen at first nor written down.
  EXPECT_TRUE(tabHolds(2, app::ServerPairing::mask));
  for (const QString& line : log.lines()) EXPECT_FALSE(line.contains(password)) << line.toStdString();
}

TEST_P(SettingsPageTest, PicturesOfTheUsersTabAndTheRoleEditor) {
  signInAdministrator();
  app::RoleRepository(service()).all();
  // The role's identifier is given by the repository when it is saved, so it is kept for the
  // account that takes this role and for finding the role again below.
  const QString managerRole = app::RoleRepository(service()).save(
      auth->currentUserId(), std::nullopt, QStringLiteral("Responsable"),
      {"pos", "pos.refund", "cash_register", "sales_history", "returns", "products", "products.edit", "stock",
       "customers", "dashboard", "statistics", "users"});
  const struct {
    const char* name;
    const char* code;
    const char* role;
    bool active;
  } accounts[] = {{"Nadia Benali", "2001", "cashier", true},
                  {"Karim Haddad", "2002", nullptr, true},  // "Responsable"
                  {"Yacine Mansouri", "2003", "cashier", false}};
  for (const auto& a : accounts) {
    // Saved straight to the database, as these accounts are only there to be seen: nobody signs in
    // with them, so their hash need not be a real one. An entry without a role takes the one
    // created above.
    service().saveUser(UsersCompanion::insert({.id = QString::fromLatin1(a.code),
                                               .loginCode = QString::fromLatin1(a.code),
                                               .name = QString::fromUtf8(a.name),
                                               .passwordHash = QStringLiteral("hash"),
                                               .role = a.role ? QString::fromLatin1(a.role) : managerRole,
                                               .mustChangePassword = false,
                                               .isActive = a.active,
                                               .createdBy = std::nullopt,
                                               .createdAt = QDateTime::currentDateTime()}));
  }
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    store().setValue(QStringLiteral("locale"), language);
    test::applyTheme(language);
    showPage(true, true);
    app::EmployeesTab& tab = usersTab();
    // Amina and the three accounts above. Both waits are needed, since the accounts and the roles
    // are shown in separate parts of the tab and may arrive at different times.
    ASSERT_TRUE(test::waitUntil([&] { return tab.table()->model()->rowCount() == 4; }));
    ASSERT_TRUE(test::waitUntil([&] { return test::shows(tab, QStringLiteral("Responsable")); }));
    QApplication::processEvents();
    // The layout must be finished before the end of the scroll range is known, hence the events
    // handled before; those handled after let the tab draw itself at its new place.
    tab.verticalScrollBar()->setValue(tab.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QImage list = test::pagePicture(*page, "ZIVORA_SETTINGS_SCREENSHOTS", QStringLiteral("employees-%1.png").arg(language));
    EXPECT_EQ(list.size() / list.devicePixelRatio(), QSize(1280, 720));
    // The built-in role's chip is violet.
    const QLabel* builtIn = test::visibleFirst(tab.findChildren<QLabel*>(),
                                               [](const QLabel& label) { return label.text() == QStringLiteral("Par défaut"); });
    ASSERT_NE(builtIn, nullptr);
    // Measured as a share of the chip's pixels rather than at one point, because thin letters and
    // smoothed edges leave few pixels of the pure colour.
    EXPECT_GT(test::shareOf(*builtIn, AppColors::primary), 0.02);

    // Kept in a local list, so that the iterator found below stays valid while the editor is open.
    const std::vector<AppRole> cached = roles->roles();
    const auto manager = std::ranges::find(cached, managerRole, &AppRole::id);
    ASSERT_NE(manager, cached.end());
    // The editor is on the stack and has the page as its parent. This is sound because it is
    // destroyed at the end of each round, before the page, and a destroyed child leaves its
    // parent's list; the page does not delete it a second time.
    app::RoleEditorDialog editor(*roles, *manager, page.get());
    editor.show();
    test::dialogPicture(*page, editor, "ZIVORA_SETTINGS_SCREENSHOTS", QStringLiteral("role-editor-%1.png").arg(language));
    editor.close();
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the controller tests.
TEST_P(SettingsPageTest, TheTemplatesButtonOpensTheReceiptDesigner) {
  showPage(false, true);
  QAbstractButton* open = test::button(*page->tabs()->widget(0), QStringLiteral("Modeles"));
  ASSERT_NE(open, nullptr);
  open->click();
  ASSERT_TRUE(test::waitUntil([&] {
    // Looked up again at each try, because the designer does not have to exist at the moment of
    // the click; it must be found under the page and be visible.
    const auto* designer = page->findChild<app::ReceiptTemplateDesigner*>();
    return designer && designer->isVisible();
  }));
  EXPECT_EQ(page->findChild<app::ReceiptTemplateDesigner*>()->layoutDirection(), Qt::LeftToRight);
}

// Without this line none of the parameterised tests above would run. The engine is the parameter,
// and its name becomes part of each test's name.
INSTANTIATE_TEST_SUITE_P(Engines, SettingsPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
