// A column of fixed width whose heights are worked out at that width.
#pragma once

#include <QWidget>

class QLayout;

namespace zivora {

// A column with wrapped text reports a height that depends on its width. A scroll area around
// such a widget takes its preferred height as its least one and scrolls early; at a fixed width
// the heights are known, so this column reports them as plain least and preferred heights.
class FixedWidthColumn : public QWidget {
  Q_OBJECT

 public:
  explicit FixedWidthColumn(int width, QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return false; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The height `layout` takes at `width`, whether or not its lines wrap.
  static int heightAt(const QLayout& layout, int width);
};

}  // namespace zivora
