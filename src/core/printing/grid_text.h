// Fitting text to a fixed number of characters: wrapping into lines and padding into cells.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zivora::printing {

// Splits text into lines of at most `width` UTF-16 units: at line feeds first, then between
// words; a word longer than the width is cut. Every paragraph yields at least one line, and runs
// of spaces inside a line are kept where they fit.
QStringList wrap(const QString& text, int width);

// Exactly `width` units: `align` "right" or "center" places the spaces, anything else pads on the
// right; a text too long is cut and ends with "." when there is room for it.
QString pad(const QString& text, int width, QStringView align);

// pad() written at the end of `out`, for building table rows without intermediate strings.
void appendPadded(QString& out, QStringView text, int width, QStringView align);

}  // namespace zivora::printing
