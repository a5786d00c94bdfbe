// Recording cash put into the drawer ("in") or taken out of it ("out") by hand.
#pragma once

#include <QDialog>

class QLineEdit;

namespace zivora {

class AmountField;

namespace app {

// Its page writes what was typed and closes it once stored: a refusal keeps the typed text.
class MovementDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MovementDialog(const QString& type, QWidget* parent = nullptr);

  QString type() const { return type_; }
  // The id the movement is stored under, the same at every attempt from this dialog.
  const QString& movementId() const { return movementId_; }
  QString amountText() const;
  QString reasonText() const;
  // While the movement is being checked its amount and reason stay as they were sent.
  void setChecking(bool checking);

 signals:
  // "Enregistrer" was pressed.
  void submitted();

 private:
  QString type_;
  QString movementId_;
  AmountField* amount_;
  QLineEdit* reason_;
};

}  // namespace app
}  // namespace zivora
