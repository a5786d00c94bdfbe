// The pieces of a detail dialog (an event order's, a rental's): its coloured header band with the status chip, its
// facts, its payment rows.
#pragma once

#include <QColor>
#include <QString>

class QDialog;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QWidget;

namespace zivora {

class TintedChip;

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

}  // namespace zivora
