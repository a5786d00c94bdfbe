// The modal picker of one day on a calendar.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace zivora {

// Shows a French calendar from `first` to `last` on `initial`; the day chosen with "OK", or none
// when the user cancels or closes the picker.
std::optional<QDate> pickDay(const QString& title, QDate first, QDate last, QDate initial, QWidget* parent);

}  // namespace zivora
