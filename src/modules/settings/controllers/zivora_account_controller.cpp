/*
 * Drives the shop's link to the platform through ApiService and reports progress with busy_,
 * linking_ and the signals. refresh() loads the stored link and then tests the connection; link()
 * logs in and then stores the address and token; unlink() disconnects and ends in a refresh. Each
 * chain continues in callbacks, so a flag stays set until the last step of its chain has succeeded
 * or failed.
 */
#include "modules/settings/controllers/zivora_account_controller.h"

#include <QDebug>
#include <QFuture>

#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "platform_client/when_finished.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

ZivoraAccountController::ZivoraAccountController(ApiService& api, std::function<void()> syncNow, QObject* parent)
    : QObject(parent), api_(api), syncNow_(std::move(syncNow)) {}

std::optional<Profile> ZivoraAccountController::profile() const { return api_.profile(); }

QString ZivoraAccountController::linkAddress() const {
  const std::optional<QString> endpoint = api_.endpoint();
  return endpoint && !endpoint->isEmpty() ? *endpoint : ZivoraClient::defaultPlatformAddress;
}

void ZivoraAccountController::refresh() {
  busy_ = true;
  emit changed();
  // Shared ending for a failure in either step, loading the link or testing it. The callbacks hold
  // copies, as they run after refresh() has returned.
  const auto settle = [this](const QString& failure) {
    qWarning().noquote() << "[SETTINGS] Platform account not checked: " + clippedText(failure);
    busy_ = false;
    emit changed();
  };
  runInBackground(
      this,
      [&api = api_] {
        api.loadConfig();
        return true;
      },
      [this, settle](bool) {
        // The test starts once loadConfig() is done, so it works on the link just read.
        whenFinished(this, api_.testConnection(), [this, settle](QFuture<bool> checked) {
          try {
            // Waiting rethrows an exception kept in the future. The bool itself is not read:
            // without an exception the check is over, and the card takes its state from profile().
            checked.waitForFinished();
          } catch (const std::exception& failure) {
            settle(QString::fromUtf8(failure.what()));
            return;
          }
          busy_ = false;
          emit changed();
        });
      },
      settle);
}

void ZivoraAccountController::link(const QString& identifier, const QString& password, const QString& tillLabel) {
  if (linking_) return;
  linking_ = true;
  emit changed();
  const QString address = linkAddress();
  // login() takes no address, so the service is given it first. The same copy is stored with the
  // token later, even if the endpoint changes in between.
  api_.setEndpoint(address);
  whenFinished(this, api_.login(identifier, password, tillLabel), [this, address](QFuture<LoginResult> answer) {
    QString token;
    try {
      // A cancelled future may hold no result to read. Cancellation, an exception and an empty
      // token all leave `token` empty and end as a refusal.
      if (!answer.isCanceled()) token = answer.result().token;
    } catch (const std::exception&) {
      // Every refusal reads the same to the user; nothing about the attempt is logged.
    }
    if (token.isEmpty()) {
      endLink(false);
      return;
    }
    // linking_ stays true while the link is being stored, so another login is ignored until
    // endLink().
    runInBackground(
        this,
        [&api = api_, address, token] {
          api.configure(address, token);
          return true;
        },
        [this](bool) { endLink(true); },
        [this](const QString& failure) {
          qWarning().noquote() << "[SETTINGS] Platform link not stored: " + clippedText(failure);
          endLink(false);
        });
  });
}

void ZivoraAccountController::endLink(bool stored) {
  // Cleared before the signals, so a slot that calls link() again on linkRefused() is not ignored.
  linking_ = false;
  emit changed();
  if (stored) {
    emit linked();
  } else {
    emit linkRefused();
  }
}

void ZivoraAccountController::unlink() {
  busy_ = true;
  emit changed();
  whenFinished(this, api_.disconnect(), [this](QFuture<void> done) {
    try {
      done.waitForFinished();
    } catch (const std::exception& failure) {
      qWarning().noquote() << "[SETTINGS] Platform link not removed: " + clippedText(QString::fromUtf8(failure.what()));
    }
    // Runs after a failure too. busy_ is left set here, and the refresh clears it when it ends.
    refresh();
  });
}

void ZivoraAccountController::syncNow() {
  // Calling an empty std::function would throw std::bad_function_call.
  if (syncNow_) syncNow_();
}

}  // namespace zivora::app
