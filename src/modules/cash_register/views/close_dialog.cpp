/*
 * Counts the drawer at the end of a session and hands the result over to be stored. Typed text
 * goes through the fields' signals into `count_`, and renderFigures() reads the counted total and
 * the gap back from it, so the labels hold no sums of their own. Two stacked pages, chosen by a
 * pair of checkable buttons, feed the same CloseCount, and setMode() keeps the buttons, the
 * visible page and the count in step. Confirming leads to submit(), which passes `count_` to the
 * controller and ends the dialog from the success callback.
 */
#include "modules/cash_register/views/close_dialog.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/cash_register/controllers/cash_register_controller.h"
#include "widgets/amount_field.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/digits_filter.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// The label of a field, its buddy; the field takes it as accessible name too, as a field inside a
// composite one (an amount with its suffix) is no sibling of the label.
QLabel* label(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* result = new QLabel(text, parent);
  result->setBuddy(buddy);
  buddy->setAccessibleName(text);
  return result;
}

QColor gapColor(CashGap gap) {
  switch (gap) {
    case CashGap::Exact: return AppColors::success;
    case CashGap::Excess: return AppColors::warning;
    case CashGap::Shortage: return AppColors::error;
  }
  // Reached when the value is none of the three named gaps; without a default case, a compiler
  // that checks switches can point out an enumerator added later.
  return AppColors::text;
}

}  // namespace

// The expected cash is read from the summary once, to build `count_`; the summary itself is not
// kept. The figures and buttons that setMode() and renderFigures() touch are all created here,
// which is why the first setMode() call comes last.
CloseDialog::CloseDialog(CashRegisterController& controller, const CashSummary& summary, QWidget* parent)
    : QDialog(parent), controller_(controller), count_(summary.expected()) {
  setWindowTitle(QStringLiteral("Clôturer la caisse"));
  setMinimumWidth(520);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 16);
  outer->addWidget(dialogTitle(QStringLiteral("Clôturer la caisse"), this));
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 8, 8, 8);
  layout->setSpacing(10);
  // The stretch gives spare height to the scrolling part, while the title and the buttons stay
  // outside it and remain in view when the window is short.
  outer->addWidget(scrollingBody(content, this), 1);

  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(new QLabel(QStringLiteral("Comptage des espèces"), content), 1);
  byPiece_ = new QPushButton(QStringLiteral("Par billet"), content);
  byTotal_ = new QPushButton(QStringLiteral("Montant total"), content);
  // A QButtonGroup is exclusive by default: checking one segment unchecks the other, and a click
  // on the checked one leaves it checked.
  auto* group = new QButtonGroup(this);
  for (QPushButton* segment : {byPiece_, byTotal_}) {
    segment->setCheckable(true);
    segment->setAccessibleName(segment->text());
    group->addButton(segment);
    modeRow->addWidget(segment);
  }
  layout->addLayout(modeRow);

  modes_ = new QStackedWidget(content);
  auto* pieces = new QWidget(modes_);
  auto* grid = new QGridLayout(pieces);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  for (int i = 0; i < int(CloseCount::kDenominations.size()); ++i) {
    auto* field = new QLineEdit(pieces);
    field->setValidator(new DigitsFilter(field, DigitsFilter::Kind::WholeNumber));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    auto* cell = new QHBoxLayout;
    cell->addWidget(new QLabel(QStringLiteral("\u00D7 "), pieces));
    cell->addWidget(field, 1);
    // Three denominations per line, each taking two grid rows, the label above its field. For i =
    // 4, 4 / 3 is 1, so the label goes to row 2, column 1 and the field to row 3 of that column.
    const int row = (i / 3) * 2;
    grid->addWidget(label(QStringLiteral("%1 DA").arg(CloseCount::kDenominations[size_t(i)]), field, pieces), row, i % 3);
    grid->addLayout(cell, row + 1, i % 3);
    // `i` is captured by value: it is the position in kDenominations that tells the count which
    // denomination the text belongs to.
    connect(field, &QLineEdit::textChanged, this, [this, i](const QString& text) {
      count_.setDenominationText(i, text);
      renderFigures();
    });
  }
  // The order of insertion matters: this page gets index 0 and the total page index 1, the numbers
  // setMode() uses.
  modes_->addWidget(pieces);
  auto* totalPage = new QWidget(modes_);
  auto* totalLayout = new QVBoxLayout(totalPage);
  totalLayout->setContentsMargins(0, 0, 0, 0);
  auto* total = new AmountField({}, totalPage);
  totalLayout->addWidget(label(QStringLiteral("Espèces comptées"), total->edit(), totalPage));
  totalLayout->addWidget(total);
  totalLayout->addStretch();
  modes_->addWidget(totalPage);
  layout->addWidget(modes_);
  connect(total->edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    count_.setTotalText(text);
    renderFigures();
  });
  // A segment switches the mode however it is checked: a tap, the keyboard or an assistive
  // tool's toggle. Choosing the total takes the cashier to its field, so that what is typed next
  // lands there and not in a denomination's field.
  connect(group, &QButtonGroup::buttonToggled, this, [this, total](QAbstractButton* segment, bool checked) {
    // Going from one segment to the other emits two toggles, one for the segment left and one for
    // the segment chosen; the mode follows the second.
    if (!checked) return;
    const bool byTotal = segment == byTotal_;
    setMode(byTotal ? CloseCount::Mode::Total : CloseCount::Mode::ByDenomination);
    // Comes after setMode(), which has made the total page the current one, so the field is on the
    // visible page when it takes the focus.
    if (byTotal) total->edit()->setFocus();
  });

  auto* figures = new QFrame(content);
  figures->setProperty("card", true);
  auto* figuresLayout = new QGridLayout(figures);
  figuresLayout->setColumnStretch(0, 1);
  const auto figureRow = [&](int row, const QString& name, QLabel* value) {
    figuresLayout->addWidget(new QLabel(name, figures), row, 0);
    value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    figuresLayout->addWidget(value, row, 1);
  };
  // Written once and kept in no member, since the expected cash does not change while the dialog
  // is open; renderFigures() refreshes the other two values.
  figureRow(0, QStringLiteral("Espèces attendues"), new QLabel(formatDinars(count_.expected()), figures));
  counted_ = new QLabel(figures);
  figureRow(1, QStringLiteral("Espèces comptées"), counted_);
  auto* divider = new QFrame(figures);
  divider->setProperty("divider", true);
  // The divider takes row 2 across both columns, hence the jump to row 3 for the gap.
  figuresLayout->addWidget(divider, 2, 0, 1, 2);
  gap_ = new QLabel(figures);
  figureRow(3, QStringLiteral("Écart"), gap_);
  layout->addWidget(figures);

  auto* kept = new AmountField({}, content);
  layout->addWidget(label(QStringLiteral("Laissé dans le tiroir pour demain (fond de caisse)"), kept->edit(), content));
  layout->addWidget(kept);
  auto* keptNote = new QLabel(QStringLiteral("Le reste est retiré (banque, coffre…)."), content);
  keptNote->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  layout->addWidget(keptNote);
  // No renderFigures() here or for the remark: neither text has a line among the figures above.
  connect(kept->edit(), &QLineEdit::textChanged, this, [this](const QString& text) { count_.setKeptText(text); });
  auto* remark = new QLineEdit(content);
  remark->setPlaceholderText(QStringLiteral("Ex. explication de l’écart"));
  layout->addWidget(label(QStringLiteral("Remarque (facultatif)"), remark, content));
  layout->addWidget(remark);
  connect(remark, &QLineEdit::textChanged, this, [this](const QString& text) { count_.setRemark(text); });

  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Clôturer"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons.cancel;
  close_ = buttons.confirm;
  close_->setIcon(AppIcon::icon(QStringLiteral("lock"), Qt::white, 18));
  outer->addWidget(buttons.box);
  // Connected to submit() and not to accept(), so pressing the button leaves the dialog open until
  // the controller answers.
  connect(buttons.box, &QDialogButtonBox::accepted, this, &CloseDialog::submit);

  // Checks the first segment and fills the figures for the still empty fields, so the dialog never
  // shows blank amounts.
  setMode(CloseCount::Mode::ByDenomination);
}

// Can be entered again from within itself: setChecked() on an unchecked segment emits
// buttonToggled, whose handler calls back here with the same mode. The nested call finds the
// segment already checked, emits nothing more and returns, so the recursion stops after one level.
// The count's mode is set first because renderFigures() reads the figures for that mode.
void CloseDialog::setMode(CloseCount::Mode mode) {
  count_.setMode(mode);
  byPiece_->setChecked(mode == CloseCount::Mode::ByDenomination);
  byTotal_->setChecked(mode == CloseCount::Mode::Total);
  for (QPushButton* segment : {byPiece_, byTotal_}) {
    // An invalid QVariant removes the dynamic property, which gives the checked segment the
    // default look. Qt does not reapply a style sheet when a property changes, so each segment is
    // unpolished and polished again.
    segment->setProperty("variant", segment->isChecked() ? QVariant() : QVariant(QStringLiteral("outlined")));
    segment->style()->unpolish(segment);
    segment->style()->polish(segment);
  }
  modes_->setCurrentIndex(mode == CloseCount::Mode::ByDenomination ? 0 : 1);
  renderFigures();
}

void CloseDialog::renderFigures() {
  counted_->setText(formatDinars(count_.counted()));
  gap_->setText(count_.gapText());
  gap_->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(gapColor(count_.gapKind()).name()));
}

// Both buttons are disabled before the call so that a second press cannot send the same closing
// twice while the first is pending.
void CloseDialog::submit() {
  cancel_->setEnabled(false);
  close_->setEnabled(false);
  controller_.close(
      count_, this,
      [this](const CashSummary& summary) {
        // Stored before the signal, so that a slot reading closed() already finds the summary;
        // accept() comes last, once listeners have been told.
        closed_ = summary;
        emit sessionClosed(summary);
        accept();
      },
      [this](const QString& failure) {
        // Nothing was written: the session stays open and the count stays here to be tried again.
        cancel_->setEnabled(true);
        // Both buttons come back before the error is shown, so the cashier can retry with the same
        // `count_` or cancel.
        close_->setEnabled(true);
        showError(QStringLiteral("Caisse"), QStringLiteral("La clôture n’a pas été enregistrée : ") + failure);
      });
}

}  // namespace zivora::app
