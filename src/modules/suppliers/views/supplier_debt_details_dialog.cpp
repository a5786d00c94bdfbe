/*
 * Lays out one supplier debt from top to bottom: the band, the row of figures, the description if
 * there is one, then the payments or a placeholder. All of it is built once in the constructor
 * from the debt and payments passed in, with small helpers that each return a finished widget for
 * a layout to place. Nothing is written from here: the two buttons on the band only end the
 * dialog, and its result tells the caller which was pressed. The two figure builders are static
 * and use no dialog state, so they also work without an open dialog.
 */
#include "modules/suppliers/views/supplier_debt_details_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/controllers/debt_figures.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Writes the colour as rgba() for a style sheet, since QColor::name() gives #rrggbb and drops the
// alpha. The alpha runs from 0 to 255: 30 is about 12% opaque, 20 about 8%.
QString tint(const QColor& colour, int alpha) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

// A square of the colour's light tint with the icon in the colour.
QLabel* iconTile(const QString& icon, const QColor& colour, int size, QWidget* parent) {
  // The icon and the corners follow the tile's size: a tile of 40 gets an icon of 40 * 11 / 20 =
  // 22 and a radius of 40 / 4 = 10. The multiplication must come first, as 11 / 20 alone is 0 in
  // whole numbers.
  QLabel* tile = iconLabel(icon, colour, size * 11 / 20, parent);
  tile->setFixedSize(size, size);
  tile->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(tint(colour, 30)).arg(size / 4));
  return tile;
}

QLabel* plainText(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(style);
  return label;
}

// The supplier on the band: the first letter in a white circle, the name, the phone; the edit and close buttons.
QFrame* band(const SupplierDebt& debt, QDialog* dialog) {
  auto* band = new QFrame(dialog);
  // The object name lets the style sheet select this frame alone. QLabel is itself a QFrame, so a
  // rule for every QFrame would also paint the labels on the band.
  band->setObjectName(QStringLiteral("supplierBand"));
  band->setStyleSheet(QStringLiteral("QFrame#supplierBand { background: %1; border-top-left-radius: 16px; "
                                     "border-top-right-radius: 16px; }")
                          .arg(AppColors::primary.name()));
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(24, 18, 14, 18);
  row->setSpacing(14);
  // The radius of 28 is half of the fixed 56 by 56 size set below, which makes the label a circle.
  // Change the two together.
  QLabel* letter = plainText(DebtFigures::initialOf(debt.supplierName),
                             QStringLiteral("background: %1; color: %2; border-radius: 28px; font-size: 24px; "
                                            "font-weight: 700;")
                                 .arg(AppColors::surface.name(), AppColors::primary.name()),
                             band);
  letter->setFixedSize(56, 56);
  letter->setAlignment(Qt::AlignCenter);
  row->addWidget(letter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(plainText(debt.supplierName, QStringLiteral("color: white; font-size: 20px; font-weight: 700;"), band), 0,
                   Qt::AlignLeading);
  auto* phone = new QHBoxLayout;
  phone->setSpacing(6);
  phone->addWidget(iconLabel(QStringLiteral("phone"), Qt::white, 16, band));
  // A debt without a phone shows a dash, so the icon never stands alone.
  phone->addWidget(plainText(leftToRight(debt.supplierPhone.value_or(QStringLiteral("-"))),
                             QStringLiteral("color: white;"), band));
  phone->addStretch();
  texts->addLayout(phone);
  // The stretch gives the texts all the spare width, which pushes the two buttons to the far end.
  row->addLayout(texts, 1);
  QToolButton* edit = iconButton(QStringLiteral("edit"), QStringLiteral("Modifier"), band, Qt::white);
  QObject::connect(edit, &QToolButton::clicked, dialog, &QDialog::accept);
  row->addWidget(edit);
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), band, Qt::white));
  QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
  row->addWidget(close);
  return band;
}

// A payment as a tile: a green check, the amount and who took it, the moment at the other end.
QFrame* paymentTile(const DebtPayment& payment, QWidget* parent) {
  auto* tile = new QFrame(parent);
  tile->setObjectName(QStringLiteral("paymentTile"));
  tile->setStyleSheet(QStringLiteral("QFrame#paymentTile { background: %1; border: 1px solid %2; border-radius: 12px; }")
                          .arg(AppColors::surface.name(), AppColors::border.name()));
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(12, 10, 14, 10);
  row->setSpacing(12);
  row->addWidget(iconTile(QStringLiteral("check"), AppColors::success, 40, tile));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(plainText(formatWholeDinars(payment.amount),
                             QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(AppColors::text.name()),
                             tile),
                   0, Qt::AlignLeading);
  // The line is left out when the name is absent or empty, so that the caption never stands
  // without a name. The test for absence comes first because the second one reads the value.
  if (payment.processedByName && !payment.processedByName->isEmpty()) {
    texts->addWidget(plainText(QStringLiteral("Encaissé par: ") + *payment.processedByName,
                               QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), tile),
                     0, Qt::AlignLeading);
  }
  // The spare width goes to the texts, so the moments of all the tiles line up at the far end.
  row->addLayout(texts, 1);
  row->addWidget(plainText(leftToRight(payment.createdAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
                           QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), tile));
  return tile;
}

QWidget* noPayments(QWidget* parent) {
  auto* empty = new QWidget(parent);
  auto* layout = new QVBoxLayout(empty);
  // This stretch and the one at the end share the spare height equally and keep the icon and texts
  // in the middle.
  layout->addStretch();
  layout->addWidget(iconLabel(QStringLiteral("payments"), AppColors::mutedText, 64, empty), 0, Qt::AlignCenter);
  layout->addWidget(plainText(QStringLiteral("Aucun paiement enregistré"),
                              QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(AppColors::secondaryText.name()),
                              empty),
                    0, Qt::AlignCenter);
  layout->addWidget(plainText(QStringLiteral("Les paiements apparaîtront ici"),
                              QStringLiteral("color: %1;").arg(AppColors::mutedText.name()), empty),
                    0, Qt::AlignCenter);
  layout->addStretch();
  return empty;
}

}  // namespace

SupplierDebtDetailsDialog::SupplierDebtDetailsDialog(const SupplierDebt& debt, const std::vector<DebtPayment>& payments,
                                                     QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(debt.supplierName);
  setObjectName(QStringLiteral("supplierDebtDetails"));
  setStyleSheet(QStringLiteral("QDialog#supplierDebtDetails { background: %1; }").arg(AppColors::surface.name()));
  // Sized from the window the parent is in, not from the parent itself: a window of 1000 by 800
  // gives a dialog of 920 by 704. Without a parent the size is left to the layout.
  if (parent) resize(parent->window()->width() * 92 / 100, parent->window()->height() * 88 / 100);
  auto* layout = new QVBoxLayout(this);
  // No margins here, so that the band reaches the edges of the dialog; the body below brings its
  // own.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(band(debt, this));

  auto* body = new QVBoxLayout;
  body->setContentsMargins(24, 18, 24, 20);
  body->setSpacing(14);
  auto* figures = new QFrame(this);
  figures->setObjectName(QStringLiteral("figures"));
  figures->setStyleSheet(QStringLiteral("QFrame#figures { background: %1; border-radius: 12px; }")
                             .arg(AppColors::pageBackground.name()));
  auto* row = new QHBoxLayout(figures);
  row->setContentsMargins(12, 12, 12, 12);
  // Worked out once, for both the figure and its colour: 300 left is drawn in the error colour, 0
  // or less in the success colour.
  const double remaining = DebtFigures::remaining(debt.amount, debt.paidAmount);
  // Each figure has a stretch of 1 and the dividers have none, so the figures share the width that
  // the thin lines leave.
  row->addWidget(statBlock(QStringLiteral("Montant total"), formatWholeDinars(debt.amount), QStringLiteral("receipt_long"),
                           AppColors::text, figures),
                 1);
  row->addWidget(statBlockDivider(figures));
  row->addWidget(statBlock(QStringLiteral("Déjà payé"), formatWholeDinars(debt.paidAmount), QStringLiteral("check_circle"),
                           AppColors::success, figures),
                 1);
  row->addWidget(statBlockDivider(figures));
  row->addWidget(statBlock(QStringLiteral("Reste à payer"), formatWholeDinars(remaining),
                           QStringLiteral("account_balance_wallet_outlined"),
                           remaining > 0 ? AppColors::error : AppColors::success, figures),
                 1);
  row->addWidget(statBlockDivider(figures));
  row->addWidget(statBlock(QStringLiteral("Échéance"), leftToRight(debt.dueDate.toString(QStringLiteral("dd/MM/yyyy"))),
                           QStringLiteral("calendar"), AppColors::info, figures),
                 1);
  body->addWidget(figures);

  // An absent description and an empty one are treated alike: no frame is made, and the payments
  // move up.
  if (debt.description && !debt.description->isEmpty()) {
    auto* note = new QFrame(this);
    note->setObjectName(QStringLiteral("description"));
    note->setStyleSheet(QStringLiteral("QFrame#description { background: %1; border-radius: 10px; }")
                            .arg(tint(AppColors::info, 20)));
    auto* line = new QHBoxLayout(note);
    line->setContentsMargins(14, 10, 14, 10);
    // Held at the top, so that the icon stays level with the start of a text taller than itself.
    line->addWidget(iconLabel(QStringLiteral("sticky_note"), AppColors::info, 20, note), 0, Qt::AlignTop);
    QLabel* text = styledText(*debt.description, QStringLiteral("color: %1;").arg(AppColors::text.name()), note);
    // A label draws a French text from the left of its room whatever the screen's direction: it is
    // told the side where the screen starts its lines.
    text->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (note->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    line->addWidget(text, 1);
    body->addWidget(note);
  }

  if (payments.empty()) {
    // The stretch hands the placeholder the height left under the figures, which its own inner
    // stretches need to centre it.
    body->addWidget(noPayments(this), 1);
  } else {
    body->addWidget(plainText(QStringLiteral("Historique des paiements (%1)").arg(payments.size()),
                              QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(AppColors::text.name()),
                              this),
                    0, Qt::AlignLeading);
    auto* list = new QWidget;
    auto* tiles = new QVBoxLayout(list);
    tiles->setContentsMargins(0, 0, 6, 0);
    tiles->setSpacing(8);
    for (const DebtPayment& payment : payments) tiles->addWidget(paymentTile(payment, list));
    // Takes the height the tiles do not need. Without it a short history would be spread over the
    // whole area instead of staying at the top.
    tiles->addStretch();
    body->addWidget(scrollingBody(list, this), 1);
  }
  // The band keeps its own height and the body gets the rest, so a taller dialog shows more
  // payments.
  layout->addLayout(body, 1);
}

QWidget* SupplierDebtDetailsDialog::statBlock(const QString& label, const QString& value, const QString& icon,
                                              const QColor& colour, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* row = new QHBoxLayout(block);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(10);
  // The same colour serves the tile and the value below, so a caller changes both with one
  // argument, as the amount left does when it reaches 0.
  row->addWidget(iconTile(icon, colour, 40, block));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // Each text takes its own width at the start of its room, beside the icon in either direction.
  texts->addWidget(plainText(label, QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()), block),
                   0, Qt::AlignLeading);
  texts->addWidget(plainText(value, QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(colour.name()), block),
                   0, Qt::AlignLeading);
  row->addLayout(texts, 1);
  return block;
}

QFrame* SupplierDebtDetailsDialog::statBlockDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  // Only the width is fixed: the row layout stretches the frame to the height of the figures
  // beside it. The line is the frame's background, not a frame shape.
  line->setFixedWidth(1);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::border.name()));
  return line;
}

}  // namespace zivora::app
