/*
 * Builds the tab's cards in one column and keeps them in step with SettingsController. Edits go to
 * the controller, its changed signal calls render(), and render() writes the values back into the
 * widgets. Picking a template edits and saves in one go, while the shop's name, address and phone
 * wait in the controller for the save button. The printer cards are built only with canSettings;
 * without it their pointers stay null and render() stops before it reaches them.
 */
#include "modules/settings/views/store_tab.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/clipped_text.h"
#include "core/utils/left_to_right.h"
#include "core/utils/run_in_background.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/controllers/shop_time_zone_controller.h"
#include "modules/settings/views/printer_choice_dialog.h"
#include "modules/settings/views/receipt_store_qr_card.h"
#include "modules/settings/views/receipt_template_designer.h"
#include "modules/settings/views/settings_card.h"
#include "modules/settings/views/shop_time_zone_card.h"
#include "modules/settings/views/zivora_account_card.h"
#include "widgets/app_icon.h"
#include "widgets/digits_filter.h"
#include "widgets/form_parts.h"
#include "widgets/marked_row.h"
#include "widgets/named_buttons.h"
#include "widgets/snackbars.h"
#include "widgets/synced_text_field.h"

namespace zivora::app {

namespace {

const QString notConfigured = QStringLiteral("Non configuree");

// The chosen printer's name, or in grey that none is chosen.
void showPrinter(QLabel& row, const QString& name) {
  row.setText(name.isEmpty() ? notConfigured : name);
  // The colour is set on both paths, because a row greyed for want of a printer must turn back
  // once one is chosen.
  QPalette palette = row.palette();
  palette.setColor(QPalette::WindowText, name.isEmpty() ? AppColors::secondaryText : AppColors::text);
  row.setPalette(palette);
}

// The button has no parent yet: the layout it is added to gives it one.
QPushButton* outlinedButton(const QString& icon, const QString& text) {
  auto* button = new QPushButton(AppIcon::icon(icon, AppColors::primary, 18), text);
  button->setAccessibleName(text);
  button->setProperty("variant", QStringLiteral("outlined"));
  return button;
}

// A label taking the field as its buddy, above it.
QWidget* labelled(const QString& label, QWidget* field, QWidget* focus) {
  // At its own height: a scrolling tab never squeezes it.
  field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // What is laid out and what takes the focus can differ: a synced text field is placed whole, but
  // the label leads to the line edit inside it.
  return labelledField(label, field, focus, nullptr);
}

}  // namespace

// The struct is copied but the services in it are references, so they must outlive the tab. The
// copy lets the handlers below use services_ long after the caller's struct is gone.
StoreTab::StoreTab(const SettingsPage::Services& services, bool canSettings, QWidget* parent)
    : SettingsTab(parent), services_(services) {
  addIdentityCard();
  column()->addWidget(new ShopTimeZoneCard(services_.shopTimeZone, canSettings));
  // Loading starts once the card exists, so the card is already listening when the zone arrives.
  services_.shopTimeZone.load();
  if (canSettings) {
    // The callback binds the settings controller itself and needs nothing from this tab.
    auto* account =
        new ZivoraAccountCard(services_.api, [&settings = services_.settings] { settings.syncNow(); },
                              services_.settings.syncTrigger());
    column()->addWidget(account);
    column()->addWidget(new ReceiptStoreQrCard(services_.database, services_.printer));
  }
  addStockCard();
  if (canSettings) {
    addReceiptPrinterCard();
    addLabelPrinterCard();
  }
  // This comes last because render() writes through the pointers the add functions have set: the
  // identity fields and the threshold must exist for every user. The first call fills the template
  // lists, which are still empty.
  connect(&services_.settings, &SettingsController::changed, this, &StoreTab::render);
  render();
}

void StoreTab::addIdentityCard() {
  auto* card = new SettingsCard(QStringLiteral("store"), QStringLiteral("Informations boutique"));
  SettingsController& settings = services_.settings;
  // The pointer to member lets one lambda serve the three fields: given
  // &SettingsValues::storePhone, it reads the phone for the first text and writes the phone on
  // each edit.
  const auto field = [&](const QString& label, const QString& icon, QString SettingsValues::*value) {
    auto* edit = new SyncedTextField(settings.values().*value,
                                     {.prefixIcon = AppIcon::icon(icon, AppColors::secondaryText, 20)});
    // The pointer to member is captured by value, as the handler outlives this call. The inner
    // function holds the text by reference, so edit() has to run it before it returns.
    connect(edit, &SyncedTextField::changed, this,
            [&settings, value](const QString& text) { settings.edit([&](SettingsValues& v) { v.*value = text; }); });
    card->content()->addWidget(labelled(label, edit, edit->lineEdit()));
    return edit;
  };
  storeName_ = field(QStringLiteral("Nom boutique"), QStringLiteral("badge"), &SettingsValues::storeName);
  storeAddress_ = field(QStringLiteral("Adresse"), QStringLiteral("location_on"), &SettingsValues::storeAddress);
  storePhone_ = field(QStringLiteral("Telephone"), QStringLiteral("phone"), &SettingsValues::storePhone);
  auto* save = new QPushButton(AppIcon::icon(QStringLiteral("save"), Qt::white, 18), QStringLiteral("Enregistrer"));
  save->setAccessibleName(save->text());
  save->setProperty("filled", true);
  // Nothing is read from the fields here: save() works from what their signals have already put in
  // the controller.
  connect(save, &QPushButton::clicked, &settings, [&settings] { settings.save(); });
  card->content()->addWidget(save, 0, Qt::AlignLeft);
  column()->addWidget(card);
}

void StoreTab::addStockCard() {
  auto* card = new SettingsCard(QStringLiteral("inventory_2"), QStringLiteral("Gestion des stocks"));
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Seuil alerte stock bas: "));
  threshold_ = new QLineEdit;
  threshold_->setFixedWidth(80);
  // This field is created for every user, with or without canSettings, which is why render() can
  // fill it before its null check.
  threshold_->setValidator(new DigitsFilter(threshold_, DigitsFilter::Kind::WholeNumber));
  label->setBuddy(threshold_);
  // The next save stores it.
  connect(threshold_, &QLineEdit::textEdited, &services_.settings, &SettingsController::typeLowStockThreshold);
  row->addWidget(label);
  row->addWidget(threshold_);
  row->addStretch();
  card->content()->addLayout(row);
  column()->addWidget(card);
}

// The label is handed back through `name`, which is the member passed by the caller. Setting it is
// also what tells render() that the printer cards exist. The card is returned outside the column,
// so that the caller can add its own rows first.
SettingsCard* StoreTab::printerCard(const QString& icon, const QString& title, bool labelPrinter, QLabel*& name) {
  auto* card = new SettingsCard(icon, title);
  name = new QLabel(card);
  card->content()->addLayout(markedRow(QStringLiteral("print"), AppColors::secondaryText, name));
  auto* detect = outlinedButton(QStringLiteral("search"), QStringLiteral("Detecter"));
  // Both printer cards have a button with the same text, so this one gets a fuller name for
  // assistive tools to tell it apart.
  if (labelPrinter) detect->setAccessibleName(QStringLiteral("Detecter l'imprimante etiquettes"));
  connect(detect, &QPushButton::clicked, this, [this, labelPrinter] { choosePrinter(labelPrinter); });
  card->content()->addWidget(detect, 0, Qt::AlignLeft);
  return card;
}

// Sets printerName_, copies_ and receiptTemplate_, which render() uses together after testing only
// the first. The copies and the template are changed through the controller, and the widgets
// follow when it signals the change.
void StoreTab::addReceiptPrinterCard() {
  SettingsController& settings = services_.settings;
  SettingsCard* card =
      printerCard(QStringLiteral("print"), QStringLiteral("Imprimante Ticket de caisse"), false, printerName_);

  auto* copiesRow = new QHBoxLayout;
  auto* copiesLabel = new QLabel(QStringLiteral("Exemplaires: "));
  auto* minus = iconButton(QStringLiteral("remove"), QStringLiteral("Moins d'exemplaires"), card);
  copies_ = new QLineEdit;
  copies_->setFixedWidth(50);
  copies_->setAlignment(Qt::AlignCenter);
  copies_->setValidator(new DigitsFilter(copies_, DigitsFilter::Kind::WholeNumber));
  copiesLabel->setBuddy(copies_);
  auto* plus = iconButton(QStringLiteral("add"), QStringLiteral("Plus d'exemplaires"), card);
  connect(minus, &QToolButton::clicked, &settings, [&settings] {
    // Stops at one copy: 3 becomes 2, and 1 stays 1. A value below 1 is left as it is, not raised.
    settings.edit([](SettingsValues& v) { v.receiptCopies = v.receiptCopies > 1 ? v.receiptCopies - 1 : v.receiptCopies; });
  });
  connect(plus, &QToolButton::clicked, &settings, [&settings] {
    settings.edit([](SettingsValues& v) {
      // Stops at the maximum; a value already above it is kept, not lowered.
      v.receiptCopies = v.receiptCopies < SettingsController::maxReceiptCopies ? v.receiptCopies + 1 : v.receiptCopies;
    });
  });
  // Unlike textChanged, textEdited is not emitted by setText(), so render() writing this field
  // does not come back as an edit. The threshold field relies on the same thing.
  connect(copies_, &QLineEdit::textEdited, &settings, &SettingsController::typeReceiptCopies);
  copiesRow->addWidget(copiesLabel);
  copiesRow->addWidget(minus);
  copiesRow->addWidget(copies_);
  copiesRow->addWidget(plus);
  copiesRow->addStretch();
  card->content()->addLayout(copiesRow);

  receiptTemplate_ = new QComboBox;
  // The activated signal comes from a user's choice only. With currentIndexChanged, the clearing
  // and reselecting in render() would each look like a choice and be saved.
  connect(receiptTemplate_, &QComboBox::activated, &settings, [this, &settings](int index) {
    // The id is copied out before the edit: if the change reaches render() at once, the combo box
    // is cleared and the index no longer points to this row.
    const QString id = receiptTemplate_->itemData(index).toString();
    settings.edit([&](SettingsValues& v) { v.selectedReceiptTemplateId = id; });
    settings.save();
  });
  auto* templateRow = new QHBoxLayout;
  templateRow->addWidget(labelled(QStringLiteral("Modele de ticket"), receiptTemplate_, receiptTemplate_), 1);
  auto* designer = outlinedButton(QStringLiteral("design_services"), QStringLiteral("Modeles"));
  connect(designer, &QPushButton::clicked, this, [this] {
    auto* dialog = new ReceiptTemplateDesigner(services_.settings, services_.printer, this);
    // open() returns at once, so the dialog lives on the heap and is deleted when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  templateRow->addWidget(designer, 0, Qt::AlignBottom);
  card->content()->addLayout(templateRow);
  // Under the template row as well, where the eye ends after choosing the template.
  auto* detectAgain = outlinedButton(QStringLiteral("search"), QStringLiteral("Detecter"));
  connect(detectAgain, &QPushButton::clicked, this, [this] { choosePrinter(false); });
  card->content()->addWidget(detectAgain, 0, Qt::AlignLeft);
  column()->addWidget(card);
}

void StoreTab::addLabelPrinterCard() {
  SettingsController& settings = services_.settings;
  SettingsCard* card =
      printerCard(QStringLiteral("label"), QStringLiteral("Imprimante étiquettes (Label)"), true, labelPrinterName_);
  // Takes the place of the template list when there is none to choose from: render() shows one or
  // the other.
  noLabelTemplate_ =
      new QLabel(QStringLiteral("Aucun modèle d’étiquette : créez-en un dans l’onglet « Étiquettes »."));
  noLabelTemplate_->setWordWrap(true);
  card->content()->addWidget(noLabelTemplate_);
  labelTemplate_ = new QComboBox;
  connect(labelTemplate_, &QComboBox::activated, &settings, [this, &settings](int index) {
    // As for the receipt template, the id is read before the edit can lead to the list being
    // refilled.
    const QString id = labelTemplate_->itemData(index).toString();
    settings.edit([&](SettingsValues& v) { v.labelTemplateId = id; });
    settings.save();
  });
  // The caption and the combo box are kept as one widget, so render() can hide both in one step.
  labelTemplateBox_ = labelled(QStringLiteral("Modèle d’étiquette par défaut"), labelTemplate_, labelTemplate_);
  card->content()->addWidget(labelTemplateBox_);
  column()->addWidget(card);
}

// Lists the printers in the background, then shows the choice, and hands the result to the
// controller only if the dialog is accepted. The listing function is copied into the background
// work, which therefore does not touch this tab. If none was supplied the list is empty and the
// user gets the message for no printer, where calling an empty std::function would throw.
void StoreTab::choosePrinter(bool labelPrinter) {
  // A slow print server must not freeze the window: the printers are listed off its thread.
  runInBackground(
      this, [printers = services_.printers] { return printers ? printers() : std::vector<SystemPrinter>(); },
      [this, labelPrinter](const std::vector<SystemPrinter>& printers) {
        if (printers.empty()) {
          showError(QStringLiteral("Erreur"), QStringLiteral("Aucune imprimante detectee"));
          return;
        }
        auto* dialog = new PrinterChoiceDialog(printers, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Cancelling leaves the stored printer as it was. On acceptance the dialog still exists,
        // since its deletion is deferred, so chosen() can be read here.
        connect(dialog, &QDialog::accepted, this, [this, dialog, labelPrinter] {
          services_.settings.choosePrinter(labelPrinter, dialog->chosen());
        });
        dialog->open();
      },
      [](const QString& failure) {
        // The user sees the same message as for an empty list; only the log tells a failed listing
        // from a computer without printers.
        qWarning().noquote() << QStringLiteral("[SETTINGS] Listing the printers failed: ") + clippedText(failure);
        showError(QStringLiteral("Erreur"), QStringLiteral("Aucune imprimante detectee"));
      });
}

void StoreTab::render() {
  const SettingsValues& values = services_.settings.values();
  storeName_->setValue(values.storeName);
  storeAddress_->setValue(values.storeAddress);
  storePhone_->setValue(values.storePhone);
  // Left alone while it has the focus, so a change arriving in the middle of typing does not
  // overwrite the digits or refill a field just emptied.
  if (!threshold_->hasFocus()) threshold_->setText(QString::number(values.lowStockThreshold));
  // Both printer cards are added together, so this one test covers every pointer used below.
  if (!printerName_) return;
  showPrinter(*printerName_, values.printerName);
  showPrinter(*labelPrinterName_, values.labelPrinterName);
  if (!copies_->hasFocus()) copies_->setText(QString::number(values.receiptCopies));

  const std::vector<ReceiptTemplate>& receipts = services_.settings.receiptTemplates();
  // Clearing drops the selection along with the rows, so it has to be set again from the stored id
  // after the refill.
  receiptTemplate_->clear();
  for (const ReceiptTemplate& row : receipts) receiptTemplate_->addItem(row.name, row.id);
  receiptTemplate_->setPlaceholderText(receipts.empty() ? QStringLiteral("Aucun modele") : QStringLiteral("Selectionner"));
  // An explicit index is needed, as filling an empty combo box can select its first row by itself.
  // With no id, or with one that findData() does not find, the index is -1 and the placeholder
  // shows.
  receiptTemplate_->setCurrentIndex(values.selectedReceiptTemplateId.isEmpty()
                                        ? -1
                                        : receiptTemplate_->findData(values.selectedReceiptTemplateId));

  const std::vector<LabelTemplate>& labels = services_.settings.labelTemplates();
  labelTemplate_->clear();
  for (const LabelTemplate& row : labels) {
    // The width comes before the height, both as whole numbers: a template 50 wide and 30 high
    // ends in "50×30 mm". The id travels as item data, so two templates with the same name stay
    // distinct.
    labelTemplate_->addItem(
        QStringLiteral("%1 · %2×%3 mm").arg(isolated(row.name)).arg(qint64(row.widthMm)).arg(qint64(row.heightMm)),
        row.id);
  }
  // An id that is not in the list gives -1, which leaves no template selected.
  labelTemplate_->setCurrentIndex(labelTemplate_->findData(values.labelTemplateId));
  noLabelTemplate_->setVisible(labels.empty());
  labelTemplateBox_->setVisible(!labels.empty());
}

}  // namespace zivora::app
