#include "modules/platform/controllers/platform_account.h"

#include <QDebug>

#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "platform_client/when_finished.h"

namespace zivora::app {

PlatformAccount::PlatformAccount(ApiService& api, QObject* parent) : QObject(parent), api_(api) {}

bool PlatformAccount::linked() const { return api_.profile().has_value(); }

std::vector<PlatformTabAccess> PlatformAccount::tabs() const {
  const std::optional<Profile> profile = api_.profile();
  if (!profile) return {};
  std::vector<PlatformTabAccess> open;
  if (profile->can(QStringLiteral("tickets"))) open.push_back({PlatformTab::Tickets});
  if (profile->can(QStringLiteral("reviews"))) open.push_back({PlatformTab::Reviews});
  if (profile->can(QStringLiteral("reservations:view"))) {
    open.push_back({PlatformTab::Reservations, profile->can(QStringLiteral("reservations:modify"))});
  }
  if (profile->can(QStringLiteral("announcements:view"))) {
    open.push_back({PlatformTab::Announcements, profile->can(QStringLiteral("announcements:modify"))});
  }
  if (profile->can(QStringLiteral("store:modify"))) open.push_back({PlatformTab::Catalogue, true});
  return open;
}

void PlatformAccount::refresh() {
  loading_ = true;
  emit changed();
  runInBackground(
      this,
      [&api = api_] {
        api.loadConfig();
        return true;
      },
      [this](bool) { whenFinished(this, api_.testConnection(), [this](QFuture<bool>) { finish(); }); },
      [this](const QString& failure) {
        qWarning().noquote() << "[ZIVORA] Platform link not read: " + clippedText(failure);
        finish();
      });
}

void PlatformAccount::finish() {
  loading_ = false;
  emit changed();
}

}  // namespace zivora::app
