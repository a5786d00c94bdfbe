#include "modules/platform/controllers/platform_account.h"

#include "core/sync/api_service.h"
#include "modules/settings/controllers/zivora_account_controller.h"

namespace zivora::app {

PlatformAccount::PlatformAccount(ApiService& api, QObject* parent)
    : QObject(parent), api_(api), link_(new ZivoraAccountController(api, {}, this)) {
  connect(link_, &ZivoraAccountController::changed, this, &PlatformAccount::changed);
  // A 401 to any request, a tab's own included, unlinks: the page then shows the link view.
  connect(&api_, &ApiService::unlinked, this, &PlatformAccount::changed);
}

bool PlatformAccount::loading() const { return link_->busy(); }

// A profile outlives a 401, which forgets the token: the tabs would then all fail.
bool PlatformAccount::linked() const { return api_.token().has_value() && api_.profile().has_value(); }

std::vector<PlatformTabAccess> PlatformAccount::tabs() const {
  const std::optional<Profile> profile = api_.profile();
  if (!profile || !linked()) return {};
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

void PlatformAccount::refresh() { link_->refresh(); }

}  // namespace zivora::app
