// The shop's and this till's settings held for the whole program: load, save of what changed, templates, printer choice
// and the manual synchronisation.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/receipt_templates_table.h"

namespace zivora {

class DatabaseService;
class SyncTrigger;

namespace app {

// The values the settings screens edit, with their defaults before anything is read.
struct SettingsValues {
  QString storeName;
  QString storeAddress;
  QString storePhone;
  QString printerName;
  QString labelPrinterName;
  QString labelTemplateId;
  int receiptCopies = 1;
  bool cartAccumulate = true;
  bool allowDecimalQuantity = false;
  QString posImageDisplay = QStringLiteral("center");
  double posCardTextSize = 11;
  int lowStockThreshold = 5;
  QString selectedReceiptTemplateId;

  // Each settings key with its stored text, in the order a save writes them.
  std::vector<std::pair<QString, QString>> stored() const;
  bool operator==(const SettingsValues&) const = default;
};

// A label template as its forms give it.
struct LabelTemplateInput {
  QString name;
  double widthMm = 50;
  double heightMm = 30;
  int fontSize = 10;
  double margin = 2;
  bool showName = true;
  bool showPrice = true;
  bool showBarcode = true;
  bool showSku = false;

  // Why the label could not be printed, or none: width, height and font size above 0, and a
  // margin of 0 or more leaving room inside each side.
  std::optional<QString> refusal() const;
};

// One instance for the program. Values change on the UI thread and are announced by `changed`;
// reads and writes run off it. A save writes only the keys whose value differs from the one last
// read or written, so that a till never puts back from memory a key another till has changed.
class SettingsController : public QObject {
  Q_OBJECT

 public:
  static inline const QString savedTitle = QStringLiteral("Succes");
  static inline const QString savedText = QStringLiteral("Parametres enregistres");
  static inline const QString syncTitle = QStringLiteral("Sync");
  static constexpr int maxReceiptCopies = 10;
  static inline const QString notLoadedText = QStringLiteral(
      "Les paramètres n’ont pas pu être lus : rien n’a été enregistré. Nouvelle lecture en cours, réessayez ensuite.");

  // Without a `syncTrigger` the program has no synchronisation and syncNow says so.
  SettingsController(DatabaseService& database, SyncTrigger* syncTrigger, QObject* parent = nullptr);

  // Loads now when a database is open, and again each time one opens.
  void onStart();

  // Whether a load has ended well: until then nothing is written.
  bool isLoaded() const { return loaded_; }
  const SettingsValues& values() const { return values_; }
  // Edits the values in memory; nothing is stored until save().
  void edit(const std::function<void(SettingsValues&)>& change);
  // The threshold field's text: an emptied field counts as 0; a text that is no whole number from
  // 0 up leaves the value as it was.
  void typeLowStockThreshold(const QString& text);
  // The copies field's text: an emptied field sets 1; a whole number from 1 to maxReceiptCopies is
  // taken, any other text leaves the value as it was.
  void typeReceiptCopies(const QString& text);

  const std::vector<ReceiptTemplate>& receiptTemplates() const { return receiptTemplates_; }
  const std::vector<LabelTemplate>& labelTemplates() const { return labelTemplates_; }
  bool isSavingLabelTemplate() const { return savingLabelTemplate_; }

  // `done` gets none, or the failure's text.
  using Done = std::function<void(const std::optional<QString>& failure)>;

  void load(Done done = {});
  // Writes the changed keys, the shop's in one transaction, then shows "Parametres enregistres"; a
  // failure is shown and keeps the keys as changed. Before a successful load, this and every other
  // write of settings is refused with notLoadedText and a load starts again.
  void save(Done done = {});
  // Stores the display keys of this till alone.
  void saveDisplay(Done done = {});

  void loadReceiptTemplates(Done done = {});
  // `added` gets the new template's id, or the failure's text; nothing is shown on a failure.
  using Added = std::function<void(const std::optional<QString>& failure, const QString& id)>;
  // Stores a new receipt template; it becomes the till's template when the till has none, that
  // setting alone being written.
  void addReceiptTemplate(const QString& name, const QString& fields, double widthMm, Added added);
  // Rewrites the template, keeping its creation time. Nothing is shown on a failure.
  void updateReceiptTemplate(const QString& id, const QString& name, const QString& fields, double widthMm,
                             Done done);
  // Deletes the template and leaves the till's choice as it is. Nothing is shown on a failure.
  void deleteReceiptTemplate(const QString& id, Done done);
  // Makes `id` (empty: none) the till's receipt template, writing that setting alone, so that
  // unsaved edits and other tills' changes of the other settings are never put back from memory.
  void chooseReceiptTemplate(const QString& id, Done done = {});
  void loadLabelTemplates(Done done = {});
  // The refusal of LabelTemplateInput is shown and nothing is stored.
  void addLabelTemplate(const LabelTemplateInput& input, Done done = {});
  void updateLabelTemplate(const QString& id, const LabelTemplateInput& input, Done done = {});
  void deleteLabelTemplate(const QString& id, Done done = {});

  // The chosen printer becomes this till's label or receipt printer and is saved; an empty name changes nothing.
  void choosePrinter(bool labelPrinter, const QString& name);

  // Runs one synchronisation round and tells honestly how far it went.
  void syncNow(Done done = {});
  SyncTrigger* syncTrigger() const { return syncTrigger_; }

 signals:
  void changed();

 private:
  void write(std::vector<std::pair<QString, QString>> keys, Done done);
  // Replaces the list with what `read` gives.
  template <typename Row, typename Read>
  void reload(std::vector<Row> SettingsController::*list, Read read, Done done);
  void storeLabelTemplate(LabelTemplatesCompanion row, const QString& message, Done done);
  // Runs `write` off the UI thread, then takes the list it gives and shows `message`.
  void writeReceiptTemplates(std::function<std::vector<ReceiptTemplate>()> write, const QString& message,
                             Done done);

  DatabaseService& database_;
  SyncTrigger* syncTrigger_;
  SettingsValues values_;
  // The texts of the keys as last read or written: what a save compares with.
  QHash<QString, QString> storedTexts_;
  std::vector<ReceiptTemplate> receiptTemplates_;
  std::vector<LabelTemplate> labelTemplates_;
  bool savingLabelTemplate_ = false;
  bool loaded_ = false;
};

}  // namespace app
}  // namespace zivora
