/*
 * Lays out a dot, a text and a link in one row and keeps them right when the language changes. The
 * dot is a painted pixmap and the text a plain string, so both have to be made again then. The
 * link opens through the launcher found in the service container, which must be registered by the
 * time of a click. An event filter on the link handles backward keyboard focus.
 */
#include "widgets/copyright_line.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "config/app_colors.h"
#include "config/app_constants.h"
#include "core/services/service_container.h"
#include "core/services/url_launcher.h"
#include "widgets/brand_gradient.h"

namespace zivora {

namespace {

// Paints in logical pixels on a pixmap of device pixels: at a ratio of 2 it holds 16 by 16 but is
// still drawn on as 8 by 8. The ratio must be set before the painter starts, or the circle would
// fill a quarter of it.
QPixmap gradientDot(qreal devicePixelRatio, Qt::LayoutDirection direction) {
  constexpr int size = 8;
  QPixmap dot(QSize(size, size) * devicePixelRatio);
  dot.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap holds undefined pixels, which would show around the circle.
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(brandGradient(QRectF(0, 0, size, size), direction));
  painter.drawEllipse(QRectF(0, 0, size, size));
  return dot;
}

QLabel* smallLabel(const QString& text, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(color.name()));
  return label;
}

}  // namespace

CopyrightLine::CopyrightLine(QWidget* parent)
    : QWidget(parent),
      dot_(new QLabel(this)),
      copyright_(smallLabel(AppConstants::copyright(), AppColors::secondaryText, this)) {
  dot_->setPixmap(gradientDot(devicePixelRatioF(), layoutDirection()));
  link_ = new QLabel(this);
  QLabel* link = link_;
  link->setText(
      QStringLiteral("<a href=\"%1\" style=\"color: %2; font-weight: 600; text-decoration: underline;\">%3</a>")
          .arg(AppConstants::makerAddress.toString(), AppColors::primary.name(), AppConstants::makerDomain));
  link->setStyleSheet(QStringLiteral("font-size: 11px;"));
  link->setToolTip(AppConstants::makerAddress.toString());
  // Keyboard access lets the label take the focus, which is what makes the filter below necessary.
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  link->setCursor(Qt::PointingHandCursor);
  // QLabel sends this signal as long as it is not told to open external links itself, which is its
  // default.
  connect(link, &QLabel::linkActivated, this,
          [](const QString& address) { ServiceContainer::instance().find<UrlLauncher>().open(QUrl(address)); });
  link->installEventFilter(this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(dot_);
  row->addSpacing(8);
  row->addWidget(copyright_);
  row->addWidget(smallLabel(QStringLiteral("  —  "), AppColors::mutedText, this));
  row->addWidget(link);
}

void CopyrightLine::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The gradient is painted for a direction, and a new language may have turned the layout
    // round.
    dot_->setPixmap(gradientDot(devicePixelRatioF(), layoutDirection()));
    copyright_->setText(AppConstants::copyright());
  }
  QWidget::changeEvent(event);
}

bool CopyrightLine::eventFilter(QObject* watched, QEvent* event) {
  // A label that is nothing but its link finds that same link again on Shift+Tab and would never let the focus go
  // back: the line hands Shift+Tab on as Tab is.
  if (watched == link_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift+Tab usually arrives as Key_Backtab, but can also come as Tab with the modifier.
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier)) {
      focusPreviousChild();
      // Swallowed here, so the label does not handle the key a second time.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zivora
