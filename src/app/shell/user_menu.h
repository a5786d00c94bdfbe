// The user menu of the shell: the user's name above the role label, the password change and the sign-out.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace zivora::app {

// A pop-up that closes on a tap outside it and after a choice.
class UserMenu : public QFrame {
  Q_OBJECT

 public:
  explicit UserMenu(QWidget* parent = nullptr);

  // Shows the name and role of that moment next to the anchor: above it, or below it.
  void open(const QString& name, const QString& role, const QWidget& anchor, bool above);
  QString shownName() const;
  QString shownRole() const;
  QPushButton* passwordEntry() const { return password_; }
  QPushButton* logoutEntry() const { return logout_; }

 signals:
  void changePasswordChosen();
  void logoutChosen();

 private:
  QLabel* name_;
  QLabel* role_;
  QPushButton* password_;
  QPushButton* logout_;
};

}  // namespace zivora::app
