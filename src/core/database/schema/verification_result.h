#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace zivora {

// What integrity validation found wrong with a partial-row record, column by column.
struct VerificationFailure {
  QString fieldName;
  QString message;
  bool operator==(const VerificationFailure&) const = default;
};

using VerificationResult = std::vector<VerificationFailure>;

inline const QString kNotNullableMessage = QStringLiteral(
    "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.");
inline const QString kRequiredMessage = QStringLiteral("This value was required, but isn't present");

// A write refused before any statement ran because its record failed validation.
class InvalidDataError : public std::runtime_error {
 public:
  InvalidDataError(const QString& recordText, const VerificationResult& failures);
  const QString& message() const { return message_; }

 private:
  static QString compose(const QString& recordText, const VerificationResult& failures);
  QString message_;
};

}  // namespace zivora
