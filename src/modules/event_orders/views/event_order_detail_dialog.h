// One event order with its articles, amounts and payments, and every action on it.
#pragma once

#include <QDialog>
#include <functional>

#include "widgets/ask_register_opening.h"

namespace zivora {
class LoadingStack;
}

namespace zivora::app {

class EventOrderDetailController;
class PaymentQuestionDialog;
struct EventOrderView;

class EventOrderDetailDialog : public QDialog {
  Q_OBJECT

 public:
  using Edit = std::function<void(const EventOrderView&)>;
  using OpenLink = std::function<void(const QUrl&)>;

  // Shows a progress indicator until the controller has loaded the order; "Modifier" closes the
  // dialog, then runs `edit` with the order. `askOpening` follows a payment refused because another
  // till closed this till's cash session.
  EventOrderDetailDialog(EventOrderDetailController& controller, Edit edit, OpenLink openLink,
                         AskRegisterOpening askOpening = {}, QWidget* parent = nullptr);

 private:
  void render();
  QWidget* header(const EventOrderView& view);
  QWidget* stages(const EventOrderView& view);
  QWidget* details(const EventOrderView& view);
  QWidget* amounts(const EventOrderView& view);
  QWidget* footer(const EventOrderView& view);
  void deliver(const EventOrderView& view);
  void addPayment(const EventOrderView& view);
  // Opens the question, which stays until its amount is stored: a refusal keeps what was typed
  // over the order read again, and every answer carries the question's payment id.
  void ask(PaymentQuestionDialog* question,
           std::function<void(const QString& paymentId, double amount, const QString& method)> take);
  void deletePayment(const QString& paymentId);
  void cancel(const EventOrderView& view);

  EventOrderDetailController& controller_;
  Edit edit_;
  OpenLink openLink_;
  AskRegisterOpening askOpening_;
  LoadingStack* stack_;
};

}  // namespace zivora::app
