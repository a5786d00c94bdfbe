#include "core/database/same_hour_not_all_year.h"

#include "core/database/shop_time_zone.h"

namespace zivora {

std::optional<QString> sameHourNotAllYear(const QTimeZone& one, const QTimeZone& other, const QDateTime& at) {
  if (one.offsetFromUtc(at) != other.offsetFromUtc(at) || ShopTimeZone::readSameHours(one, other, at)) {
    return std::nullopt;
  }
  return QStringLiteral("Ces deux fuseaux ne gardent pas la même heure toute l’année.");
}

}  // namespace zivora
