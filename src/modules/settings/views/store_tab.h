// The store tab of the settings page: the shop's identity and time zone, its platform account, the low-stock threshold
// and this till's printers, copies and templates.
#pragma once

#include "modules/settings/views/settings_page.h"
#include "modules/settings/views/settings_tab.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zivora {

class SyncedTextField;

namespace app {

class SettingsCard;

// The account, printer and template cards change how the whole shop works: they are shown only
// to a user who holds "settings".
class StoreTab : public SettingsTab {
  Q_OBJECT

 public:
  StoreTab(const SettingsPage::Services& services, bool canSettings, QWidget* parent = nullptr);

 private:
  void addIdentityCard();
  void addStockCard();
  void addReceiptPrinterCard();
  void addLabelPrinterCard();
  // A card with the printer's name and the button that looks for one.
  SettingsCard* printerCard(const QString& icon, const QString& title, bool labelPrinter, QLabel*& name);
  void choosePrinter(bool labelPrinter);
  void render();

  const SettingsPage::Services services_;
  SyncedTextField* storeName_ = nullptr;
  SyncedTextField* storeAddress_ = nullptr;
  SyncedTextField* storePhone_ = nullptr;
  QLineEdit* threshold_ = nullptr;
  QLabel* printerName_ = nullptr;
  QLineEdit* copies_ = nullptr;
  QComboBox* receiptTemplate_ = nullptr;
  QLabel* labelPrinterName_ = nullptr;
  QLabel* noLabelTemplate_ = nullptr;
  QComboBox* labelTemplate_ = nullptr;
  QWidget* labelTemplateBox_ = nullptr;
};

}  // namespace app
}  // namespace zivora
