/*
 * Words the refusal in French from two moments, the till's first and the database's second, and
 * hands the text to ShownError.
 */
#include "core/database/clock_apart.h"

#include "core/utils/french_formats.h"

namespace zivora {

ClockApart::ClockApart(const QDateTime& tillMoment, const QDateTime& databaseMoment)
    : ShownError(QStringLiteral("l’horloge de ce poste indique %1 et celle du serveur de la base de données %2 : "
                                "mettez ce poste à l’heure puis réessayez.")
                     .arg(formatDayTime(tillMoment), formatDayTime(databaseMoment))) {}

}  // namespace zivora
