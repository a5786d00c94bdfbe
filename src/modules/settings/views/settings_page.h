// The settings page: its tabs, chosen by the signed-in user's permissions.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/services/system_printers.h"

class QLabel;
class QTabWidget;

namespace zivora {

class ApiService;
class DatabaseService;
class LocalStore;
class ShopFeatures;

namespace printing {
class ReceiptPrinter;
}

namespace app {

class CashRegisterService;
class LoyaltyProgramme;
class SettingsController;
class ShopTimeZoneController;

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  struct Services {
    SettingsController& settings;
    LoyaltyProgramme& loyalty;
    ShopFeatures& features;
    ApiService& api;
    DatabaseService& database;
    printing::ReceiptPrinter& printer;
    LocalStore& store;
    CashRegisterService& cashRegister;
    ShopTimeZoneController& shopTimeZone;
    // The printers of this computer, asked when the user looks for one.
    std::function<std::vector<SystemPrinter>()> printers;
    bool canUsers = false;
    bool canSettings = false;
    // Makes the users tab, shown with the permission "users".
    std::function<QWidget*()> usersTab = {};
  };

  explicit SettingsPage(const Services& services, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Sets the title and the tab titles again, in the language in use.
  void retranslate();

  QLabel* title_;
  QTabWidget* tabs_;
  // The translation keys of the tab titles, in the order of the tabs.
  QStringList tabKeys_;
};

}  // namespace app
}  // namespace zivora
