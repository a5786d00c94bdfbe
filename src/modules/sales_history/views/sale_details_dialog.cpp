/*
 * Lays out one sale as a window, entirely in the constructor, from a details value that has
 * already been gathered. The rows follow the reading order: ticket head, payment figures, the
 * customer, discount, cash and seller rows when the sale has them, then the sold lines and the
 * buttons. The labels take their texts during construction, so the dialog keeps no reference to
 * the details afterwards. Printing is not done here: the button only raises a signal, which
 * SalesPage passes on to the controller.
 */
#include "modules/sales_history/views/sale_details_dialog.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/database/database_service.h"
#include "core/utils/french_formats.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/item_lines.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

SaleDetailsDialog::SaleDetailsDialog(const SalesController::Details& details, QWidget* parent) : QDialog(parent) {
  const Sale& sale = details.sale;
  setFixedWidth(520);
  // The number's display form depends on the moment of sale and the shop's zone as well as the
  // number, so it is built once and used for both the window title and the head.
  const QString display = DatabaseService::formatTicketDisplay(sale.ticketNumber, sale.soldAt, details.shopZone);
  setWindowTitle(QStringLiteral("Ticket #") + display);
  auto* layout = new QVBoxLayout(this);

  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::icon(QStringLiteral("receipt"), AppColors::primary).pixmap(24, 24));
  head->addWidget(icon);
  head->addWidget(ItemLines::bold(QStringLiteral("Ticket #") + display, this));
  if (!sale.reference.isEmpty()) head->addWidget(new TintedChip({}, sale.reference, AppColors::secondaryText, true, this));
  head->addStretch();
  head->addWidget(new QLabel(sale.soldAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")), this));
  layout->addLayout(head);

  auto* figures = new QHBoxLayout;
  figures->addWidget(new QLabel(QStringLiteral("Total"), this));
  figures->addWidget(ItemLines::bold(formatWholeDinars(sale.total), this));
  // The sales table takes its payment badge from the same function, so a method has the same icon
  // and colour in the list and here.
  const SalesTableModel::PaymentBadge badge = SalesTableModel::paymentBadge(sale.paymentMethod);
  figures->addWidget(new TintedChip(badge.icon, badge.label, badge.colour, false, this));
  // An empty terminal reference counts as none, so the caption never stands without a value.
  if (sale.tpeReference && !sale.tpeReference->isEmpty()) {
    figures->addWidget(new QLabel(QStringLiteral("Réf TPE"), this));
    figures->addWidget(new QLabel(*sale.tpeReference, this));
  }
  figures->addStretch();
  layout->addLayout(figures);

  if (details.customer) {
    auto* customer = new QHBoxLayout;
    auto* person = new QLabel(this);
    person->setPixmap(AppIcon::pixmap(QStringLiteral("person"), AppColors::secondaryText, 18, devicePixelRatioF()));
    customer->addWidget(person);
    customer->addWidget(new QLabel(details.customer->name, this));
    // Only a customer of type "revendeur" gets the chip. The rate is rounded to a whole percent,
    // halves away from zero: 12.5 reads "Revendeur -13%".
    if (details.customer->customerType == u"revendeur") {
      customer->addWidget(new TintedChip(
          {}, QStringLiteral("Revendeur -") + QString::number(std::llround(details.customer->discountPct)) + u'%',
          AppColors::warning, false, this));
    }
    customer->addStretch();
    layout->addLayout(customer);
  }
  if (sale.discount > 0) layout->addWidget(new QLabel(QStringLiteral("Remise: -") + formatWholeDinars(sale.discount), this));
  // A sale with no amount received has no cash row at all, even if change is recorded; change is
  // only ever added behind the received amount.
  if (sale.amountReceived > 0) {
    QString line = QStringLiteral("Reçu ") + formatWholeDinars(sale.amountReceived);
    if (sale.amountChange > 0) line += QStringLiteral("   Rendu ") + formatWholeDinars(sale.amountChange);
    layout->addWidget(new QLabel(line, this));
  }
  if (sale.processedByName && !sale.processedByName->isEmpty()) {
    layout->addWidget(new QLabel(QStringLiteral("Vendu par: ") + *sale.processedByName, this));
  }

  layout->addWidget(ItemLines::divider(this));
  layout->addWidget(ItemLines::bold(QStringLiteral("Produits vendus"), this));
  std::vector<ItemLines::Line> lines;
  // The stored subtotal is shown as it is, not worked out again from quantity and unit price.
  for (const SaleItem& item : details.items) lines.push_back({item.productName, item.quantity, item.unitPrice, item.subtotal});
  // The stretch of 1 gives the spare height to the lines, which keeps the buttons at the bottom.
  layout->addWidget(new ItemLines(lines, this), 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* print = actionButton(QStringLiteral("Imprimer ticket"), this);
  print->setIcon(AppIcon::icon(QStringLiteral("print"), Qt::white));
  QPushButton* close = wayOutButton(QStringLiteral("Fermer"), this);
  buttons->addWidget(close);
  buttons->addWidget(print);
  layout->addLayout(buttons);
  connect(print, &QPushButton::clicked, this, &SaleDetailsDialog::reprint);
  // Accepting also deletes the dialog when its opener has set WA_DeleteOnClose, as SalesPage does.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace zivora::app
