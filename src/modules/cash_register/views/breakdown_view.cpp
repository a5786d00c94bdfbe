/*
 * Lays out the parts of a session's expected cash in a two-column grid, label then amount. The
 * constructor fills the grid once and keeps nothing of the summary, so new figures need a new
 * view. The parts come first, then a divider and the total, then the sales that stay out of the
 * drawer.
 */
#include "modules/cash_register/views/breakdown_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"

namespace zivora::app {

namespace {

// Plus and Minus rows enter the total with the sign they show; Aside rows are muted because they
// have no part in it.
enum class Look { Plus, Minus, Total, Aside };

}  // namespace

BreakdownView::BreakdownView(const CashSummary& s, QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(8);
  grid->setColumnStretch(0, 1);
  int row = 0;
  const auto add = [&](const QString& label, double amount, Look look) {
    auto* name = new QLabel(label, this);
    name->setWordWrap(true);
    QString sign;
    QColor color = AppColors::text;
    QString weight = QStringLiteral("500");
    switch (look) {
      case Look::Plus: sign = QStringLiteral("+ "); break;
      // The sign is only text set before the amount, so the caller passes a positive sum: refunds
      // of 200 come in as 200, not -200.
      case Look::Minus:
        sign = QStringLiteral("\u2212 ");
        color = AppColors::error;
        break;
      case Look::Total:
        color = AppColors::primary;
        weight = QStringLiteral("700");
        break;
      case Look::Aside: color = AppColors::secondaryText; break;
    }
    auto* value = new QLabel(sign + formatDinars(amount), this);
    value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    const QString nameColor = look == Look::Aside ? AppColors::secondaryText.name() : AppColors::text.name();
    name->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: %2;").arg(nameColor, weight));
    value->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
                             .arg(color.name(), look == Look::Total ? QStringLiteral("16") : QStringLiteral("13"), weight));
    grid->addWidget(name, row, 0);
    grid->addWidget(value, row, 1);
    ++row;
  };
  add(QStringLiteral("Fond de caisse"), s.session.openingFloat, Look::Plus);
  add(QStringLiteral("Ventes en espèces (%1)").arg(s.cashSalesCount), s.cashSales, Look::Plus);
  // From here on a part gets a row only when it is above 0, while the float and the cash sales
  // show even at 0.
  if (s.refunds > 0) add(QStringLiteral("Remboursements"), s.refunds, Look::Minus);
  if (s.debtCollections > 0) add(QStringLiteral("Dettes clients encaissées"), s.debtCollections, Look::Plus);
  if (s.rentalCash > 0) add(QStringLiteral("Versements de locations (espèces)"), s.rentalCash, Look::Plus);
  if (s.orderCash > 0) add(QStringLiteral("Acomptes et soldes de commandes (espèces)"), s.orderCash, Look::Plus);
  if (s.cashIn() > 0) add(QStringLiteral("Entrées manuelles"), s.cashIn(), Look::Plus);
  if (s.cashOut() > 0) add(QStringLiteral("Sorties manuelles"), s.cashOut(), Look::Minus);
  auto* divider = new QFrame(this);
  divider->setProperty("divider", true);
  // The divider spans both columns in a row of its own; without the ++ the total would land on it.
  // After float, cash sales and refunds in rows 0 to 2, it takes row 3 and the total row 4.
  grid->addWidget(divider, row++, 0, 1, 2);
  add(QStringLiteral("Espèces attendues"), s.expected(), Look::Total);
  add(QStringLiteral("Ventes par TPE (hors tiroir)"), s.cardSales, Look::Aside);
  add(QStringLiteral("Ventes à crédit (hors tiroir)"), s.creditSales, Look::Aside);
}

}  // namespace zivora::app
