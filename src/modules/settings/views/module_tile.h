// One shop module on the modules card: its icon on a badge, its title over its description, and the switch that turns
// it on or off; pale violet with a violet edge while on, light grey while off.
#pragma once

#include <QFrame>
#include <QString>

class QCheckBox;
class QLabel;

namespace zivora {

class FaceTransition;

namespace app {

// Only the switch reacts to a press.
class ModuleTile : public QFrame {
  Q_OBJECT

 public:
  ModuleTile(const QString& icon, const QString& title, const QString& description, QWidget* parent = nullptr);

  QCheckBox* toggle() const { return toggle_; }
  void setTitle(const QString& title);
  // Shows the module on or off: the switch, then the tile's look, eased over a short moment.
  void setOn(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  QLabel* badge_;
  QLabel* title_;
  QCheckBox* toggle_;
  FaceTransition* face_;
};

}  // namespace app
}  // namespace zivora
