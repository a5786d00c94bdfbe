// The "Catalogue en ligne" tab: what the online shop still lacks, the category mapping, and the push with its report.
#pragma once

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QBoxLayout;

namespace zivora::app {

class OnlineCatalogueController;

class CatalogueTab : public QWidget {
  Q_OBJECT

 public:
  // Loads the plan at once.
  explicit CatalogueTab(OnlineCatalogueController& controller, QWidget* parent = nullptr);

 private:
  void render();
  // Rebuilds the cards for a plan just loaded.
  void showPlan();
  // Updates the picks, the progress, the button and the report of the plan shown.
  void showState();
  QWidget* mappingCard(QWidget* parent);

  OnlineCatalogueController& controller_;
  QWidget* shown_ = nullptr;
  // Whether `shown_` is the plan's cards, which update in place.
  bool planShown_ = false;
  std::vector<QComboBox*> picks_;
  QProgressBar* progress_ = nullptr;
  QLabel* progressText_ = nullptr;
  QPushButton* send_ = nullptr;
  QWidget* report_ = nullptr;
  QBoxLayout* reportLines_ = nullptr;
};

}  // namespace zivora::app
