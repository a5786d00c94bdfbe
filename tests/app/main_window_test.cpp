// The main window's place and size in logical units, drawn in pixels at the screen's scale (100, 125 and 150 %), and
// within the screen it opens on, whatever that screen's size.
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>

#include "support/page_theme.h"

namespace zivora::app {
namespace {

// Runs at the scale of this process: 1, or the QT_SCALE_FACTOR it was started with.
TEST(MainWindowTest, IsPlacedInLogicalUnitsAndDrawnAtTheScreensScale) {
  MainWindow window;
  const QScreen* screen = test::onRoomiestScreen(window);
  const QSize room = screen->availableGeometry().size();
  ASSERT_TRUE(room.width() > 1300 && room.height() > 760)
      << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
  window.show();
  const qreal scale =
      qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Zivora Pro"));
  EXPECT_EQ(window.geometry(), QRect(screen->availableGeometry().topLeft() + QPoint(10, 10), QSize(1280, 720)));
  EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), scale);
  EXPECT_EQ(window.grab().size(), QSize(int(1280 * scale), int(720 * scale)));
}

TEST(MainWindowTest, FollowsMonitorsOfOtherScales) {
  for (const char* scale : {"1.25", "1.5"}) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    // The child runs its one test whatever shard of the suite this process is, on the screens of this process.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MainWindowTest.IsPlacedInLogicalUnitsAndDrawnAtTheScreensScale")});
    ASSERT_TRUE(child.waitForFinished(120000)) << scale;
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << scale << "\n" << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << scale;
  }
}

// A 1280 × 720 panel at 125 % (1024 × 576), an 800 × 600 screen, and a 1280 × 720 one that has no room for the
// window's frame around 1280 × 720: the window opens within the screen it is on, title bar included, as large as
// that allows.
TEST(MainWindowTest, OpensWithinAScreenTooSmallForIt) {
  for (const QSize size : {QSize(1024, 576), QSize(800, 600), QSize(1280, 720)}) {
    SCOPED_TRACE(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()).toStdString());
    QScreen* screen = nullptr;
    for (QScreen* candidate : QGuiApplication::screens()) {
      if (candidate->availableGeometry().size() == size) screen = candidate;
    }
    ASSERT_NE(screen, nullptr) << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
    MainWindow window;
    window.move(screen->availableGeometry().topLeft());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.screen(), screen);
    EXPECT_EQ(window.frameGeometry(), screen->availableGeometry());
  }
}

// Where the window stands on a screen's free area, with the frame a desktop gives it.
TEST(MainWindowTest, IsPlacedWithinTheFreeAreaWithItsFrame) {
  const QMargins none;
  const QMargins titled(8, 31, 8, 8);
  const struct {
    const char* name;
    QRect available;
    QMargins frame;
    QRect placed;
  } cases[] = {
      {"room for all", {0, 0, 1920, 1040}, none, {10, 10, 1280, 720}},
      {"the title bar kept on the screen", {0, 0, 1920, 1040}, titled, {10, 31, 1280, 720}},
      {"a second monitor", {1920, 0, 1920, 1080}, none, {1930, 10, 1280, 720}},
      {"a task bar at the top", {0, 48, 1920, 1032}, none, {10, 58, 1280, 720}},
      {"1366 × 768 less its task bar", {0, 0, 1366, 728}, titled, {10, 31, 1280, 689}},
      {"1280 × 720 less its task bar", {0, 0, 1280, 680}, titled, {8, 31, 1264, 641}},
      {"1024 × 576", {0, 0, 1024, 576}, titled, {8, 31, 1008, 537}},
      {"800 × 600 at the right of another", {1280, 0, 800, 600}, none, {1280, 0, 800, 600}},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(MainWindow::placedWithin(each.available, each.frame), each.placed) << each.name;
  }
}

}  // namespace
}  // namespace zivora::app
