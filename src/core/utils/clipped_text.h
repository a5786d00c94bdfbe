// Outside text (a server's message, a host name read from a file) cut to a length that a log line or a label can carry.
#pragma once

#include <QString>

namespace zivora {

// A few hundred characters tell what went wrong; more only floods a log or a screen.
inline constexpr qsizetype clippedTextLength = 300;

// The text itself when it has at most `maxLength` characters; otherwise its first `maxLength`
// followed by "…", never cutting a character outside the basic plane in two.
QString clippedText(const QString& text, qsizetype maxLength = clippedTextLength);

}  // namespace zivora
