/*
 * Builds the dialog for one return from top to bottom: heading, facts about the return, sold
 * lines, then the total and a close button. The constructor does all the work and the class keeps
 * no fields, so the dialog is a snapshot that does not follow later changes. ReturnPage creates it
 * once the controller has delivered the return and its items.
 */
#include "modules/returns/views/return_details_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/returns/controllers/return_table_model.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/item_lines.h"

namespace zivora::app {

ReturnDetailsDialog::ReturnDetailsDialog(const ListedReturn& listed, const std::vector<ReturnItem>& items,
                                         QWidget* parent)
    : QDialog(parent) {
  const Return& taken = listed.row;
  setFixedWidth(480);
  const QString title = QStringLiteral("Retour #R") + QString::number(taken.ticketNumber);
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::icon(QStringLiteral("replay"), AppColors::primary).pixmap(24, 24));
  head->addWidget(icon);
  head->addWidget(ItemLines::bold(title, this, 1.2));
  head->addStretch();
  layout->addLayout(head);
  layout->addWidget(new QLabel(QStringLiteral("Type: ") + ReturnTableModel::typeLine(taken.returnType), this));
  // A return without a sale gets no ticket row at all, rather than a row with an empty value.
  if (taken.saleId) {
    layout->addWidget(new QLabel(QStringLiteral("Ticket original: ") + ReturnTableModel::originalTicket(listed), this));
  }
  if (taken.reason && !taken.reason->isEmpty()) layout->addWidget(new QLabel(QStringLiteral("Motif: ") + *taken.reason, this));
  if (taken.processedByName) layout->addWidget(new QLabel(QStringLiteral("Par: ") + *taken.processedByName, this));
  layout->addWidget(ItemLines::divider(this));

  std::vector<ItemLines::Line> lines;
  for (const ReturnItem& item : items) lines.push_back({item.productName, item.quantity, item.unitPrice, item.subtotal});
  // The stretch of 1 gives spare height to the item lines, so the heading and the total keep their
  // natural size.
  layout->addWidget(new ItemLines(lines, this), 1);
  layout->addWidget(ItemLines::divider(this));

  auto* total = new QHBoxLayout;
  total->addWidget(ItemLines::bold(QStringLiteral("Total:"), this));
  total->addStretch();
  QLabel* amount = ItemLines::bold(formatWholeDinars(taken.total), this, 1.5);
  // The palette is a copy, so it must be set back on the label. Only the text role changes.
  QPalette red = amount->palette();
  red.setColor(QPalette::WindowText, AppColors::error);
  amount->setPalette(red);
  total->addWidget(amount);
  layout->addLayout(total);

  QPushButton* close = wayOutButton(QStringLiteral("Fermer"), this);
  // Accepting also deletes the dialog when its opener set WA_DeleteOnClose, as ReturnPage does.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace zivora::app
