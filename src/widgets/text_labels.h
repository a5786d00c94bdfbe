// The program's plain labels: a dialog's title, a title over its grey line, a wrapping text in a given style, an icon, an icon
// on a tint.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace zivora {

// A bold title and a grey line under it.
QWidget* rowText(const QString& title, const QString& subtitle, QWidget* parent);

// A dialog's large bold title.
QLabel* dialogTitle(const QString& title, QWidget* parent);

// A wrapping label drawn with that style sheet.
QLabel* styledText(const QString& value, const QString& style, QWidget* parent);

// A label showing only an icon of the program's icons, centred.
QLabel* iconLabel(const QString& icon, const QColor& colour, int size, QWidget* parent);

// The icon centred on a light tint of its colour, `box` pixels square with corners of `radius`.
QLabel* tintedIconLabel(const QString& icon, const QColor& colour, int size, int box, int radius, QWidget* parent);

}  // namespace zivora
