// A row of widgets that goes on to the next line where its width ends, in the order of reading.
#pragma once

#include <QLayout>
#include <QList>

namespace zivora {

// Each widget keeps its own width; as many stand on a line as the width holds (at least one), from the side the
// screen reads from. Its height follows its width, so a scroll area around it scrolls down, never sideways.
class WrappingRow : public QLayout {
 public:
  WrappingRow(int spacing, QWidget* parent);
  ~WrappingRow() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // The height the items take within `rect`'s width; places them there when `move`.
  int place(const QRect& rect, bool move) const;

  QList<QLayoutItem*> items_;
};

}  // namespace zivora
