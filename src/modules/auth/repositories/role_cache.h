// The roles that RoleRepository::all read last, kept for the screens that list roles without reading them again.
#pragma once

#include <QObject>
#include <mutex>
#include <vector>

#include "core/database/schema/tables/app_roles_table.h"

namespace zivora::app {

// Safe to use from any thread; `changed` reaches receivers on their own thread.
class RoleCache : public QObject {
  Q_OBJECT

 public:
  std::vector<AppRole> roles() const;
  void replace(std::vector<AppRole> roles);

 signals:
  void changed();

 private:
  mutable std::mutex mutex_;
  std::vector<AppRole> roles_;
};

}  // namespace zivora::app
