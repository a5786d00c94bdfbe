// Buttons that carry their label as accessible name: a push button, an icon-only button, a flat red button that
// takes a row away.
#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

namespace zivora {

// A push button that carries its text as accessible name.
QPushButton* namedButton(const QString& label, QWidget* parent);

// An icon-only button, grey unless `colour` says otherwise, named and explained by `label`.
QToolButton* iconButton(const QString& icon, const QString& label, QWidget* parent, const QColor& colour = {});

// A flat red icon-only button that takes a row away, named and explained by `label`.
QToolButton* removeButton(const QString& icon, const QString& label, QWidget* parent);

}  // namespace zivora
