/*
 * Builds the card for one cart line and repaints it from a CartItem. The constructor makes every
 * widget once, with the styles that never change; display() then sets only texts, colours and
 * visibility, so the same card can go on to show another line. The three buttons change nothing
 * here: their clicks leave as the signals minus, plus and remove, and the card shows a new
 * quantity only when display() is called again. resizeEvent() turns the outer layout between side
 * by side and stacked, whatever the item is.
 */
#include "modules/pos/views/cart_line_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/database/centimes.h"
#include "core/utils/french_formats.h"
#include "modules/pos/controllers/cart_item.h"
#include "modules/pos/views/till_parts.h"
#include "widgets/elided_label.h"

namespace zivora::app {

namespace {

// A 28 px square button tinted with the primary colour, holding its icon at 16 px.
QToolButton* quantityButton(const QString& icon, const QString& label, QWidget* parent) {
  QToolButton* button = tillIconButton(icon, AppColors::primary, 16, label, parent);
  button->setFixedSize(28, 28);
  // The focus border takes 2 px on each side, which leaves 24 of the 28 px, still enough for the
  // 16 px icon.
  button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 6px; padding: 0; }"
                                       "QToolButton:focus { border: 2px solid %2; }")
                            .arg(rgba(AppColors::primary, 30), rgba(AppColors::primary)));
  return button;
}

// Rows no taller than their letters need, in both languages: the Arabic face's lines are far taller than its
// letters, and a cart line of the small till's height shows alike in French and in Arabic.
constexpr int nameHeight = 26;
constexpr int smallTextHeight = 16;
constexpr int badgeHeight = 20;
// The same 28 px as the buttons' side, so the quantity and the amount never make their row taller
// than the buttons do.
constexpr int controlsHeight = 28;

}  // namespace

CartLineCard::CartLineCard(QWidget* parent) : QFrame(parent) {
  // The QFrame#cartLine selector in display() matches this name. It keeps the card's border off
  // the labels inside, which are QFrames too.
  setObjectName(QStringLiteral("cartLine"));
  layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  layout_->setContentsMargins(10, 8, 8, 8);
  layout_->setSpacing(0);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* first = new QHBoxLayout;
  first->setSpacing(4);
  badge_ = new QLabel(QStringLiteral("RETOUR"), this);
  QFont badgeFont = badge_->font();
  badgeFont.setPointSize(8);
  badgeFont.setBold(true);
  badge_->setFont(badgeFont);
  badge_->setMaximumHeight(badgeHeight);
  badge_->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 4px;")
                            .arg(rgba(AppColors::error)));
  first->addWidget(badge_);
  name_ = tillElidedText(1, 13, QFont::Normal, AppColors::text, this);
  name_->setMaximumHeight(nameHeight);
  first->addWidget(name_, 1);
  texts->addLayout(first);
  ticket_ = tillText({}, 10, QFont::Normal, AppColors::secondaryText, this);
  ticket_->setMaximumHeight(smallTextHeight);
  texts->addWidget(ticket_);
  details_ = tillElidedText(2, 11, QFont::Normal, AppColors::primary, this);
  texts->addWidget(details_);
  kitchen_ = tillText(QStringLiteral("Envoyé en cuisine"), 10, QFont::DemiBold, AppColors::warning, this);
  texts->addWidget(kitchen_);
  layout_->addLayout(texts, 1);
  // The controls have a widget of their own so that they move as one row when the outer layout
  // turns. The buttons and labels made with this card as parent pass to that widget when its
  // layout takes them.
  auto* controls = new QWidget(this);
  auto* layout = new QHBoxLayout(controls);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout_->addWidget(controls);

  minus_ = quantityButton(QStringLiteral("remove"), QStringLiteral("Moins"), this);
  quantity_ = tillText({}, 14, QFont::DemiBold, AppColors::text, this);
  quantity_->setAlignment(Qt::AlignCenter);
  quantity_->setMinimumWidth(22);
  quantity_->setMaximumHeight(controlsHeight);
  // Once the card is stacked this row is as wide as the card; the stretch then keeps the controls
  // at its trailing end.
  layout->addStretch(1);
  plus_ = quantityButton(QStringLiteral("add"), QStringLiteral("Plus"), this);
  layout->addSpacing(6);
  layout->addWidget(minus_);
  layout->addSpacing(8);
  layout->addWidget(quantity_);
  layout->addSpacing(8);
  layout->addWidget(plus_);
  layout->addSpacing(12);
  amount_ = tillText({}, 13, QFont::Bold, AppColors::primary, this);
  amount_->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
  amount_->setMaximumHeight(controlsHeight);
  layout->addWidget(amount_);
  layout->addSpacing(4);
  remove_ = tillIconButton(QStringLiteral("close"), AppColors::mutedText, 16, QStringLiteral("Retirer"), this);
  remove_->setFixedSize(26, 26);
  remove_->setStyleSheet(QStringLiteral("QToolButton { padding: 0; }"));
  layout->addWidget(remove_);

  connect(minus_, &QToolButton::clicked, this, &CartLineCard::minus);
  connect(plus_, &QToolButton::clicked, this, &CartLineCard::plus);
  connect(remove_, &QToolButton::clicked, this, &CartLineCard::remove);
}

// Below 360 px the quantity and the amount go under the name, so the name keeps the width.
void CartLineCard::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  const QBoxLayout::Direction direction = width() < narrowWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  // The layout is touched only when the width crosses the limit: 359 px stacks the two parts, 360
  // px sets them side by side.
  if (layout_->direction() != direction) layout_->setDirection(direction);
}

// Each property is set for both cases, return and sale, because the card may have shown the other
// kind just before. An old ticket number can stay in its label, but the label is then hidden.
void CartLineCard::display(const CartItem& item) {
  const bool taken = item.isReturn;
  badge_->setVisible(taken);
  name_->setFullText(item.displayName());
  name_->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(rgba(taken ? AppColors::error : AppColors::text)));
  ticket_->setVisible(taken && item.originTicketNumber.has_value());
  if (item.originTicketNumber) ticket_->setText(QStringLiteral("Ticket #") + QString::number(*item.originTicketNumber));
  const QString details = item.details.value_or(QString());
  details_->setVisible(!details.isEmpty());
  // The replacement works in place, so it is done on a copy. Notes on two lines, "A" and "B", read
  // "A · B".
  details_->setFullText(QString(details).replace(u'\n', QStringLiteral(" · ")));
  kitchen_->setVisible(item.sentToKitchen);
  // A returned line keeps its quantity: only the remove button is left on it.
  minus_->setVisible(!taken);
  plus_->setVisible(!taken);
  quantity_->setText(QString::number(item.quantity));
  quantity_->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(rgba(taken ? AppColors::error : AppColors::text)));
  amount_->setText(formatPlainDinars(dinars(item.amountInCentimes())));
  amount_->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(rgba(taken ? AppColors::error : AppColors::primary)));
  setStyleSheet(QStringLiteral("QFrame#cartLine { background: %1; border: 1px solid %2; border-radius: 10px; }")
                    .arg(rgba(taken ? AppColors::error : AppColors::pageBackground, taken ? 18 : 255),
                         rgba(taken ? AppColors::error : AppColors::border, taken ? 80 : 255)));
}

}  // namespace zivora::app
