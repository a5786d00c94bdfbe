/*
 * Keeps a list of server processes in memory and mirrors it to the local store. The constructor
 * loads what an earlier run stored; afterwards `add` and `ended` change the list under the mutex
 * and rewrite the stored copy through `keep`. `on` only reads, picking out one server's entries.
 */
#include "core/database/dropped_sessions.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <exception>

#include "core/services/local_store.h"

namespace zivora {

namespace {

const QString storeKey = QStringLiteral("dropped_sessions");

}  // namespace

DroppedSessions::DroppedSessions(LocalStore* store) : store_(store) {
  if (!store_) return;
  for (const QJsonValue& value : store_->value(storeKey).toArray()) {
    const QJsonObject kept = value.toObject();
    // The start is kept as text: a JSON number would round its microseconds.
    bool ok = false;
    const qint64 started = kept.value(QStringLiteral("started")).toString().toLongLong(&ok);
    const int pid = kept.value(QStringLiteral("pid")).toInt();
    // A start that isn't a whole number, or a missing process id (read as 0), drops the entry:
    // without both, the process can't be identified.
    if (!ok || pid <= 0) continue;
    processes_.push_back({kept.value(QStringLiteral("server")).toString().toUtf8(), pid, started});
  }
}

void DroppedSessions::add(Process process) {
  std::lock_guard lock(mutex_);
  processes_.push_back(std::move(process));
  keep();
}

std::vector<DroppedSessions::Process> DroppedSessions::on(const QByteArray& server) const {
  std::lock_guard lock(mutex_);
  // The caller gets a copy, so it can work through the processes without holding the lock while
  // other threads add more.
  std::vector<Process> listed;
  std::copy_if(processes_.begin(), processes_.end(), std::back_inserter(listed),
               [&](const Process& process) { return process.server == server; });
  return listed;
}

void DroppedSessions::ended(const std::vector<Process>& processes) {
  if (processes.empty()) return;
  std::lock_guard lock(mutex_);
  // Entries match on server, process id and start together, so one that reuses an id with another
  // start stays listed, as does one added since the caller took its copy.
  std::erase_if(processes_, [&](const Process& listed) {
    return std::find(processes.begin(), processes.end(), listed) != processes.end();
  });
  keep();
}

// Call with the mutex held, as it walks the list without locking. The constructor has no need of
// it.
void DroppedSessions::keep() const {
  if (!store_) return;
  QJsonArray list;
  for (const Process& process : processes_) {
    list.append(QJsonObject{{QStringLiteral("server"), QString::fromUtf8(process.server)},
                            {QStringLiteral("pid"), process.pid},
                            {QStringLiteral("started"), QString::number(process.startedMicros)}});
  }
  try {
    store_->setValue(storeKey, list.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(list));
  } catch (const std::exception& error) {
    qWarning().noquote() << "[DB] The connections this till lost could not be kept in its local store: " +
                                QString::fromUtf8(error.what());
  }
}

}  // namespace zivora
