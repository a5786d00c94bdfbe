/*
 * Asks the platform for the latest release and hands `present_` an offer when the answer yields
 * one.
 */
#include "core/sync/update_service.h"

#include "platform_client/when_finished.h"

namespace zivora {

UpdateService::UpdateService(Present present, const QString& platformAddress, QObject* parent)
    : QObject(parent), present_(std::move(present)), client_(network_, platformAddress + ZivoraClient::apiPath) {}

void UpdateService::checkAndPrompt() {
  whenFinished(this, client_.proVersion(), [this](QFuture<ProRelease> answer) {
    std::optional<UpdateOffer> offer;
    try {
      // A cancelled future has no result to read, and result() rethrows a failure, hence the test
      // and the catch.
      if (!answer.isCanceled()) offer = UpdateOffer::from(answer.result());
    } catch (const std::exception&) {
      // A failed check shows nothing.
    }
    if (offer) present_(*offer);
  });
}

}  // namespace zivora
