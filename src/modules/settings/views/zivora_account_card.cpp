/*
 * Shows one of three states: a progress bar while the controller is busy, otherwise either the
 * offer to link an account or the linked account with its actions. The buttons call the controller
 * or open a dialog, and leave the display alone. The controller's changed signal brings every
 * result back to render(), which picks the state and fills the labels.
 */
#include "modules/settings/views/zivora_account_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/left_to_right.h"
#include "modules/settings/controllers/zivora_account_controller.h"
#include "modules/settings/views/link_account_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/sync_indicator.h"

namespace zivora::app {

namespace {

// The icon takes the primary colour on an outlined button and the surface colour on the other
// kind.
QPushButton* button(const QString& text, const QString& icon, bool outlined) {
  auto* pushButton = new QPushButton(text);
  pushButton->setIcon(AppIcon::icon(icon, outlined ? AppColors::primary : AppColors::surface, 18));
  if (outlined) pushButton->setProperty("variant", QStringLiteral("outlined"));
  return pushButton;
}

}  // namespace

ZivoraAccountCard::ZivoraAccountCard(ApiService& api, std::function<void()> syncNow, SyncTrigger* sync,
                                     QWidget* parent)
    : SettingsCard(QStringLiteral("hub"), QStringLiteral("Compte Zivora"),
                   QStringLiteral("Reliez votre compte pour profiter des tickets QR, des avis clients, de la boutique en "
                                  "ligne, des commandes web et de la sauvegarde en ligne."),
                   parent),
      controller_(new ZivoraAccountController(api, std::move(syncNow), this)),
      progress_(new QProgressBar),
      notLinked_(new QWidget),
      linked_(new QWidget),
      company_(new QLabel),
      user_(new QLabel) {
  // With minimum and maximum both 0, Qt shows a moving bar without a percentage, which suits work
  // of unknown length.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(4);
  content()->addWidget(progress_);

  auto* notLinkedRow = new QHBoxLayout(notLinked_);
  notLinkedRow->setContentsMargins(0, 0, 0, 0);
  auto* notice = new QLabel(notLinkedText);
  notice->setWordWrap(true);
  auto* linkButton = button(QStringLiteral("Relier mon compte"), QStringLiteral("link"), false);
  notLinkedRow->addWidget(notice, 1);
  notLinkedRow->addWidget(linkButton);
  content()->addWidget(notLinked_);

  auto* linkedColumn = new QVBoxLayout(linked_);
  linkedColumn->setContentsMargins(0, 0, 0, 0);
  QFont bold = company_->font();
  bold.setBold(true);
  company_->setFont(bold);
  linkedColumn->addWidget(company_);
  linkedColumn->addWidget(user_);
  auto* actions = new QHBoxLayout;
  auto* syncButton = button(QStringLiteral("Synchroniser maintenant"), QStringLiteral("sync"), false);
  auto* unlinkButton = button(QStringLiteral("Délier ce poste"), QStringLiteral("link_off"), true);
  auto* indicator = new SyncIndicator;
  // The trigger may be null; the indicator is then placed without following anything.
  if (sync) indicator->follow(*sync);
  actions->addWidget(indicator);
  actions->addStretch();
  actions->addWidget(syncButton);
  actions->addWidget(unlinkButton);
  linkedColumn->addLayout(actions);
  content()->addWidget(linked_);

  connect(linkButton, &QPushButton::clicked, this, &ZivoraAccountCard::openLinkDialog);
  connect(syncButton, &QPushButton::clicked, controller_, &ZivoraAccountController::syncNow);
  connect(unlinkButton, &QPushButton::clicked, this, &ZivoraAccountCard::confirmUnlink);
  // Connected before refresh(), so a change signalled during that call is not missed. The render()
  // after it sets the first state even if no signal has come, as otherwise all three parts would
  // show together.
  connect(controller_, &ZivoraAccountController::changed, this, &ZivoraAccountCard::render);
  controller_->refresh();
  render();
}

void ZivoraAccountCard::openLinkDialog() {
  // The dialog works on the card's own controller, so what it changes there reaches this card
  // through the same signal.
  auto* dialog = new LinkAccountDialog(*controller_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Linked or abandoned, the card shows the stored link again.
  connect(dialog, &QDialog::finished, controller_, &ZivoraAccountController::refresh);
  dialog->open();
}

void ZivoraAccountCard::confirmUnlink() {
  // The box starts without standard buttons because addAnswers() adds both and returns the one
  // that confirms. Only that one is connected, so cancelling or closing the box leaves the link in
  // place.
  auto* question = new QMessageBox(QMessageBox::Warning, QStringLiteral("Délier le compte Zivora"),
                                   QStringLiteral("Le compte est relié pour toute la boutique : tous les postes de "
                                                  "cette base de données seront déliés et cesseront de synchroniser. "
                                                  "Délier le compte ?"),
                                   QMessageBox::NoButton, this);
  question->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* confirm = addAnswers(*question, QStringLiteral("Annuler"), QStringLiteral("Délier"), ActionLook::Destructive);
  connect(confirm, &QPushButton::clicked, controller_, &ZivoraAccountController::unlink);
  question->open();
}

void ZivoraAccountCard::render() {
  const bool busy = controller_->busy();
  const std::optional<Profile> profile = controller_->profile();
  progress_->setVisible(busy);
  // Being busy hides both parts, even when a profile is known, so neither linking nor unlinking
  // can be started from the card meanwhile.
  notLinked_->setVisible(!busy && !profile);
  linked_->setVisible(!busy && profile);
  // The labels keep their old text here, which is not seen because the linked part has just been
  // hidden.
  if (!profile) return;
  // A company "Atlas" with the code "A12" reads "Atlas (A12)".
  company_->setText(isolated(profile->companyName) + QStringLiteral(" (") + profile->companyCode + QLatin1Char(')'));
  // Only the role "agent" is spelled out after the name; with another role the name stands alone.
  user_->setText(QStringLiteral("Connecté : ") + profile->userName +
                 (profile->userRole == QLatin1String("agent") ? QStringLiteral(" (agent)") : QString()));
}

}  // namespace zivora::app
