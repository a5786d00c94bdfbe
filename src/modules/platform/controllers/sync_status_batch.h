// The delivery outcomes of queue entries, kept together so that a few dozen are written in one short transaction.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class SyncStatusBatch {
 public:
  struct Outcome {
    QString id;
    QString action;
    // The entry's tries before this one.
    qint64 retries = 0;
    bool delivered = false;
    bool permanent = false;
    // The sale or return marked synced with a delivered entry.
    std::optional<QString> recordId;
  };

  void add(Outcome outcome) { outcomes_.push_back(std::move(outcome)); }
  std::size_t size() const { return outcomes_.size(); }
  bool empty() const { return outcomes_.empty(); }
  // The outcomes kept so far; the batch is empty after.
  std::vector<Outcome> take();

  // How many of them leave the pass's pending count: delivered or given up for good.
  static int settled(const std::vector<Outcome>& outcomes);
  // All of them in one transaction: a failure writes none, and every entry stays as it was.
  // Blocks: runs off the UI thread.
  static void write(DatabaseService& database, const std::vector<Outcome>& outcomes);

 private:
  std::vector<Outcome> outcomes_;
};

}  // namespace zivora::app
