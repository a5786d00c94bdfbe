/*
 * Decides whether the platform's answer about releases is worth offering and, if so, writes the
 * dialog's French title and text around a checked address.
 */
#include "core/sync/update_offer.h"

#include "platform_client/models/pro_release.h"
#include "platform_client/zivora_client.h"

namespace zivora {

std::optional<UpdateOffer> UpdateOffer::from(const ProRelease& release) {
  if (!release.updateAvailable || !release.downloadUrl) return std::nullopt;
  // The address is opened as it is: any other scheme could start a program or open a local file.
  const QUrl address(release.downloadUrl->trimmed(), QUrl::StrictMode);
  if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
    return std::nullopt;
  }
  const QString installed = QStringLiteral(" disponible (vous avez la ") + ZivoraClient::programVersion + QStringLiteral(").");
  // With "2.1" as the latest version and "2.0" installed: "Version 2.1 disponible (vous avez la
  // 2.0)."
  QString text = release.latest ? QStringLiteral("Version ") + *release.latest + installed
                                : QStringLiteral("Nouvelle version") + installed;
  if (release.notes) text += QStringLiteral("\n\n") + *release.notes;
  return UpdateOffer{.title = release.updateRequired ? QStringLiteral("Mise à jour obligatoire")
                                                     : QStringLiteral("Nouvelle version de Zivora Pro"),
                     .text = text,
                     .mandatory = release.updateRequired,
                     .downloadUrl = address};
}

}  // namespace zivora
