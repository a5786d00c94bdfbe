// The root application: language and theme from the store, the first route, a change of language that keeps the page on
// screen, and routes that release their controllers.
#include "app/zivora_pro_app.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/main_window.h"
#include "app/navigator.h"
#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "modules/auth/views/create_admin_page.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "support/app_fixture.h"
#include "widgets/auth_shell.h"

namespace zivora::app {
namespace {

// A controller that does nothing but count its onClose calls. The count is static because the
// instance itself is gone once its route releases it; it is shared by the whole process, so a test
// must set it to zero before the step it measures.
struct RouteScoped {
  void onClose() { ++closed; }
  static inline int closed = 0;
};

class ZivoraProAppTest : public test::AppTest {
 protected:
  // The store is registered here, before start() builds the root application, so a test can first
  // write the locale or the database choice that the start will read.
  ZivoraProAppTest() : store(registerStore()) {}

  // The program's window with the root application in it, shown.
  ZivoraProApp& start() {
    window = std::make_unique<MainWindow>();
    auto* root = new ZivoraProApp;
    // The window takes ownership of the root, so the reference returned here is valid only until
    // `window` is reset or replaced.
    window->setCentralWidget(root);
    window->show();
    return *root;
  }

  // QFontInfo gives the family really used, not the one asked for. Both sides of the font checks
  // go through it, so a substitution by the platform does not make them differ.
  static QString defaultFamily() { return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family(); }

  // Looks at labels at any depth, hidden ones included, and wants the whole text: a label that
  // only contains the words does not count.
  static bool labelShows(const QWidget& widget, const QString& text) {
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
      if (label->text() == text) return true;
    }
    return false;
  }

  LocalStore& store;
  // As a member of the derived fixture it is destroyed before the AppTest part, so the window
  // closes while what the base holds still exists.
  std::unique_ptr<MainWindow> window;
};

TEST_F(ZivoraProAppTest, OnlyArSelectsArabicRightToLeftWithTheCairoFont) {
  // Only the exact text "ar" gives Arabic: "AR", "en" and an absent locale all read as French.
  // Arabic comes last because direction and font belong to the whole application and outlive the
  // window.
  const std::pair<std::optional<QString>, bool> cases[] = {
      {std::nullopt, false},         {QStringLiteral("fr"), false}, {QStringLiteral("AR"), false},
      {QStringLiteral("en"), false}, {QStringLiteral("ar"), true},
  };
  for (const auto& [locale, arabic] : cases) {
    const std::string what = locale ? locale->toStdString() : "none";
    store.setValue(QStringLiteral("locale"), locale ? QJsonValue(*locale) : QJsonValue(QJsonValue::Undefined));
    const ZivoraProApp& root = start();
    EXPECT_EQ(root.language(), arabic ? QStringLiteral("ar") : QStringLiteral("fr")) << what;
    EXPECT_EQ(QApplication::layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight) << what;
    EXPECT_EQ(root.layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight) << what;
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), arabic ? QStringLiteral("Cairo") : defaultFamily()) << what;
    // Without this, the next start() would build its root application while the old one was still
    // alive and bound to the same store.
    window.reset();
  }
}

TEST_F(ZivoraProAppTest, StartsOnTheSetUpPageWhileNoDatabaseIsChosen) {
  ZivoraProApp& root = start();
  EXPECT_EQ(root.navigator().currentRoute(), QStringLiteral("/"));
  EXPECT_NE(root.findChild<DbSetupPage*>(), nullptr);
  EXPECT_EQ(root.findChild<LoginPage*>(), nullptr);
  EXPECT_TRUE(services().isRegistered<DatabaseService>());
}

TEST_F(ZivoraProAppTest, StartsOnTheFirstAdministratorPageOnceANewDatabaseIsChosen) {
  DbConfig::useLocal(store);
  ZivoraProApp& root = start();
  // The page does not have to be there when start() returns, so it is waited for. The set-up page
  // is checked after the wait, once the first page is settled.
  EXPECT_TRUE(waitUntil([&] { return root.findChild<CreateAdminPage*>() != nullptr; }));
  EXPECT_EQ(root.findChild<DbSetupPage*>(), nullptr);
}

TEST_F(ZivoraProAppTest, AChangeOfLanguageKeepsThePageItsStateAndTheServices) {
  ZivoraProApp& root = start();
  // The pointers taken before the change are compared with those found after it: a page built
  // again would have another address and would lose the typed host.
  DbSetupPage* page = root.findChild<DbSetupPage*>();
  ASSERT_NE(page, nullptr);
  QLineEdit* host = page->findChild<QLineEdit*>();
  host->setText(QStringLiteral("192.168.1.20"));
  const DatabaseService* database = &services().find<DatabaseService>();

  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  // Lets the events posted by the change of language be delivered before the page is examined.
  QApplication::processEvents();
  EXPECT_EQ(root.findChild<DbSetupPage*>(), page);
  EXPECT_EQ(host->text(), QStringLiteral("192.168.1.20"));
  EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Cairo"));
  EXPECT_EQ(database, &services().find<DatabaseService>());
  // Its texts are French literals whatever the language.
  EXPECT_TRUE(labelShows(*page, QStringLiteral("Où garder vos données ?")));
}

TEST_F(ZivoraProAppTest, LookedUpTextsFollowTheLanguageAtOnce) {
  ZivoraProApp& root = start();
  root.navigator().replaceAll(QStringLiteral("/login"));
  LoginPage* page = root.findChild<LoginPage*>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(labelShows(*page, QStringLiteral("Connexion")));
  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  QApplication::processEvents();
  EXPECT_EQ(root.findChild<LoginPage*>(), page);
  EXPECT_TRUE(labelShows(*page, QStringLiteral("تسجيل الدخول")));
}

TEST_F(ZivoraProAppTest, TheLanguageButtonSwitchesBetweenFrenchAndArabic) {
  ZivoraProApp& root = start();
  QToolButton* language = root.findChild<AuthShell*>()->languageButton();
  EXPECT_EQ(language->accessibleName(), QStringLiteral("Langue / اللغة"));
  EXPECT_EQ(language->toolTip(), QStringLiteral("Langue / اللغة"));
  // mapTo gives the button's left edge in window coordinates. In a window 1000 wide it must lie
  // beyond 500 in French and before 500 once the layout is mirrored.
  EXPECT_GT(language->mapTo(window.get(), QPoint()).x(), window->width() / 2);

  language->click();
  QApplication::processEvents();
  EXPECT_EQ(store.value(QStringLiteral("locale")).toString(), QStringLiteral("ar"));
  EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
  EXPECT_LT(language->mapTo(window.get(), QPoint()).x(), window->width() / 2);

  // The second click starts from a stored "ar", so it proves the way back, which a single click
  // from an empty store would not.
  language->click();
  QApplication::processEvents();
  EXPECT_EQ(store.value(QStringLiteral("locale")).toString(), QStringLiteral("fr"));
  EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

TEST_F(ZivoraProAppTest, LeavingARouteReleasesTheControllersMadeOnIt) {
  ZivoraProApp& root = start();
  root.navigator().replaceAll(QStringLiteral("/home"));
  services().lazyPut<RouteScoped>([] { return std::make_unique<RouteScoped>(); });
  // Asks for the controller while /home is the current route, so that an instance exists and
  // belongs to that route; the service found next must survive the same change.
  services().find<RouteScoped>();
  const DatabaseService* database = &services().find<DatabaseService>();
  RouteScoped::closed = 0;

  root.navigator().replaceAll(QStringLiteral("/login"));
  EXPECT_EQ(RouteScoped::closed, 1);
  EXPECT_FALSE(services().isRegistered<RouteScoped>());
  EXPECT_EQ(database, &services().find<DatabaseService>());
  EXPECT_EQ(root.navigator().currentRoute(), QStringLiteral("/login"));
  EXPECT_THROW(root.navigator().replaceAll(QStringLiteral("/nowhere")), std::invalid_argument);
}

}  // namespace
}  // namespace zivora::app
