// A benchmark's database with the program's schema and indexes, made by the service's opening and then filled.
#pragma once

#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <utility>

#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "table_fill.h"

namespace zivora::bench {

struct FilledShop {
  QTemporaryDir storeDir;
  LocalStore store{storeDir.path()};
  DatabaseService service;

  // Stops the program, named `program`, when the database does not open.
  FilledShop(const char* program, DatabaseService::ExecutorFactory factory, const std::function<void()>& fill)
      : service(store, std::move(factory)) {
    if (const std::optional<QString> failure = service.initDb()) die(program, *failure);
    // The schema is made by the first use of the database, before the fill.
    service.db()->executor().execute(QStringLiteral("SELECT 1"));
    fill();
  }
};

}  // namespace zivora::bench
