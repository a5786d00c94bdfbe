// What the shell shows to a user whose role opens no page: a short message and the sign-out.
#pragma once

#include <QWidget>

class QPushButton;

namespace zivora::app {

class NoAccessPage : public QWidget {
  Q_OBJECT

 public:
  explicit NoAccessPage(QWidget* parent = nullptr);

  QPushButton* logoutButton() const { return logout_; }

 signals:
  void logoutRequested();

 private:
  QPushButton* logout_;
};

}  // namespace zivora::app
