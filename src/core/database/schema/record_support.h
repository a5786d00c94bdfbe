#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <type_traits>

#include "core/database/result_row.h"
#include "core/database/schema/column_definition.h"
#include "core/database/schema/column_map.h"
#include "core/database/schema/column_value.h"
#include "core/database/sql_error.h"
#include "core/database/sql_value.h"
#include "core/database/stored_forms.h"
#include "core/database/value_text.h"
#include "core/utils/ordered_json.h"

// The operations that every row record and partial-row record shares, written once over the
// field types; the table macros call them field by field.
namespace zivora::records {

template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
T readValue(const ResultRow& row, int index) {
  if constexpr (std::is_same_v<T, QString>) return row.text(index);
  else if constexpr (std::is_same_v<T, qint64>) return row.integer(index);
  else if constexpr (std::is_same_v<T, double>) return row.real(index);
  else if constexpr (std::is_same_v<T, bool>) return row.boolean(index);
  else return dateTimeFromStoredSeconds(row.integer(index));
}

[[noreturn]] void throwNullColumn(const ColumnDefinition& column);

// Reads column `position` of the table from the row; a NOT NULL column that is null or missing fails.
template <typename F>
F readField(const ResultRow& row, const std::vector<int>& indexes, const ColumnDefinition* columns, int position) {
  const int index = indexes[position];
  if constexpr (IsOptional<F>::value) {
    if (row.isNull(index)) return std::nullopt;
    return readValue<typename F::value_type>(row, index);
  } else {
    if (row.isNull(index)) throwNullColumn(columns[position]);
    return readValue<F>(row, index);
  }
}

template <typename T>
SqlValue toSqlValue(ColumnKind kind, const T& value) {
  if constexpr (IsOptional<T>::value) {
    return value ? SqlValue(*value) : SqlValue::null(kind);
  } else {
    return SqlValue(value);
  }
}

inline bool fieldEquals(const QDateTime& a, const QDateTime& b) {
  return a == b && (a.timeSpec() == Qt::UTC) == (b.timeSpec() == Qt::UTC);
}
template <typename T>
bool fieldEquals(const T& a, const T& b) {
  if constexpr (IsOptional<T>::value) {
    if (!a || !b) return !a && !b;
    return fieldEquals(*a, *b);
  } else {
    return a == b;
  }
}

inline size_t fieldHash(const QString& v) { return qHash(v); }
inline size_t fieldHash(qint64 v) { return qHash(v); }
inline size_t fieldHash(double v) { return qHash(v == 0 ? 0.0 : v); }
inline size_t fieldHash(bool v) { return qHash(v); }
inline size_t fieldHash(const QDateTime& v) { return qHash(v.toMSecsSinceEpoch()); }
template <typename T>
size_t fieldHash(const std::optional<T>& v) {
  return v ? fieldHash(*v) : 0x9e3779b9u;
}
inline size_t combineHash(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }

inline JsonValue jsonValue(const QString& v) { return v; }
inline JsonValue jsonValue(qint64 v) { return v; }
inline JsonValue jsonValue(double v) { return v; }
inline JsonValue jsonValue(bool v) { return v; }
inline JsonValue jsonValue(const QDateTime& v) { return v.toMSecsSinceEpoch(); }
template <typename T>
JsonValue jsonValue(const std::optional<T>& v) {
  return v ? jsonValue(*v) : JsonValue();
}

template <typename T>
QString slotText(const ColumnValue<T>& slot) {
  return slot.present() ? QStringLiteral("Value(") + valueText(slot.value()) + QLatin1Char(')')
                        : QStringLiteral("Value.absent()");
}

template <typename T>
void addSlot(ColumnMap& map, const ColumnDefinition& column, const ColumnValue<T>& slot) {
  if (slot.present()) map.add(column, toSqlValue(column.kind, slot.value()));
}

// Sets a slot to the value an insert constructor always gives it.
template <typename V>
auto assignFixed(V value) {
  return [value](auto& slot) { slot = value; };
}

// Builds "ClassName(field: value, …)". Password hashes, and the value of the setting that holds
// the platform token, print as <redacted>: text forms end up in logs and error messages.
class RecordText {
 public:
  explicit RecordText(const char* className);
  void add(const char* fieldName, QString valueText);
  QString finish();

 private:
  QString text_;
  bool first_ = true;
  bool secretSettingValue_ = false;
};

}  // namespace zivora::records
