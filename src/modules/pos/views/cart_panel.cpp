/*
 * Draws the active cart of a PosController and passes the cashier's actions on. A change in the
 * controller or in the signed-in user's rights, a resize and a change of language all end in
 * render(), which reads the cart afresh and writes it over widgets built once; only the line cards
 * are added or dropped to match. Quantity, line removal and clearing the customer are asked of the
 * controller, while returns, the choice of customer and payment leave as signals. render() also
 * calls placeCount() and placeActions(), because where things fit depends on the texts being
 * shown.
 */
#include "modules/pos/views/cart_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <cmath>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/views/cart_line_card.h"
#include "modules/pos/views/till_parts.h"
#include "widgets/app_icon.h"
#include "widgets/elided_label.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

const QString payText = QStringLiteral("Encaisser");
const QString checkingText = QStringLiteral("Vérification de la vente…");

// Rows and buttons no taller than their letters need, in both languages: the Arabic face's lines are far taller
// than its letters, and the small till's cart shows as many lines in Arabic as in French.
constexpr int titleHeight = 28;
constexpr int customerNameHeight = 24;
constexpr int detailsHeight = 18;
constexpr int actionHeight = 41;
constexpr int payHeight = 43;

// The label starts empty; render() gives it its text and decides whether it shows.
QLabel* badge(const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setPointSize(9);
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(
      QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 2px 6px;").arg(rgba(colour)));
  label->setMaximumHeight(detailsHeight);
  return label;
}

// Each arg() fills the lowest marker still left, so the calls must keep this order: the colour
// takes both places of %1, the size %2, the weight %3, and the last call fills %4 and %5 together.
QString outlinedStyle(const QColor& colour, int points, bool bold) {
  return QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; border-radius: 10px;"
                        " padding: 10px 2px; font-size: %2pt; font-weight: %3; }"
                        "QPushButton:disabled { color: %4; border-color: %5; }"
                        "QPushButton:focus { border-width: 2px; }")
      .arg(rgba(colour))
      .arg(points)
      .arg(bold ? 700 : 500)
      .arg(rgba(AppColors::mutedText), rgba(AppColors::border));
}

}  // namespace

CartPanel::CartPanel(PosController& pos, const AuthController& auth, QWidget* restaurantBar,
                     QWidget* restaurantActions, QWidget* parent)
    : QFrame(parent), pos_(pos), auth_(auth) {
  setObjectName(QStringLiteral("cartPanel"));
  setStyleSheet(QStringLiteral("QFrame#cartPanel { background: %1; }").arg(rgba(AppColors::surface)));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(0);

  header_ = new QGridLayout;
  header_->setHorizontalSpacing(8);
  header_->setVerticalSpacing(0);
  headerIcon_ = tillIcon(QStringLiteral("shopping_cart"), AppColors::primary, 22, this);
  header_->addWidget(headerIcon_, 0, 0);
  title_ = tillText({}, 15, QFont::DemiBold, AppColors::text, this);
  title_->setMaximumHeight(titleHeight);
  header_->addWidget(title_, 0, 1);
  // On a narrow cart the count goes under the total rather than being cut.
  count_ = tillElidedText(1, 10, QFont::Normal, AppColors::secondaryText, this);
  // The count is not in the grid yet: placeCount() puts it on row 0 or row 1. This column takes
  // the spare width in both cases.
  header_->setColumnStretch(2, 1);
  layout->addLayout(header_);
  layout->addSpacing(4);
  auto* divider = new QFrame(this);
  divider->setProperty("divider", true);
  layout->addWidget(divider);

  if (restaurantBar) {
    // The panel becomes the parent, so the bar is deleted with it.
    restaurantBar->setParent(this);
    layout->addWidget(restaurantBar);
  }
  layout->addSpacing(8);
  layout->addWidget(customerBlock());

  body_ = new QStackedWidget(this);
  auto* content = new QWidget;
  lines_ = new QVBoxLayout(content);
  lines_->setContentsMargins(0, 8, 0, 0);
  lines_->setSpacing(6);
  // This stretch stays the last item and holds the cards at the top. render() inserts new cards
  // just before it.
  lines_->addStretch(1);
  scroll_ = new QScrollArea(body_);
  scroll_->setWidget(content);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The selector reaches the viewport and the widget inside it and stops there, so the cards
  // further down keep their own background.
  scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  // The end of the cart is known only once the new lines are laid out, which is when the range
  // changes; scrolling from render() would stop at the old end. setValue() does not emit
  // actionTriggered, so this jump does not count as the cashier's scrolling.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
    if (followLast_) scroll_->verticalScrollBar()->setValue(maximum);
  });
  // Once the cashier scrolls the cart, it stays where it was put until the next line comes.
  connect(scroll_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { followLast_ = false; });
  // The order of the two pages matters: render() picks 0 for the lines and 1 for the empty
  // message.
  body_->addWidget(scroll_);
  body_->addWidget(emptyState(QStringLiteral("shopping_cart"), emptyText_, body_));
  layout->addWidget(body_, 1);
  layout->addSpacing(8);

  actions_ = new QGridLayout;
  actions_->setSpacing(8);
  returns_ = tillButton(QStringLiteral("Retour"), this);
  returns_->setIcon(AppIcon::icon(QStringLiteral("replay"), AppColors::warning, 18));
  returns_->setStyleSheet(outlinedStyle(AppColors::warning, 12, false));
  returns_->setIconSize(QSize(16, 16));
  returns_->setMaximumHeight(actionHeight);
  customerButton_ = tillButton(QStringLiteral("Client"), this);
  // The customer's button takes its share of the row whatever the name, and shows as much of it as fits.
  customerButton_->setSizePolicy(QSizePolicy::Ignored, customerButton_->sizePolicy().verticalPolicy());
  customerButton_->setMaximumHeight(actionHeight);
  pay_ = tillButton(payText, this);
  pay_->setIcon(AppIcon::icon(QStringLiteral("payments"), Qt::white, 18));
  pay_->setIconSize(QSize(16, 16));
  pay_->setMaximumHeight(payHeight);
  pay_->setStyleSheet(QStringLiteral("QPushButton { font-size: 14pt; font-weight: 700; padding: 10px 2px; }"
                                     "QPushButton:focus { border: 2px solid %1; }")
                          .arg(rgba(AppColors::text)));
  // The grid is still empty here. placeActions() puts the three buttons in it, on each render().
  layout->addLayout(actions_);
  if (restaurantActions) {
    restaurantActions->setParent(this);
    layout->addWidget(restaurantActions);
  }
  connect(returns_, &QPushButton::clicked, this, &CartPanel::returnRequested);
  connect(customerButton_, &QPushButton::clicked, this, &CartPanel::customerRequested);
  // The cart is asked again at the moment of the click, so nothing is emitted when its isBusy() is
  // false, however the button was last drawn.
  connect(pay_, &QPushButton::clicked, this, [this] {
    if (pos_.active().isBusy()) emit payRequested();
  });

  connect(&pos_, &PosController::changed, this, &CartPanel::render);
  // The return button follows the user's rights, which can change while the cart stays the same.
  connect(&auth_, &AuthController::changed, this, &CartPanel::render);
  // This comes last because render() writes to every part made above, the customer block and both
  // grids included.
  render();
}

// Builds the block without content and sets the members that render() fills. It is called once,
// and from then on the block is only shown or hidden as the cart has a customer or not.
QFrame* CartPanel::customerBlock() {
  customer_ = new QFrame(this);
  customer_->setObjectName(QStringLiteral("cartCustomer"));
  customer_->setStyleSheet(QStringLiteral("QFrame#cartCustomer { background: %1; border: 1px solid %2; border-radius: 10px; }")
                               .arg(rgba(AppColors::success, 22), rgba(AppColors::success, 90)));
  auto* layout = new QHBoxLayout(customer_);
  layout->setContentsMargins(8, 6, 4, 6);
  layout->setSpacing(8);
  avatar_ = new QLabel(customer_);
  avatar_->setFixedSize(30, 30);
  avatar_->setAlignment(Qt::AlignCenter);
  // Half of the 30 px side as radius makes the avatar a disc.
  avatar_->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 15px; font-weight: 700;")
                             .arg(rgba(AppColors::success)));
  layout->addWidget(avatar_);
  // The name has the block's width to itself; the badges stand beside the phone under it.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  customerName_ = tillElidedText(1, 12, QFont::DemiBold, AppColors::text, customer_);
  customerName_->setMaximumHeight(customerNameHeight);
  texts->addWidget(customerName_);
  auto* details = new QHBoxLayout;
  details->setSpacing(6);
  customerPhone_ = tillText({}, 10, QFont::Normal, AppColors::secondaryText, customer_);
  customerPhone_->setMaximumHeight(detailsHeight);
  details->addWidget(customerPhone_);
  pointsBadge_ = badge(AppColors::primary, customer_);
  discountBadge_ = badge(AppColors::warning, customer_);
  details->addWidget(pointsBadge_);
  details->addWidget(discountBadge_);
  // Holds the phone and the badges together at the leading edge, also when a badge is hidden.
  details->addStretch(1);
  texts->addLayout(details);
  layout->addLayout(texts, 1);
  QToolButton* clear = tillIconButton(QStringLiteral("close"), AppColors::secondaryText, 16,
                                      QStringLiteral("Retirer le client"), customer_);
  connect(clear, &QToolButton::clicked, this, [this] { pos_.clearCustomer(); });
  layout->addWidget(clear);
  return customer_;
}

// Can run as often as needed, since it sets everything from the cart. What it remembers between
// calls is the cards, the number of lines last shown and whether to follow the last one.
void CartPanel::render() {
  const PosSession& cart = pos_.active();
  title_->setText(translated(QStringLiteral("cart")) + QStringLiteral(" — ") + leftToRight(formatPlainDinars(cart.total())));
  count_->setFullText(QString::number(cart.items.size()) + QLatin1Char(' ') + translated(QStringLiteral("item_count")));
  // Called after both texts are set, because it measures them.
  placeCount();

  customer_->setVisible(cart.customer.has_value());
  if (cart.customer) {
    const Customer& customer = *cart.customer;
    avatar_->setText(customer.name.isEmpty() ? QString() : customer.name.left(1).toUpper());
    customerName_->setFullText(customer.name);
    customerPhone_->setText(customer.phone);
    pointsBadge_->setVisible(customer.points > 0);
    pointsBadge_->setText(QString::number(customer.points) + QStringLiteral(" pts"));
    // Both conditions count: a "revendeur" with a discount of 0 gets no badge.
    const bool reseller = customer.customerType == QLatin1String("revendeur") && customer.discountPct > 0;
    discountBadge_->setVisible(reseller);
    // Shown as a whole number, with halves rounded away from zero: 12.5 reads "-13%".
    discountBadge_->setText(QStringLiteral("-%1%").arg(std::llround(customer.discountPct)));
  }

  const std::vector<CartItem>& items = cart.items;
  // A card may be the one whose button is being pressed: it goes once the press is over.
  while (cards_.size() > items.size()) {
    // hide() takes the card out of the layout at once, as deleteLater() leaves it alive until the
    // event loop runs. Cards stand for positions, not items: when the first of 5 lines is removed,
    // the last card goes and the other 4 are given the items that moved up.
    cards_.back()->hide();
    cards_.back()->deleteLater();
    cards_.pop_back();
  }
  while (cards_.size() < items.size()) {
    auto* card = new CartLineCard(lines_->parentWidget());
    // The position can be captured for good because cards are added and dropped only at the end,
    // so a card never changes place.
    const int line = int(cards_.size());
    connect(card, &CartLineCard::minus, this, [this, line] {
      // The quantity is read at the click, not when the card was made, and the test covers a cart
      // that has become shorter since. There is no lower limit here: at a quantity of 1 the
      // controller is asked for 0.
      if (line < int(pos_.cartItems().size())) pos_.updateQuantity(line, pos_.cartItems()[size_t(line)].quantity - 1);
    });
    connect(card, &CartLineCard::plus, this, [this, line] {
      if (line < int(pos_.cartItems().size())) pos_.updateQuantity(line, pos_.cartItems()[size_t(line)].quantity + 1);
    });
    connect(card, &CartLineCard::remove, this, [this, line] {
      if (line < int(pos_.cartItems().size())) pos_.removeFromCart(line);
    });
    // The last index belongs to the stretch. With two cards the layout counts 3 items, so the
    // third card goes in at 2, after the cards and before the stretch.
    lines_->insertWidget(lines_->count() - 1, card);
    cards_.push_back(card);
  }
  // The line just added stays in view, below however many lines came before it: the cart goes to
  // its end once its lines are laid out again.
  if (items.size() > shownLines_) followLast_ = true;
  // Updated when the cart shrinks too, so going from 5 lines to 3 and then to 4 follows the new
  // line again. Moving to another cart with more lines also counts as growth, while a redraw with
  // the same number leaves the scrolling alone.
  shownLines_ = items.size();
  for (size_t line = 0; line < items.size(); ++line) cards_[line]->display(items[line]);
  emptyText_->setText(translated(QStringLiteral("cart_empty")));
  body_->setCurrentIndex(items.empty() ? 1 : 0);

  returns_->setEnabled(auth_.can(QStringLiteral("pos.refund")));
  const QString customerLabel = cart.customer ? cart.customer->name : QStringLiteral("Client");
  const QColor customerColour = cart.customer ? AppColors::success : AppColors::primary;
  customerButton_->setIcon(AppIcon::icon(QStringLiteral("person"), customerColour, 16));
  customerButton_->setIconSize(QSize(16, 16));
  // The icon size and the style are set before placeActions(), which measures the button's font,
  // icon and frame.
  customerButton_->setStyleSheet(outlinedStyle(customerColour, 12, false));
  // A long name is cut to the room its button leaves beside the icon; the whole name stays its accessible name.
  const int room = placeActions(customerLabel);
  // The room can come out negative on a very narrow panel, hence the floor of 0.
  customerButton_->setText(customerButton_->fontMetrics().elidedText(customerLabel, Qt::ElideRight, std::max(room, 0)));
  customerButton_->setAccessibleName(customerLabel);
  // While the database has not said whether the cart's sale was stored, the cart cannot be paid again.
  const bool checking = pos_.isCheckingSale(pos_.activeIndex());
  const QString payLabel = checking ? checkingText : payText;
  pay_->setText(payLabel);
  pay_->setAccessibleName(payLabel);
  // The button needs both: a cart whose isBusy() is true, and no check under way on its sale. The
  // cashier sees the reason in the button's text while the check lasts.
  pay_->setEnabled(cart.isBusy() && !checking);
}

// Compares what the header needs on one row with the width inside the margins. A panel 360 px wide
// leaves 328; an icon of 22, a title of 200, a count of 90 and two gaps of 8 need exactly 328, so
// the count stays beside the total. One pixel more sends it below.
void CartPanel::placeCount() {
  const int width = contentsRect().width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
  // The count is measured by its full text, not by what its label shows now, so the answer does
  // not depend on where it stood before.
  const int needed = headerIcon_->sizeHint().width() + title_->sizeHint().width() +
                     count_->fontMetrics().horizontalAdvance(count_->fullText()) + 2 * header_->horizontalSpacing();
  const bool below = needed > width;
  // The count leaves its old cell before it gets a new one; on the first call it has none and this
  // does nothing.
  header_->removeWidget(count_);
  if (below) {
    // Starts in column 1, so the count lines up under the title and not under the icon.
    header_->addWidget(count_, 1, 1, 1, 2);
    count_->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
  } else {
    header_->addWidget(count_, 0, 2);
    count_->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
  }
}

int CartPanel::placeActions(const QString& customerLabel) {
  const int width = contentsRect().width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
  QStyleOptionButton option;
  option.initFrom(customerButton_);
  // What the border and the padding take from the button's width, as the style reports it.
  const int frame =
      customerButton_->width() -
      customerButton_->style()->subElementRect(QStyle::SE_PushButtonContents, &option, customerButton_).width();
  // Everything on the button that is not text. With a frame of 6 px, for instance, this is 16 + 4
  // + 6 = 26.
  const int beside = customerButton_->iconSize().width() + 4 + frame;
  // One row of three (a quarter of it for the customer) when the customer's name fits there, else
  // the payment goes under the other two and the customer has half the width.
  const int quarter = (width - 2 * actions_->horizontalSpacing()) / 4;
  // On 328 px a quarter is (328 - 16) / 4 = 78, so with 26 px taken a name of up to 52 px keeps
  // the single row.
  const bool oneRow = customerButton_->fontMetrics().horizontalAdvance(customerLabel) + beside <= quarter;
  for (QWidget* button : {static_cast<QWidget*>(returns_), static_cast<QWidget*>(customerButton_),
                          static_cast<QWidget*>(pay_)}) {
    actions_->removeWidget(button);
  }
  // These two keep their cells in both arrangements; only the payment button moves.
  actions_->addWidget(returns_, 0, 0);
  actions_->addWidget(customerButton_, 0, 1);
  if (oneRow) {
    actions_->addWidget(pay_, 0, 2);
    actions_->setColumnStretch(0, 1);
    actions_->setColumnStretch(1, 1);
    // Shares of 1, 1 and 2 give the customer the quarter worked out above.
    actions_->setColumnStretch(2, 2);
    return quarter - beside;
  }
  actions_->addWidget(pay_, 1, 0, 1, 2);
  actions_->setColumnStretch(0, 1);
  actions_->setColumnStretch(1, 1);
  // A column keeps its stretch even when it is empty. Left at 2 from the single row, it would go
  // on taking half the width from the two buttons.
  actions_->setColumnStretch(2, 0);
  // With the same 328 px and 26 px taken, the name now has (328 - 8) / 2 - 26 = 134 px.
  return (width - actions_->horizontalSpacing()) / 2 - beside;
}

void CartPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // A full redraw and not just a new placement, because the customer's name is cut again for the
  // new width.
  render();
}

void CartPanel::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // The translated texts are set in render() alone, so drawing again is enough to change their
  // language.
  if (event->type() == QEvent::LanguageChange) render();
}

}  // namespace zivora::app
