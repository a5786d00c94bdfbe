/*
 * Cleans number input as it is typed: validate rewrites the text and caret in place and answers
 * Acceptable whatever came in.
 */
#include "widgets/digits_filter.h"

namespace zivora {

QValidator::State DigitsFilter::validate(QString& input, int& position) const {
  QString kept;
  kept.reserve(input.size());
  int caret = position;
  for (int i = 0; i < input.size(); ++i) {
    const QChar c = input[i];
    const char16_t code = c.unicode();
    const bool digit = (code >= u'0' && code <= u'9') || (code >= u'\u0660' && code <= u'\u0669') ||
                       (code >= u'\u06F0' && code <= u'\u06F9');
    const bool point = code == u'.' || code == u',' || code == u'\u066B';
    if (digit || (point && kind_ == Kind::Amount)) {
      kept += c;
    } else if (i < position) {
      // Each character dropped before the caret pulls it back one: "1a2" with the caret at 2
      // becomes "12" with it at 1.
      --caret;
    }
  }
  input = kept;
  position = caret;
  return Acceptable;
}

}  // namespace zivora
