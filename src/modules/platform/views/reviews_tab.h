// The "Avis" tab: the statistics, the status chips, the review cards page by page and their moderation.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QPushButton;
class QVBoxLayout;

namespace zivora {
class BusySpinner;
}

namespace zivora::app {

class ReviewsController;

class ReviewsTab : public QWidget {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  // Loads the first page at once; `now` gives the time the ages are counted to.
  ReviewsTab(ReviewsController& controller, Clock now, QWidget* parent = nullptr);

 private:
  void render();
  QWidget* overview(QWidget* parent) const;
  QWidget* reviewCard(const QJsonObject& review, QWidget* parent);

  ReviewsController& controller_;
  Clock now_;
  QButtonGroup* chips_ = nullptr;
  // Turns while a load runs, also above the cards already shown.
  BusySpinner* working_ = nullptr;
  QVBoxLayout* content_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace zivora::app
