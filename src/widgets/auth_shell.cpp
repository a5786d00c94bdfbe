#include "widgets/auth_shell.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/brand_bar.h"
#include "widgets/language_switch.h"

namespace zivora {

namespace {

constexpr int logoSize = 72;
// Room around the card for its shadow (blur 30, 12 down).
constexpr int shadowRoom = 30;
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
  inside->setContentsMargins(28, 28, 28, 28);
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

  auto* topRow = new QHBoxLayout;
  topRow->setContentsMargins(12, 12, 12, 0);
  topRow->addWidget(backButton_);
  topRow->addStretch();
  for (QWidget* action : actions) topRow->addWidget(action);
  topRow->addWidget(languageButton_);

  // The column has the card's width, so wrapped lines and the heights the layout gives them agree.
  auto* column = new QWidget;
  column->setFixedWidth(maxWidth + 2 * shadowRoom);
  auto* logo = new QLabel(column);
  logo->setPixmap(AppIcon::logo(logoSize, devicePixelRatioF()));
  logo->setAlignment(Qt::AlignCenter);
  title_->setParent(column);
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  title_->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 26px; font-weight: 800;"));
  subtitle_->setParent(column);
  subtitle_->setAlignment(Qt::AlignCenter);
  subtitle_->setWordWrap(true);
  subtitle_->setStyleSheet(QStringLiteral("color: #64748B; font-size: 14px;"));
  setTitle(title);
  setSubtitle(subtitle);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(shadowRoom, 0, shadowRoom, shadowRoom + 12);
  stack->setSpacing(0);
  stack->addWidget(logo);
  stack->addSpacing(20);
  stack->addWidget(title_);
  stack->addSpacing(8);
  stack->addWidget(subtitle_);
  stack->addSpacing(28);
  stack->addWidget(card(content, maxWidth, column));

  auto* centred = new QHBoxLayout;
  centred->addStretch();
  centred->addWidget(column);
  centred->addStretch();
  auto* middle = new QWidget;
  middle->setAttribute(Qt::WA_TranslucentBackground);
  auto* rows = new QVBoxLayout(middle);
  rows->setContentsMargins(0, 16, 0, 0);
  rows->addStretch();
  rows->addLayout(centred);
  rows->addStretch();

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  scroll->setWidget(middle);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(topRow);
  layout->addWidget(scroll, 1);
  layout->addWidget(new BrandBar(true, this));
}

void AuthShell::setTitle(const QString& title) { title_->setText(title); }

void AuthShell::setSubtitle(const QString& subtitle) {
  subtitle_->setText(QStringLiteral("<div style=\"line-height: 145%;\">%1</div>").arg(subtitle.toHtmlEscaped()));
}

void AuthShell::setBackShown(bool shown) { backButton_->setVisible(shown); }

void AuthShell::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) backButton_->setIcon(backIcon(layoutDirection()));
  QWidget::changeEvent(event);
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
