/*
 * Builds, places and paints a banner that deletes itself once closed. The constructor fills the
 * labels, closes banners already in the window, then calls place() before show(), so the banner
 * first appears at its final size. Through an event filter on the window, place() runs again on
 * each resize and cuts the message anew from the full text in message_.
 */
#include "widgets/snackbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/app_icon.h"

namespace zivora {

namespace {

constexpr int margin = 12;
constexpr int maxMessageLines = 4;
constexpr int iconSize = 22;

// The text cut after `lines` lines of `width`, its last line ending with an ellipsis when cut.
QString clipToLines(const QString& text, const QFont& font, int width, int lines) {
  // Laid out here just to learn where each line starts. If 6 lines come out and 4 are allowed, the
  // text before the fourth is kept as it is, and all from there on is joined into one run and
  // elided to a single line.
  QTextLayout layout(text, font);
  layout.beginLayout();
  QList<QTextLine> laidOut;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    laidOut.append(line);
  }
  layout.endLayout();
  if (laidOut.size() <= lines) return text;
  const QTextLine& last = laidOut.at(lines - 1);
  const QString kept = text.left(last.textStart());
  const QString rest = text.mid(last.textStart()).simplified();
  return kept + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

}  // namespace

Snackbar::Snackbar(const Style& style, const QString& title, const QString& message, QWidget& window)
    : QFrame(&window),
      style_(style),
      message_(message),
      title_(new QLabel(title, this)),
      messageLabel_(new QLabel(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAccessibleName(title);
  setAccessibleDescription(message);

  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::pixmap(style.iconName, Qt::white, iconSize, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignTop);
  title_->setStyleSheet(QStringLiteral("color: white; font-size: 16px; font-weight: 800;"));
  title_->setWordWrap(true);
  messageLabel_->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
  messageLabel_->setWordWrap(true);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(title_);
  texts->addWidget(messageLabel_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addLayout(texts, 1);

  // This banner is already a child of the window, so the search finds it too and must skip it.
  for (Snackbar* shown : window.findChildren<Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (shown != this) shown->close();
  }
  window.installEventFilter(this);
  place();
  show();
  raise();
  // With the banner as context, the timer is dropped if the banner is deleted first.
  QTimer::singleShot(style.duration, this, &QWidget::close);
}

QString Snackbar::title() const { return title_->text(); }

QString Snackbar::message() const { return message_; }

bool Snackbar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QFrame::eventFilter(watched, event);
}

void Snackbar::place() {
  const int width = qMax(0, parentWidget()->width() - 2 * margin);
  // Less the row's side margins, the icon and the gap: a window 400 wide gives a banner of 376 and
  // 310 for the text.
  const int textWidth = qMax(1, width - 16 * 2 - iconSize - 12);
  // The style sheet's font is in place only once the label is polished.
  messageLabel_->ensurePolished();
  messageLabel_->setText(clipToLines(message_, messageLabel_->font(), textWidth, maxMessageLines));
  setFixedWidth(width);
  // Wrapped labels need more height when narrower, so the height is asked for this width.
  setFixedHeight(layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : layout()->sizeHint().height());
  move(margin, margin);
}

void Snackbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 12, 12);
  painter.fillPath(shape, style_.background);
}

}  // namespace zivora
