#include "modules/customers/views/customer_details_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/database/centimes.h"
#include "core/utils/french_formats.h"
#include "modules/cash_register/views/view_parts.h"
#include "modules/customers/controllers/customer_form.h"
#include "modules/customers/controllers/customers_controller.h"
#include "modules/customers/controllers/debt_figures.h"

namespace zivora::app {

namespace {

QWidget* figure(const QString& label, const QString& value, const QColor& color, QWidget* parent) {
  auto* block = new QLabel(QStringLiteral("<span style='color:%1'>%2</span><br><b style='color:%3; font-size:16pt'>%4</b>")
                               .arg(AppColors::secondaryText.name(), label, color.name(), value.toHtmlEscaped()),
                           parent);
  block->setAlignment(Qt::AlignCenter);
  return block;
}

}  // namespace

CustomerDetailsDialog::CustomerDetailsDialog(CustomersController& controller, const Customer& customer,
                                             std::vector<CustomerDebt> debts, QWidget* parent)
    : QDialog(parent), controller_(controller), debts_(std::move(debts)) {
  setWindowTitle(customer.name);
  auto* layout = new QVBoxLayout(this);
  QString contact = QStringLiteral("<b style='font-size:16pt'>%1</b>  %2<br>%3")
                        .arg(DebtFigures::initialOf(customer.name), customer.name.toHtmlEscaped(), customer.phone.toHtmlEscaped());
  if (customer.email && !customer.email->isEmpty()) contact += QStringLiteral(" · ") + customer.email->toHtmlEscaped();
  if (customer.customerType == CustomerForm::kReseller) {
    contact += QStringLiteral("<br>Revendeur -%1%").arg(std::llround(customer.discountPct));
  }
  layout->addWidget(new QLabel(contact, this));

  qint64 total = 0;
  qint64 paid = 0;
  for (const CustomerDebt& debt : debts_) {
    total += centimes(debt.amount);
    paid += centimes(debt.paidAmount);
  }
  auto* figures = new QHBoxLayout;
  figures->addWidget(figure(QStringLiteral("Total dettes"), formatDinars(dinars(total)), AppColors::text, this));
  figures->addWidget(figure(QStringLiteral("Déjà payé"), formatDinars(dinars(paid)), AppColors::success, this));
  figures->addWidget(figure(QStringLiteral("Reste à payer"), formatDinars(dinars(total - paid)),
                            total - paid > 0 ? AppColors::error : AppColors::success, this));
  figures->addWidget(figure(QStringLiteral("Points"), QString::number(customer.points), AppColors::warning, this));
  figures->addWidget(figure(QStringLiteral("Total dépensé"), formatDinars(customer.totalSpent), AppColors::accent, this));
  layout->addLayout(figures);

  if (debts_.empty()) {
    layout->addWidget(new QLabel(QStringLiteral("<b>Aucune dette</b><br>Ce client n'a aucune dette enregistrée"), this),
                      1, Qt::AlignCenter);
  }
  auto* body = new QHBoxLayout;
  auto* debtsPane = new QVBoxLayout;
  debtsPane->addWidget(new QLabel(QStringLiteral("Dettes (%1)").arg(debts_.size()), this));
  debtList_ = new QListWidget(this);
  for (const CustomerDebt& debt : debts_) {
    const DebtFigures::State state = DebtFigures::stateOf(debt.isPaid, debt.paidAmount);
    const int progress = debt.amount > 0 ? int(std::lround(100 * debt.paidAmount / debt.amount)) : 0;
    QString text = QStringLiteral("%1 — %2 — %3\nPayé: %4   Reste: %5   (%6 %)")
                       .arg(formatDinars(debt.amount), debt.createdAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                            DebtFigures::label(state), formatDinars(debt.paidAmount),
                            formatDinars(DebtFigures::remaining(debt.amount, debt.paidAmount)))
                       .arg(progress);
    if (debt.saleReference && !debt.saleReference->isEmpty()) text += QStringLiteral("\n") + *debt.saleReference;
    new QListWidgetItem(text, debtList_);
  }
  debtsPane->addWidget(debtList_);
  auto* paymentsPane = new QVBoxLayout;
  paymentsTitle_ = new QLabel(QStringLiteral("Paiements de la dette"), this);
  paymentsPane->addWidget(paymentsTitle_);
  payments_ = new QListWidget(this);
  paymentsPane->addWidget(payments_);
  body->addLayout(debtsPane, 1);
  body->addLayout(paymentsPane, 1);
  if (!debts_.empty()) layout->addLayout(body, 1);
  paymentsTitle_->hide();
  payments_->hide();
  debtList_->setVisible(!debts_.empty());

  auto* close = new QPushButton(QStringLiteral("Fermer"), this);
  close->setAccessibleName(close->text());
  layout->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(debtList_, &QListWidget::currentRowChanged, this, &CustomerDetailsDialog::pick);
}

void CustomerDetailsDialog::pick(int row) {
  if (row < 0) return;
  controller_.paymentsOf(debts_.at(size_t(row)).id, [this](std::vector<DebtPayment> payments) {
    payments_->clear();
    for (const DebtPayment& payment : payments) {
      QString text = formatDinars(payment.amount) + QStringLiteral("   ") +
                     payment.createdAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
      if (payment.processedByName && !payment.processedByName->isEmpty()) {
        text += QStringLiteral("\nEncaissé par: ") + *payment.processedByName;
      }
      new QListWidgetItem(text, payments_);
    }
    if (payments.empty()) new QListWidgetItem(QStringLiteral("Aucun paiement enregistré"), payments_);
    paymentsTitle_->show();
    payments_->show();
  });
}

}  // namespace zivora::app
