// The set-up page of the first run in an 800 × 600 window, in French and Arabic: its main action is
// in view without scrolling, also with the server's form open, and stays in view with the focused
// field as the person tabs through the form; a refused field is brought into view with its reason.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "app/main_window.h"
#include "app/zivora_pro_app.h"
#include "modules/db_setup/views/choice_card.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "support/app_fixture.h"
#include "support/in_view.h"
#include "support/page_theme.h"
#include "widgets/gradient_button.h"

namespace zivora {
namespace {

using namespace app;

class SmallSetUpTest : public test::AppTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    window.reset();
    test::releaseScreens();
    test::AppTest::TearDown();
  }
  // The first run in the case's language in an 800 × 600 window, the server's card tapped: the set-up page with its
  // tallest face, the server's form; null when the page does not show.
  DbSetupPage* showServersForm() {
    LocalStore& store = registerStore();
    test::useLanguage(store, QString::fromLatin1(GetParam()));
    window = std::make_unique<MainWindow>();
    auto* root = new ZivoraProApp;
    window->setCentralWidget(root);
    window->show();
    if (!test::onScreenOfSize(*window, {800, 600})) {
      ADD_FAILURE() << "run on the offscreen platform's 800 × 600 screen";
      return nullptr;
    }
    window->resize(800, 600);
    test::showActive(*window);
    settle();
    auto* page = root->findChild<DbSetupPage*>();
    if (!page) return nullptr;
    const auto* action = page->findChild<GradientButton*>();
    EXPECT_TRUE(action && test::wholeInView(*action));
    ChoiceCard* server = page->findChildren<ChoiceCard*>().at(1);
    test::tap(server);
    // The cards' change of selection runs to its end.
    const QDeadlineTimer cardsMoved(300);
    while (!cardsMoved.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(action && test::wholeInView(*action));
    return page;
  }

  // The layouts pass their changes up to the window, one level a turn.
  static void settle() {
    for (int round = 0; round < 3; ++round) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QApplication::processEvents();
    }
  }

  std::unique_ptr<MainWindow> window;
};

TEST_P(SmallSetUpTest, ContinueIsInViewAtEightHundredWithTheFocusedField) {
  DbSetupPage* page = showServersForm();
  ASSERT_NE(page, nullptr);
  const auto* action = page->findChild<GradientButton*>();
  // The server's card keeps the focus.
  ASSERT_EQ(QApplication::focusWidget(), page->findChildren<ChoiceCard*>().at(1));
  EXPECT_TRUE(test::wholeInView(*action));
  test::expectTabbingKeepsInView(*page, *action);
}

// A code too short, the page scrolled back to its top, then the held "Continuer": the refused field takes the focus
// and comes whole into view above the footer with its reason under it; from there the focused field stays whole above
// the footer as the person tabs forwards or backwards round the page.
TEST_P(SmallSetUpTest, ARefusalIsBroughtIntoViewAboveTheHeldFooter) {
  DbSetupPage* page = showServersForm();
  ASSERT_NE(page, nullptr);
  auto* action = page->findChild<GradientButton*>();
  QLineEdit* code = test::field(*page, QStringLiteral("Code de connexion"));
  test::type(code, QStringLiteral("abc123"));
  page->findChild<QScrollArea*>()->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  const QWidget* dock = page->findChild<QWidget*>(QStringLiteral("authFooterDock"));
  ASSERT_TRUE(dock && dock->isVisible() && dock->isAncestorOf(action)) << "the footer held at the window's foot";

  test::tap(action);
  settle();
  test::expectRefusalInView(*page, *code, QStringLiteral("10 caractères au moins"), *dock, *action);
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallSetUpTest, ::testing::Values("fr", "ar"));

}  // namespace
}  // namespace zivora
