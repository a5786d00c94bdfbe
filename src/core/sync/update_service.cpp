#include "core/sync/update_service.h"

namespace zivora {

UpdateService::UpdateService(Present present, const QString& platformAddress, QObject* parent)
    : QObject(parent), present_(std::move(present)), client_(network_, platformAddress + ZivoraClient::apiPath) {}

void UpdateService::checkAndPrompt() {
  // A failed check leaves its future failed and unread: nothing is shown.
  client_.proVersion().then(this, [this](const ProRelease& release) {
    if (const std::optional<UpdateOffer> offer = UpdateOffer::from(release)) present_(*offer);
  });
}

}  // namespace zivora
