#include "app/startup_router.h"

#include <QDebug>
#include <QVBoxLayout>

#include "app/service_container.h"
#include "core/database/db_config.h"
#include "core/services/local_store.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"

namespace zivora::app {

StartupRouter::StartupRouter(QWidget* parent) : QWidget(parent) {
  LocalStore& store = ServiceContainer::instance().find<LocalStore>();
  try {
    DbConfig::adoptInstalledServer(store);
  } catch (const std::exception& failure) {
    qWarning().noquote() << "[DB] Installed server not adopted:" << failure.what();
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (DbConfig::isChosen(store)) {
    layout->addWidget(new LoginPage(this));
  } else {
    layout->addWidget(new DbSetupPage(this));
  }
}

}  // namespace zivora::app
