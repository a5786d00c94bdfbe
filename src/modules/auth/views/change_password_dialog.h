// The password-change dialog: forced after signing in with an account that must change its password, or opened from
// the main shell.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QPushButton;

namespace zivora {

class BusySpinner;

namespace app {

class AuthField;
class Navigator;
class PasswordChangeController;

// Covers the whole window over a blurred, darkened picture of it. Neither a click outside the
// card nor Escape closes it; only "Annuler", shown when the change is not forced. A change ends
// signed out, on the sign-in page.
class ChangePasswordDialog : public QDialog {
  Q_OBJECT

 public:
  // `opener` is the page it opens over: its window and its navigator.
  ChangePasswordDialog(QWidget& opener, bool force);

  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void submit();
  void render();
  void finish();

  PasswordChangeController* controller_;
  QPointer<Navigator> navigator_;
  QPixmap backdrop_;
  AuthField* current_ = nullptr;
  AuthField* newPassword_;
  AuthField* confirmation_;
  QPushButton* changeButton_;
  BusySpinner* spinner_;
};

// Opens the dialog over `opener`'s window and returns at once.
void showChangePasswordDialog(QWidget* opener, bool force = false);

}  // namespace app
}  // namespace zivora
