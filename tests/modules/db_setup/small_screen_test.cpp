// The set-up page of the first run in an 800 × 600 window, in French and Arabic: its main action is
// in view without scrolling.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/zivora_pro_app.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "support/app_fixture.h"
#include "support/page_theme.h"
#include "widgets/gradient_button.h"

namespace zivora {
namespace {

using namespace app;

class SmallSetUpTest : public test::AppTest {
 protected:
  void TearDown() override {
    window.reset();
    test::releaseScreens();
    test::AppTest::TearDown();
  }
  std::unique_ptr<MainWindow> window;
};

TEST_F(SmallSetUpTest, ContinueIsInViewAtEightHundredInBothLanguages) {
  LocalStore& store = registerStore();
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::useLanguage(store, language);
    window = std::make_unique<MainWindow>();
    auto* root = new ZivoraProApp;
    window->setCentralWidget(root);
    window->resize(800, 600);
    window->show();
    for (int round = 0; round < 3; ++round) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QApplication::processEvents();
    }
    auto* page = root->findChild<DbSetupPage*>();
    ASSERT_NE(page, nullptr);
    const auto* action = page->findChild<GradientButton*>();
    ASSERT_NE(action, nullptr);
    const QRect inWindow(action->mapTo(window.get(), QPoint()), action->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << inWindow.y() << "+" << inWindow.height();
    EXPECT_TRUE((QRegion(action->rect()) - action->visibleRegion()).isEmpty());
    window.reset();
  }
}

}  // namespace
}  // namespace zivora
