// Creates an event order or edits one: the customer, the event, the due time, pick-up or delivery, the articles, the agreed total and the deposit.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "core/database/unsettled_takings.h"
#include "widgets/ask_register_opening.h"

class QButtonGroup;
class QCompleter;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStringListModel;
class QVBoxLayout;

namespace zivora {
class AmountField;
class DatabaseService;
class StaleNotice;
}  // namespace zivora

namespace zivora::app {

class EventOrderForm;
struct EventOrderView;

class EventOrderFormDialog : public QDialog {
  Q_OBJECT

 public:
  // Accepted once the order is stored; a failed or refused save keeps the dialog open with all that
  // was typed. An edit refused because another till changed the order meanwhile reads it again,
  // shows what changed, and the next save replaces that version. `askOpening` follows a deposit
  // refused because another till closed this till's cash session.
  EventOrderFormDialog(DatabaseService& database, std::optional<QString> userName,
                       const std::optional<EventOrderView>& edited, const QDateTime& now,
                       AskRegisterOpening askOpening = {}, QWidget* parent = nullptr);
  ~EventOrderFormDialog() override;

  const EventOrderForm& form() const { return *form_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shorter than this, the dialog shows the amounts under the customer's fields.
  static constexpr int shortHeight = 640;

  QWidget* customerColumn();
  QWidget* articlesColumn();
  QWidget* lineEditor(int index);
  void renderFields();
  void renderEventType();
  void renderLines();
  void renderTotal();
  void renderDueAt();
  void renderDelivery();
  void placeAmounts();
  void pickDate();
  void save();
  // After a refusal: the order read again beside what was typed.
  void readAgain(const QString& refusal);

  DatabaseService& database_;
  std::optional<QString> userName_;
  AskRegisterOpening askOpening_;
  std::unique_ptr<EventOrderForm> form_;
  // A new order's id, the same at every attempt from this dialog.
  QString newOrderId_;
  UnsettledTakings unsettled_;
  StaleNotice* notice_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QPlainTextEdit* address_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  std::vector<QPushButton*> eventTypes_;
  QWidget* addressBox_ = nullptr;
  QPushButton* dueAt_ = nullptr;
  QButtonGroup* delivery_ = nullptr;
  QLineEdit* product_ = nullptr;
  QStringListModel* customerChoices_ = nullptr;
  QStringListModel* productChoices_ = nullptr;
  QVBoxLayout* customerSide_ = nullptr;
  QVBoxLayout* articlesSide_ = nullptr;
  // The total, the deposit and the buttons.
  QWidget* amounts_ = nullptr;
  QVBoxLayout* lines_ = nullptr;
  AmountField* total_ = nullptr;
  QLabel* computed_ = nullptr;
  AmountField* deposit_ = nullptr;
  QPushButton* saveButton_ = nullptr;
};

}  // namespace zivora::app
