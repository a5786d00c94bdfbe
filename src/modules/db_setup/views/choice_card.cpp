/*
 * Draws a large selectable card with an icon, a title, an optional badge, a description and a
 * radio mark. Child labels in a layout show the texts, while paintEvent() draws the background,
 * border, focus ring and mark beneath them. Both states are one picture at an amount from 0 to 1:
 * setSelected() runs blend_ between the two ends, and its steps repaint the card.
 */
#include "modules/db_setup/views/choice_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

// Used twice: the constructor reserves this width at the end of the row, and paintEvent() draws
// the mark in it.
constexpr int radioSize = 20;
constexpr int radius = 14;

QColor mix(const QColor& from, const QColor& to, qreal amount) {
  return QColor::fromRgbF(
      from.redF() + (to.redF() - from.redF()) * amount, from.greenF() + (to.greenF() - from.greenF()) * amount,
      from.blueF() + (to.blueF() - from.blueF()) * amount, from.alphaF() + (to.alphaF() - from.alphaF()) * amount);
}

}  // namespace

ChoiceCard::ChoiceCard(const QString& iconName, const QString& title, const QString& badge, const QString& description,
                       QWidget* parent)
    : QAbstractButton(parent) {
  // paintEvent() does not draw this text; the heading label shows the title.
  setText(title);
  setAccessibleName(title);
  setAccessibleDescription(description);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // A button keeps at least its preferred width; a card narrows and wraps its description.
  setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());

  auto* icon = new QLabel(this);
  icon->setFixedSize(44, 44);
  icon->setAlignment(Qt::AlignCenter);
  icon->setStyleSheet(QStringLiteral("background: rgba(179, 138, 255, 50); border-radius: 12px;"));
  icon->setPixmap(AppIcon::pixmap(iconName, AppColors::primary, 24, devicePixelRatioF()));

  auto* heading = new QLabel(title, this);
  heading->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 15px; font-weight: 700;"));
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(heading);
  if (!badge.isEmpty()) {
    auto* pill = new QLabel(badge, this);
    pill->setStyleSheet(
        QStringLiteral("background: rgba(179, 138, 255, 50); color: #53229E; font-size: 11px; font-weight: 600;"
                       "border-radius: 8px; padding: 2px 8px;"));
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(pill);
  }
  titleRow->addStretch();
  auto* body = new QLabel(description, this);
  body->setWordWrap(true);
  body->setStyleSheet(QStringLiteral("color: #64748B; font-size: 13px;"));
  // Clicks on the labels then land on the card itself, which is the button.
  for (QLabel* label : {icon, heading, body}) label->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addLayout(titleRow);
  texts->addWidget(body);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(14);
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  // A spacer gets no layout spacing before it, so the gap is part of it.
  row->addSpacing(row->spacing() + radioSize);

  blend_.setDuration(180);
  blend_.setStartValue(0.0);
  blend_.setEndValue(1.0);
  connect(&blend_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

// A change during the animation turns it round where it stands: start() does nothing while it
// runs, so at 90 of 180 ms it goes back from 0.5 to 0 without a jump. A hidden card goes straight
// to the end state.
void ChoiceCard::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  blend_.setDirection(selected ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
  if (isVisible()) {
    blend_.start();
  } else {
    blend_.setCurrentTime(selected ? blend_.duration() : 0);
  }
  update();
}

QSize ChoiceCard::sizeHint() const { return layout()->sizeHint(); }

void ChoiceCard::paintEvent(QPaintEvent*) {
  // Once the animation has stopped, selected_ alone decides, whatever value blend_ was left with.
  const qreal amount =
      blend_.state() == QAbstractAnimation::Running ? blend_.currentValue().toReal() : (selected_ ? 1 : 0);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // The border grows from 1 to 2 pixels. A pen is centred on its path, so the shape is inset by
  // half the width; otherwise the outer half of the line would be cut off at the widget's edge.
  const qreal borderWidth = 1 + amount;
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2),
                       radius, radius);
  QColor tint = AppColors::primary;
  tint.setAlpha(int(10 * amount));
  painter.fillPath(shape, AppColors::surface);
  painter.fillPath(shape, tint);
  painter.setPen(QPen(mix(AppColors::border, AppColors::primary, amount), borderWidth));
  painter.drawPath(shape);
  if (hasFocus()) {
    painter.setPen(QPen(AppColors::primary, 1, Qt::DashLine));
    painter.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), radius - 3, radius - 3);
  }

  // Qt mirrors the layout for right-to-left languages but not painted shapes, so the side is
  // chosen by hand.
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // The 16 repeats the row's side margin. On a card 400 wide and 80 high the mark starts at x 364,
  // or at 16 when mirrored, and at y 30.
  const QRectF mark(rightToLeft ? 16 : width() - 16 - radioSize, (height() - radioSize) / 2.0, radioSize, radioSize);
  painter.setPen(QPen(mix(AppColors::secondaryText, AppColors::primary, amount), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
  if (amount > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary);
    // This is a diameter, while drawEllipse() takes radii: half-way through, the dot is 5 wide and
    // its radii 2.5.
    const qreal dot = 10 * amount;
    painter.drawEllipse(mark.center(), dot / 2, dot / 2);
  }
}

}  // namespace zivora::app
