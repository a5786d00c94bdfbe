#include "core/sync/update_offer.h"

#include "platform_client/models/pro_release.h"
#include "platform_client/zivora_client.h"

namespace zivora {

std::optional<UpdateOffer> UpdateOffer::from(const ProRelease& release) {
  if (!release.updateAvailable || !release.downloadUrl || release.downloadUrl->trimmed().isEmpty()) {
    return std::nullopt;
  }
  const QString installed = QStringLiteral(" disponible (vous avez la ") + ZivoraClient::programVersion + QStringLiteral(").");
  QString text = release.latest ? QStringLiteral("Version ") + *release.latest + installed
                                : QStringLiteral("Nouvelle version") + installed;
  if (release.notes) text += QStringLiteral("\n\n") + *release.notes;
  return UpdateOffer{.title = release.updateRequired ? QStringLiteral("Mise à jour obligatoire")
                                                     : QStringLiteral("Nouvelle version de Zivora Pro"),
                     .text = text,
                     .mandatory = release.updateRequired,
                     .downloadUrl = QUrl(release.downloadUrl->trimmed())};
}

}  // namespace zivora
