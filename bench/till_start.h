// Tills starting on a database: each a process of its own, as a till is, running the program's whole start (the
// tests' WholeStart) under the offscreen platform, so that several can start together. The benchmark runs its own
// program again as those processes.
#pragma once

#include <QApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "config/app_constants.h"
#include "core/database/db_config.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "support/whole_start.h"

namespace zivora::bench {

// Set, to the database's configuration as JSON, in the environment of a starting till.
inline constexpr const char* kTillStartVariable = "ZIVORA_BENCH_TILL_START";

struct StartFigures {
  double seconds = -1;
  qint64 roundTrips = 0;
  qint64 roundTripsBeforeShell = 0;
};

// The starting till, in a home of its own: prints "ready", waits for a line on its input, starts, and prints
// "start <seconds> <round trips> <of those, before the shell>" (seconds -1 when it did not start).
inline int startTill(int argc, char** argv) {
  QTemporaryDir home;
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "ProgramData"}) {
    qputenv(name, home.filePath(QString::fromLatin1(name)).toLocal8Bit());
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setOrganizationName(AppConstants::makerName);
  QApplication::setApplicationName(AppConstants::appName);
  ServiceContainer& services = ServiceContainer::instance();
  LocalStore& store = services.putPermanent<LocalStore>(
      [&] { return std::make_unique<LocalStore>(home.filePath(QStringLiteral("store"))); });
  DbConfig::fromMap(QJsonDocument::fromJson(qgetenv(kTillStartVariable)).object()).save(store);
  app::MainWindow window;
  test::WholeStart start(services, window);

  std::printf("ready\n");
  std::fflush(stdout);
  std::string go;
  std::getline(std::cin, go);
  const std::optional<double> seconds = start.run();
  std::printf("start %.4f %lld %lld\n", seconds.value_or(-1), static_cast<long long>(start.roundTrips()),
              static_cast<long long>(start.roundTripsBeforeShell()));
  std::fflush(stdout);
  // The services and their connections end with the process.
  std::_Exit(0);
}

// `count` tills, each its own process of `program`, started together on the database of that configuration; their
// figures in the order they were started.
inline std::vector<StartFigures> startTills(const char* program, const DbConfig& config, int count) {
  const auto lineFrom = [](QProcess& process, const QByteArray& prefix) {
    for (;;) {
      while (!process.canReadLine()) {
        if (!process.waitForReadyRead(60000)) return QByteArray();
      }
      const QByteArray line = process.readLine().trimmed();
      if (line.startsWith(prefix)) return line;
    }
  };
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kTillStartVariable),
                     QString::fromUtf8(QJsonDocument(config.toMap()).toJson(QJsonDocument::Compact)));
  std::vector<std::unique_ptr<QProcess>> tills;
  for (int i = 0; i < count; ++i) {
    auto till = std::make_unique<QProcess>();
    till->setProcessEnvironment(environment);
    till->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    till->start(QString::fromLocal8Bit(program), {});
    tills.push_back(std::move(till));
  }
  for (const auto& till : tills) lineFrom(*till, "ready");
  for (const auto& till : tills) till->write("go\n");
  std::vector<StartFigures> figures;
  for (const auto& till : tills) {
    const QList<QByteArray> words = lineFrom(*till, "start ").split(' ');
    figures.push_back(words.size() == 4
                          ? StartFigures{words[1].toDouble(), words[2].toLongLong(), words[3].toLongLong()}
                          : StartFigures{});
    till->waitForFinished(10000);
  }
  return figures;
}

}  // namespace zivora::bench
