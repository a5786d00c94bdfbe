// One pill-shaped choice chip of the period bar: its text, an optional icon, and whether it is chosen.
#pragma once

#include <QAbstractButton>
#include <QString>

namespace zivora {

class FaceTransition;

// A chosen chip wears the brand gradient with white text and icon; the others are white with a
// light grey border, dark text and a purple icon. The look changes over 160 ms.
class PeriodChip : public QAbstractButton {
  Q_OBJECT

 public:
  // `iconName` is an AppIcon name, or empty for none.
  PeriodChip(const QString& text, const QString& iconName = {}, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void setLabel(const QString& text);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString iconName_;
  bool selected_ = false;
  FaceTransition* face_;
};

}  // namespace zivora
