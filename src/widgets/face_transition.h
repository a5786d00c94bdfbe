// Eases a widget's face from one look to another: a value from 0 to 1 that follows an on/off target.
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantAnimation>

class QWidget;

namespace zivora {

class FaceTransition : public QObject {
  Q_OBJECT

 public:
  // Repaints `face` at every step; starts off. A hidden face changes at once.
  FaceTransition(QWidget* face, int durationMs);

  void setTarget(bool on);
  qreal value() const { return value_; }

  // The colour `value` of the way from `off` to `on`.
  QColor mix(const QColor& off, const QColor& on) const;

 private:
  QWidget* face_;
  QVariantAnimation animation_;
  qreal value_;
};

}  // namespace zivora
