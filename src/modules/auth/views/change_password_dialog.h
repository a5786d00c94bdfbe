// The password-change dialog: forced after signing in with an account that must change its password, or opened from
// the main shell.
#pragma once

#include <QDialog>
#include <QPixmap>

class QPushButton;

namespace zivora {

class BusySpinner;

namespace app {

class AuthController;
class AuthField;
class PasswordChangeController;

// Covers the whole window over a blurred, darkened picture of it. Neither a click outside the
// card nor Escape closes it; only "Annuler", shown when the change is not forced. A change ends
// signed out: its opener then shows the sign-in page.
class ChangePasswordDialog : public QDialog {
  Q_OBJECT

 public:
  // `opener` is the page it opens over.
  ChangePasswordDialog(AuthController& auth, QWidget& opener, bool force);

  void reject() override;

 signals:
  // The password is changed and the user signed out.
  void signedOut();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void submit();
  void render();
  void finish();

  PasswordChangeController* controller_;
  QPixmap backdrop_;
  AuthField* current_ = nullptr;
  AuthField* newPassword_;
  AuthField* confirmation_;
  QPushButton* changeButton_;
  BusySpinner* spinner_;
};

// Opens the dialog over `opener`'s window and returns it at once; it deletes itself when closed.
ChangePasswordDialog* showChangePasswordDialog(AuthController& auth, QWidget* opener, bool force = false);

}  // namespace app
}  // namespace zivora
