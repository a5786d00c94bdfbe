#include "widgets/auth_shell.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/brand_bar.h"
#include "widgets/fitted_scroll_area.h"
#include "widgets/fixed_width_column.h"
#include "widgets/language_switch.h"

namespace zivora {

namespace {

constexpr int logoSize = 72;
constexpr int logoGap = 20;
constexpr int footerGap = 20;
constexpr int cardPadding = 28;
constexpr int cardBorder = 1;
// What the content keeps of its height in a short window (one with the on-screen keyboard open,
// say): a few fields; shorter still, the whole page scrolls.
constexpr int contentMinimumHeight = 200;
constexpr int middleTopMargin = 16;
constexpr int cornerMargin = 12;
// Room around the card for its shadow (blur 30, 12 down).
constexpr int shadowRoom = 30;
// Below the card, where the faint end of the shadow may be cut: the height serves the form.
constexpr int roomBelowCard = 24;
constexpr int backIconSize = 18;

// The arrow points toward the start of the reading direction.
QIcon backIcon(Qt::LayoutDirection direction) {
  return AppIcon::icon(direction == Qt::RightToLeft ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
                       AppColors::primary, backIconSize);
}

QFrame* card(QWidget* content, int width, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("authCard"));
  frame->setStyleSheet(
      QStringLiteral("QFrame#authCard { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 24px; }"));
  frame->setFixedWidth(width);
  auto* shadow = new QGraphicsDropShadowEffect(frame);
  QColor shadowColor = AppColors::primary;
  shadowColor.setAlpha(18);
  shadow->setColor(shadowColor);
  shadow->setOffset(0, 12);
  shadow->setBlurRadius(30);
  frame->setGraphicsEffect(shadow);
  auto* inside = new QVBoxLayout(frame);
  inside->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
  inside->setSpacing(footerGap);
  inside->addWidget(
      new FittedScrollArea(content, width - 2 * (cardBorder + cardPadding), contentMinimumHeight, frame));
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
  title_->setParent(column_);
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  title_->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 26px; font-weight: 800;"));
  subtitle_->setParent(column_);
  subtitle_->setAlignment(Qt::AlignCenter);
  subtitle_->setWordWrap(true);
  subtitle_->setStyleSheet(QStringLiteral("color: #64748B; font-size: 14px;"));
  setTitle(title);
  setSubtitle(subtitle);
  QFrame* frame = card(content, maxWidth, column_);
  card_ = static_cast<QVBoxLayout*>(frame->layout());
  auto* stack = new QVBoxLayout(column_);
  stack->setContentsMargins(shadowRoom, 0, shadowRoom, roomBelowCard);
  stack->setSpacing(0);
  stack->addWidget(logo_);
  stack->addWidget(title_);
  stack->addSpacing(8);
  stack->addWidget(subtitle_);
  stack->addSpacing(28);
  stack->addWidget(frame);

  auto* centred = new QHBoxLayout;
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

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  scroll_->setWidget(middle);
  scroll_->viewport()->installEventFilter(this);
  column_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scroll_, 1);
  layout->addWidget(new BrandBar(true, this));
  leading_->raise();
  trailing_->raise();
}

void AuthShell::setFooter(QWidget* footer) { card_->addWidget(footer); }

void AuthShell::setTitle(const QString& title) { title_->setText(title); }

void AuthShell::setSubtitle(const QString& subtitle) {
  subtitle_->setText(QStringLiteral("<div style=\"line-height: 145%;\">%1</div>").arg(subtitle.toHtmlEscaped()));
}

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
  if ((watched == scroll_->viewport() && event->type() == QEvent::Resize) ||
      (watched == column_ && event->type() == QEvent::LayoutRequest)) {
    fitLogo();
  }
  return QWidget::eventFilter(watched, event);
}

void AuthShell::fitLogo() {
  const int withLogo = column_->layout()->totalHeightForWidth(column_->width()) +
                       (logo_->isVisibleTo(column_) ? 0 : logoSize + logoGap);
  const bool fits = withLogo + rows_->contentsMargins().top() <= scroll_->viewport()->height();
  if (fits == logo_->isVisibleTo(column_)) return;
  logo_->setVisible(fits);
  // Laid out at once, not at the next turn of the event loop: the fields stand where they are
  // drawn when the next tap comes.
  column_->layout()->activate();
  rows_->activate();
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
