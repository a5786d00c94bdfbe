/*
 * Guards one list of roles with a mutex: readers get a copy, and a replacement is announced.
 */
#include "modules/auth/repositories/role_cache.h"

namespace zivora::app {

std::vector<AppRole> RoleCache::roles() const {
  std::lock_guard lock(mutex_);
  return roles_;
}

void RoleCache::replace(std::vector<AppRole> roles) {
  {
    std::lock_guard lock(mutex_);
    roles_ = std::move(roles);
  }
  // Emitted once the lock is released: a directly connected receiver that calls roles() would
  // otherwise block on the mutex its own thread holds.
  emit changed();
}

}  // namespace zivora::app
