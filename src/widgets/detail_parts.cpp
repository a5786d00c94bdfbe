/*
 * Builds the pieces of a detail dialog as plain widgets and layouts, without keeping any state.
 * The header band reuses the status chip and closes its dialog by rejecting it. The facts and
 * payment rows make their labels as children of the given parent, while placing the rows in a
 * layout is up to the caller.
 */
#include "widgets/detail_parts.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/text_labels.h"
#include "widgets/tinted_chip.h"

namespace zivora {

TintedChip* statusChip(const QString& label, const QColor& colour, QWidget* parent) {
  auto* chip = new TintedChip({}, label, colour, false, parent);
  // The chip's text has the status colour, so a white ground keeps it readable on the coloured
  // band.
  chip->setGround(TintedChip::Ground::White);
  return chip;
}

QFrame* detailHeader(const QString& title, const QString& line, const QString& status, const QColor& colour,
                     QDialog* dialog) {
  auto* band = new QFrame(dialog);
  band->setObjectName(QStringLiteral("detailBand"));
  // The selector names the band itself. QLabel derives from QFrame, so a bare QFrame rule would
  // paint the labels inside as well.
  band->setStyleSheet(QStringLiteral("QFrame#detailBand { background: %1; }").arg(AppColors::primary.name()));
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(20, 14, 12, 14);
  auto* texts = new QVBoxLayout;
  texts->addWidget(styledText(title, QStringLiteral("color: white; font-size: 18px; font-weight: 700;"), band));
  texts->addWidget(styledText(line, QStringLiteral("color: white;"), band));
  // The stretch gives the texts all the spare width and pushes the chip and the cross to the far
  // end.
  row->addLayout(texts, 1);
  row->addWidget(statusChip(status, colour, band), 0, Qt::AlignVCenter);
  // Marked as a way out, so Enter on the focused cross closes the dialog instead of pressing its
  // default button.
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), band, Qt::white));
  QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
  row->addWidget(close);
  return band;
}

void addFact(QGridLayout* grid, const QString& label, const QString& value, const QString& style, QWidget* parent) {
  // Read once for both cells, because adding the label makes the grid grow and a second reading
  // would put the value a row lower. An empty QGridLayout already counts one row, so the first
  // fact lands in row 1 and row 0 stays empty without taking height.
  const int row = grid->rowCount();
  grid->addWidget(styledText(label, QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), parent), row, 0);
  QLabel* shown = styledText(value, style, parent);
  shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(shown, row, 1);
}

// The row comes back without a parent layout and the caller must add it to one; its labels already
// belong to `parent`, which must not be null.
QHBoxLayout* paymentRow(const QString& icon, const QString& amount, const QString& line, QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* picture = new QLabel(parent);
  // Drawn for the parent's pixel ratio, so the icon stays sharp on a dense screen.
  picture->setPixmap(AppIcon::pixmap(icon, AppColors::secondaryText, 20, parent->devicePixelRatioF()));
  row->addWidget(picture, 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->addWidget(styledText(amount, QStringLiteral("color: %1; font-weight: 700;").arg(AppColors::text.name()), parent));
  lines->addWidget(styledText(line, QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), parent));
  row->addLayout(lines, 1);
  return row;
}

}  // namespace zivora
