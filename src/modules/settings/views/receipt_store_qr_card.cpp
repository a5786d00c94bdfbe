/*
 * Edits two stored settings, a switch and a message, and shows the address the QR code leads to.
 * load reads everything in the background and fills the widgets when it is done. Changes go the
 * other way through storeSetting: the switch writes at each flip, the message when its timer runs
 * out or the card is destroyed. Since a write can finish after the card is gone, its callbacks
 * must not assume that the card still exists.
 */
#include "modules/settings/views/receipt_store_qr_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/database/database_service.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/receipt_printer.h"
#include "core/utils/run_in_background.h"
#include "widgets/marked_row.h"
#include "widgets/snackbars.h"
#include "widgets/synced_text_field.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

const QString enabledKey = QStringLiteral("receipt_store_qr");
const QString messageKey = QStringLiteral("receipt_store_qr_message");

struct StoredQr {
  bool enabled = true;
  QString message;
  std::optional<QString> address;
};

// The write outlives the card: it is delivered to the database service, not to the card. `done` hears whether the
// value is stored.
void storeSetting(DatabaseService& database, const QString& key, const QString& value,
                  std::function<void(bool stored)> done = {}) {
  // Key and value are copied because the work runs after this call has returned; the database is
  // held by reference and has to outlive the write.
  runInBackground(
      &database,
      [&database, key, value] {
        database.setSetting(key, value);
        return true;
      },
      [done](bool) {
        if (done) done(true);
      },
      [key, done](const BackgroundFailure& failure) {
        showError(QStringLiteral("Erreur"),
                  failure.screenText(QStringLiteral("[SETTINGS] Storing ") + key + QStringLiteral(" failed")));
        if (done) done(false);
      });
}

}  // namespace

ReceiptStoreQrCard::ReceiptStoreQrCard(DatabaseService& database, printing::ReceiptPrinter& printer, QWidget* parent)
    : QFrame(parent),
      database_(database),
      printer_(printer),
      enabled_(new ToggleSwitch(QStringLiteral("QR code de la boutique en ligne sur le ticket de caisse"))),
      details_(new QWidget),
      message_(new SyncedTextField(QString(), {.maxLines = 2})),
      address_(new QLabel),
      messageSave_(new QTimer(this)) {
  // A pale violet box with a light violet edge inside the account card.
  setObjectName(QStringLiteral("storeQrBox"));
  const QColor violet = AppColors::primary;
  // The rule names the box because labels are frames too: a bare QFrame rule would draw the border
  // around them as well.
  setStyleSheet(QStringLiteral("QFrame#storeQrBox { background: rgba(%1, %2, %3, 12); border: 1px solid rgba(%1, %2, %3, 60); "
                               "border-radius: 12px; }")
                    .arg(violet.red())
                    .arg(violet.green())
                    .arg(violet.blue()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  QFont bold = enabled_->font();
  bold.setBold(true);
  enabled_->setFont(bold);
  enabled_->setChecked(true);
  column->addLayout(markedRow(QStringLiteral("qr_code_2"), AppColors::primary, enabled_, 22));

  auto* detailsColumn = new QVBoxLayout(details_);
  detailsColumn->setContentsMargins(0, 0, 0, 0);
  auto* messageLabel = new QLabel(QStringLiteral("Message au-dessus du QR code"));
  messageLabel->setBuddy(message_->plainTextEdit());
  detailsColumn->addWidget(messageLabel);
  detailsColumn->addWidget(message_);
  address_->setWordWrap(true);
  address_->hide();
  detailsColumn->addWidget(address_);
  column->addWidget(details_);

  messageSave_->setSingleShot(true);
  messageSave_->setInterval(messageSaveDelayMs);
  connect(messageSave_, &QTimer::timeout, this, &ReceiptStoreQrCard::storeMessage);
  // Every change restarts the single-shot timer. Keys typed at 0, 200 and 400 ms lead to one write
  // at about 1000 ms.
  connect(message_, &SyncedTextField::changed, messageSave_, qOverload<>(&QTimer::start));
  enabled_->storeWhenFlipped([this](bool on, const ToggleSwitch::Settled& settled) {
    // Disabled until the write has reported back, so that a second flip cannot overtake the first.
    enabled_->setEnabled(false);
    storeSetting(database_, enabledKey, on ? QStringLiteral("true") : QStringLiteral("false"),
                 [card = QPointer(this), on, settled](bool stored) {
                   settled(stored);
                   if (!card) return;
                   card->enabled_->setEnabled(true);
                   // Follows the value that is really stored. Switched on: shown if stored, hidden
                   // if the write failed. Switched off: hidden if stored, shown again if it
                   // failed, as false == false.
                   card->details_->setVisible(stored == on);
                 });
  });
  load();
}

ReceiptStoreQrCard::~ReceiptStoreQrCard() {
  // An active timer means an edit not yet written. The child widgets still exist in this body, so
  // the text can be read; they are deleted later by the base class.
  if (messageSave_->isActive()) storeMessage();
}

void ReceiptStoreQrCard::storeMessage() {
  // Stopped first, so that the same text is not written again by the timer.
  messageSave_->stop();
  storeSetting(database_, messageKey, message_->text().trimmed());
}

void ReceiptStoreQrCard::load() {
  runInBackground(
      this,
      [&database = database_, &printer = printer_] {
        StoredQr stored;
        // Only the exact text "false" turns it off, so a shop that has never stored the setting
        // starts with it on.
        stored.enabled = database.getSetting(enabledKey) != QStringLiteral("false");
        stored.message = database.getSetting(messageKey).value_or(QString());
        stored.address = printer.storeQr(true).address;
        return stored;
      },
      [this](const StoredQr& stored) {
        // Signals are blocked so that showing the stored state is not taken for a flip by the
        // user. The details therefore have to be shown or hidden by hand below.
        const QSignalBlocker quiet(enabled_);
        enabled_->setChecked(stored.enabled);
        details_->setVisible(stored.enabled);
        // An emptied message is stored as empty but comes back as the default text at the next
        // load.
        message_->setValue(stored.message.isEmpty() ? printing::defaultStoreQrMessage() : stored.message);
        address_->setVisible(stored.address.has_value());
        if (stored.address) address_->setText(QStringLiteral("Le client arrive sur : ") + *stored.address);
      },
      [](const BackgroundFailure& failure) {
        showError(QStringLiteral("Erreur"),
                  failure.screenText(QStringLiteral("[SETTINGS] Reading the store QR settings failed")));
      });
}

}  // namespace zivora::app
