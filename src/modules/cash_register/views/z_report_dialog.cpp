/*
 * Lays out the report of a cash session as a two-column grid and prints it on request. The
 * constructor turns the summary into lines once, so the figures on screen stay those of the moment
 * the dialog was opened. Printing hands the dialog's own copy of that summary to the controller,
 * whose outcome comes back through a callback and is shown as a banner.
 */
#include "modules/cash_register/views/z_report_dialog.h"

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
#include "widgets/dialog_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

// The summary is copied into the dialog because print() needs it later, when the caller's object
// may be gone.
ZReportDialog::ZReportDialog(const CashSummary& summary, DatabaseService& database,
                             ZReportController::RawPrint printRaw, QWidget* parent)
    : QDialog(parent), summary_(summary), controller_(database, std::move(printRaw)) {
  const QString title = ZReport::title(summary.session);
  setWindowTitle(title);
  setMinimumSize(460, 560);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 16);
  outer->addWidget(dialogTitle(title, this));
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setColumnStretch(0, 1);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  // A session without a recorded difference is classified as if the difference were 0.
  const bool exact = cashGapOf(summary.session.difference.value_or(0)) == CashGap::Exact;
  int row = 0;
  for (const ZReportLine& line : ZReport::lines(summary)) {
    if (line.isSeparator()) {
      auto* divider = new QFrame(content);
      divider->setProperty("divider", true);
      // A separator spans both columns and takes a row of its own, so `row` moves on by one for it
      // as for a line with a value.
      grid->addWidget(divider, row++, 0, 1, 2);
      continue;
    }
    auto* label = new QLabel(line.label, content);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    auto* value = new QLabel(line.value, content);
    value->setWordWrap(true);
    value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    QColor color = AppColors::text;
    // The gap line is recognised by its label text: ZReport::lines must label it with exactly what
    // gapLabel() returns, or it keeps the ordinary text colour.
    if (line.label == ZReport::gapLabel()) color = exact ? AppColors::success : AppColors::error;
    value->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(color.name()));
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row++, 1);
  }
  // The empty row after the last line takes the spare height. With ten lines in rows 0 to 9, row
  // 10 stretches and the lines stay packed at the top.
  grid->setRowStretch(row, 1);
  outer->addWidget(scrollingBody(content, this), 1);

  // An action-role button makes a QDialogButtonBox emit neither accepted nor rejected, so printing
  // is wired through the button's own clicked signal.
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Fermer"), QStringLiteral("Imprimer"), QDialogButtonBox::ActionRole);
  buttons.confirm->setIcon(AppIcon::icon(QStringLiteral("print"), Qt::white, 18));
  outer->addWidget(buttons.box);
  connect(buttons.confirm, &QPushButton::clicked, this, &ZReportDialog::print);
}

void ZReportDialog::print() {
  // The callback captures nothing, so it does not touch the dialog's members when the outcome
  // arrives.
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
