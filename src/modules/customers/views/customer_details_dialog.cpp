/*
 * Builds the dialog that shows one customer and lets the user open the payments of one debt at a
 * time. The constructor lays out the contact header and the figures, then either a notice that
 * there are no debts, after which it stops, or a column of debt cards beside a hidden payments
 * panel. A tapped card goes to `pick`, which asks the controller for the payments; the callback
 * marks the card and hands the result to `showPayments`, which rebuilds the panel.
 * `clearSelection` undoes this. `debts_` and `cards_` run in the same order, so one index serves
 * both.
 */
#include "modules/customers/views/customer_details_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/database/centimes.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/controllers/customer_form.h"
#include "modules/customers/controllers/customers_controller.h"
#include "modules/customers/controllers/debt_figures.h"
#include "modules/customers/views/debt_card.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

namespace {

// Gives the label a style sheet of its own, so callers can set colour, size and weight in one
// string.
QLabel* styled(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(style);
  return label;
}

// Stacks icon, caption and value, all centred. The icon is drawn at the parent's pixel ratio, so
// its 20 pixels stay sharp on a scaled screen.
QWidget* figure(const QString& icon, const QString& label, const QString& value, const QColor& colour, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* layout = new QVBoxLayout(block);
  layout->setSpacing(2);
  auto* picture = new QLabel(block);
  picture->setPixmap(AppIcon::pixmap(icon, colour, 20, parent->devicePixelRatioF()));
  layout->addWidget(picture, 0, Qt::AlignCenter);
  layout->addWidget(styled(label, QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), block), 0,
                    Qt::AlignCenter);
  layout->addWidget(styled(value, QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(colour.name()), block),
                    0, Qt::AlignCenter);
  return block;
}

// The style's `color` sets the tint of the line, since a frame of shape VLine or HLine is drawn in
// the foreground colour.
QFrame* divider(Qt::Orientation orientation, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(orientation == Qt::Vertical ? QFrame::VLine : QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::border.name()));
  return line;
}

// A small label above a bold value, on a light tint of the value's colour.
QWidget* paymentStat(const QString& label, const QString& value, const QColor& colour, QWidget* parent) {
  auto* pill = new QFrame(parent);
  // QLabel derives from QFrame, so a bare `QFrame` selector would also tint the two labels inside.
  // The object name keeps the background and the rounded corners on the outer frame.
  pill->setObjectName(QStringLiteral("paymentStat"));
  // The alpha runs from 0 to 255, so 25 gives about a tenth of the full colour.
  pill->setStyleSheet(QStringLiteral("QFrame#paymentStat { background: rgba(%1, %2, %3, 25); border-radius: 8px; }")
                          .arg(colour.red())
                          .arg(colour.green())
                          .arg(colour.blue()));
  auto* layout = new QVBoxLayout(pill);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->setSpacing(1);
  layout->addWidget(styled(label, QStringLiteral("color: %1; font-size: 11px;").arg(AppColors::secondaryText.name()), pill));
  layout->addWidget(styled(value, QStringLiteral("color: %1; font-weight: 700;").arg(colour.name()), pill));
  return pill;
}

}  // namespace

// Works only on the customer and debts handed in and asks the controller for nothing. `debts` has
// been moved from by the time the body runs, so everything below must read `debts_`.
CustomerDetailsDialog::CustomerDetailsDialog(CustomersController& controller, const Customer& customer,
                                             std::vector<CustomerDebt> debts, QWidget* parent)
    : QDialog(parent), controller_(controller), debts_(std::move(debts)) {
  setWindowTitle(customer.name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  auto* badge = styled(DebtFigures::initialOf(customer.name),
                       QStringLiteral("background: %1; color: %2; border-radius: 22px; font-size: 18px; font-weight: 700;")
                           .arg(AppColors::primary.name(), AppColors::surface.name()),
                       this);
  // The radius of 22 in the style is half of this 44-pixel side, which turns the square into a
  // circle. Change both together.
  badge->setFixedSize(44, 44);
  badge->setAlignment(Qt::AlignCenter);
  header->addWidget(badge);
  auto* contact = new QVBoxLayout;
  contact->setSpacing(2);
  contact->addWidget(
      styled(customer.name, QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(AppColors::text.name()), this));
  // The separator comes with the e-mail, so a customer without one shows the phone alone and no
  // dangling dot.
  QString reach = customer.phone;
  if (customer.email && !customer.email->isEmpty()) reach += QStringLiteral(" · ") + *customer.email;
  contact->addWidget(styled(reach, QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), this));
  header->addLayout(contact, 1);
  // The discount is rounded to a whole percent for display, halves away from zero: 12.5 reads
  // "Revendeur -13%". The last percent sign of the pattern is literal, as only `%1` is replaced.
  if (customer.customerType == CustomerForm::kReseller) {
    header->addWidget(new TintedChip({}, QStringLiteral("Revendeur -%1%").arg(std::llround(customer.discountPct)),
                                     AppColors::warning, false, this));
  }
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), this));
  connect(close, &QToolButton::clicked, this, &QDialog::accept);
  header->addWidget(close, 0, Qt::AlignTop);
  layout->addLayout(header);

  // The sums run in whole centimes, so adding many amounts gathers no floating-point error; they
  // turn back into dinars only for display. Debts of 1500 and 500 with 500 paid on each give a
  // total of 2000, 1000 paid and 1000 left, shown in the error colour.
  qint64 total = 0;
  qint64 paid = 0;
  for (const CustomerDebt& debt : debts_) {
    total += centimes(debt.amount);
    paid += centimes(debt.paidAmount);
  }
  auto* figures = new QHBoxLayout;
  // A divider goes in before a figure only when the row already holds something, so none stands at
  // either end. Figures have stretch 1 and dividers none, which gives the figures equal shares of
  // the spare width.
  const auto addFigure = [&](const QString& icon, const QString& label, const QString& value, const QColor& colour) {
    if (figures->count() > 0) figures->addWidget(divider(Qt::Vertical, this));
    figures->addWidget(figure(icon, label, value, colour, this), 1);
  };
  addFigure(QStringLiteral("receipt_long"), QStringLiteral("Total dettes"), formatDinars(dinars(total)), AppColors::text);
  addFigure(QStringLiteral("check_circle"), QStringLiteral("Déjà payé"), formatDinars(dinars(paid)), AppColors::success);
  addFigure(QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("Reste à payer"),
            formatDinars(dinars(total - paid)), total - paid > 0 ? AppColors::error : AppColors::success);
  addFigure(QStringLiteral("insights"), QStringLiteral("Points"), QString::number(customer.points), AppColors::warning);
  addFigure(QStringLiteral("payments"), QStringLiteral("Total dépensé"), formatDinars(customer.totalSpent),
            AppColors::accent);
  layout->addLayout(figures);
  layout->addWidget(divider(Qt::Horizontal, this));

  // Without debts the constructor ends here: `cards_` stays empty, and the close button and
  // payments panel stay null. `pick` then refuses any index through its range check, but
  // `clearSelection` needs a dialog that has debts.
  if (debts_.empty()) {
    layout->addStretch();
    auto* check = new QLabel(this);
    check->setPixmap(AppIcon::pixmap(QStringLiteral("check_circle"), AppColors::success, 56, devicePixelRatioF()));
    layout->addWidget(check, 0, Qt::AlignCenter);
    layout->addWidget(styled(QStringLiteral("Aucune dette"), QStringLiteral("font-size: 16px; font-weight: 700;"), this), 0,
                      Qt::AlignCenter);
    layout->addWidget(styled(QStringLiteral("Ce client n'a aucune dette enregistrée"),
                             QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), this),
                      0, Qt::AlignCenter);
    layout->addStretch();
    return;
  }

  // Two panes with equal stretch: the debts on the left, the payments on the right once a card is
  // picked.
  auto* body = new QHBoxLayout;
  body->setSpacing(16);
  auto* debtsPane = new QVBoxLayout;
  auto* heading = new QHBoxLayout;
  heading->addWidget(
      styled(QStringLiteral("Dettes (%1)").arg(debts_.size()), QStringLiteral("font-size: 15px; font-weight: 700;"), this));
  heading->addStretch();
  // This button ends the selection, not the dialog, and is hidden while no debt is picked.
  closeSelection_ = new QPushButton(AppIcon::icon(QStringLiteral("close"), AppColors::primary, 16), QStringLiteral("Fermer"),
                                    this);
  closeSelection_->setProperty("variant", QStringLiteral("text"));
  closeSelection_->setAccessibleName(closeSelection_->text());
  closeSelection_->hide();
  connect(closeSelection_, &QPushButton::clicked, this, &CustomerDetailsDialog::clearSelection);
  heading->addWidget(closeSelection_);
  debtsPane->addLayout(heading);
  auto* cards = new QWidget;
  auto* cardList = new QVBoxLayout(cards);
  cardList->setContentsMargins(4, 4, 12, 4);
  cardList->setSpacing(10);
  for (const CustomerDebt& debt : debts_) {
    auto* card = new DebtCard(debt, cards);
    // Taken before the card is appended, so it equals the card's position in both `cards_` and
    // `debts_`: the first card gets 0. The lambda must hold it by value, since the variable ends
    // with each turn of the loop.
    const int index = int(cards_.size());
    connect(card, &DebtCard::tapped, this, [this, index] { pick(index); });
    cardList->addWidget(card);
    cards_.push_back(card);
  }
  // Takes up the spare height, so a few cards stay at the top at their natural size instead of
  // spreading out.
  cardList->addStretch();
  debtsPane->addWidget(scrollingBody(cards, this), 1);
  body->addLayout(debtsPane, 1);

  // The panel and its layout are made once and kept; `showPayments` replaces only what is inside.
  // While hidden, the panel takes no room in the row.
  paymentsPanel_ = new QWidget(this);
  paymentsLayout_ = new QVBoxLayout(paymentsPanel_);
  paymentsLayout_->setContentsMargins(0, 0, 0, 0);
  paymentsPanel_->hide();
  body->addWidget(paymentsPanel_, 1);
  layout->addLayout(body, 1);
}

// An index outside the debts is ignored. Otherwise the selection changes only in the callback, so
// the cards never mark a debt whose payments have not been read.
void CustomerDetailsDialog::pick(int index) {
  if (index < 0 || index >= int(debts_.size())) return;
  // A failed read keeps the selection as it was; the controller reports it.
  controller_.paymentsOf(debts_.at(size_t(index)).id, this, [this, index](std::vector<DebtPayment> payments) {
    // The index is still good here, because `debts_` and `cards_` do not change once the
    // constructor is done.
    selected_ = index;
    // Goes through all the cards rather than just the new one, which also clears the mark of the
    // card picked before.
    for (size_t i = 0; i < cards_.size(); ++i) cards_[i]->setSelected(int(i) == index);
    closeSelection_->show();
    showPayments(debts_.at(size_t(index)), payments);
  });
}

// Reverses what the callback in `pick` does. The old payments stay in the hidden panel until the
// next `showPayments` clears them out.
void CustomerDetailsDialog::clearSelection() {
  selected_.reset();
  for (DebtCard* card : cards_) card->setSelected(false);
  closeSelection_->hide();
  paymentsPanel_->hide();
}

// Builds the panel afresh from the debt and its payments. The new content is complete before it is
// put into the layout and shown.
void CustomerDetailsDialog::showPayments(const CustomerDebt& debt, const std::vector<DebtPayment>& payments) {
  // The panel of the debt picked before gives way whole.
  while (QLayoutItem* item = paymentsLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // `deleteLater` waits for the event loop, so the old content is hidden first; otherwise it
      // could still be seen along with the new one.
      widget->hide();
      widget->deleteLater();
    }
    // `takeAt` hands the item over to the caller, and deleting the item does not delete its
    // widget, so both need their own release.
    delete item;
  }
  auto* content = new QWidget(paymentsPanel_);
  auto* panel = new QVBoxLayout(content);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setSpacing(10);
  panel->addWidget(styled(QStringLiteral("Paiements de la dette"), QStringLiteral("font-size: 15px; font-weight: 700;"),
                          content));
  // Worked out for this debt alone, unlike the figure at the top of the dialog, which covers all
  // the debts.
  const double remaining = DebtFigures::remaining(debt.amount, debt.paidAmount);
  auto* stats = new QHBoxLayout;
  stats->addWidget(paymentStat(QStringLiteral("Montant"), formatDinars(debt.amount), AppColors::text, content));
  stats->addWidget(paymentStat(QStringLiteral("Payé"), formatDinars(debt.paidAmount), AppColors::success, content));
  stats->addWidget(paymentStat(QStringLiteral("Reste"), formatDinars(remaining),
                               remaining > 0 ? AppColors::error : AppColors::success, content));
  panel->addLayout(stats);
  panel->addWidget(DebtCard::progressBar(debt, content));
  // Reference and description are both optional, and an empty string counts as none. The row is
  // made only if at least one of them is there, so no blank gap is left otherwise.
  const bool hasReference = debt.saleReference && !debt.saleReference->isEmpty();
  const bool hasDescription = debt.description && !debt.description->isEmpty();
  if (hasReference || hasDescription) {
    auto* band = new QHBoxLayout;
    if (hasReference) {
      band->addWidget(new TintedChip(QStringLiteral("link"), *debt.saleReference, AppColors::secondaryText, true, content));
    }
    if (hasDescription) {
      band->addWidget(
          new TintedChip(QStringLiteral("receipt_long"), *debt.description, AppColors::secondaryText, false, content));
    }
    band->addStretch();
    panel->addLayout(band);
  }
  // The stretch here and the one after the loop centre the notice vertically. The loop itself then
  // adds no rows.
  if (payments.empty()) {
    panel->addStretch();
    auto* icon = new QLabel(content);
    icon->setPixmap(AppIcon::pixmap(QStringLiteral("payments"), AppColors::mutedText, 40, devicePixelRatioF()));
    panel->addWidget(icon, 0, Qt::AlignCenter);
    panel->addWidget(styled(QStringLiteral("Aucun paiement enregistré"),
                            QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), content),
                     0, Qt::AlignCenter);
  }
  for (const DebtPayment& payment : payments) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* tile = new QLabel(content);
    tile->setPixmap(AppIcon::pixmap(QStringLiteral("check_circle"), AppColors::success, 22, devicePixelRatioF()));
    row->addWidget(tile);
    // A payment may have no cashier name, or an empty one; the lines that would carry it are then
    // left out.
    const bool named = payment.processedByName && !payment.processedByName->isEmpty();
    // The tags make the label render rich text, so the amount and the name are escaped before they
    // are joined in. A name holding "<" is then printed as typed rather than read as markup.
    QString left = QStringLiteral("<b>%1</b>").arg(formatDinars(payment.amount).toHtmlEscaped());
    if (named) left += QStringLiteral("<br>Encaissé par: ") + isolated(*payment.processedByName).toHtmlEscaped();
    row->addWidget(new QLabel(left, content), 1);
    QString right = payment.createdAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (named) right += QStringLiteral("<br>") + isolated(*payment.processedByName).toHtmlEscaped();
    auto* when = new QLabel(right, content);
    when->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(when);
    panel->addLayout(row);
  }
  // With payments listed, this pushes the rows to the top of the panel.
  panel->addStretch();
  paymentsLayout_->addWidget(scrollingBody(content, paymentsPanel_));
  paymentsPanel_->show();
}

}  // namespace zivora::app
