#include "core/printing/grid_text.h"

#include <algorithm>

namespace zivora::printing {

QStringList wrap(const QString& text, int width) {
  // Below 1 a long word would be cut into empty pieces forever.
  const qsizetype limit = std::max(width, 1);
  // Most receipt texts fit as they are; a leading space would be dropped by the word walk.
  if (text.size() <= limit && !text.startsWith(u' ') && !text.contains(u'\n')) return {text};

  QStringList lines;
  for (const QStringView paragraph : QStringView(text).split(u'\n')) {
    QString current;
    for (QStringView word : paragraph.split(u' ')) {
      while (word.size() > limit) {
        if (!current.isEmpty()) {
          lines.append(current);
          current.clear();
        }
        lines.append(word.first(limit).toString());
        word = word.sliced(limit);
      }
      if (current.isEmpty()) {
        current = word.toString();
      } else if (current.size() + 1 + word.size() > limit) {
        lines.append(current);
        current = word.toString();
      } else {
        current.append(u' ').append(word);
      }
    }
    lines.append(current);
  }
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
  const qsizetype before = align == u"right" ? spaces : align == u"center" ? spaces / 2 : 0;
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
