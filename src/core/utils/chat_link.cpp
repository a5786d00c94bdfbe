#include "core/utils/chat_link.h"

namespace zivora {

QString chatNumber(const QString& phone) {
  QString digits;
  for (const QChar c : phone) {
    if (c >= u'0' && c <= u'9') digits += c;
  }
  if (digits.size() == 10 && digits.startsWith(u'0')) return QStringLiteral("213") + digits.right(9);
  return digits;
}

QUrl chatLink(const QString& phone, const QString& message) {
  QUrl link(QStringLiteral("https://wa.me/") + chatNumber(phone));
  // Encoded in full as one URI component, so "&", "+" and "#" of the message stay in the text.
  link.setQuery(QStringLiteral("text=") + QString::fromLatin1(QUrl::toPercentEncoding(message.trimmed())));
  return link;
}

}  // namespace zivora
