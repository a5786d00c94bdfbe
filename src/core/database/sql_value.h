#pragma once

#include <QDateTime>
#include <QString>
#include <variant>

#include "core/database/column_kind.h"

namespace zivora {

// A typed value bound to a statement or held in a column map; a null keeps its kind so that
// engines with typed parameters (PostgreSQL) bind it with the right type.
class SqlValue {
 public:
  SqlValue() = default;  // a null TEXT
  SqlValue(QString text) : kind_(ColumnKind::Text), data_(std::move(text)) {}
  SqlValue(const char* text) : SqlValue(QString::fromUtf8(text)) {}
  SqlValue(qint64 integer) : kind_(ColumnKind::Int), data_(integer) {}
  SqlValue(int integer) : SqlValue(qint64{integer}) {}
  SqlValue(double real) : kind_(ColumnKind::Real), data_(real) {}
  SqlValue(bool boolean) : kind_(ColumnKind::Bool), data_(boolean) {}
  SqlValue(QDateTime dateTime) : kind_(ColumnKind::DateTime), data_(std::move(dateTime)) {}
  static SqlValue null(ColumnKind kind) {
    SqlValue value;
    value.kind_ = kind;
    return value;
  }

  ColumnKind kind() const { return kind_; }
  bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
  const QString& text() const { return std::get<QString>(data_); }
  qint64 integer() const { return std::get<qint64>(data_); }
  double real() const { return std::get<double>(data_); }
  bool boolean() const { return std::get<bool>(data_); }
  const QDateTime& dateTime() const { return std::get<QDateTime>(data_); }

  // Same kind and equal value: reals by numeric value, date-times by instant and time spec.
  bool operator==(const SqlValue& other) const;
  // The value text of the records' text forms ("null", "true", "150.0", "2024-03-05 14:07:09.000").
  QString toDisplayString() const;
  size_t hash() const;

 private:
  ColumnKind kind_ = ColumnKind::Text;
  std::variant<std::monostate, QString, qint64, double, bool, QDateTime> data_;
};

}  // namespace zivora
