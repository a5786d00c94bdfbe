// The first-administrator page of the first run in an 800 × 600 window, in French and Arabic: "Créer le compte" is
// in view without scrolling, and stays in view with the focused field as the person tabs through the form; a refused
// field is brought into view with its reason.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "core/database/db_config.h"
#include "modules/auth/views/create_admin_page.h"
#include "support/auth_screens.h"
#include "support/in_view.h"
#include "widgets/auth_shell.h"
#include "widgets/gradient_button.h"

namespace zivora::app {
namespace {

class SmallFirstAdministratorTest : public test::AuthScreens, public ::testing::WithParamInterface<const char*> {
 protected:
  SmallFirstAdministratorTest() { DbConfig::useLocal(store); }
  ~SmallFirstAdministratorTest() override {
    window.reset();
    test::releaseScreens();
  }

  // The first run in the case's language, in an 800 × 600 window: the first-administrator page.
  CreateAdminPage* showPage() {
    test::useLanguage(store, QString::fromLatin1(GetParam()));
    start();
    if (!test::onScreenOfSize(*window, {800, 600})) {
      ADD_FAILURE() << "run on the offscreen platform's 800 × 600 screen";
      return nullptr;
    }
    window->resize(800, 600);
    test::showActive(*window);
    CreateAdminPage* page = waitFor<CreateAdminPage>();
    test::settle();
    return page;
  }
};

TEST_P(SmallFirstAdministratorTest, CreateTheAccountStaysInViewWithTheFocusedField) {
  CreateAdminPage* page = showPage();
  ASSERT_NE(page, nullptr);
  auto* create = page->findChild<GradientButton*>();
  ASSERT_NE(create, nullptr);
  EXPECT_TRUE(test::wholeInView(*create));

  QLineEdit* name = field(*page, QStringLiteral("Nom complet"));
  ASSERT_NE(name, nullptr);
  test::tap(name);
  ASSERT_EQ(QApplication::focusWidget(), name);
  test::expectTabbingKeepsInView(*page, *create);

  // Pressed on the empty form, it lays an error line under the fields, and the form grows; tabbing on
  // from the action, round the page and through the fields, keeps each field and the action in view.
  test::tap(create);
  test::settle();
  ASSERT_TRUE(shows(*page, QStringLiteral("Saisissez votre nom.")));
  EXPECT_TRUE(test::wholeInView(*create));
  test::expectTabbingKeepsInView(*page, *create);
}

// Passwords that differ, the page scrolled back to its top, then the held "Créer le compte": the refused field takes
// the focus and comes whole into view above the footer with its reason under it; tabbing on from it, forwards or
// backwards, keeps the focused field whole above the footer.
TEST_P(SmallFirstAdministratorTest, ARefusalIsBroughtIntoViewAboveTheHeldFooter) {
  CreateAdminPage* page = showPage();
  ASSERT_NE(page, nullptr);
  auto* create = page->findChild<GradientButton*>();
  type(field(*page, QStringLiteral("Nom complet")), QStringLiteral("Nadia Benali"));
  type(field(*page, QStringLiteral("Code de connexion")), QStringLiteral("1001"));
  type(field(*page, QStringLiteral("Mot de passe")), QStringLiteral("secret"));
  QLineEdit* confirmation = field(*page, QStringLiteral("Confirmer le mot de passe"));
  type(confirmation, QStringLiteral("secrte"));
  page->findChild<QScrollArea*>()->verticalScrollBar()->setValue(0);
  const QWidget* dock = page->findChild<QWidget*>(QStringLiteral("authFooterDock"));
  ASSERT_TRUE(dock && dock->isVisible() && dock->isAncestorOf(create)) << "the footer held at the window's foot";

  test::tap(create);
  test::settle();
  for (int turn = 0; turn < 4; ++turn) QApplication::processEvents();
  test::expectRefusalInView(*page, *confirmation, QStringLiteral("Les mots de passe ne correspondent pas."), *dock,
                            *create);
}

// The language changed on the page itself, to the other one and back: the action in view each time.
TEST_P(SmallFirstAdministratorTest, CreateTheAccountStaysInViewAcrossAChangeOfLanguage) {
  CreateAdminPage* page = showPage();
  ASSERT_NE(page, nullptr);
  const auto* create = page->findChild<GradientButton*>();
  for (int change = 0; change < 2; ++change) {
    test::tap(page->findChild<AuthShell*>()->languageButton());
    test::settle();
    EXPECT_EQ(store.value(QStringLiteral("locale")).toString() == QLatin1String(GetParam()), change == 1);
    EXPECT_TRUE(test::wholeInView(*create)) << "after change " << change + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallFirstAdministratorTest, ::testing::Values("fr", "ar"));

}  // namespace
}  // namespace zivora::app
