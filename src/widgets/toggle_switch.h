// The program's on/off switch: a rounded track with a round knob, its label before it on the side the screen reads from.
#pragma once

#include <QCheckBox>
#include <QRect>
#include <functional>

namespace zivora {

// A check box drawn as a switch, so that keyboard (space toggles, Tab reaches it), touch and assistive tools treat it
// as one: its label is its accessible name and it reports whether it is on. On, the knob stands at the right and the
// track is violet, in both reading directions (in Arabic the right is the side the line starts from); off, the knob
// stands at the left on a grey track. The focus draws a ring round the track.
class ToggleSwitch : public QCheckBox {
  Q_OBJECT

 public:
  // A switch without a label (one whose row names it elsewhere) is given its accessible name by its row.
  explicit ToggleSwitch(const QString& label = QString(), QWidget* parent = nullptr);

  // What a store reports when it ends: whether the state it was given is stored.
  using Settled = std::function<void(bool stored)>;

  // For a switch that stores its state as soon as it is flipped (by a tap, a key or an assistive tool): each flip
  // calls `store(on, settled)`. A store that failed, having shown its banner, calls settled(false), and the switch
  // goes back to the state it had, the stored one, so that it never shows a state that was not kept.
  void storeWhenFlipped(std::function<void(bool on, Settled settled)> store);

  // Where the track and the knob are drawn, in the switch's own coordinates.
  QRect trackRect() const;
  QRect knobRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;
};

}  // namespace zivora
