// The set-up page walked through the real widgets: the local file on first start, a stored server, refused fields, and
// a real PostgreSQL server.
#include "modules/db_setup/views/db_setup_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/database_error_page.h"
#include "app/main_window.h"
#include "app/navigator.h"
#include "app/zivora_pro_app.h"
#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "core/database/schema_migrator.h"
#include "core/database/sqlite_executor.h"
#include "core/services/platform_paths.h"
#include "modules/auth/views/create_admin_page.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/controllers/db_setup_controller.h"
#include "modules/db_setup/views/choice_card.h"
#include "support/app_fixture.h"
#include "support/old_schema.h"
#include "test_server_fields.h"
#include "widgets/gradient_button.h"
#include "widgets/snackbar.h"

namespace zivora::app {
namespace {

// Walks the set-up page inside a real main window by clicking its cards and buttons and filling
// its fields, then checks both what the page shows and what reaches the store. Tests that need
// earlier data write it first, since the start-up route is decided when the application widget is
// built. start() then opens the window and finds the widgets that the other helpers rely on. The
// outcome of a click arrives later through the event loop, so tests wait for a widget's state
// before reading the result. The widget pointers belong to the page, and tests that leave it go on
// with the store and root only.
class DbSetupPageTest : public test::AppTest {
 protected:
  // The store is registered before any window exists, so a test can save a configuration in it
  // before start-up reads it.
  DbSetupPageTest() : store(registerStore()) {}

  // Returns void because the ASSERT macros need it.
  void start() {
    window = std::make_unique<MainWindow>();
    root = new ZivoraProApp;
    // The window takes ownership of root here, so root is never deleted by hand.
    window->setCentralWidget(root);
    window->show();
    page = root->findChild<DbSetupPage*>();
    ASSERT_NE(page, nullptr);
    // The cards are told apart by their order under the page alone: the local file first, the
    // server second. Changing that order on the page swaps localCard and serverCard.
    const QList<ChoiceCard*> cards = page->findChildren<ChoiceCard*>();
    ASSERT_EQ(cards.size(), 2);
    localCard = cards[0];
    serverCard = cards[1];
    continueButton = page->findChild<GradientButton*>();
    testButton = button(QStringLiteral("Tester la connexion"));
  }

  QLineEdit* field(const QString& label) const { return test::field(*page, label); }

  // The message shown under a field, empty when none is shown.
  QString messageUnder(const QString& label) const {
    // The message is found by position, as the layout item right after the edit: an edit at index
    // 3 has its message at index 4. A row built in another order would make this read the wrong
    // widget.
    const QLineEdit* edit = field(label);
    const auto* grid = edit->parentWidget()->layout();
    const int index = grid->indexOf(edit);
    const QLabel* message = qobject_cast<QLabel*>(grid->itemAt(index + 1)->widget());
    // A hidden label counts as no message, even if it still holds a text. Visibility also depends
    // on the parents, so the window must be shown first.
    return message && message->isVisible() ? message->text() : QString();
  }

  QPushButton* button(const QString& text) const { return test::button<QPushButton>(*page, text); }

  void fill(const DbSetupController::Fields& fields) {
    field(QStringLiteral("Adresse du serveur"))->setText(fields.host);
    field(QStringLiteral("Port"))->setText(fields.port);
    field(QStringLiteral("Base"))->setText(fields.database);
    field(QStringLiteral("Utilisateur"))->setText(fields.user);
    field(QStringLiteral("Code de connexion"))->setText(fields.code);
  }

  // Null until a banner exists, so tests assert on it before reading its title. It is looked up
  // from the window, not the page.
  const Snackbar* banner() const { return window->findChild<Snackbar*>(); }

  // The start-up router has decided again: first administrator or sign-in.
  bool returnedToStart() const {
    // Either page ends the wait, because which one appears depends on whether the chosen database
    // already has an administrator.
    return waitUntil([this] {
      return root->findChild<CreateAdminPage*>() != nullptr || root->findChild<LoginPage*>() != nullptr;
    });
  }

  LocalStore& store;
  std::unique_ptr<MainWindow> window;
  ZivoraProApp* root = nullptr;
  // This pointer and those below are set by start(). The stored-server test sets only root and
  // page itself, so the cards and buttons stay null there.
  DbSetupPage* page = nullptr;
  ChoiceCard* localCard = nullptr;
  ChoiceCard* serverCard = nullptr;
  GradientButton* continueButton = nullptr;
  QPushButton* testButton = nullptr;
};

TEST_F(DbSetupPageTest, FirstStartOnThisComputerCreatesTheLocalDatabase) {
  start();
  EXPECT_TRUE(localCard->isSelected());
  EXPECT_FALSE(serverCard->isSelected());
  EXPECT_FALSE(testButton->isVisible());
  EXPECT_FALSE(field(QStringLiteral("Port"))->isVisible());

  continueButton->click();
  // Loading is read straight after the click, before the event loop runs again, which shows that
  // the work goes on in the background.
  EXPECT_TRUE(continueButton->isLoading());
  ASSERT_TRUE(returnedToStart());
  EXPECT_TRUE(DbConfig::isLocal(store));
  EXPECT_EQ(root->navigator().currentRoute(), QStringLiteral("/"));

  // Start-up's first statement creates and migrates the file.
  services().find<DatabaseService>().db()->getSetting(QStringLiteral("shop_name"));
  const QString file = PlatformPaths::localDatabaseFile();
  EXPECT_TRUE(file.startsWith(home_.path()));
  EXPECT_TRUE(file.endsWith(QStringLiteral("/Halvarn Technology/Zivora Pro/zivora_pro.db")));
  ASSERT_TRUE(QFileInfo::exists(file));
  SqliteExecutor reader(file);
  // Starts at -1 so that a query giving no row cannot pass for a real version.
  qint64 version = -1;
  reader.run(QStringLiteral("PRAGMA user_version"), {}, [&](const ResultRow& row) { version = row.integer(0); });
  EXPECT_EQ(version, AppDatabase::schemaVersion);
}

TEST_F(DbSetupPageTest, ALocalFileOfANewerVersionIsRefusedWithWhy) {
  // SQLite creates a missing file but not its folder, so the folder is made first.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(PlatformPaths::localDatabaseFile()).path()));
  {
    // The block closes this connection before the application opens the same file.
    SqliteExecutor newer(PlatformPaths::localDatabaseFile());
    SchemaMigrator(newer).run();
    // The tables are those of the current schema; only the recorded number is one ahead, so the
    // number alone causes the refusal.
    test::recordSchemaVersion(newer, AppDatabase::schemaVersion + 1);
  }
  start();
  continueButton->click();
  const QString why = QStringLiteral(
      "Cette base de données a été créée par une version plus récente de Zivora Pro : mettez ce poste à jour.");
  // The page is made, then shown.
  EXPECT_TRUE(waitUntil([&] {
    const DatabaseErrorPage* page = root->findChild<DatabaseErrorPage*>();
    return page != nullptr && test::shows(*page, why);
  }));
  EXPECT_TRUE(DbConfig::isLocal(store)) << "the choice stays stored";
}

TEST_F(DbSetupPageTest, AStoredServerIsShownWithItsPasswordHidden) {
  DbConfig(QStringLiteral("10.0.0.5"), 6543, QStringLiteral("shop"), QStringLiteral("till"),
           QStringLiteral("stored secret"))
      .save(store);
  // Built by hand instead of with start(), because the set-up page is reached here by asking for
  // its route, with a server already stored.
  window = std::make_unique<MainWindow>();
  root = new ZivoraProApp;
  window->setCentralWidget(root);
  window->show();
  root->navigator().replaceAll(QStringLiteral("/db-setup"));
  page = root->findChild<DbSetupPage*>();
  ASSERT_NE(page, nullptr);

  EXPECT_TRUE(page->findChildren<ChoiceCard*>().at(1)->isSelected());
  EXPECT_EQ(field(QStringLiteral("Adresse du serveur"))->text(), QStringLiteral("10.0.0.5"));
  EXPECT_EQ(field(QStringLiteral("Port"))->text(), QStringLiteral("6543"));
  EXPECT_EQ(field(QStringLiteral("Base"))->text(), QStringLiteral("shop"));
  EXPECT_EQ(field(QStringLiteral("Utilisateur"))->text(), QStringLiteral("till"));
  const QLineEdit* code = field(QStringLiteral("Code de connexion"));
  // The password itself is kept out of the field.
  EXPECT_TRUE(code->text().isEmpty());
  // With the field empty, the placeholder is the only sign that a password is stored.
  EXPECT_EQ(code->placeholderText(), QStringLiteral("Mot de passe enregistré"));
  EXPECT_EQ(code->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(code->isVisible());
}

TEST_F(DbSetupPageTest, RefusedFieldsShowTheirMessagesAndSwitchingCardsKeepsTheTexts) {
  start();
  serverCard->click();
  EXPECT_TRUE(serverCard->isSelected());
  EXPECT_TRUE(testButton->isVisible());
  field(QStringLiteral("Port"))->setText(QStringLiteral("abc"));
  // Spaces alone count as an empty field and give the same "Requis".
  field(QStringLiteral("Utilisateur"))->setText(QStringLiteral("  "));
  // Twelve characters long, so it meets the minimum of ten and is refused for being the default
  // password, not for its length.
  field(QStringLiteral("Code de connexion"))->setText(QStringLiteral("TulaBer5179!"));
  EXPECT_TRUE(messageUnder(QStringLiteral("Port")).isEmpty());

  continueButton->click();
  EXPECT_EQ(messageUnder(QStringLiteral("Port")), QStringLiteral("Port invalide"));
  EXPECT_EQ(messageUnder(QStringLiteral("Utilisateur")), QStringLiteral("Requis"));
  EXPECT_EQ(messageUnder(QStringLiteral("Code de connexion")),
            QStringLiteral("Mot de passe par défaut : choisissez-en un propre à votre boutique"));
  EXPECT_TRUE(messageUnder(QStringLiteral("Adresse du serveur")).isEmpty());
  EXPECT_FALSE(continueButton->isLoading());
  EXPECT_FALSE(DbConfig::isChosen(store));

  // Choosing the local card hides the server's fields without clearing them, so the refused "abc"
  // is still there on the way back.
  localCard->click();
  EXPECT_FALSE(field(QStringLiteral("Port"))->isVisible());
  serverCard->click();
  EXPECT_EQ(field(QStringLiteral("Port"))->text(), QStringLiteral("abc"));
}

TEST_F(DbSetupPageTest, ARealServerIsTestedThenChosen) {
  start();
  serverCard->click();
  fill(test::testServerFields());
  // testServerFields() returns a value and so cannot stop the test itself; this stops it before a
  // half-filled form is sent.
  ASSERT_FALSE(HasFailure());
  testButton->click();
  // Both buttons are off while the test runs, so a second attempt cannot start. The button coming
  // back on marks the end.
  EXPECT_FALSE(testButton->isEnabled());
  EXPECT_FALSE(continueButton->isEnabled());
  ASSERT_TRUE(waitUntil([this] { return testButton->isEnabled(); }));
  ASSERT_NE(banner(), nullptr);
  EXPECT_EQ(banner()->title(), QStringLiteral("Succès"));
  EXPECT_EQ(banner()->message(), QStringLiteral("Connexion PostgreSQL réussie !"));
  // A successful test stores nothing; only continuing does.
  EXPECT_FALSE(DbConfig::isChosen(store));

  continueButton->click();
  ASSERT_TRUE(returnedToStart());
  EXPECT_EQ(DbConfig::load(store), DbSetupController::configOf(test::testServerFields()));
}

TEST_F(DbSetupPageTest, AnUnreachableServerIsReportedAndNothingIsStored) {
  start();
  serverCard->click();
  fill(test::unreachableServerFields());
  ASSERT_FALSE(HasFailure());
  continueButton->click();
  ASSERT_TRUE(waitUntil([this] { return !continueButton->isLoading(); }));
  ASSERT_NE(banner(), nullptr);
  EXPECT_EQ(banner()->title(), QStringLiteral("Erreur"));
  // Only the presence of a reason is checked, not its wording.
  EXPECT_FALSE(banner()->message().isEmpty());
  // The same page object is still there, so what was typed can be corrected.
  EXPECT_EQ(root->findChild<DbSetupPage*>(), page);
  EXPECT_FALSE(DbConfig::isChosen(store));
}

}  // namespace
}  // namespace zivora::app
