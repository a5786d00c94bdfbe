// A vertical scroll area as tall as its content where there is room, and shorter, scrolling, where there is not.
#pragma once

#include <QScrollArea>

namespace zivora {

// Asks its layout for the content's whole height (a plain scroll area asks for a fixed size), so
// it scrolls only when the window is too short for the content. Its scroll bar is slim but shows.
class FittedScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  // Takes ownership of `content`; `width` wide, never shorter than `minimumHeight` (or than the
  // content, when that is shorter).
  FittedScrollArea(QWidget* content, int width, int minimumHeight, QWidget* parent = nullptr);

  // The content's height at the area's width. (Of a fixed width, so that its heights are known
  // before it is first laid out; and not a height-for-width, since a layout never gives such an
  // item less than that height, and this area must be able to shrink.)
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int contentHeight() const;
  // Keeps the content clear of the scroll bar while it shows.
  void makeRoomForScrollBar();

  int minimumHeight_;
};

}  // namespace zivora
