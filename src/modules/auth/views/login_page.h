// The sign-in page of the route "/login": code and password, the database button, and what follows a sign-in.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace zivora {

class AuthShell;
class DatabaseService;
class GradientButton;

namespace app {

class AuthController;
class AuthField;
class LoginCodeNotice;
class TimeZoneNotice;

// Keeps no state of its own: its fields edit the AuthController's texts, its busy state is the
// controller's. Its texts follow the language. After signing in, a till whose computer keeps
// another time zone than the shop's is told so (TimeZoneNotice), and someone who manages accounts
// sees the login codes an upgrade changed (LoginCodeNotice), before going on.
class LoginPage : public QWidget {
  Q_OBJECT

 public:
  LoginPage(AuthController& auth, DatabaseService& database, QWidget* parent = nullptr);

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
  // Tells this till's time zone when it is not the shop's, then goes on.
  void showTimeZoneThenGoOn();
  // The forced password change, or the changed codes.
  void goOnSignedIn();
  // Shows the login codes an upgrade changed, when there are any for this user, then goes on.
  void showChangedCodesThenGoOn();

  AuthController& auth_;
  LoginCodeNotice* notice_;
  TimeZoneNotice* timeZoneNotice_;
  AuthShell* shell_;
  QLabel* heading_;
  AuthField* code_;
  AuthField* password_;
  GradientButton* button_;
  bool focused_ = false;
};

}  // namespace app
}  // namespace zivora
