// The sign-in page of the route "/login": code and password, the database button, and what follows a sign-in.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace zivora {

class AuthShell;
class GradientButton;

namespace app {

class AuthController;
class AuthField;

// Keeps no state of its own: its fields edit the AuthController's texts, its busy state is the
// controller's. Its texts follow the language.
class LoginPage : public QWidget {
  Q_OBJECT

 public:
  explicit LoginPage(AuthController& auth, QWidget* parent = nullptr);

 signals:
  // A user is signed in and may work.
  void signedIn();
  // The database button was pressed.
  void databaseSetUpRequested();
  // A forced password change ended signed out.
  void signedOut();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void retranslate();
  void render();
  void signIn();
  void finishSignIn();

  AuthController& auth_;
  AuthShell* shell_;
  QLabel* heading_;
  AuthField* code_;
  AuthField* password_;
  GradientButton* button_;
  bool focused_ = false;
};

}  // namespace app
}  // namespace zivora
