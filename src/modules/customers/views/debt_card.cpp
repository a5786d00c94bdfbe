/*
 * Draws one debt as a card that can be tapped or triggered from the keyboard. The constructor
 * derives state, colour and remaining amount from the debt and fills the card once; after that
 * only its selection look changes, through `setSelected`. A click or a key press merely emits
 * `tapped`: the card does not select itself, so its owner decides which one is marked.
 * `progressBar` stands apart from any card and also serves the payments panel.
 */
#include "modules/customers/views/debt_card.h"

#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/customers/controllers/debt_figures.h"
#include "modules/customers/views/debt_cells.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

// Text in a single colour, with size and weight left at their defaults.
QLabel* colouredText(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  return label;
}

}  // namespace

// The fill follows the amounts, but the colour follows `isPaid`, so a full bar keeps the warning
// colour as long as the debt is not marked as paid.
QProgressBar* DebtCard::progressBar(const CustomerDebt& debt, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  // A thousand steps give the bar a resolution of a tenth of a percent.
  bar->setRange(0, 1000);
  // 1000 paid of 3000 gives 333. The share is held between 0 and 1, so an overpaid debt just fills
  // the bar, and an amount of zero or less gives an empty bar without dividing.
  bar->setValue(debt.amount > 0 ? int(std::lround(std::clamp(debt.paidAmount / debt.amount, 0.0, 1.0) * 1000)) : 0);
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                    "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                         .arg(AppColors::border.name(), (debt.isPaid ? AppColors::success : AppColors::warning).name()));
  return bar;
}

DebtCard::DebtCard(const CustomerDebt& debt, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("debtCard"));
  setCursor(Qt::PointingHandCursor);
  // Lets the card take focus by Tab as well as by click; without focus `keyPressEvent` would not
  // be reached.
  setFocusPolicy(Qt::StrongFocus);
  // The state sets the colour of both the icon tile and the chip, so the two agree.
  const DebtFigures::State state = DebtFigures::stateOf(debt.isPaid, debt.paidAmount);
  const QColor colour = DebtCells::stateColour(state);
  const double remaining = DebtFigures::remaining(debt.amount, debt.paidAmount);
  // Sums the card up for screen readers, as a frame has no text of its own.
  setAccessibleName(formatDinars(debt.amount) + QStringLiteral(" · ") + DebtFigures::label(state));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  auto* tile = new QLabel(this);
  tile->setFixedSize(36, 36);
  tile->setAlignment(Qt::AlignCenter);
  tile->setPixmap(AppIcon::pixmap(state == DebtFigures::State::Paid ? QStringLiteral("check") : QStringLiteral("receipt"),
                                  colour, 20, devicePixelRatioF()));
  // An alpha of 30 out of 255 leaves the tile about an eighth of the state's colour, behind an
  // icon in the full colour.
  tile->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 30); border-radius: 8px;")
                          .arg(colour.red())
                          .arg(colour.green())
                          .arg(colour.blue()));
  top->addWidget(tile);
  auto* what = new QVBoxLayout;
  what->setSpacing(2);
  auto* amount = new QLabel(formatDinars(debt.amount), this);
  amount->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(AppColors::text.name()));
  what->addWidget(amount);
  what->addWidget(colouredText(debt.createdAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")), AppColors::secondaryText, this));
  top->addLayout(what, 1);
  auto* status = new QVBoxLayout;
  status->setSpacing(2);
  auto* chip = new QLabel(DebtFigures::label(state), this);
  chip->setStyleSheet(QStringLiteral("color: white; background: %1; padding: 2px 8px; border-radius: 6px; font-weight: 600;")
                          .arg(colour.name()));
  status->addWidget(chip, 0, Qt::AlignRight);
  // Sales references are optional; a missing or empty one adds no label, and the chip stands
  // alone.
  if (debt.saleReference && !debt.saleReference->isEmpty()) {
    auto* reference = colouredText(*debt.saleReference, AppColors::secondaryText, this);
    // A fixed-width font gives each character of the reference the same width, which makes
    // references easier to compare between cards.
    reference->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    status->addWidget(reference, 0, Qt::AlignRight);
  }
  top->addLayout(status);
  layout->addLayout(top);
  layout->addWidget(progressBar(debt, this));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(colouredText(QStringLiteral("Payé: ") + formatDinars(debt.paidAmount), AppColors::success, this));
  bottom->addStretch();
  bottom->addWidget(colouredText(QStringLiteral("Reste: ") + formatDinars(remaining),
                                 remaining > 0 ? AppColors::error : AppColors::success, this));
  layout->addLayout(bottom);

  // The effect has to be installed before `setSelected` is called below, which fetches it and uses
  // it without a null check. The card owns it from `setGraphicsEffect` on.
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(AppColors::primary.red(), AppColors::primary.green(), AppColors::primary.blue(), 70));
  setGraphicsEffect(shadow);
  // Gives the card its first background and border, and switches the shadow off until the card is
  // picked.
  setSelected(false);
}

// Restyles the card for either state and may be called again with the same value: a repeated
// `true` just plays the shadow animation once more.
void DebtCard::setSelected(bool selected) {
  selected_ = selected;
  // Opaque, so that the shadow under the card never shows through its text.
  const QColor accent = AppColors::primary;
  // Mixes 93% of the surface with 7% of the accent, channel by channel. A surface channel of 1.0
  // and an accent of 0.2 give 0.93 + 0.014 = 0.944.
  const QColor tint = QColor::fromRgbF(0.93 * AppColors::surface.redF() + 0.07 * accent.redF(),
                                       0.93 * AppColors::surface.greenF() + 0.07 * accent.greenF(),
                                       0.93 * AppColors::surface.blueF() + 0.07 * accent.blueF());
  // The selector names this card, so the border and background do not spread to the labels inside,
  // which are frames as well.
  setStyleSheet(QStringLiteral("QFrame#debtCard { background: %1; border: %2 solid %3; border-radius: 12px; }")
                    .arg(selected ? tint.name() : AppColors::surface.name(), selected ? "2px" : "1px",
                         selected ? accent.name() : AppColors::border.name()));
  // The shadow grows in over 200 ms when the card is picked.
  auto* shadow = static_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
  shadow->setEnabled(selected);
  // An unselected card has its shadow disabled above, so there is nothing to animate.
  if (!selected) return;
  auto* grow = new QPropertyAnimation(shadow, "blurRadius", this);
  grow->setDuration(200);
  grow->setStartValue(0.0);
  grow->setEndValue(16.0);
  // The animation deletes itself when it ends, so repeated picks leave no finished ones behind on
  // the card.
  grow->start(QAbstractAnimation::DeleteWhenStopped);
}

// The press is taken so that the release comes back to the card.
void DebtCard::mousePressEvent(QMouseEvent* event) { event->accept(); }

// Counts as a tap only when the left button is let go over the card. Pressing, dragging off and
// releasing outside cancels it.
void DebtCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
  QFrame::mouseReleaseEvent(event);
}

// Return, the keypad's Enter and Space act like a click. Returning without the base class leaves
// the event accepted, so it does not travel up to the dialog, where Enter could press a default
// button. Other keys take the normal path.
void DebtCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit tapped();
    return;
  }
  QFrame::keyPressEvent(event);
}

}  // namespace zivora::app
