// Start-up time of the built ZivoraPro: from process start to the first frame of the set-up page,
// on a fresh till (empty home folder), under the offscreen platform. Reports the median of 15 starts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {

// ZIVORA_PRO names the program; by default the one built beside this benchmark (build/src).
QString programPath(const char* argv0) {
  if (qEnvironmentVariableIsSet("ZIVORA_PRO")) return qEnvironmentVariable("ZIVORA_PRO");
  return QFileInfo(QString::fromLocal8Bit(argv0)).absoluteDir().filePath(QStringLiteral("../src/ZivoraPro"));
}

QString program;

// Seconds from the start of the process to its first-frame line; negative when it never came.
double timeOneStart() {
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("ProgramData"), home.filePath(QStringLiteral("ProgramData")));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("ZIVORA_STARTUP_MARKER"), QStringLiteral("1"));

  QProcess process;
  process.setProcessEnvironment(environment);
  QElapsedTimer clock;
  clock.start();
  process.start(program, {});
  double seconds = -1;
  while (process.waitForReadyRead(10000)) {
    if (process.readAllStandardOutput().contains("[HOST] first frame")) {
      seconds = double(clock.nsecsElapsed()) / 1e9;
      break;
    }
  }
  process.kill();
  process.waitForFinished();
  return seconds;
}

void BM_StartupToSetUpPage(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = timeOneStart();
    if (seconds < 0) {
      state.SkipWithError("the program showed no first frame");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartupToSetUpPage)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  program = programPath(argv[0]);
  if (!QFileInfo(program).isExecutable()) {
    std::fprintf(stderr, "ZivoraPro not found at %s; build it or set ZIVORA_PRO\n", program.toLocal8Bit().constData());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
