#include "modules/returns/views/return_details_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/returns/controllers/return_table_model.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

QLabel* bold(const QString& text, QWidget* parent, qreal scale = 1.0) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * scale);
  label->setFont(font);
  return label;
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  return line;
}

}  // namespace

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
  head->addWidget(bold(title, this, 1.2));
  head->addStretch();
  layout->addLayout(head);
  layout->addWidget(new QLabel(QStringLiteral("Type: ") + ReturnTableModel::typeLine(taken.returnType), this));
  if (taken.saleId) {
    layout->addWidget(new QLabel(QStringLiteral("Ticket original: ") + ReturnTableModel::originalTicket(listed), this));
  }
  if (taken.reason && !taken.reason->isEmpty()) layout->addWidget(new QLabel(QStringLiteral("Motif: ") + *taken.reason, this));
  if (taken.processedByName) layout->addWidget(new QLabel(QStringLiteral("Par: ") + *taken.processedByName, this));
  layout->addWidget(divider(this));

  auto* lines = new QWidget(this);
  auto* grid = new QGridLayout(lines);
  int row = 0;
  for (const ReturnItem& item : items) {
    grid->addWidget(bold(item.productName, lines), row, 0);
    grid->addWidget(
        new QLabel(QString::number(item.quantity) + QStringLiteral(" x ") + formatWholeDinars(item.unitPrice), lines),
        row + 1, 0);
    grid->addWidget(bold(formatWholeDinars(item.subtotal), lines), row, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    row += 2;
  }
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setWidget(lines);
  scroll->setFrameShape(QFrame::NoFrame);
  layout->addWidget(scroll, 1);
  layout->addWidget(divider(this));

  auto* total = new QHBoxLayout;
  total->addWidget(bold(QStringLiteral("Total:"), this));
  total->addStretch();
  QLabel* amount = bold(formatWholeDinars(taken.total), this, 1.5);
  QPalette red = amount->palette();
  red.setColor(QPalette::WindowText, AppColors::error);
  amount->setPalette(red);
  total->addWidget(amount);
  layout->addLayout(total);

  auto* close = new QPushButton(QStringLiteral("Fermer"), this);
  close->setAccessibleName(close->text());
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace zivora::app
