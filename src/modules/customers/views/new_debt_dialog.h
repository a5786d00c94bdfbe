// The dialog that writes a new customer or supplier debt: the party found by a search or created on the spot, the amount, a description and the due date.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "modules/customers/controllers/debt_party.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace zivora {
class AmountField;
}

namespace zivora::app {

class DebtBook;

class NewDebtDialog : public QDialog {
  Q_OBJECT

 public:
  // The texts of one kind of party.
  struct Party {
    QString title;          // "Nouvelle dette client"
    QString searchLabel;    // "Rechercher un client par téléphone"
    QString notFound;       // "Aucun client trouvé"
    QString createLabel;    // "Créer un nouveau client"
    QString formTitle;      // "Créer un client"
    int dueDays = 0;
  };
  // Closes once the debt is written; a failure is shown and keeps what was typed.
  NewDebtDialog(DebtBook& book, Party party, const QDateTime& opened, QWidget* parent = nullptr);

  const QDateTime& dueDate() const { return due_; }

 private:
  void searchChanged(const QString& text);
  void showResults();
  void select(const std::optional<DebtParty>& party);
  void openForm(bool open);
  void createParty();
  void save();

  DebtBook& book_;
  Party party_;
  QDateTime due_;
  std::vector<DebtParty> results_;
  std::optional<DebtParty> selected_;
  bool formOpen_ = false;

  QWidget* searchArea_;
  QLineEdit* search_;
  QListWidget* resultsList_;
  QWidget* notFound_;
  QWidget* card_;
  QLabel* cardText_;
  QWidget* form_;
  QLineEdit* name_;
  QLineEdit* phone_;
  AmountField* amount_;
  QLineEdit* description_;
  QDateEdit* dueEdit_;
  QPushButton* confirm_;
};

}  // namespace zivora::app
