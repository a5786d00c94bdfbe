// The offer of a newer program version, as the update dialog shows it.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace zivora {

struct ProRelease;

struct UpdateOffer {
  QString title;
  QString text;
  // A mandatory update gives no way to dismiss the offer.
  bool mandatory = false;
  QUrl downloadUrl;

  // None unless an update is available and has an https download address.
  static std::optional<UpdateOffer> from(const ProRelease& release);
};

}  // namespace zivora
