// The parameters of a statement built in parts, each part naming its own by number.
#pragma once

#include <QString>
#include <vector>

#include "core/database/sql_value.h"

namespace zivora {

// Appends `value` to the statement's parameters and gives the placeholder that names it ("?3").
inline QString bindNext(std::vector<SqlValue>& params, SqlValue value) {
  params.push_back(std::move(value));
  return QStringLiteral("?%1").arg(params.size());
}

}  // namespace zivora
