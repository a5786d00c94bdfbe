// One rental with its items, dates, amounts, deposit, notes and payments, and every action on it.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>
#include <optional>

#include "widgets/ask_register_opening.h"

namespace zivora {
class DatabaseService;
class LoadingStack;
}  // namespace zivora

namespace zivora::app {

class RentalDetailController;
struct RentalView;

class RentalDetailDialog : public QDialog {
  Q_OBJECT

 public:
  // `askOpening` follows a payment refused because another till closed this till's cash session.
  RentalDetailDialog(DatabaseService& database, const QString& rentalId, std::optional<QString> userName,
                     bool mayDeletePayments, std::function<void(const QUrl&)> openLink,
                     AskRegisterOpening askOpening = {}, QWidget* parent = nullptr);

  RentalDetailController& controller() const { return *controller_; }

 private:
  void render();
  QWidget* header(const RentalView& view);
  QWidget* facts(const RentalView& view);
  QWidget* payments(const RentalView& view);
  QWidget* actions(const RentalView& view);
  void askReturn(const RentalView& view);
  void askPayment(const RentalView& view);
  void askExtension(const RentalView& view);
  void confirmDeletion(const QString& paymentId);

  RentalDetailController* controller_;
  std::function<void(const QUrl&)> openLink_;
  AskRegisterOpening askOpening_;
  LoadingStack* stack_;
};

}  // namespace zivora::app
