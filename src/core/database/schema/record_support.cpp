/*
 * Builds the text form of a record and raises the error for a null in a NOT NULL column.
 * RecordText is fed one add() per field and closed by finish(), and a field added earlier can
 * decide whether a later one is redacted.
 */
#include "core/database/schema/record_support.h"

#include <cstring>

namespace zivora::records {

void throwNullColumn(const ColumnDefinition& column) {
  throw SqlError(QStringLiteral("Null value in the NOT NULL column \"%1\"").arg(QLatin1StringView(column.sqlName)));
}

RecordText::RecordText(const char* className) : text_(QString::fromLatin1(className) + QLatin1Char('(')) {}

void RecordText::add(const char* fieldName, QString valueText) {
  static const QString redacted = QStringLiteral("<redacted>");
  if (!first_) text_ += QStringLiteral(", ");
  first_ = false;
  text_ += QLatin1String(fieldName) + QStringLiteral(": ");
  if (std::strcmp(fieldName, "passwordHash") == 0 && valueText != QLatin1String("Value.absent()")) {
    text_ += redacted;
  } else if (std::strcmp(fieldName, "value") == 0 && secretSettingValue_ && valueText != QLatin1String("Value.absent()")) {
    text_ += redacted;
  } else {
    text_ += valueText;
  }
  // The flag is set only here, so the key field must be added before the value field it hides.
  if (std::strcmp(fieldName, "key") == 0) {
    secretSettingValue_ = valueText == QLatin1String("token") || valueText == QLatin1String("Value(token)");
  }
}

QString RecordText::finish() { return text_ + QLatin1Char(')'); }

}  // namespace zivora::records
