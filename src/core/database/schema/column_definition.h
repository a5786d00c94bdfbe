#pragma once

#include <QtGlobal>
#include <span>

#include "core/database/column_kind.h"

namespace zivora {

// A column's constant default as written into the table definition, or none.
struct ConstantDefault {
  enum class Type { None, Text, Int, Real, Bool };
  Type type = Type::None;
  const char* text = nullptr;
  qint64 integer = 0;
  double real = 0;
  bool boolean = false;
};

// Spellings used by the table definitions: dflt::text("[]"), dflt::integer(0), dflt::real(0.0) …
namespace dflt {
constexpr ConstantDefault none() { return {}; }
constexpr ConstantDefault text(const char* value) { return {ConstantDefault::Type::Text, value, 0, 0, false}; }
constexpr ConstantDefault integer(qint64 value) { return {ConstantDefault::Type::Int, nullptr, value, 0, false}; }
constexpr ConstantDefault real(double value) { return {ConstantDefault::Type::Real, nullptr, 0, value, false}; }
constexpr ConstantDefault boolean(bool value) { return {ConstantDefault::Type::Bool, nullptr, 0, 0, value}; }
}  // namespace dflt

// One column as a table definition declares it; never changes.
struct ColumnDefinition {
  const char* sqlName;
  const char* fieldName;
  ColumnKind kind;
  bool nullable;
  ConstantDefault constantDefault;

  bool hasDefault() const { return constantDefault.type != ConstantDefault::Type::None; }
  // NOT NULL without a constant default: an insert must supply it.
  bool requiredAtInsert() const { return !nullable && !hasDefault(); }
};

// One table as its definition declares it: names and columns in column order. The key is the
// first column, a TEXT column without default, in every table.
struct TableDefinition {
  const char* sqlName;
  const char* tableClass;
  const char* rowClass;
  const char* companionClass;
  std::span<const ColumnDefinition> columns;
};

}  // namespace zivora
