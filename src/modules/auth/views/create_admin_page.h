// The first-administrator page, shown by start-up while the database has no administrator.
#pragma once

#include <QWidget>

class QToolButton;

namespace zivora {

class DatabaseService;
class GradientButton;

namespace app {

class AuthField;
class CreateAdminController;

// Its texts are French whatever the language.
class CreateAdminPage : public QWidget {
  Q_OBJECT

 public:
  explicit CreateAdminPage(DatabaseService& database, QWidget* parent = nullptr);

 signals:
  // The account is stored and its banner shown, or another till made the administrator first:
  // start-up decides afresh.
  void accountCreated();

 private:
  void forwardFields();
  void render();
  void returnToStart();

  CreateAdminController* controller_;
  AuthField* name_;
  AuthField* code_;
  AuthField* password_;
  AuthField* confirmation_;
  QToolButton* eye_;
  GradientButton* button_;
};

}  // namespace app
}  // namespace zivora
