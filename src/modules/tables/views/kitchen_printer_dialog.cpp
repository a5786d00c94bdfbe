/*
 * Edits a station on top of EditorDialog's write-then-close cycle. The form is filled at once from
 * the given station, then the printer list is filled again when the controller delivers the
 * installed printers. The category chips keep chosen_ up to date as they are toggled, and saving
 * reads the fields, the combo box data and chosen_ together.
 */
#include "modules/tables/views/kitchen_printer_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "modules/tables/repositories/kitchen_routing.h"

namespace zivora::app {

namespace {

constexpr int kChipsPerRow = 3;
constexpr int kPrinterNameWidth = 320;

}  // namespace

KitchenPrinterDialog::KitchenPrinterDialog(TablesController& controller, const std::optional<KitchenPrinter>& station,
                                           QWidget* parent)
    : EditorDialog(station ? QStringLiteral("Modifier ") + station->name : QStringLiteral("Imprimante cuisine / bar"),
                   QStringLiteral("Enregistrer"), parent) {
  // Set before the fields exist, which works because the members are read on the click, not here.
  // The printer comes from the item's data, since its visible text may be shortened.
  onSave([this, &controller, station](TablesController::Done done) {
    controller.saveStation(station, name_->text(), printer_->currentData().toString(), chosen_, std::move(done));
  });
  name_ = addField(QStringLiteral("Poste"), new QLineEdit(station ? station->name : QStringLiteral("Cuisine"), this));
  name_->setPlaceholderText(QStringLiteral("Cuisine, Bar, Pâtisserie, Pizza…"));
  printer_ = addField(QStringLiteral("Imprimante"), new QComboBox(this));
  // The stored printer is in the list from the start, so saving before the installed ones arrive
  // keeps it.
  if (station) {
    printer_->addItem(station->printerName, station->printerName);
    chosen_ = KitchenRouting::categoriesOf(*station);
  }

  auto* heading = new QLabel(QStringLiteral("Catégories imprimées ici"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  addWidget(heading);
  const std::vector<ShopCategory>& categories = controller.floor().categories;
  if (categories.empty()) {
    auto* none = new QLabel(QStringLiteral("Aucune catégorie : cette imprimante recevra tout."), this);
    none->setWordWrap(true);
    addWidget(none);
  }
  auto* chips = new QWidget(this);
  auto* grid = new QGridLayout(chips);
  grid->setContentsMargins(0, 0, 0, 0);
  for (size_t i = 0; i < categories.size(); ++i) {
    const ShopCategory& category = categories[i];
    auto* chip = new QPushButton(category.name, chips);
    chip->setCheckable(true);
    chip->setProperty("variant", QStringLiteral("outlined"));
    // Checked before toggled is connected, so filling the form does not touch chosen_.
    chip->setChecked(chosen_.contains(category.id));
    chip->setAccessibleName(category.name);
    connect(chip, &QPushButton::toggled, this, [this, id = category.id](bool on) {
      if (on && !chosen_.contains(id)) chosen_ << id;
      if (!on) chosen_.removeAll(id);
    });
    // Left to right, three to a row: the fifth chip, i = 4, lands in row 1, column 1.
    grid->addWidget(chip, int(i) / kChipsPerRow, int(i) % kChipsPerRow);
  }
  addWidget(chips);
  controller.installedPrinters(this, [this](const QStringList& installed) { fillPrinters(installed); });
}

void KitchenPrinterDialog::fillPrinters(const QStringList& installed) {
  // Taken before clear(), which would drop it, so a printer picked meanwhile stays selected. With
  // A and B installed and C current, the list becomes A, B, C with C selected.
  const QString current = printer_->currentData().toString();
  printer_->clear();
  QStringList names = installed;
  if (!current.isEmpty() && !names.contains(current)) names << current;
  names.removeDuplicates();
  const QFontMetrics metrics(printer_->font());
  for (const QString& name : names) {
    // The text is cut to 320 pixels with an ellipsis; the data carries the full name, which is
    // what gets saved.
    printer_->addItem(metrics.elidedText(name, Qt::ElideRight, kPrinterNameWidth), name);
  }
  const int index = printer_->findData(current);
  // Qt selects the first item added to an empty combo box. Going back to -1 leaves a new station
  // without a printer until someone picks one.
  printer_->setCurrentIndex(current.isEmpty() ? -1 : index);
}

}  // namespace zivora::app
