// The sales history screen: period chips, custom dates, seller, search, the listed sales and their export.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zivora {

class ListBody;
class ListTable;
class PeriodChip;

namespace app {

class SalesController;

// Made anew at each visit by the shell; holds no data of its own and re-applies the controller's
// period when it is made.
class SalesPage : public QWidget {
  Q_OBJECT

 public:
  explicit SalesPage(SalesController& controller, QWidget* parent = nullptr);

 private:
  void render();
  // Picks a day for "Du" or "Au"; cancelling changes nothing.
  void pickDate(bool start);

  SalesController& controller_;
  QLineEdit* search_;
  QToolButton* export_;
  QList<PeriodChip*> chips_;
  QToolButton* from_;
  QToolButton* until_;
  QToolButton* clearFrom_;
  QToolButton* clearUntil_;
  QComboBox* seller_;
  QLabel* count_;
  QLabel* total_;
  ListTable* table_;
  ListBody* body_ = nullptr;
};

}  // namespace app
}  // namespace zivora
