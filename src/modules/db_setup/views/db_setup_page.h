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
class DatabaseService;
class GradientButton;
class LocalStore;

namespace app {

class ChoiceCard;
class DbSetupController;

// Its texts are French whatever the language.
class DbSetupPage : public QWidget {
  Q_OBJECT

 public:
  DbSetupPage(DatabaseService& database, LocalStore& store, QWidget* parent = nullptr);

  // Opened over another page (the sign-in page's database button), it offers the way back.
  void setBackShown(bool shown);

 signals:
  // The choice is stored and the database open: start-up decides afresh.
  void databaseChosen();
  // "Retour" was pressed: the page it was opened over is to show again.
  void backRequested();

 private:
  struct Field {
    QLineEdit* edit;
    QLabel* error;
  };

  Field addField(const QString& label, const QString& hint, const QString& text, QGridLayout* grid, int row, int column,
                 int columnSpan);
  void forwardFields();
  void render();
  void showRefusal();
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
