// The "Réservations" tab: the filter chips and one card per reservation with its confirm, reschedule and cancel buttons.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "modules/platform/controllers/reservations_controller.h"

class QButtonGroup;
class QVBoxLayout;

namespace zivora::app {

class ReservationsTab : public QWidget {
  Q_OBJECT

 public:
  // Asks the user for a new day and time within the range; none when they give up.
  using PickMoment = std::function<std::optional<QDateTime>(const ReservationsController::Reschedule&, QWidget* parent)>;
  using Clock = std::function<QDateTime()>;

  // Loads at once. Without `canModify` the cards have no button.
  ReservationsTab(ReservationsController& controller, bool canModify, PickMoment pick, Clock now,
                  QWidget* parent = nullptr);

 private:
  void render();
  QWidget* card(const Reservation& reservation, QWidget* parent);
  void reschedule(const Reservation& reservation);

  ReservationsController& controller_;
  bool canModify_;
  PickMoment pick_;
  Clock now_;
  QButtonGroup* chips_ = nullptr;
  QVBoxLayout* content_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace zivora::app
