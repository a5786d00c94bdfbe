/*
 * Turns the failures found in a record into one text for the user. InvalidDataError composes it
 * twice, as a std::string for what() and as a QString for message(), so both carry the same words.
 */
#include "core/database/schema/verification_result.h"

namespace zivora {

QString InvalidDataError::compose(const QString& recordText, const VerificationResult& failures) {
  QString text = QStringLiteral("Sorry, ") + recordText + QStringLiteral(" cannot be used for that because: \n");
  // Each failure adds one bulleted line; an empty list leaves the opening sentence alone.
  for (const auto& failure : failures) {
    text += QStringLiteral("• ") + failure.fieldName + QStringLiteral(": ") + failure.message + QLatin1Char('\n');
  }
  return text;
}

InvalidDataError::InvalidDataError(const QString& recordText, const VerificationResult& failures)
    : std::runtime_error(compose(recordText, failures).toStdString()), message_(compose(recordText, failures)) {}

}  // namespace zivora
