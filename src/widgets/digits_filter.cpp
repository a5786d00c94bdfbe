#include "widgets/digits_filter.h"

namespace zivora {

QValidator::State DigitsFilter::validate(QString& input, int& position) const {
  QString kept;
  kept.reserve(input.size());
  int caret = position;
  for (int i = 0; i < input.size(); ++i) {
    const QChar c = input[i];
    if ((c >= u'0' && c <= u'9') || c == u'.' || c == u',') {
      kept += c;
    } else if (i < position) {
      --caret;
    }
  }
  input = kept;
  position = caret;
  return Acceptable;
}

}  // namespace zivora
