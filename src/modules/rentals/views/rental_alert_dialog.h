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

  void reject() override {}
};

}  // namespace zivora::app
