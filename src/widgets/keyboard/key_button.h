// One key of the on-screen keyboard panel as drawn and tapped; it never takes the focus.
#pragma once

#include <QAbstractButton>

#include "widgets/keyboard/key.h"

namespace zivora {

class FaceTransition;

// Acts on press (its `pressed` signal), with no repeat while held. Accent and active keys wear
// the brand gradient; a pressed key turns light purple; the others are white with a slight shadow.
class KeyButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit KeyButton(const Key& key, QWidget* parent = nullptr);

  const Key& key() const { return key_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintLabel(QPainter& painter, const QRectF& face, const QColor& color) const;

  Key key_;
  FaceTransition* pressedFace_;
};

}  // namespace zivora
