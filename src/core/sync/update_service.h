// The check for a newer version of the program on the default platform, offering the download when there is one.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <functional>

#include "core/services/update_check.h"
#include "core/sync/update_offer.h"
#include "platform_client/zivora_client.h"

namespace zivora {

// Keeps a client of its own, on the default platform address with no token: the shop's link is
// never used. Every failure of the check shows and logs nothing. Lives on the UI thread.
class UpdateService : public QObject, public UpdateCheck {
  Q_OBJECT

 public:
  // `present` shows the offer; it runs on the UI thread, once per check that finds an update.
  using Present = std::function<void(const UpdateOffer&)>;

  explicit UpdateService(Present present, const QString& platformAddress = ZivoraClient::defaultPlatformAddress,
                         QObject* parent = nullptr);

  void checkAndPrompt() override;

 private:
  Present present_;
  QNetworkAccessManager network_;
  ZivoraClient client_;
};

}  // namespace zivora
