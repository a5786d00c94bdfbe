// The main window's place and size in logical units, drawn in pixels at the screen's scale (100, 125 and 150 %).
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>

namespace zivora::app {
namespace {

// Runs at the scale of this process: 1, or the QT_SCALE_FACTOR it was started with.
TEST(MainWindowTest, IsPlacedInLogicalUnitsAndDrawnAtTheScreensScale) {
  MainWindow window;
  window.show();
  const qreal scale =
      qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Zivora Pro"));
  EXPECT_EQ(window.geometry(), QRect(10, 10, 1280, 720));
  EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), scale);
  EXPECT_EQ(window.grab().size(), QSize(int(1280 * scale), int(720 * scale)));
}

TEST(MainWindowTest, FollowsMonitorsOfOtherScales) {
  for (const char* scale : {"1.25", "1.5"}) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The child runs its one test whatever shard of the suite this process is.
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

}  // namespace
}  // namespace zivora::app
