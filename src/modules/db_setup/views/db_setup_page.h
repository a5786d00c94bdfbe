// The database set-up page: this computer or a PostgreSQL server, the server's connection, a test, and Continue.
#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zivora {

class AuthShell;
class BusySpinner;
class GradientButton;

namespace app {

class ChoiceCard;
class DbSetupController;

// Finds the data-access service and the local store in the service container. Its texts are
// French whatever the language.
class DbSetupPage : public QWidget {
  Q_OBJECT

 public:
  explicit DbSetupPage(QWidget* parent = nullptr);

 protected:
  // Opened over another page (the sign-in page's database button), it offers the way back.
  void showEvent(QShowEvent* event) override;

 private:
  struct Field {
    QLineEdit* edit;
    QLabel* error;
  };

  Field addField(const QString& label, const QString& hint, const QString& text, QGridLayout* grid, int row, int column,
                 int columnSpan);
  void forwardFields();
  void render();
  void returnToStart();
  void goBack();
  void revealServerForm();

  DbSetupController* controller_;
  AuthShell* shell_;
  ChoiceCard* localCard_;
  ChoiceCard* serverCard_;
  QWidget* serverForm_;
  Field host_;
  Field port_;
  Field database_;
  Field user_;
  Field code_;
  QLabel* codeHelp_;
  QPushButton* testButton_;
  BusySpinner* testSpinner_;
  GradientButton* continueButton_;
};

}  // namespace app
}  // namespace zivora
