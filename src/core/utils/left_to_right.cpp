#include "core/utils/left_to_right.h"

namespace zivora {

namespace {

constexpr char16_t kLri = u'\u2066';
constexpr char16_t kRli = u'\u2067';
constexpr char16_t kFsi = u'\u2068';
constexpr char16_t kPdi = u'\u2069';

// `text` between `opening` and PDI, its own isolates balanced so that the last PDI is the one that closes `opening`.
QString enclosed(char16_t opening, const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out.append(QChar(opening));
  qsizetype open = 0;
  for (const QChar c : text) {
    if (c == kLri || c == kRli || c == kFsi) {
      ++open;
    } else if (c == kPdi) {
      if (open == 0) continue;
      --open;
    }
    out.append(c);
  }
  out.append(QString(open + 1, QChar(kPdi)));
  return out;
}

}  // namespace

QString leftToRight(const QString& text) { return enclosed(kLri, text); }

QString isolated(const QString& text) { return enclosed(kFsi, text); }

Qt::LayoutDirection ownDirection(const QString& text) {
  return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

int ownDirectionFlag(const QString& text) {
  return ownDirection(text) == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
}

}  // namespace zivora
