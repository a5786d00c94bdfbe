// The sign-in page of the route "/login" (for now its frame only; the form comes with sign-in).
#pragma once

#include <QWidget>

namespace zivora {

class AuthShell;

namespace app {

class LoginPage : public QWidget {
  Q_OBJECT

 public:
  explicit LoginPage(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  AuthShell* shell_;
};

}  // namespace app
}  // namespace zivora
