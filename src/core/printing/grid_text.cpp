#include "core/printing/grid_text.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

QStringList wrap(const QString& text, int width) {
  QStringList lines;
  forEachWrappedLine(text, width, [&](QString line) { lines.append(std::move(line)); });
  return lines;
}

void appendPadded(QString& out, QStringView text, int width, QStringView align) {
  const qsizetype cells = std::max(width, 0);
  if (text.size() > cells) {
    if (cells < 2) {
      out.append(text.first(cells));
    } else {
      out.append(text.first(cells - 1)).append(u'.');
    }
    return;
  }
  const qsizetype spaces = cells - text.size();
  const qsizetype before = align == "right"_L1 ? spaces : align == "center"_L1 ? spaces / 2 : 0;
  out.resize(out.size() + before, u' ');
  out.append(text);
  out.resize(out.size() + spaces - before, u' ');
}

QString pad(const QString& text, int width, QStringView align) {
  QString padded;
  padded.reserve(std::max(width, 0));
  appendPadded(padded, text, width, align);
  return padded;
}

}  // namespace zivora::printing
