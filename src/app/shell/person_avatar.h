// The round person avatar beside the signed-in user's name.
#pragma once

#include <QColor>
#include <QWidget>

namespace zivora::app {

class PersonAvatar : public QWidget {
  Q_OBJECT

 public:
  PersonAvatar(int size, QColor background, QColor foreground, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor background_;
  QColor foreground_;
};

}  // namespace zivora::app
