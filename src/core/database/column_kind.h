#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zivora {

// The five kinds a column can have; each fixes the SQL type per engine and the field's value type.
enum class ColumnKind { Text, Int, Real, Bool, DateTime };

enum class SqlDialect { Sqlite, Postgres };

template <ColumnKind K> struct KindTraits;
template <> struct KindTraits<ColumnKind::Text> { using Type = QString; };
template <> struct KindTraits<ColumnKind::Int> { using Type = qint64; };
template <> struct KindTraits<ColumnKind::Real> { using Type = double; };
template <> struct KindTraits<ColumnKind::Bool> { using Type = bool; };
template <> struct KindTraits<ColumnKind::DateTime> { using Type = QDateTime; };

enum class Nullability { NotNull, Nullable };

// The value type of a column's field in the records: optional for a nullable column.
template <ColumnKind K, Nullability N>
using FieldType = std::conditional_t<N == Nullability::Nullable, std::optional<typename KindTraits<K>::Type>,
                                     typename KindTraits<K>::Type>;

}  // namespace zivora
