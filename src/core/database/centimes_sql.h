// Money rounded to whole centimes by the database itself, as the till rounds it (centimes()).
#pragma once

#include <QString>

#include "core/database/column_kind.h"

namespace zivora {

// `amount`, an SQL expression of dinars, as whole centimes rounded half away from zero, a real number on
// both engines. PostgreSQL's ROUND of a real rounds halves to even: it is spelt out there.
inline QString centimesSql(SqlDialect dialect, const QString& amount) {
  const QString scaled = QStringLiteral("(%1) * 100").arg(amount);
  return dialect == SqlDialect::Postgres ? QStringLiteral("TRUNC(%1 + SIGN(%1) * 0.5)").arg(scaled)
                                         : QStringLiteral("ROUND(%1)").arg(scaled);
}

}  // namespace zivora
