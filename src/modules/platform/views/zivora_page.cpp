/*
 * Shows one screen at a time: a spinner during the account check, a prompt to link the account, a
 * notice when no tab is open to it, or the tabs themselves. The constructor only prepares an empty
 * stack and asks for a refresh; each changed signal of the account then makes render() replace the
 * whole screen. The account is held by reference and must outlive the page.
 */
#include "modules/platform/views/zivora_page.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QTabWidget>

#include "config/app_colors.h"
#include "modules/platform/views/platform_locked.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"

namespace zivora::app {

namespace {

struct TabLook {
  const char* icon;
  const char* label;
};

// The returned pointers refer to string literals, so they stay valid after the call. The switch
// has no default, which lets the compiler warn when a new tab has no look; the empty look only
// serves a value outside the enumerators.
TabLook lookOf(PlatformTab tab) {
  switch (tab) {
    case PlatformTab::Tickets:
      return {"qr_code_2", "Tickets QR"};
    case PlatformTab::Reviews:
      return {"reviews", "Avis"};
    case PlatformTab::Reservations:
      return {"event_available", "Réservations"};
    case PlatformTab::Announcements:
      return {"campaign", "Annonces"};
    case PlatformTab::Catalogue:
      return {"cloud_upload", "Catalogue en ligne"};
  }
  return {"", ""};
}

}  // namespace

ZivoraPage::ZivoraPage(PlatformAccount& account, MakeTab makeTab, QWidget* parent)
    : QWidget(parent), account_(account), makeTab_(std::move(makeTab)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_);
  connect(&account_, &PlatformAccount::changed, this, &ZivoraPage::render);
  // Comes after the connection, so that a change emitted during the call is not missed.
  account_.refresh();
}

void ZivoraPage::render() {
  // removeWidget() takes the old screen out of the stack without deleting it. The deletion is
  // deferred because the refresh callback of the "link" screen may be what led here, and that
  // screen must survive its own click.
  if (shown_) {
    stack_->removeWidget(shown_);
    shown_->deleteLater();
  }
  if (account_.loading()) {
    shown_ = new QWidget(stack_);
    auto* centred = new QVBoxLayout(shown_);
    centred->addWidget(new BusySpinner(36, 3, AppColors::primary, shown_), 0, Qt::AlignCenter);
  } else if (!account_.linked()) {
    shown_ = new PlatformLocked(
        QStringLiteral("link_off"), QStringLiteral("Reliez votre compte Zivora"),
        QStringLiteral("Tickets QR d’avis, avis clients, commandes web et boutique en ligne : reliez ce poste à votre "
                       "compte Zivora dans Paramètres › Compte Zivora."),
        [this] { account_.refresh(); }, stack_);
  } else if (const std::vector<PlatformTabAccess> open = account_.tabs(); open.empty()) {
    shown_ = new PlatformLocked(QStringLiteral("lock"), QStringLiteral("Aucun accès"),
                                QStringLiteral("Votre compte agent n’a pas de privilège Zivora sur ce poste."), {},
                                stack_);
  } else {
    auto* tabs = new QTabWidget(stack_);
    tabs->setDocumentMode(true);
    // `open` was declared in the condition above and is still in scope here, so the tabs are asked
    // for once and keep the account's order.
    for (const PlatformTabAccess& access : open) {
      const TabLook look = lookOf(access.tab);
      tabs->addTab(makeTab_(access, tabs), AppIcon::icon(QString::fromLatin1(look.icon), AppColors::primary, 20),
                   QString::fromUtf8(look.label));
    }
    // Each render makes new tabs and new contents, so an account change also brings the user back
    // to the first tab.
    tabs->setCurrentIndex(0);
    shown_ = tabs;
  }
  stack_->addWidget(shown_);
  stack_->setCurrentWidget(shown_);
}

}  // namespace zivora::app
