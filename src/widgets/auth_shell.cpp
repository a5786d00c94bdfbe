#include "widgets/auth_shell.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/brand_bar.h"
#include "widgets/fixed_width_column.h"
#include "widgets/language_switch.h"
#include "widgets/whole_rows_scroll_area.h"

namespace zivora {

namespace {

constexpr int logoSize = 72;
constexpr int logoGap = 20;
constexpr int headingGap = 20;
constexpr int footerGap = 12;
constexpr int cardPadding = 20;
constexpr int middleTopMargin = 12;
constexpr int cornerMargin = 12;
// The card's shadow falls 12 down and blurs 30 around: the room it takes beside and below the card.
constexpr int shadowOffset = 12;
constexpr int shadowRoom = 30;
constexpr int roomBelowCard = shadowOffset + shadowRoom;
constexpr int dockBottomMargin = 12;
constexpr int backIconSize = 18;

// The arrow points toward the start of the reading direction.
QIcon backIcon(Qt::LayoutDirection direction) {
  return AppIcon::icon(AppIcon::along(QStringLiteral("arrow_back"), direction), AppColors::primary, backIconSize);
}

QFrame* card(QWidget* content, int width, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("authCard"));
  // Fields a little lower than elsewhere: the first pages show their whole form on a till's screen.
  frame->setStyleSheet(
      QStringLiteral("QFrame#authCard { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 24px; }"
                     "QFrame#authCard QLineEdit { padding: 10px 14px; }"
                     "QFrame#authCard QLineEdit:focus { padding: 9px 13px; }"));
  frame->setFixedWidth(width);
  auto* shadow = new QGraphicsDropShadowEffect(frame);
  QColor shadowColor = AppColors::primary;
  shadowColor.setAlpha(18);
  shadow->setColor(shadowColor);
  shadow->setOffset(0, shadowOffset);
  shadow->setBlurRadius(shadowRoom);
  frame->setGraphicsEffect(shadow);
  auto* inside = new QVBoxLayout(frame);
  inside->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
  inside->setSpacing(footerGap);
  content->setParent(frame);
  inside->addWidget(content);
  return frame;
}

}  // namespace

AuthShell::AuthShell(const QString& title, const QString& subtitle, QWidget* content, int maxWidth,
                     const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
      subtitle_(new QLabel(this)),
      languageButton_(new QToolButton(this)),
      backButton_(new QPushButton(QStringLiteral("Retour"), this)) {
  const QString languageTip = QStringLiteral("Langue / اللغة");
  languageButton_->setProperty("variant", QStringLiteral("icon"));
  languageButton_->setIcon(AppIcon::icon(QStringLiteral("language"), AppColors::secondaryText));
  languageButton_->setIconSize(QSize(24, 24));
  languageButton_->setToolTip(languageTip);
  languageButton_->setAccessibleName(languageTip);
  connect(languageButton_, &QToolButton::clicked, this, &AuthShell::switchLanguage);

  backButton_->setProperty("variant", QStringLiteral("text"));
  backButton_->setIconSize(QSize(backIconSize, backIconSize));
  backButton_->setIcon(backIcon(layoutDirection()));
  backButton_->setAccessibleName(backButton_->text());
  backButton_->hide();
  connect(backButton_, &QPushButton::clicked, this, &AuthShell::backRequested);

  // The top row's two ends lie over the page's corners, beside the centred column, so that its
  // height serves the form.
  leading_ = new QWidget(this);
  auto* leadingRow = new QHBoxLayout(leading_);
  leadingRow->setContentsMargins(0, 0, 0, 0);
  leadingRow->addWidget(backButton_);
  trailing_ = new QWidget(this);
  auto* trailingRow = new QHBoxLayout(trailing_);
  trailingRow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* action : actions) trailingRow->addWidget(action);
  trailingRow->addWidget(languageButton_);

  // The column has the card's width, so wrapped lines and the heights the layout gives them agree.
  column_ = new FixedWidthColumn(maxWidth + 2 * shadowRoom);
  logo_ = new QLabel(column_);
  logo_->setPixmap(AppIcon::logo(logoSize, devicePixelRatioF()));
  logo_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  logo_->setFixedHeight(logoSize + logoGap);
  heading_ = new FixedWidthColumn(maxWidth, column_);
  title_->setParent(heading_);
  title_->setObjectName(QStringLiteral("authTitle"));
  title_->setWordWrap(true);
  title_->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 26px; font-weight: 800;"));
  subtitle_->setParent(heading_);
  subtitle_->setWordWrap(true);
  subtitle_->setStyleSheet(QStringLiteral("color: #64748B; font-size: 14px;"));
  setTitle(title);
  setSubtitle(subtitle);
  title_->setAlignment(Qt::AlignCenter);
  subtitle_->setAlignment(Qt::AlignCenter);
  auto* headingLines = new QVBoxLayout(heading_);
  headingLines->setContentsMargins(0, 0, 0, headingGap);
  headingLines->setSpacing(8);
  headingLines->addWidget(title_);
  headingLines->addWidget(subtitle_);
  QFrame* frame = card(content, maxWidth, column_);
  card_ = static_cast<QVBoxLayout*>(frame->layout());
  auto* stack = new QVBoxLayout(column_);
  stack->setContentsMargins(shadowRoom, 0, shadowRoom, roomBelowCard);
  stack->setSpacing(0);
  stack->addWidget(logo_);
  stack->addWidget(heading_);
  stack->addWidget(frame);

  auto* centred = new QHBoxLayout;
  centred->setSpacing(0);
  centred->addStretch();
  centred->addWidget(column_);
  centred->addStretch();
  auto* middle = new QWidget;
  middle->setAttribute(Qt::WA_TranslucentBackground);
  rows_ = new QVBoxLayout(middle);
  rows_->setContentsMargins(0, middleTopMargin, 0, 0);
  rows_->addStretch();
  rows_->addLayout(centred);
  rows_->addStretch();

  scroll_ = new WholeRowsScrollArea(&WholeRowsScrollArea::isText, this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  scroll_->setWidget(middle);
  dock_ = new QWidget(this);
  dock_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A hairline where the form scrolls out of sight, so that it reads as going on above.
  dock_->setObjectName(QStringLiteral("authFooterDock"));
  dock_->setAttribute(Qt::WA_StyledBackground);
  dock_->setStyleSheet(QStringLiteral("QWidget#authFooterDock { border-top: 1px solid #E2E8F0; }"));
  auto* holder = new QWidget(dock_);
  holder->setFixedWidth(maxWidth);
  dockHolder_ = new QVBoxLayout(holder);
  dockHolder_->setContentsMargins(cardPadding, 0, cardPadding, 0);
  scrollBarSpace_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  auto* dockRow = new QHBoxLayout(dock_);
  dockRow->setContentsMargins(0, footerGap, 0, dockBottomMargin);
  dockRow->setSpacing(0);
  dockRow->addStretch();
  dockRow->addWidget(holder);
  dockRow->addStretch();
  dockRow->addSpacerItem(scrollBarSpace_);
  dock_->hide();

  brandBar_ = new BrandBar(true, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scroll_, 1);
  layout->addWidget(dock_);
  layout->addWidget(brandBar_);
  leading_->raise();
  trailing_->raise();

  scroll_->viewport()->installEventFilter(this);
  column_->installEventFilter(this);
  heading_->installEventFilter(this);
  holder->installEventFilter(this);
}

void AuthShell::setFooter(QWidget* footer) {
  footer_ = footer;
  footer_->installEventFilter(this);
  card_->addWidget(footer);
  // Joining the frame, the footer's controls join the end of the focus chain, after the brand line made with the
  // frame: the brand line is put back after them, so that Tab reads the form, its actions, then the link. Held at the
  // window's foot the footer keeps this place.
  QWidget* last = footer;
  for (QWidget* next = footer->nextInFocusChain(); footer->isAncestorOf(next); next = next->nextInFocusChain()) {
    if (next->focusPolicy() != Qt::NoFocus) last = next;
  }
  for (QWidget* link : brandBar_->findChildren<QWidget*>()) {
    if (link->focusPolicy() == Qt::NoFocus) continue;
    QWidget::setTabOrder(last, link);
    last = link;
  }
}

void AuthShell::showRefusal(QWidget& field, const QWidget& reason) {
  // The reasons were just shown: the page takes its new height at once, and the footer is held or not for it, before
  // the field is brought into view.
  scroll_->layOutNow();
  arrange();
  field.setFocus(Qt::OtherFocusReason);
  scroll_->showWhole(field, &reason);
}

void AuthShell::setTitle(const QString& title) { title_->setText(title); }

void AuthShell::setSubtitle(const QString& subtitle) { subtitle_->setText(subtitle); }

void AuthShell::setBackShown(bool shown) {
  backButton_->setVisible(shown);
  placeCorners();
}

void AuthShell::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) {
    backButton_->setIcon(backIcon(layoutDirection()));
    placeCorners();
  }
  QWidget::changeEvent(event);
}

void AuthShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCorners();
}

void AuthShell::placeCorners() {
  const QRect leading(QPoint(cornerMargin, cornerMargin), leading_->sizeHint());
  const QSize trailingSize = trailing_->sizeHint();
  const QRect trailing(QPoint(width() - cornerMargin - trailingSize.width(), cornerMargin), trailingSize);
  leading_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), leading));
  trailing_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), trailing));
  // Where a corner would reach over the column, the column starts below the corners.
  const int columnLeft = (width() - column_->width()) / 2;
  const bool clear = leading.right() < columnLeft && trailing.left() > width() - columnLeft;
  const int top = clear ? middleTopMargin : cornerMargin + std::max(leading.height(), trailing.height());
  if (rows_->contentsMargins().top() != top) rows_->setContentsMargins(0, top, 0, 0);
}

bool AuthShell::eventFilter(QObject* watched, QEvent* event) {
  const bool footerChanged = watched == footer_ || watched == dockHolder_->parentWidget();
  if ((watched == scroll_->viewport() && event->type() == QEvent::Resize) ||
      ((watched == column_ || watched == heading_ || footerChanged) && event->type() == QEvent::LayoutRequest)) {
    arrange();
  }
  return QWidget::eventFilter(watched, event);
}

void AuthShell::arrange() {
  const QFrame* frame = static_cast<QFrame*>(card_->parentWidget());
  // The card's height with its footer, wherever the footer stands now.
  const int pinnedFooter = footerPinned_ ? footerGap + footer_->sizeHint().height() : 0;
  const int card = FixedWidthColumn::heightAt(*frame->layout(), frame->width()) + pinnedFooter + roomBelowCard;
  // With the gap under the subtitle.
  const int heading = heading_->sizeHint().height();
  // The height under the top row and above the brand line, whether the footer is held there or not.
  const QScrollBar* across = scroll_->horizontalScrollBar();
  const int room = height() - brandBar_->height() - (across->isVisible() ? across->height() : 0) -
                   rows_->contentsMargins().top();
  const bool withLogo = logoSize + logoGap + heading + card <= room;
  const bool pinned = footer_ && !withLogo && heading + card > room;
  if (withLogo != logo_->isVisibleTo(column_) || pinned != footerPinned_) {
    logo_->setVisible(withLogo);
    pinFooter(pinned);
    placeCorners();
    // Laid out at once, not at the next turn of the event loop: the fields stand where they are
    // drawn when the next tap comes.
    column_->layout()->activate();
    rows_->activate();
  }
  alignDock();
}

void AuthShell::pinFooter(bool pinned) {
  if (pinned == footerPinned_) return;
  footerPinned_ = pinned;
  QWidget* focused = QApplication::focusWidget();
  const bool footerFocused = focused && (focused == footer_ || footer_->isAncestorOf(focused));
  if (pinned) {
    card_->removeWidget(footer_);
    dockHolder_->addWidget(footer_);
  } else {
    dockHolder_->removeWidget(footer_);
    card_->addWidget(footer_);
  }
  dock_->setVisible(pinned);
  // Moved to another parent, the footer shows again at once and keeps the focus it had.
  footer_->show();
  if (footerFocused) focused->setFocus();
  layout()->activate();
}

void AuthShell::alignDock() {
  const int scrollBar = scroll_->width() - scroll_->viewport()->width();
  if (scrollBarSpace_->sizeHint().width() == scrollBar) return;
  scrollBarSpace_->changeSize(scrollBar, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  dock_->layout()->invalidate();
}

void AuthShell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient background(rect().topLeft(), rect().bottomRight());
  background.setColorAt(0, QColor(0xFA, 0xF7, 0xFF));
  background.setColorAt(0.5, Qt::white);
  background.setColorAt(1, QColor(0xFD, 0xF4, 0xFF));
  painter.fillRect(rect(), background);
}

void AuthShell::switchLanguage() { zivora::switchLanguage(); }

}  // namespace zivora
