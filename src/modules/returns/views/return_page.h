// The returns list screen: the four figures, every return newest first, and one return's details.
#pragma once

#include <QWidget>

class QLabel;

namespace zivora {
class ListBody;
class ListTable;
}

namespace zivora::app {

class ReturnController;

// Made anew at each visit by the shell; reloads the list when it is made and holds no data of
// its own.
class ReturnPage : public QWidget {
  Q_OBJECT

 public:
  explicit ReturnPage(ReturnController& controller, QWidget* parent = nullptr);

 private:
  void render();

  ReturnController& controller_;
  QLabel* returns_;
  QLabel* refunds_;
  QLabel* exchanges_;
  QLabel* amount_;
  ListTable* table_;
  ListBody* body_ = nullptr;
};

}  // namespace zivora::app
