#include "modules/settings/views/shop_time_zone_card.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/time_zone_words.h"
#include "modules/settings/controllers/shop_time_zone_controller.h"
#include "modules/settings/views/settings_card.h"
#include "widgets/app_icon.h"
#include "widgets/confirm_box.h"
#include "widgets/form_parts.h"
#include "widgets/marked_row.h"

namespace zivora::app {

namespace {

// The zones are many: typing any part of a name ("alg", "paris") lists those that contain it.
QComboBox* zoneChoice(QWidget* parent) {
  auto* choice = new QComboBox(parent);
  choice->setEditable(true);
  choice->setInsertPolicy(QComboBox::NoInsert);
  choice->addItems(ShopTimeZoneController::choices());
  choice->setCurrentIndex(-1);
  choice->lineEdit()->setPlaceholderText(QStringLiteral("Rechercher : Algiers, Paris…"));
  choice->completer()->setFilterMode(Qt::MatchContains);
  choice->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  choice->completer()->setCompletionMode(QCompleter::PopupCompletion);
  choice->completer()->popup()->setMaximumHeight(240);
  return choice;
}

}  // namespace

ShopTimeZoneCard::ShopTimeZoneCard(ShopTimeZoneController& controller, bool canChange, QWidget* parent)
    : QFrame(parent), controller_(controller), zone_(new QLabel), hour_(new QLabel), clock_(new QTimer(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* card = new SettingsCard(QStringLiteral("schedule"), ShopTimeZoneController::title,
                                QStringLiteral("Les tickets de tous les postes sont numérotés et datés dans la journée "
                                               "de la boutique, de minuit à minuit à l’heure de ce fuseau."),
                                this);
  layout->addWidget(card);
  QFont bold = zone_->font();
  bold.setBold(true);
  zone_->setFont(bold);
  card->content()->addLayout(markedRow(QStringLiteral("language"), AppColors::secondaryText, zone_));
  card->content()->addLayout(markedRow(QStringLiteral("history"), AppColors::secondaryText, hour_));
  if (canChange) {
    choice_ = zoneChoice(card);
    change_ = new QPushButton(AppIcon::icon(QStringLiteral("save"), Qt::white, 18), changeLabel, card);
    change_->setAccessibleName(changeLabel);
    change_->setProperty("filled", true);
    auto* row = new QHBoxLayout;
    row->addWidget(labelledField(fieldLabel, choice_, choice_, card), 1);
    row->addWidget(change_, 0, Qt::AlignBottom);
    card->content()->addLayout(row);
    connect(change_, &QPushButton::clicked, this, &ShopTimeZoneCard::askToChange);
  }
  clock_->setInterval(15 * 1000);
  connect(clock_, &QTimer::timeout, this, &ShopTimeZoneCard::render);
  connect(&controller_, &ShopTimeZoneController::changed, this, &ShopTimeZoneCard::render);
  render();
}

void ShopTimeZoneCard::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  render();
  clock_->start();
}

void ShopTimeZoneCard::hideEvent(QHideEvent* event) {
  clock_->stop();
  QFrame::hideEvent(event);
}

void ShopTimeZoneCard::render() {
  const std::optional<QTimeZone>& zone = controller_.zone();
  const QDateTime now = controller_.now();
  zone_->setText(zone ? timeZoneInWords(*zone, now) : QStringLiteral("Lecture…"));
  hour_->setText(zone ? QStringLiteral("Heure de la boutique : %1").arg(formatDayMonthTime(now.toTimeZone(*zone)))
                      : QString());
  if (change_) change_->setEnabled(zone && !controller_.isBusy());
}

void ShopTimeZoneCard::askToChange() {
  const QString name = choice_->currentText().trimmed();
  if (!controller_.mayChangeTo(name)) return;
  const QDateTime now = controller_.now();
  confirmThen(QStringLiteral("Changer le fuseau horaire ?"),
              QStringLiteral("La boutique suivra le fuseau horaire « %1 » au lieu de « %2 ». Les tickets déjà "
                             "imprimés gardent leur numéro et leur code ; chaque poste suit le nouveau fuseau dès sa "
                             "prochaine connexion.")
                  .arg(timeZoneInWords(QTimeZone(name.toUtf8()), now), timeZoneInWords(*controller_.zone(), now)),
              QStringLiteral("Annuler"), changeLabel, false, this,
              [controller = &controller_, name] { controller->change(name); });
}

}  // namespace zivora::app
