// Whether the shop's receipts carry the QR code of its online store, and the message printed above it.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QTimer;

namespace zivora {

class DatabaseService;
class SyncedTextField;
class ToggleSwitch;

namespace printing {
class ReceiptPrinter;
}

namespace app {

// Shop-wide settings, stored at once by the switch; the message is stored once typing pauses, so
// that a word typed is one write rather than one per key.
class ReceiptStoreQrCard : public QFrame {
  Q_OBJECT

 public:
  static constexpr int messageSaveDelayMs = 600;

  ReceiptStoreQrCard(DatabaseService& database, printing::ReceiptPrinter& printer, QWidget* parent = nullptr);
  // A message still waiting for its pause is stored now.
  ~ReceiptStoreQrCard() override;

 private:
  void load();
  void storeMessage();

  DatabaseService& database_;
  printing::ReceiptPrinter& printer_;
  ToggleSwitch* enabled_;
  QWidget* details_;
  SyncedTextField* message_;
  QLabel* address_;
  QTimer* messageSave_;
};

}  // namespace app
}  // namespace zivora
