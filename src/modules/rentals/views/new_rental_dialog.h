// Records a new rental: the customer, the hired items, the period, the hand-over, the conditions, a first payment and notes.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "core/database/unsettled_takings.h"
#include "widgets/ask_register_opening.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QVBoxLayout;

namespace zivora {
class AmountField;
class DatabaseService;
struct Product;
}  // namespace zivora

namespace zivora::app {

class NewRentalForm;

class NewRentalDialog : public QDialog {
  Q_OBJECT

 public:
  // Accepted once the rental is stored; a refused check or a failed save keeps everything typed.
  // `askOpening` follows a first payment refused because another till closed this till's cash
  // session.
  NewRentalDialog(DatabaseService& database, std::optional<QString> userName, const QDateTime& now,
                  AskRegisterOpening askOpening = {}, QWidget* parent = nullptr);
  ~NewRentalDialog() override;

  const NewRentalForm& form() const { return *form_; }

 private:
  QWidget* linesEditor();
  void renderLines();
  void renderPeriod();
  void renderProducts(const std::vector<Product>& products);
  void save();
  void store();

  DatabaseService& database_;
  std::optional<QString> userName_;
  AskRegisterOpening askOpening_;
  QDateTime now_;
  std::unique_ptr<NewRentalForm> form_;
  // The rental's id, the same at every attempt from this dialog.
  QString rentalId_;
  UnsettledTakings unsettled_;
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QStringListModel* customerChoices_ = nullptr;
  QWidget* productChips_ = nullptr;
  QVBoxLayout* lines_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* due_ = nullptr;
  AmountField* price_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* saveButton_ = nullptr;
};

}  // namespace zivora::app
