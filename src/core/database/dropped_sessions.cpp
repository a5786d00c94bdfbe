#include "core/database/dropped_sessions.h"

#include <algorithm>

namespace zivora {

void DroppedSessions::add(Process process) {
  std::lock_guard lock(mutex_);
  processes_.push_back(std::move(process));
}

std::vector<DroppedSessions::Process> DroppedSessions::on(const QByteArray& server) const {
  std::lock_guard lock(mutex_);
  std::vector<Process> listed;
  std::copy_if(processes_.begin(), processes_.end(), std::back_inserter(listed),
               [&](const Process& process) { return process.server == server; });
  return listed;
}

void DroppedSessions::ended(const std::vector<Process>& processes) {
  std::lock_guard lock(mutex_);
  std::erase_if(processes_, [&](const Process& listed) {
    return std::find(processes.begin(), processes.end(), listed) != processes.end();
  });
}

}  // namespace zivora
