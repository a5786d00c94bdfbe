// The ringing alert of the rentals needing attention: one entry per rental, and the two ways to acknowledge it.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <vector>

namespace zivora::app {

struct RentalView;

// Only its buttons close it: neither Escape nor a tap beside it does.
class RentalAlertDialog : public QDialog {
  Q_OBJECT

 public:
  // `acknowledge(true)` for "Voir les locations", `acknowledge(false)` for "Arrêter la sonnerie".
  RentalAlertDialog(const std::vector<RentalView>& rentals, const QDateTime& now, std::function<void(bool)> acknowledge,
                    QWidget* parent = nullptr);

  // Opens the alert over the program's window shown, active or not (the cashier may be in the
  // browser a reminder opened); `gone` runs once it is closed. False while no screen is shown.
  static bool present(const std::vector<RentalView>& rentals, const QDateTime& now,
                      std::function<void(bool)> acknowledge, std::function<void()> gone);

  void reject() override {}
};

}  // namespace zivora::app
