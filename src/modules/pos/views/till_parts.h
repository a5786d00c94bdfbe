// The small pieces the till's screens are made of: styled texts, icons, icon-only buttons, tinted colours and keyboard keys.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace zivora {
class ElidedLabel;
}

namespace zivora::app {

// "rgba(r, g, b, alpha)" of a theme colour, for the till's style sheets.
QString rgba(const QColor& colour, int alpha = 255);

// A text of that size in points, weight and colour.
QLabel* tillText(const QString& text, int points, int weight, const QColor& colour, QWidget* parent);

// A text of that size, weight and colour cut with an ellipsis to `maxLines` lines of its width.
ElidedLabel* tillElidedText(int maxLines, int points, int weight, const QColor& colour, QWidget* parent);

// A theme icon drawn in a label.
QLabel* tillIcon(const QString& icon, const QColor& colour, int size, QWidget* parent);

// An icon-only button named and explained by `label`.
QToolButton* tillIconButton(const QString& icon, const QColor& colour, int size, const QString& label,
                            QWidget* parent);

// A large grey icon over a grey text, centred: what shows where there is nothing to list. `text`
// receives the label, whose text the caller sets.
QWidget* emptyState(const QString& icon, QLabel*& text, QWidget* parent);

// A push button whose visible label is also its accessible name. Inside a dialog it never takes
// Enter for itself, so Enter reaches the dialog's own action; elsewhere Enter presses it.
QPushButton* tillButton(const QString& label, QWidget* parent);

}  // namespace zivora::app
