// What the main shell reads and asks of the signed-in user and of the shop modules.
#pragma once

#include <QObject>
#include <QString>

namespace zivora::app {

class ShellSession : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual QString userName() const = 0;
  // The role id of the user ("super_admin", "cashier" or a shop's own).
  virtual QString userRole() const = 0;
  virtual bool can(const QString& permission) const = 0;
  // Whether the shop modules let the shell show that navigation entry.
  virtual bool showsScreen(const QString& navigationKey) const = 0;
  virtual bool hasModule(const QString& module) const = 0;
  // Starts reading the stored modules; modulesChanged follows once they are read, also when the
  // read failed and they stay as they were.
  virtual void loadModules() = 0;
  // Forgets the signed-in user on this till.
  virtual void logout() = 0;

 signals:
  // The name, role or permissions changed.
  void userChanged();
  void modulesChanged();
};

}  // namespace zivora::app
