// A selectable card of the set-up page: icon, title, optional badge, description and a radio mark.
#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace zivora::app {

// Tapping it emits `clicked`; the page decides what is selected. A change of selection blends
// the border and the radio mark over 180 ms.
class ChoiceCard : public QAbstractButton {
  Q_OBJECT

 public:
  ChoiceCard(const QString& iconName, const QString& title, const QString& badge, const QString& description,
             QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_ = false;
  QVariantAnimation blend_;
};

}  // namespace zivora::app
