// The set-up page of the first run in an 800 × 600 window, in French and Arabic: its main action is
// in view without scrolling, also with the server's form open, and stays in view with the focused
// field as the person tabs through the form.
#include <gtest/gtest.h>

#include <QDeadlineTimer>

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
  std::unique_ptr<MainWindow> window;
};

TEST_P(SmallSetUpTest, ContinueIsInViewAtEightHundredWithTheFocusedField) {
  LocalStore& store = registerStore();
  test::useLanguage(store, QString::fromLatin1(GetParam()));
  window = std::make_unique<MainWindow>();
  auto* root = new ZivoraProApp;
  window->setCentralWidget(root);
  window->show();
  ASSERT_TRUE(test::onScreenOfSize(*window, {800, 600})) << "run on the offscreen platform's 800 × 600 screen";
  window->resize(800, 600);
  test::showActive(*window);
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }
  auto* page = root->findChild<DbSetupPage*>();
  ASSERT_NE(page, nullptr);
  const auto* action = page->findChild<GradientButton*>();
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(test::wholeInView(*action));

  // The server's card opens its form, the tallest face of the page; the card keeps the focus.
  ChoiceCard* server = page->findChildren<ChoiceCard*>().at(1);
  test::tap(server);
  const QDeadlineTimer cardsMoved(300);
  while (!cardsMoved.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(QApplication::focusWidget(), server);
  EXPECT_TRUE(test::wholeInView(*action));
  test::expectTabbingKeepsInView(*page, *action);
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallSetUpTest, ::testing::Values("fr", "ar"));

}  // namespace
}  // namespace zivora
