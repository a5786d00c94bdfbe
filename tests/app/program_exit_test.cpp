// Closing the program while a connection to a server that never answers is still being made: the process ends at once
// instead of waiting for the connection to time out.
#include "app/program_exit.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/main_window.h"
#include "app/zivora_pro_app.h"
#include "core/database/db_config.h"
#include "core/database/postgres_timeouts.h"
#include "support/app_fixture.h"

namespace zivora::app {
namespace {

class ProgramExitDeathTest : public test::AppTest {
 protected:
  // Runs in the child process: the program starts on a server that takes connections and never
  // answers, and its window is closed while the opening waits.
  void closeWhileAConnectionHangs() {
    LocalStore& store = registerStore();
    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost)) std::exit(2);
    DbConfig(QStringLiteral("127.0.0.1"), silent.serverPort(), QStringLiteral("shop"), QStringLiteral("till"),
             QStringLiteral("a-long-password"))
        .save(store);
    MainWindow window;
    window.setCentralWidget(new ZivoraProApp);
    window.show();
    if (!waitUntil([] { return databaseThreads().activeThreadCount() > 0; })) std::exit(3);
    window.close();
    // Timed from the close only: starting the child process may itself take seconds on a busy machine.
    std::thread([] {
      std::this_thread::sleep_for(PostgresTimeouts{}.connect / 2);
      std::_Exit(5);  // still waiting for the hung opening
    }).detach();
    ProgramExit::finish(services(), 0);
    std::exit(4);  // the hung opening was waited for
  }
};

TEST_F(ProgramExitDeathTest, ClosingWhileAConnectionHangsEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(closeWhileAConnectionHangs(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zivora::app
