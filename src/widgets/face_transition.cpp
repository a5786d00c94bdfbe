/*
 * setTarget sends value_ towards 0 or 1; each animation step stores the new value and repaints the
 * face, whose painting can read it through value or mix.
 */
#include "widgets/face_transition.h"

#include <QWidget>

namespace zivora {

FaceTransition::FaceTransition(QWidget* face, int durationMs) : QObject(face), face_(face), value_(0.0) {
  animation_.setDuration(durationMs);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    value_ = value.toReal();
    face_->update();
  });
}

void FaceTransition::setTarget(bool on) {
  const qreal target = on ? 1.0 : 0.0;
  // Stopped before the comparison, so that a run barely begun cannot carry on after the target has
  // returned to the present value.
  animation_.stop();
  if (value_ == target) return;
  // A face nobody sees yet takes its look at once.
  if (!face_->isVisible()) {
    value_ = target;
    return;
  }
  // Starts from where the face stands: turned off at 0.4, it eases from 0.4 to 0 without a jump.
  animation_.setStartValue(value_);
  animation_.setEndValue(target);
  animation_.start();
}

QColor FaceTransition::mix(const QColor& off, const QColor& on) const {
  const auto channel = [this](float a, float b) { return a + (b - a) * static_cast<float>(value_); };
  return QColor::fromRgbF(channel(off.redF(), on.redF()), channel(off.greenF(), on.greenF()),
                          channel(off.blueF(), on.blueF()), channel(off.alphaF(), on.alphaF()));
}

}  // namespace zivora
