#include "core/database/settings_read_ahead.h"

#include "core/database/sql_executor.h"

namespace zivora {

void SettingsReadAhead::want() {
  std::lock_guard lock(mutex_);
  wanted_ = true;
}

void SettingsReadAhead::forget() {
  std::lock_guard lock(mutex_);
  values_.reset();
  unknown_.clear();
}

std::optional<QHash<QString, QString>> SettingsReadAhead::answer(
    const QStringList& keys, SqlExecutor& executor, const std::function<QHash<QString, QString>()>& readAll) {
  std::unique_lock lock(mutex_);
  for (;;) {
    readEnded_.wait(lock, [this] { return !reading_; });
    if (values_ && Clock::now() >= until_) values_.reset();
    if (values_) break;
    if (!wanted_) return std::nullopt;
    lock.unlock();
    // Threads that want it together queue for the executor; the first one in reads for all.
    executor.exclusively([&] {
      lock.lock();
      if (!wanted_ || values_) return;
      wanted_ = false;
      reading_ = true;
      unknown_.clear();
      lock.unlock();
      std::optional<QHash<QString, QString>> read;
      try {
        read = readAll();
      } catch (...) {
        lock.lock();
        reading_ = false;
        wanted_ = true;  // the next read tries again
        readEnded_.notify_all();
        throw;
      }
      lock.lock();
      reading_ = false;
      values_ = std::move(read);
      until_ = Clock::now() + lifetime;
      readEnded_.notify_all();
    });
  }
  for (const QString& key : keys) {
    if (unknown_.contains(key)) return std::nullopt;
  }
  QHash<QString, QString> values;
  for (const QString& key : keys) {
    if (const auto found = values_->constFind(key); found != values_->cend()) values.insert(key, *found);
  }
  return values;
}

void SettingsReadAhead::written(const QString& key) {
  // Its write may still be rolled back: the database answers for it from now on.
  std::lock_guard lock(mutex_);
  unknown_.insert(key);
}

}  // namespace zivora
