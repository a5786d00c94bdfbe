// The small round keyboard button that floats at the right end of the focused text field.
#pragma once

#include <QAbstractButton>
#include <QString>

namespace zivora {

// A window of its own that never takes the focus or activation, like the panel, so that the
// field keeps the focus and fields of modal dialogs get the button too.
class RoundButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit RoundButton(QWidget* owner);

  // An AppIcon name.
  void setIconName(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString iconName_;
};

}  // namespace zivora
