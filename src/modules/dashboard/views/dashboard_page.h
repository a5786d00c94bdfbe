// The dashboard screen: period chips and employee choice, four figure cards, and the newest sales of the period.
#pragma once

#include <QWidget>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace zivora {

class PeriodChip;
class StatCard;

namespace app {

class DashboardController;

// Keeps no state of its own: every part repaints from the controller on `changed()`.
class DashboardPage : public QWidget {
  Q_OBJECT

 public:
  explicit DashboardPage(DashboardController& controller, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Sets every looked-up text again, in the language in use.
  void retranslate();
  void render();
  void renderRecentSales();
  // Two cards to a row below 600 pixels, else the four on one row.
  void placeCards();

  DashboardController& controller_;
  std::vector<std::pair<QString, PeriodChip*>> chips_;
  QComboBox* employee_;
  std::vector<StatCard*> cards_;
  QGridLayout* cardGrid_;
  QLabel* overview_;
  QVBoxLayout* recent_;
  int cardsPerRow_ = 0;
};

}  // namespace app
}  // namespace zivora
