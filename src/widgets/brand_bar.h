// The thin bar at the bottom of the sign-in frame and of the shell that holds the brand line.
#pragma once

#include <QWidget>

namespace zivora {

class BrandBar : public QWidget {
  Q_OBJECT

 public:
  // Transparent in the sign-in frame; white with a top border in the shell.
  explicit BrandBar(bool transparent, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool transparent_;
};

}  // namespace zivora
