// The shared settings a till reads while it starts, read in one query: on a shared database each
// read is a trip over the shop's network, and the start's readers (the platform link, the shop's
// settings, the loyalty programme, the modules, the dashboard's threshold) come one after another.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace zivora {

class SqlExecutor;

class SettingsReadAhead {
 public:
  // How long what was read answers the reads that follow: a start's, not the day's.
  static constexpr std::chrono::seconds lifetime{10};

  // The next read reads every stored setting.
  void want();
  // Forgets what was read (the database was opened anew).
  void forget();
  // The values of `keys` that are stored, from what was read ahead (reading it now with `readAll`,
  // on `executor` kept to itself, when it is wanted); none when the caller reads them itself. A
  // read arriving while another thread reads ahead waits for it: that thread holds the executor,
  // so the waiting one cannot.
  std::optional<QHash<QString, QString>> answer(const QStringList& keys, SqlExecutor& executor,
                                                const std::function<QHash<QString, QString>()>& readAll);
  // A key this till writes: what was read ahead no longer answers for it.
  void written(const QString& key);

 private:
  using Clock = std::chrono::steady_clock;

  std::mutex mutex_;
  std::condition_variable readEnded_;
  bool wanted_ = false;
  bool reading_ = false;
  std::optional<QHash<QString, QString>> values_;
  QSet<QString> unknown_;
  Clock::time_point until_;
};

}  // namespace zivora
