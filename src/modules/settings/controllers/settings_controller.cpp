/*
 * Holds the settings in memory between the screens that edit them and the database that stores
 * them. A load fills values_ for editing and storedTexts_ as the point of comparison; edits touch
 * values_ alone, and a save sends the texts that differ to write, which updates storedTexts_ once
 * they are stored. Until a load has succeeded, write refuses and starts one. The database work
 * runs in background jobs that capture the database but not the controller, and their results come
 * back to callbacks that replace the members, emit `changed` and then call `done`. Template lists
 * are read again after each change to them.
 */
#include "modules/settings/controllers/settings_controller.h"

#include <QDateTime>
#include <QHash>
#include <QUuid>
#include <cmath>
#include <limits>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/settings_keys.h"
#include "core/utils/amount_parser.h"
#include "core/services/sync_trigger.h"
#include "core/utils/run_in_background.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

const QString lowStockKey = QStringLiteral("low_stock_threshold");
const QString tokenKey = QStringLiteral("token");
// Must stay the same text as the key in stored() and valuesFrom: the code that writes this setting
// alone also records it in storedTexts_ under this name, where save looks it up.
const QString selectedReceiptKey = QStringLiteral("selected_receipt_template_id");

// valuesFrom compares with these exact texts, so both places must change together.
QString flagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// The stored texts of every key a save writes; a missing key is absent.
using StoredTexts = QHash<QString, QString>;

// Turns stored texts into values, falling back to a default where a key is missing or a number
// does not parse. The threshold comes in already parsed, because DatabaseService has its own rule
// for it.
SettingsValues valuesFrom(const StoredTexts& texts, int lowStockThreshold) {
  SettingsValues values;
  values.storeName = texts.value(QStringLiteral("store_name"));
  values.storeAddress = texts.value(QStringLiteral("store_address"));
  values.storePhone = texts.value(QStringLiteral("store_phone"));
  values.printerName = texts.value(QStringLiteral("printer_name"));
  values.labelPrinterName = texts.value(QStringLiteral("label_printer_name"));
  values.labelTemplateId = texts.value(QStringLiteral("label_template_id"));
  bool ok = false;
  const int copies = texts.value(QStringLiteral("receipt_copies")).toInt(&ok);
  values.receiptCopies = ok ? copies : 1;
  // The two flags are read in opposite ways so that a missing key gives the default: accumulation
  // is on unless the text is "false", decimal quantities are off unless it is "true".
  values.cartAccumulate = texts.value(QStringLiteral("cart_accumulate")) != QStringLiteral("false");
  values.allowDecimalQuantity = texts.value(QStringLiteral("allow_decimal_quantity")) == QStringLiteral("true");
  // The default replaces only a missing key; a text stored empty stays empty.
  values.posImageDisplay = texts.value(QStringLiteral("pos_image_display"), QStringLiteral("center"));
  const double size = texts.value(QStringLiteral("pos_card_text_size")).toDouble(&ok);
  values.posCardTextSize = ok ? size : 11;
  values.lowStockThreshold = lowStockThreshold;
  values.selectedReceiptTemplateId = texts.value(QStringLiteral("selected_receipt_template_id"));
  return values;
}

// The creation time is a parameter so that an update can pass on the one the template already has.
LabelTemplatesCompanion labelRow(const QString& id, const LabelTemplateInput& input, const QDateTime& createdAt) {
  return LabelTemplatesCompanion::insert({.id = id,
                                          .name = input.name,
                                          .widthMm = input.widthMm,
                                          .heightMm = input.heightMm,
                                          .fontSize = input.fontSize,
                                          .showName = input.showName,
                                          .showPrice = input.showPrice,
                                          .showBarcode = input.showBarcode,
                                          .showSku = input.showSku,
                                          .margin = input.margin,
                                          .createdAt = createdAt});
}

}  // namespace

// This list decides which keys load asks for and which ones save compares. A new setting needs a
// line here and one in valuesFrom; without the first it is neither read nor saved.
std::vector<std::pair<QString, QString>> SettingsValues::stored() const {
  return {
      {QStringLiteral("store_name"), storeName},
      {QStringLiteral("store_address"), storeAddress},
      {QStringLiteral("store_phone"), storePhone},
      {QStringLiteral("printer_name"), printerName},
      {QStringLiteral("label_printer_name"), labelPrinterName},
      {QStringLiteral("label_template_id"), labelTemplateId},
      {QStringLiteral("receipt_copies"), QString::number(receiptCopies)},
      {QStringLiteral("selected_receipt_template_id"), selectedReceiptTemplateId},
      {QStringLiteral("cart_accumulate"), flagText(cartAccumulate)},
      {QStringLiteral("allow_decimal_quantity"), flagText(allowDecimalQuantity)},
      {QStringLiteral("pos_image_display"), posImageDisplay},
      {QStringLiteral("pos_card_text_size"), QString::number(std::llround(posCardTextSize))},
      {lowStockKey, QString::number(lowStockThreshold)},
  };
}

// Tests the sizes first, then the margin against both sides; the first rule broken gives the text.
std::optional<QString> LabelTemplateInput::refusal() const {
  // Written as !(x > 0) rather than x <= 0 so that NaN is refused too, since every comparison with
  // NaN is false.
  if (!(widthMm > 0) || !(heightMm > 0) || fontSize <= 0) {
    return QStringLiteral("La largeur, la hauteur et la taille de police doivent etre superieures a 0");
  }
  // The margin is taken from both ends of a side, so it counts twice. On a 50 x 30 label a margin
  // of 15 gives 30 >= 30 and is refused, while 14 gives 28 and passes.
  if (!(margin >= 0) || margin * 2 >= widthMm || margin * 2 >= heightMm) {
    return QStringLiteral("La marge doit etre positive et inferieure a la moitie de chaque cote");
  }
  return std::nullopt;
}

SettingsController::SettingsController(DatabaseService& database, SyncTrigger* syncTrigger, QObject* parent)
    : QObject(parent), database_(database), syncTrigger_(syncTrigger) {}

// To be called once: each call adds another connection, and every opening of the database would
// then load several times.
void SettingsController::onStart() {
  connect(&database_, &DatabaseService::isReadyChanged, this, [this](bool ready) {
    if (ready) load();
  });
  // A database that was already open before the connection was made would otherwise not be loaded
  // here.
  if (database_.isReady()) load();
}

// The change is made on a copy and compared with the current values, so an edit that alters
// nothing emits no signal. `changed` goes out after values_ is replaced, so its receivers read the
// new values.
void SettingsController::edit(const std::function<void(SettingsValues&)>& change) {
  SettingsValues next = values_;
  change(next);
  if (next == values_) return;
  values_ = std::move(next);
  emit changed();
}

void SettingsController::load(Done done) {
  runInBackground(
      this,
      [&database = database_] {
        // In one query: each read on a shared database is a trip over the shop's network.
        QStringList keys;
        // The keys come from a default SettingsValues, so that load and save share one list.
        for (const auto& [key, value] : SettingsValues{}.stored()) keys << key;
        const StoredTexts texts = database.getSettings(keys);
        return std::pair{texts, DatabaseService::lowStockThresholdOf(texts.value(lowStockKey))};
      },
      [this, done](const std::pair<StoredTexts, int>& read) {
        loaded_ = true;
        // The values read replace the ones in memory as a whole, edits not yet saved included.
        values_ = valuesFrom(read.first, read.second);
        // A missing key counts as holding its default: a save writes it only once it is changed.
        storedTexts_ = read.first;
        for (const auto& [key, text] : values_.stored()) {
          // Example: with no "receipt_copies" stored, the value is 1 and "1" is noted here, so a
          // save leaves the key out. Once 2 is typed, "2" differs from "1" and the key is written.
          if (!storedTexts_.contains(key)) storedTexts_.insert(key, text);
        }
        emit changed();
        if (done) done(std::nullopt);
      },
      [done](const BackgroundFailure& failure) {
        // On a failure values_, storedTexts_ and loaded_ stay as they were, so after a failed
        // first load writes are still refused.
        const QString shown = failure.screenText(QStringLiteral("[SETTINGS] Loading the settings failed"));
        if (done) done(shown);
      });
}

// Compares texts, not values: a stored text that does not parse, such as "abc" for the copies, was
// read as 1, so "1" differs from it and the next save replaces it. With nothing changed, write
// still runs with an empty list and shows its success message.
void SettingsController::save(Done done) {
  std::vector<std::pair<QString, QString>> changedKeys;
  for (auto& [key, text] : values_.stored()) {
    const auto stored = storedTexts_.constFind(key);
    if (stored == storedTexts_.constEnd() || *stored != text) changedKeys.emplace_back(key, text);
  }
  write(std::move(changedKeys), std::move(done));
}

// Passes both display keys whether or not they changed. Other edits are left out and still count
// as changed for the next save.
void SettingsController::saveDisplay(Done done) {
  std::vector<std::pair<QString, QString>> keys;
  for (auto& [key, text] : values_.stored()) {
    if (key == QStringLiteral("pos_image_display") || key == QStringLiteral("pos_card_text_size")) {
      keys.emplace_back(key, text);
    }
  }
  write(std::move(keys), std::move(done));
}

void SettingsController::typeLowStockThreshold(const QString& text) {
  const std::optional<qint64> typed = text.trimmed().isEmpty() ? 0 : parseWholeNumber(text);
  // The upper bound is checked before the conversion to int: 3000000000 is above 2147483647 and
  // leaves the threshold as it was.
  if (!typed || *typed < 0 || *typed > std::numeric_limits<int>::max()) return;
  edit([&](SettingsValues& values) { values.lowStockThreshold = int(*typed); });
}

void SettingsController::typeReceiptCopies(const QString& text) {
  const std::optional<qint64> typed = text.isEmpty() ? 1 : parseWholeNumber(text);
  // Out of range is ignored, not clamped: with 2 copies set, typing 25 keeps 2 rather than giving
  // 10.
  if (!typed || *typed < 1 || *typed > maxReceiptCopies) return;
  edit([&](SettingsValues& values) { values.receiptCopies = int(*typed); });
}

void SettingsController::write(std::vector<std::pair<QString, QString>> keys, Done done) {
  // Before a successful load the values in memory are the defaults, not the shop's: writing them
  // would wipe what every till stored.
  if (!loaded_) {
    showError(QStringLiteral("Erreur"), notLoadedText);
    // `done` gets the refusal at once, without waiting for the load that starts next; the caller
    // has to save again after it.
    if (done) done(notLoadedText);
    load();
    return;
  }
  runInBackground(
      this,
      [&database = database_, keys] {
        // The shared keys of one save are stored together or not at all, so that another till
        // never reads the name of one save beside the address of another.
        database.db()->executor().transaction([&] {
          for (const auto& [key, text] : keys) {
            if (settingScope(key) != SettingScope::Shop) continue;
            // The threshold goes through its own setter, which takes a number; toInt reads back
            // what QString::number wrote in stored().
            if (key == lowStockKey) {
              database.setLowStockThreshold(text.toInt());
            } else {
              database.setSetting(key, text);
            }
          }
        });
        // The remaining keys are stored one by one after the shop's transaction, outside it. If
        // the transaction fails, none of them is reached.
        for (const auto& [key, text] : keys) {
          if (settingScope(key) != SettingScope::Shop) database.setSetting(key, text);
        }
        return keys;
      },
      [this, done](const std::vector<std::pair<QString, QString>>& written) {
        // Records the texts that were written, not the current values: if the store name was
        // edited again while the job ran, it still differs here and the next save writes it. A
        // failure skips this step, so the same keys are sent again.
        for (const auto& [key, text] : written) storedTexts_.insert(key, text);
        showSuccess(savedTitle, savedText);
        if (done) done(std::nullopt);
      },
      [done](const QString& failure) {
        showError(QStringLiteral("Erreur"), failure);
        if (done) done(failure);
      });
}

// Shared by both kinds of template: `list` points to the member to replace and `read` to the
// DatabaseService method that fills it. A failed read leaves the old list in place.
template <typename Row, typename Read>
void SettingsController::reload(std::vector<Row> SettingsController::*list, Read read, Done done) {
  runInBackground(
      this, [&database = database_, read] { return (database.*read)(); },
      [this, list, done](std::vector<Row> rows) {
        this->*list = std::move(rows);
        emit changed();
        if (done) done(std::nullopt);
      },
      [done](const BackgroundFailure& failure) {
        const QString shown = failure.screenText(QStringLiteral("[SETTINGS] Reading the templates failed"));
        if (done) done(shown);
      });
}

void SettingsController::loadReceiptTemplates(Done done) {
  reload(&SettingsController::receiptTemplates_, &DatabaseService::getReceiptTemplates, std::move(done));
}

// `write` must do its change and return the whole list read afterwards, because the result
// replaces receiptTemplates_ as it is. On a failure the list stays and only `done` learns of it.
void SettingsController::writeReceiptTemplates(std::function<std::vector<ReceiptTemplate>()> write,
                                               const QString& message, Done done) {
  runInBackground(
      this, std::move(write),
      [this, message, done](std::vector<ReceiptTemplate> templates) {
        receiptTemplates_ = std::move(templates);
        emit changed();
        showSuccess(savedTitle, message);
        if (done) done(std::nullopt);
      },
      [done](const QString& failure) {
        if (done) done(failure);
      });
}

void SettingsController::addReceiptTemplate(const QString& name, const QString& fields, double widthMm,
                                            Added added) {
  // The id is made before the job starts, since the row, the setting and `added` all need the same
  // one.
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Before a successful load the till's choice is unknown: the new template is not made its choice.
  const bool choose = loaded_ && values_.selectedReceiptTemplateId.isEmpty();
  const ReceiptTemplatesCompanion row = ReceiptTemplatesCompanion::insert(
      {.id = id, .name = name, .widthMm = widthMm, .fields = fields, .createdAt = QDateTime::currentDateTime()});
  writeReceiptTemplates(
      [&database = database_, row, id, choose] {
        // The first template is stored already chosen, or not at all: a retry makes no second one.
        database.db()->executor().transaction([&] {
          database.saveReceiptTemplate(row);
          if (choose) database.setSetting(selectedReceiptKey, id);
        });
        return database.getReceiptTemplates();
      },
      QStringLiteral("Modele de ticket cree"),
      [this, id, choose, added](const std::optional<QString>& failure) {
        if (!failure && choose) {
          // This setting was stored without going through write, so its text is noted here;
          // otherwise the next save would send it again. The edit emits a second `changed`, after
          // the one for the new list.
          storedTexts_.insert(selectedReceiptKey, id);
          edit([&](SettingsValues& values) { values.selectedReceiptTemplateId = id; });
        }
        // Called without a test, unlike the `done` callbacks, so `added` must hold a function.
        added(failure, failure ? QString() : id);
      });
}

void SettingsController::updateReceiptTemplate(const QString& id, const QString& name, const QString& fields,
                                               double widthMm, Done done) {
  writeReceiptTemplates(
      [&database = database_, id, name, fields, widthMm] {
        // The row is written whole, so its creation time is first read back from the database;
        // when no template has this id, the current time is used.
        const std::optional<ReceiptTemplate> stored = database.getReceiptTemplate(id);
        database.saveReceiptTemplate(ReceiptTemplatesCompanion::insert(
            {.id = id,
             .name = name,
             .widthMm = widthMm,
             .fields = fields,
             .createdAt = stored ? stored->createdAt : QDateTime::currentDateTime()}));
        return database.getReceiptTemplates();
      },
      QStringLiteral("Modele de ticket mis a jour"), std::move(done));
}

void SettingsController::deleteReceiptTemplate(const QString& id, Done done) {
  writeReceiptTemplates(
      [&database = database_, id] {
        database.deleteReceiptTemplate(id);
        return database.getReceiptTemplates();
      },
      QStringLiteral("Modele de ticket supprime"), std::move(done));
}

// The choice shows in memory at once, before it is stored. If the write fails it stays there and
// still differs from storedTexts_, so a later save sends it; if write refuses for want of a load,
// the load it starts replaces it with the stored choice.
void SettingsController::chooseReceiptTemplate(const QString& id, Done done) {
  edit([&](SettingsValues& values) { values.selectedReceiptTemplateId = id; });
  write({{selectedReceiptKey, id}}, std::move(done));
}

void SettingsController::loadLabelTemplates(Done done) {
  reload(&SettingsController::labelTemplates_, &DatabaseService::getLabelTemplates, std::move(done));
}

void SettingsController::storeLabelTemplate(LabelTemplatesCompanion row, const QString& message, Done done) {
  runInBackground(
      this,
      [&database = database_, row = std::move(row)] {
        database.saveLabelTemplate(row);
        return database.getLabelTemplates();
      },
      [this, message, done](std::vector<LabelTemplate> templates) {
        // The flag falls before `changed` is emitted, so that receivers asking
        // isSavingLabelTemplate see the save as ended.
        savingLabelTemplate_ = false;
        labelTemplates_ = std::move(templates);
        emit changed();
        showSuccess(savedTitle, message);
        if (done) done(std::nullopt);
      },
      [this, done](const QString& failure) {
        savingLabelTemplate_ = false;
        // The list has not changed here; the signal tells of the flag alone.
        emit changed();
        showError(QStringLiteral("Erreur"), failure);
        if (done) done(failure);
      });
}

void SettingsController::addLabelTemplate(const LabelTemplateInput& input, Done done) {
  // Checked before the flag is raised, because a refused input never reaches the callbacks that
  // lower it.
  if (const std::optional<QString> refusal = input.refusal()) {
    showError(QStringLiteral("Erreur"), *refusal);
    if (done) done(refusal);
    return;
  }
  savingLabelTemplate_ = true;
  // Announces the raised flag while the job runs; storeLabelTemplate lowers it on success and on
  // failure.
  emit changed();
  storeLabelTemplate(labelRow(QUuid::createUuid().toString(QUuid::WithoutBraces), input,
                              QDateTime::currentDateTime()),
                     QStringLiteral("Modele d'etiquette cree"), std::move(done));
}

void SettingsController::updateLabelTemplate(const QString& id, const LabelTemplateInput& input, Done done) {
  if (const std::optional<QString> refusal = input.refusal()) {
    showError(QStringLiteral("Erreur"), *refusal);
    if (done) done(refusal);
    return;
  }
  // The creation time is taken from the list in memory, without another query; an id that is not
  // in it gets the current time.
  QDateTime createdAt = QDateTime::currentDateTime();
  for (const LabelTemplate& row : labelTemplates_) {
    if (row.id == id) createdAt = row.createdAt;
  }
  storeLabelTemplate(labelRow(id, input, createdAt), QStringLiteral("Modele mis a jour"), std::move(done));
}

void SettingsController::deleteLabelTemplate(const QString& id, Done done) {
  runInBackground(
      this,
      [&database = database_, id] {
        database.deleteLabelTemplate(id);
        return database.getLabelTemplates();
      },
      [this, done](std::vector<LabelTemplate> templates) {
        // The list is replaced only once the deletion and the new read have both succeeded; on a
        // failure it stays as it was.
        labelTemplates_ = std::move(templates);
        emit changed();
        showSuccess(savedTitle, QStringLiteral("Modele supprime"));
        if (done) done(std::nullopt);
      },
      [done](const QString& failure) {
        showError(QStringLiteral("Erreur"), failure);
        if (done) done(failure);
      });
}

void SettingsController::choosePrinter(bool labelPrinter, const QString& name) {
  if (name.isEmpty()) return;
  // The choice between the two members yields a reference, so the name is assigned to the member
  // itself.
  edit([&](SettingsValues& values) { (labelPrinter ? values.labelPrinterName : values.printerName) = name; });
  // Unlike chooseReceiptTemplate, this saves every changed key, so other edits still waiting are
  // stored with the printer.
  save();
}

// Checks in turn that the shop has a token, then that there is a trigger, and only then starts a
// round. Each refusal is shown and given to `done`.
void SettingsController::syncNow(Done done) {
  // The token is read in the background like other database reads, and only whether there is one
  // comes back. A missing and an empty token both count as not linked.
  runInBackground(
      this, [&database = database_] { return !database.getSetting(tokenKey).value_or(QString()).isEmpty(); },
      [this, done](bool linked) {
        if (!linked) {
          const QString refusal = QStringLiteral("Non relie : aucun compte en ligne n'est associe a la boutique");
          showError(syncTitle, refusal);
          if (done) done(refusal);
          return;
        }
        if (!syncTrigger_) {
          const QString refusal = QStringLiteral("La synchronisation n'a pas pu etre lancee sur cette caisse");
          showError(syncTitle, refusal);
          if (done) done(refusal);
          return;
        }
        // A round tells nothing of its outcome: the sync indicator shows what it achieved.
        syncTrigger_->syncAll([done] {
          showInfo(syncTitle, QStringLiteral("Tour de synchronisation termine, voir l'indicateur de synchronisation"));
          // None here means that the round has ended, not that it succeeded.
          if (done) done(std::nullopt);
        });
      },
      [done](const QString& failure) {
        showError(syncTitle, failure);
        if (done) done(failure);
      });
}

}  // namespace zivora::app
