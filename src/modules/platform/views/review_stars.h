// Five amber stars side by side for a rating from 0 to 5: full, half or outlined.
#pragma once

#include <QWidget>

namespace zivora::app {

class ReviewStars : public QWidget {
  Q_OBJECT

 public:
  ReviewStars(double rating, int iconSize, QWidget* parent = nullptr);
};

}  // namespace zivora::app
