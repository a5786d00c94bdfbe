#include "modules/cash_register/views/z_report_dialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/cash_gap.h"
#include "modules/cash_register/controllers/z_report.h"
#include "widgets/app_icon.h"
#include "widgets/snackbars.h"

namespace zivora::app {

ZReportDialog::ZReportDialog(const CashSummary& summary, DatabaseService& database,
                             ZReportController::RawPrint printRaw, QWidget* parent)
    : QDialog(parent), summary_(summary), controller_(database, std::move(printRaw)) {
  const QString title = ZReport::title(summary.session);
  setWindowTitle(title);
  setMinimumSize(460, 560);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 16);
  auto* heading = new QLabel(title, this);
  heading->setWordWrap(true);
  heading->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(AppColors::text.name()));
  outer->addWidget(heading);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* grid = new QGridLayout(content);
  grid->setColumnStretch(0, 1);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  const bool exact = cashGapOf(summary.session.difference.value_or(0)) == CashGap::Exact;
  int row = 0;
  for (const ZReportLine& line : ZReport::lines(summary)) {
    if (line.isSeparator()) {
      auto* divider = new QFrame(content);
      divider->setProperty("divider", true);
      grid->addWidget(divider, row++, 0, 1, 2);
      continue;
    }
    auto* label = new QLabel(line.label, content);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    auto* value = new QLabel(line.value, content);
    value->setWordWrap(true);
    value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    QColor color = AppColors::text;
    if (line.label == QLatin1String("Écart")) color = exact ? AppColors::success : AppColors::error;
    value->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(color.name()));
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row++, 1);
  }
  grid->setRowStretch(row, 1);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);

  auto* box = new QDialogButtonBox(this);
  auto* close = box->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
  close->setProperty("variant", QStringLiteral("text"));
  auto* print = box->addButton(QStringLiteral("Imprimer"), QDialogButtonBox::ActionRole);
  print->setIcon(AppIcon::icon(QStringLiteral("print"), Qt::white, 18));
  for (QPushButton* button : {close, print}) button->setAccessibleName(button->text());
  outer->addWidget(box);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(print, &QPushButton::clicked, this, &ZReportDialog::print);
}

void ZReportDialog::print() {
  controller_.print(summary_, this, [](ZReportController::Outcome outcome) {
    const QString title = QStringLiteral("Impression");
    switch (outcome) {
      case ZReportController::Outcome::NoPrinter:
        showError(title, QStringLiteral("Choisissez l’imprimante ticket dans les paramètres."));
        return;
      case ZReportController::Outcome::Printed:
        showSuccess(title, QStringLiteral("Rapport Z imprimé"));
        return;
      case ZReportController::Outcome::Failed:
        showError(title, QStringLiteral("Impossible d’imprimer le rapport."));
        return;
    }
  });
}

}  // namespace zivora::app
