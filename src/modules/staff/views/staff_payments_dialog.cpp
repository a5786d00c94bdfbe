/*
 * Shows one employee's payments under a period bar and three total tiles. load() asks the
 * controller for the payments of `period_`, its callback stores them in `payments_`, and render()
 * rebuilds tiles and rows from that vector and `loading_`. A new period and a confirmed deletion
 * both go back through load(), so rows are not edited in place. The counter `loads_` decides which
 * answer may still be stored.
 */
#include "modules/staff/views/staff_payments_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/staff/controllers/staff_controller.h"
#include "widgets/app_icon.h"
#include "widgets/confirm_box.h"
#include "widgets/dialog_buttons.h"
#include "widgets/list_states.h"
#include "widgets/named_buttons.h"
#include "widgets/period_bar.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Page indexes of `body_`: the values must follow the order in which the constructor adds the
// pages, spinner first, notice second, list third.
enum Body { Loading, Empty, List };

// A payment of another type is drawn as an advance in render().
bool isSalary(const Expense& payment) { return payment.type == QLatin1String("salary"); }

}  // namespace

StaffPaymentsDialog::StaffPaymentsDialog(StaffController& controller, StaffData employee, QWidget* parent)
    : QDialog(parent), controller_(controller), employee_(std::move(employee)),
      period_(Period::preset(QStringLiteral("year"), controller.now().date())) {
  setWindowTitle(QStringLiteral("Historique des paiements"));
  // Wide enough for the period bar's six chips and its label on one line.
  resize(1000, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(14);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  const QString initial = employee_.name.isEmpty() ? QStringLiteral("?") : employee_.name.left(1).toUpper();
  auto* avatar = new QLabel(initial, this);
  avatar->setFixedSize(48, 48);
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 24px; font-size: 20px; font-weight: 700;")
                            .arg(AppColors::primary.name(), AppColors::surface.name()));
  header->addWidget(avatar);
  auto* identity = new QVBoxLayout;
  identity->setSpacing(2);
  auto* name = new QLabel(employee_.name, this);
  name->setStyleSheet(QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(AppColors::text.name()));
  identity->addWidget(name);
  auto* base = new QLabel(
      QStringLiteral("Salaire de base : ") + formatMoney(employee_.baseSalary) + QStringLiteral(" DA / mois"), this);
  base->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  identity->addWidget(base);
  header->addLayout(identity, 1);
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), this));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close, 0, Qt::AlignTop);
  layout->addLayout(header);

  periodBar_ = new PeriodBar(period_, nullptr, this);
  connect(periodBar_, &PeriodBar::changed, this, [this](const Period& period) {
    // Set before load(), which reads its bounds from `period_`.
    period_ = period;
    periodBar_->setPeriod(period_);
    load();
  });
  layout->addWidget(periodBar_);

  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(12);
  // kpi() fills the label pointer it is given, so these calls must come before the first render(),
  // which writes to all three.
  tiles->addWidget(kpi(QStringLiteral("Salaires versés"), salaries_, AppColors::primary, QStringLiteral("payments")));
  tiles->addWidget(kpi(QStringLiteral("Acomptes"), advances_, AppColors::accent, QStringLiteral("money_off")));
  tiles->addWidget(kpi(QStringLiteral("Total versé"), total_, AppColors::text,
                       QStringLiteral("account_balance_wallet_outlined")));
  layout->addLayout(tiles);

  body_ = new QStackedWidget(this);
  body_->addWidget(busyState(body_));
  auto* none = new QLabel(QStringLiteral("Aucun paiement sur cette période."), body_);
  none->setAlignment(Qt::AlignCenter);
  none->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  body_->addWidget(none);
  rows_ = new QWidget;
  rowList_ = new QVBoxLayout(rows_);
  rowList_->setContentsMargins(0, 0, 0, 0);
  rowList_->setSpacing(0);
  // This stretch stays the last item: it pushes the rows to the top, and render() inserts before
  // it and clears down to it.
  rowList_->addStretch();
  body_->addWidget(scrollingBody(rows_, body_));
  layout->addWidget(body_, 1);

  // Both calls write to the tiles, the stack and the row list, so they come after all of these are
  // built.
  render();
  load();
}

// Returns the tile for the caller to lay out and hands back its amount label through `amount`,
// without text until render() sets it.
QWidget* StaffPaymentsDialog::kpi(const QString& label, QLabel*& amount, const QColor& colour, const QString& icon) {
  auto* tile = new QFrame(this);
  tile->setProperty("card", true);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(10);
  row->addWidget(iconLabel(icon, colour, 26, tile));
  auto* text = new QVBoxLayout;
  text->setSpacing(2);
  auto* caption = new QLabel(label, tile);
  caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  text->addWidget(caption);
  amount = new QLabel(tile);
  amount->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(colour.name()));
  text->addWidget(amount);
  row->addLayout(text, 1);
  return tile;
}

void StaffPaymentsDialog::load() {
  loading_ = true;
  render();
  // Each load takes the next number and its callbacks keep it. If load 1 is for the year and load
  // 2 for a month, an answer to 1 that arrives after 2 has started finds 1 != 2 and is dropped, so
  // it cannot replace the month's rows or end its spinner.
  const quint64 load = ++loads_;
  controller_.payments(
      employee_, period_.start(), period_.end(), this,
      [this, load](const std::vector<Expense>& payments) {
        if (load != loads_) return;
        payments_ = payments;
        loading_ = false;
        render();
      },
      // The spinner stays until the period changes or the dialog is opened again: the payments of
      // another period would read as these.
      [this, load](const QString& failure) {
        // An outdated load fails silently, since a newer one has taken its place.
        if (load == loads_) showError(QStringLiteral("Erreur"), failure);
      });
}

void StaffPaymentsDialog::render() {
  const PaymentTotals totals = PaymentTotals::of(payments_);
  salaries_->setText(formatDinars(totals.salaries));
  advances_->setText(formatDinars(totals.advances));
  total_->setText(formatDinars(totals.total()));

  // Empties the list down to the stretch, from the front. takeAt() hands over the item, which must
  // be deleted here, but that leaves its widget alive. deleteLater() acts only back in the event
  // loop, so the row is hidden first and does not show among the new ones.
  while (rowList_->count() > 1) {
    QLayoutItem* item = rowList_->takeAt(0);
    if (QWidget* row = item->widget()) {
      row->hide();
      row->deleteLater();
    }
    delete item;
  }
  for (const Expense& payment : payments_) {
    // More than the stretch means a row is already there, so lines fall between rows: 3 payments
    // give 5 widgets.
    if (rowList_->count() > 1) {
      auto* line = new QFrame(rows_);
      line->setFrameShape(QFrame::HLine);
      line->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::divider.name()));
      rowList_->insertWidget(rowList_->count() - 1, line);
    }
    auto* entry = new QWidget(rows_);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    const bool salary = isSalary(payment);
    row->addWidget(iconLabel(salary ? QStringLiteral("payments") : QStringLiteral("money_off"),
                               salary ? AppColors::primary : AppColors::accent, 24, entry));
    QString subtitle = formatDayTime(payment.expenseDate);
    if (payment.description && !payment.description->isEmpty()) {
      subtitle += QStringLiteral(" · ") + isolated(*payment.description);
    }
    row->addWidget(rowText(salary ? QStringLiteral("Salaire") : QStringLiteral("Acompte"), subtitle, entry), 1);
    auto* amount = new QLabel(formatDinars(payment.amount), entry);
    amount->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(AppColors::text.name()));
    row->addWidget(amount);
    QToolButton* bin = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), entry, AppColors::error);
    // Captured by value: the next load replaces `payments_`, and the click comes after this loop
    // has ended.
    connect(bin, &QToolButton::clicked, this, [this, payment] { remove(payment); });
    row->addWidget(bin);
    rowList_->insertWidget(rowList_->count() - 1, entry);
  }
  // Loading is tested first, so the empty notice does not appear before an answer has arrived.
  body_->setCurrentIndex(loading_ ? Loading : payments_.empty() ? Empty : List);
}

// The question keeps its own copy: from a row's button, `payment` refers to the one held by that
// button's connection, which goes away if the rows are rebuilt meanwhile. After a failure the rows
// stay as they are.
void StaffPaymentsDialog::remove(const Expense& payment) {
  confirmThen(QStringLiteral("Supprimer ce paiement ?"),
              isolated(payment.label) + QStringLiteral(" · ") + formatDinars(payment.amount), QStringLiteral("Garder"),
              QStringLiteral("Supprimer"), true, this, [this, payment] {
                controller_.removePayment(payment, this, [this] { load(); },
                                          [](const QString& failure) { showError(QStringLiteral("Employés"), failure); });
              });
}

}  // namespace zivora::app
