/*
 * Compares, prints and hashes a value by its kind, checking for null first because the typed
 * accessors throw on a null.
 */
#include "core/database/sql_value.h"

#include <QHash>

#include "core/database/value_text.h"

namespace zivora {

bool SqlValue::operator==(const SqlValue& other) const {
  // A null and a value of one kind differ in the alternative held; past this line both are null or
  // neither is.
  if (kind_ != other.kind_ || data_.index() != other.data_.index()) return false;
  if (isNull()) return true;
  switch (kind_) {
    case ColumnKind::Text: return text() == other.text();
    case ColumnKind::Int: return integer() == other.integer();
    case ColumnKind::Real: return real() == other.real();
    case ColumnKind::Bool: return boolean() == other.boolean();
    case ColumnKind::DateTime:
      // QDateTime compares instants alone, so the same instant in UTC and in local time needs this
      // second test to differ.
      return dateTime() == other.dateTime() && (dateTime().timeSpec() == Qt::UTC) == (other.dateTime().timeSpec() == Qt::UTC);
  }
  return false;
}

QString SqlValue::toDisplayString() const {
  if (isNull()) return QStringLiteral("null");
  switch (kind_) {
    case ColumnKind::Text: return text();
    case ColumnKind::Int: return valueText(integer());
    case ColumnKind::Real: return valueText(real());
    case ColumnKind::Bool: return valueText(boolean());
    case ColumnKind::DateTime: return valueText(dateTime());
  }
  return {};
}

size_t SqlValue::hash() const {
  const size_t seed = static_cast<size_t>(kind_);
  if (isNull()) return qHash(seed);
  switch (kind_) {
    case ColumnKind::Text: return qHash(text(), seed);
    case ColumnKind::Int: return qHash(integer(), seed);
    // 0.0 and -0.0 are equal, so they must hash alike.
    case ColumnKind::Real: return qHash(real() == 0 ? 0.0 : real(), seed);
    case ColumnKind::Bool: return qHash(boolean(), seed);
    // The time spec is left out: equal date-times still hash alike, and operator== separates the
    // others.
    case ColumnKind::DateTime: return qHash(dateTime().toMSecsSinceEpoch(), seed);
  }
  return seed;
}

}  // namespace zivora
