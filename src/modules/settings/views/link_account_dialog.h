// The dialog that links the shop to its platform account: identifier, password and this till's name.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zivora::app {

class ZivoraAccountController;

// Closes only after the link is stored, or by "Annuler"; a refused login shows its error under
// the fields and keeps what was typed.
class LinkAccountDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QString identifierLabel = QStringLiteral("Code établissement, e-mail ou identifiant agent");
  static inline const QString passwordLabel = QStringLiteral("Mot de passe");
  static inline const QString tillLabel = QStringLiteral("Nom de ce poste");

  explicit LinkAccountDialog(ZivoraAccountController& controller, QWidget* parent = nullptr);

  // The error under the fields; empty while there is none.
  QString error() const;

 private:
  QLineEdit* addField(const QString& label, QVBoxLayout& column);
  void render();

  ZivoraAccountController& controller_;
  QLineEdit* identifier_;
  QLineEdit* password_;
  QLineEdit* till_;
  QLabel* error_;
  QPushButton* linkButton_;
};

}  // namespace zivora::app
