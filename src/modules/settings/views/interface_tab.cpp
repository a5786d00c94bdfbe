/*
 * Builds the cards of one settings tab and keeps the controls of two of them in step with the
 * settings controller. What the user changes goes into the controller through edit(), and each
 * time the controller emits changed, render() writes its values back into the widgets. The two
 * counter-sale switches save as soon as they are flipped, while the picture style and text size
 * stay in the controller until the save button calls saveDisplay(). The other cards get their own
 * services and take no part in render().
 */
#include "modules/settings/views/interface_tab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/views/business_options_card.h"
#include "modules/settings/views/cash_register_required_card.h"
#include "modules/settings/views/pos_card_preview.h"
#include "modules/settings/views/settings_card.h"
#include "modules/settings/views/touch_keyboard_card.h"
#include "widgets/app_icon.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

// Values written to posImageDisplay and compared again in render(). Only background is tested
// there, so another stored value shows as centred.
const QString centred = QStringLiteral("center");
const QString background = QStringLiteral("background");

}  // namespace

InterfaceTab::InterfaceTab(const SettingsPage::Services& services, bool canSettings, QWidget* parent)
    : SettingsTab(parent), settings_(services.settings) {
  if (canSettings) column()->addWidget(new BusinessOptionsCard(services.features));
  column()->addWidget(new TouchKeyboardCard(services.store));
  if (canSettings) column()->addWidget(new CashRegisterRequiredCard(services.cashRegister, services.store));
  // Both calls create widgets that render() uses without a null check, so they have to run before
  // the first render() below.
  addCounterSaleCard();
  addDisplayCard();
  connect(&settings_, &SettingsController::changed, this, &InterfaceTab::render);
  render();
}

void InterfaceTab::addCounterSaleCard() {
  auto* card = new SettingsCard(QStringLiteral("point_of_sale"), QStringLiteral("Fonctionnement vente comptoir"));
  accumulate_ = new ToggleSwitch(QStringLiteral("Accumuler les produits identiques"));
  card->content()->addWidget(accumulate_);
  card->content()->addWidget(SettingsCard::note(QStringLiteral("Active: les memes produits s'accumulent dans la meme ligne\n"
                                                 "Desactive: chaque scan ajoute une nouvelle ligne")));
  decimal_ = new ToggleSwitch(QStringLiteral("Autoriser la saisie decimale des quantites"));
  card->content()->addWidget(decimal_);
  card->content()->addWidget(SettingsCard::note(QStringLiteral("Active: permet des quantites comme 0.5, 1.25, etc.\n"
                                                 "Desactive: uniquement des quantites entieres")));
  // Each switch stores its flag at once; a flag that could not be stored goes back to its stored value.
  const auto storeFlag = [this](bool SettingsValues::* flag) {
    // The handler holds the controller and the flag rather than the tab, so the save's answer
    // reads no member of the tab. The controller must outlive that answer.
    return [&settings = settings_, flag](bool on, const ToggleSwitch::Settled& settled) {
      // save() receives only a callback, so the new value has to be in the controller before it is
      // called.
      settings.edit([&](SettingsValues& v) { v.*flag = on; });
      settings.save([&settings, flag, on, settled](const std::optional<QString>& failure) {
        // A flip to on means the flag was off before, so !on is the old value: a failed switch to
        // true sets the flag back to false. This corrects the controller's copy and does not save
        // again.
        if (failure) settings.edit([&](SettingsValues& v) { v.*flag = !on; });
        // Tells the switch how its flip ended: true when stored, false when it failed.
        settled(!failure);
      });
    };
  };
  accumulate_->storeWhenFlipped(storeFlag(&SettingsValues::cartAccumulate));
  decimal_->storeWhenFlipped(storeFlag(&SettingsValues::allowDecimalQuantity));
  column()->addWidget(card);
}

void InterfaceTab::addDisplayCard() {
  auto* card = new SettingsCard(QStringLiteral("computer"), QStringLiteral("Affichage des produits"));
  auto* columns = new QHBoxLayout;
  columns->setSpacing(24);
  auto* controls = new QVBoxLayout;

  auto* styleRow = new QHBoxLayout;
  auto* styleLabel = new QLabel(QStringLiteral("Image produit"));
  pictureStyle_ = new QButtonGroup(this);
  auto* centre = new QPushButton(QStringLiteral("Centrée"));
  auto* fill = new QPushButton(QStringLiteral("Fond"));
  styleLabel->setBuddy(centre);
  styleRow->addWidget(styleLabel);
  styleRow->addStretch();
  // The order of this list matters: render() finds the buttons by position, 0 for centred and 1
  // for background. The group is exclusive by default, so checking one button unchecks the other.
  for (auto [button, value] : {std::pair{centre, centred}, std::pair{fill, background}}) {
    button->setCheckable(true);
    button->setAccessibleName(button->text());
    button->setProperty("variant", QStringLiteral("outlined"));
    pictureStyle_->addButton(button);
    styleRow->addWidget(button);
    // clicked comes from a press and not from setChecked(), so render() can set the buttons
    // without writing back to the settings.
    connect(button, &QPushButton::clicked, this,
            [this, value] { settings_.edit([&](SettingsValues& v) { v.posImageDisplay = value; }); });
  }
  controls->addLayout(styleRow);

  auto* sizeRow = new QHBoxLayout;
  auto* sizeTitle = new QLabel(QStringLiteral("Taille du texte"));
  sizeLabel_ = new QLabel;
  QFont bold = sizeLabel_->font();
  bold.setBold(true);
  sizeLabel_->setFont(bold);
  size_ = new QSlider(Qt::Horizontal);
  size_->setRange(8, 16);
  size_->setSingleStep(1);
  size_->setPageStep(1);
  size_->setAccessibleName(sizeTitle->text());
  sizeTitle->setBuddy(size_);
  // Edits the controller's values while the handle moves, without saving them.
  connect(size_, &QSlider::valueChanged, this,
          [this](int value) { settings_.edit([value](SettingsValues& v) { v.posCardTextSize = value; }); });
  sizeRow->addWidget(sizeTitle);
  sizeRow->addStretch();
  sizeRow->addWidget(sizeLabel_);
  sizeRow->addWidget(size_, 1);
  controls->addLayout(sizeRow);
  controls->addStretch();

  auto* save = new QPushButton(AppIcon::icon(QStringLiteral("check"), Qt::white, 18), QStringLiteral("Enregistrer"));
  save->setAccessibleName(QStringLiteral("Enregistrer l'affichage"));
  save->setProperty("filled", true);
  connect(save, &QPushButton::clicked, this, [this] { settings_.saveDisplay(); });
  controls->addWidget(save, 0, Qt::AlignRight);

  preview_ = new PosCardPreview;
  columns->addLayout(controls, 1);
  columns->addWidget(preview_, 0, Qt::AlignTop);
  card->content()->addLayout(columns);
  column()->addWidget(card);
}

void InterfaceTab::render() {
  const SettingsValues& values = settings_.values();
  accumulate_->setChecked(values.cartAccumulate);
  decimal_->setChecked(values.allowDecimalQuantity);
  const QList<QAbstractButton*> segments = pictureStyle_->buttons();
  // An exclusive group ignores unchecking its checked button. Going from centred to background,
  // this line has no effect and the next one moves the check; going back, this line does the move.
  segments.at(0)->setChecked(values.posImageDisplay != background);
  segments.at(1)->setChecked(values.posImageDisplay == background);
  // Without the blocker, setValue() would emit valueChanged and a mere redraw would edit the
  // settings: a stored 11.6 would be overwritten by the slider's 12. The slider also clamps to 8
  // to 16, and that result is not written back either.
  const QSignalBlocker quiet(size_);
  size_->setValue(qRound(values.posCardTextSize));
  sizeLabel_->setText(QString::number(qRound(values.posCardTextSize)) + QStringLiteral(" px"));
  // The preview gets the size as stored; only the slider and its label are rounded.
  preview_->setLook(values.posImageDisplay, values.posCardTextSize);
}

}  // namespace zivora::app
