// The small pieces the cash register's screens are made of: row texts, dialog titles, scrolling bodies, button rows and icon buttons.
#pragma once

#include <QColor>
#include <QString>

#include "widgets/dialog_buttons.h"

class QDialog;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

namespace zivora {
class TintedChip;
}

namespace zivora::app {

// A bold title and a grey line under it.
QWidget* rowText(const QString& title, const QString& subtitle, QWidget* parent);

// A dialog's large bold title.
QLabel* dialogTitle(const QString& title, QWidget* parent);

// A frameless area that scrolls `content` down, sizes it to its width and is never narrower than it.
QScrollArea* scrollingBody(QWidget* content, QWidget* parent);

// A push button that carries its text as accessible name.
QPushButton* namedButton(const QString& label, QWidget* parent);

// A wrapping label drawn with that style sheet.
QLabel* styledText(const QString& value, const QString& style, QWidget* parent);

// A status written in its colour on a white chip, for the coloured header band of a detail dialog.
TintedChip* statusChip(const QString& label, const QColor& colour, QWidget* parent);

// The coloured band over a detail dialog: a bold title, a line under it, the status chip and the button that closes
// the dialog.
QFrame* detailHeader(const QString& title, const QString& line, const QString& status, const QColor& colour,
                     QDialog* dialog);

// A row of `grid`: a label in grey on the left, its value in that style on the right.
void addFact(QGridLayout* grid, const QString& label, const QString& value, const QString& style, QWidget* parent);

// A payment in a detail dialog's list: its method's icon, the amount in bold over a grey line; the caller may add to
// the row before adding it to its layout.
QHBoxLayout* paymentRow(const QString& icon, const QString& amount, const QString& line, QWidget* parent);

// A label showing only an icon of the program's icons, centred.
QLabel* iconLabel(const QString& icon, const QColor& colour, int size, QWidget* parent);

// An icon-only button, grey unless `colour` says otherwise, named and explained by `label`.
QToolButton* iconButton(const QString& icon, const QString& label, QWidget* parent, const QColor& colour = {});

// A flat red icon-only button that takes a row away, named and explained by `label`.
QToolButton* removeButton(const QString& icon, const QString& label, QWidget* parent);

}  // namespace zivora::app
