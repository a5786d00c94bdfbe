/*
 * Stacks an icon, a value and a caption, and sizes the value's type to the card. Both setValue()
 * and resizeEvent() end in fitValue(), since either a new text or a new width can change what
 * fits. The mouse and key handlers emit tapped() only after setTappable(true).
 */
#include "widgets/stat_card.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora {

namespace {

constexpr int kValuePixels = 26;

}  // namespace

StatCard::StatCard(const QString& label, const QString& iconName, const QColor& colour, QWidget* parent)
    : QFrame(parent), value_(new QLabel(this)), caption_(new QLabel(this)) {
  setProperty("card", true);
  setMinimumWidth(120);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->setSpacing(6);
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::pixmap(iconName, colour, 28, devicePixelRatioF()));
  icon->setStyleSheet(QStringLiteral("border: none;"));
  layout->addWidget(icon);
  // No font size is given here: fitValue() sets it, and a size in the style sheet would override
  // that.
  value_->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; border: none;").arg(colour.name()));
  layout->addWidget(value_);
  caption_->setStyleSheet(
      QStringLiteral("color: %1; font-size: 13px; border: none;").arg(AppColors::secondaryText.name()));
  layout->addWidget(caption_);
  setLabel(label);
}

void StatCard::setValue(const QString& value) {
  value_->setText(value);
  setAccessibleDescription(value);
  fitValue();
}

void StatCard::setLabel(const QString& label) {
  caption_->setText(label);
  setAccessibleName(label);
}

void StatCard::setTappable(bool tappable) {
  tappable_ = tappable;
  setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StatCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // The release must fall inside the card, so dragging off it before letting go cancels the tap.
  if (tappable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}

void StatCard::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (tappable_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    emit tapped();
    return;
  }
  // Other keys, and every key on a card that is not tappable, get the base class's handling.
  QFrame::keyPressEvent(event);
}

void StatCard::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  fitValue();
}

// The value keeps one line: its type shrinks until it fits the card's width.
void StatCard::fitValue() {
  QFont font = value_->font();
  // The 32 is the layout's left and right margins of 16: a contents width of 120 leaves 88 for the
  // text.
  const int room = qMax(1, contentsRect().width() - 32);
  // Starting from the full size each time lets the type grow back when the card widens or the
  // value shortens; it stops shrinking at 10 pixels.
  int pixels = kValuePixels;
  font.setPixelSize(pixels);
  while (pixels > 10 && QFontMetrics(font).horizontalAdvance(value_->text()) > room) font.setPixelSize(--pixels);
  value_->setFont(font);
}

}  // namespace zivora
