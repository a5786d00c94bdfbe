#include "widgets/toggle_switch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "config/app_colors.h"
#include "widgets/card_painting.h"
#include "widgets/own_accessible.h"

namespace zivora {

namespace {

constexpr int trackWidth = 42;
constexpr int trackHeight = 20;
constexpr int knobRadius = 8;
// Room round the track for the focus ring.
constexpr int ring = 3;
constexpr int gap = 12;
const QColor offTrack{0xE2, 0xE8, 0xF0};
const QColor offEdge{0xCB, 0xD5, 0xE1};

// What assistive tools see of a switch. A check box's own toggle action only flips the state, without the click the
// pages save on; here both the toggle and the press click the switch, so that a screen reader or a switch device
// turns it as a tap does.
class SwitchAccessible : public QAccessibleWidget {
 public:
  explicit SwitchAccessible(ToggleSwitch* toggle) : QAccessibleWidget(toggle, QAccessible::CheckBox) {}

  QString text(QAccessible::Text kind) const override {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) text = switchWidget()->text().remove(u'&');
    return text;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = switchWidget()->isChecked();
    state.pressed = switchWidget()->isDown();
    return state;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (switchWidget()->isEnabled()) names << toggleAction() << pressAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == toggleAction() || action == pressAction()) {
      // A disabled switch ignores the click.
      switchWidget()->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  ToggleSwitch* switchWidget() const { return static_cast<ToggleSwitch*>(widget()); }
};

}  // namespace

ToggleSwitch::ToggleSwitch(const QString& label, QWidget* parent) : QCheckBox(label, parent) {
  useOwnAccessible<ToggleSwitch, SwitchAccessible>();
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  if (!label.isEmpty()) setAccessibleName(label);
}

QRect ToggleSwitch::trackRect() const {
  const int boxWidth = trackWidth + 2 * ring;
  // The switch ends the row: at the right on a left-to-right screen, at the left on a right-to-left one.
  const int left = isRightToLeft() ? ring : width() - boxWidth + ring;
  return {left, (height() - trackHeight) / 2, trackWidth, trackHeight};
}

QRect ToggleSwitch::knobRect() const {
  const QRect track = trackRect();
  const int centreX = isChecked() ? track.right() - trackHeight / 2 + 1 : track.left() + trackHeight / 2;
  return {centreX - knobRadius, track.center().y() - knobRadius + 1, 2 * knobRadius, 2 * knobRadius};
}

QSize ToggleSwitch::sizeHint() const {
  const int box = trackWidth + 2 * ring;
  const int label = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + gap + 2;
  return {box + label, std::max(trackHeight + 2 * ring + 2, fontMetrics().height() + 4)};
}

QSize ToggleSwitch::minimumSizeHint() const { return sizeHint(); }

bool ToggleSwitch::hitButton(const QPoint& position) const { return rect().contains(position); }

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(0.5);
  const QRectF track = QRectF(trackRect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = track.height() / 2;
  if (hasFocus()) {
    QColor halo = AppColors::primary;
    halo.setAlpha(110);
    painter.setPen(QPen(halo, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
  }
  painter.setPen(isChecked() ? QPen(Qt::NoPen) : QPen(offEdge, 1));
  painter.setBrush(isChecked() ? AppColors::primary : offTrack);
  painter.drawRoundedRect(track, radius, radius);
  painter.setPen(isChecked() ? QPen(Qt::NoPen) : QPen(offEdge, 1));
  painter.setBrush(AppColors::surface);
  painter.drawEllipse(QRectF(knobRect()).adjusted(0.5, 0.5, -0.5, -0.5));

  if (text().isEmpty()) return;
  const int box = trackWidth + 2 * ring + gap;
  const QRect label = isRightToLeft() ? rect().adjusted(box, 0, 0, 0) : rect().adjusted(0, 0, -box, 0);
  painter.setOpacity(isEnabled() ? 1.0 : 0.6);
  painter.setPen(palette().color(QPalette::WindowText));
  drawElidedText(&painter, label, text(), isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
}

void ToggleSwitch::storeWhenFlipped(std::function<void(bool on, Settled settled)> store) {
  connect(this, &QCheckBox::clicked, this, [this, store = std::move(store)](bool on) {
    store(on, [toggle = QPointer(this), on](bool stored) {
      // A switch flipped again meanwhile, or already redrawn from the stored state, is left as it is.
      if (!stored && toggle && toggle->isChecked() == on) toggle->setChecked(!on);
    });
  });
}

}  // namespace zivora
