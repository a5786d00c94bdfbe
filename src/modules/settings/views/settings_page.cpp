/*
 * Builds the settings page: a header with the title and a sync indicator, then tabs chosen by the
 * rights in Services. Tabs are added without text and their keys kept in tabKeys_; retranslate()
 * fills in the texts, first at the end of the build and later on a change of language. The loads
 * start last, once the tabs exist.
 */
#include "modules/settings/views/settings_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/views/fidelity_tab.h"
#include "modules/settings/views/interface_tab.h"
#include "modules/settings/views/labels_tab.h"
#include "modules/settings/views/store_tab.h"
#include "widgets/app_icon.h"
#include "widgets/grouped_tab_widget.h"
#include "widgets/page_failures.h"
#include "widgets/sync_indicator.h"
#include "widgets/translated.h"

namespace zivora::app {

SettingsPage::SettingsPage(const Services& services, QWidget* parent)
    : QWidget(parent), title_(new QLabel), tabs_(new GroupedTabWidget) {
  setObjectName(QStringLiteral("settingsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(16);

  auto* header = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("settings"), AppColors::primary, 28, devicePixelRatioF()));
  QFont titleFont = title_->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
  titleFont.setBold(true);
  title_->setFont(titleFont);
  header->addWidget(icon);
  header->addWidget(title_);
  header->addStretch();
  auto* sync = new SyncIndicator;
  if (services.settings.syncTrigger()) sync->follow(*services.settings.syncTrigger());
  header->addWidget(sync);
  column->addLayout(header);

  tabs_->tabBar()->setProperty("boxed", true);
  const auto addTab = [this](QWidget* tab, const QString& icon, const QString& key) {
    // Both appends belong together, as retranslate() uses the place in tabKeys_ as the tab's
    // index. Without the users tab, "labels" is at 2; with it, at 3.
    tabs_->addTab(tab, AppIcon::choiceIcon(icon, 22), QString());
    tabKeys_ << key;
  };
  // The store and interface tabs are there with or without the settings right and get it as an
  // argument; the labels and fidelity tabs are left out without it.
  addTab(new StoreTab(services, services.canSettings), QStringLiteral("store_outlined"), QStringLiteral("store"));
  addTab(new InterfaceTab(services, services.canSettings), QStringLiteral("tune"), QStringLiteral("interface"));
  // usersTab makes the widget when called, so it has to be set in addition to the right being
  // held.
  if (services.canUsers && services.usersTab) addTab(services.usersTab(), QStringLiteral("person_outlined"), QStringLiteral("users"));
  if (services.canSettings) {
    addTab(new LabelsTab(services.settings), QStringLiteral("label_outlined"), QStringLiteral("labels"));
    addTab(new FidelityTab(services.loyalty), QStringLiteral("star_border"), QStringLiteral("fidelity"));
  }
  column->addWidget(tabs_, 1);
  retranslate();

  // The page is made anew at each visit: the lists it shows are read again, and so are the
  // settings and the loyalty programme while no load of theirs has ended well.
  const auto sayIfFailed = [](const std::optional<QString>& failure) {
    // A load that ends without a failure text shows nothing.
    if (failure) showPageFailure(QStringLiteral("Erreur"), *failure, false);
  };
  if (!services.settings.isLoaded()) services.settings.load(sayIfFailed);
  if (!services.loyalty.isLoaded()) services.loyalty.loadFidelityConfig(sayIfFailed);
  services.settings.loadReceiptTemplates(sayIfFailed);
  services.settings.loadLabelTemplates(sayIfFailed);
}

void SettingsPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  // The event goes on to QWidget in each case, so the base class still does its own handling.
  QWidget::changeEvent(event);
}

void SettingsPage::retranslate() {
  title_->setText(translated(QStringLiteral("settings")));
  for (int tab = 0; tab < tabKeys_.size(); ++tab) tabs_->setTabText(tab, translated(tabKeys_[tab]));
}

}  // namespace zivora::app
