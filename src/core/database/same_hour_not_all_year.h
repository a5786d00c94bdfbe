// What is said of two time zones whose clocks read the same hour now, but not all year.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace zivora {

// "Ces deux fuseaux ne gardent pas la même heure toute l’année." for two zones at one offset at `at` whose clocks do
// not read the same hours through the year after it (ShopTimeZone::readSameHours): Paris and Algiers in winter. None
// for any other two. Said after a sentence that names both.
std::optional<QString> sameHourNotAllYear(const QTimeZone& one, const QTimeZone& other, const QDateTime& at);

}  // namespace zivora
