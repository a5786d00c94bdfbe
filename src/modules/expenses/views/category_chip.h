// A choice chip of an expense category: its icon and text in the category's colour, filled with that colour when chosen.
#pragma once

#include <QColor>
#include <QPushButton>

namespace zivora::app {

class CategoryChip : public QPushButton {
  Q_OBJECT

 public:
  CategoryChip(const QString& text, const QString& iconName, const QColor& colour, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

 private:
  QString iconName_;
  QColor colour_;
  bool selected_ = false;
};

}  // namespace zivora::app
