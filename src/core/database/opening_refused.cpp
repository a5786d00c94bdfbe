/*
 * Builds the French messages that refuse an opening of the database, each returned as an exception
 * rather than thrown here. An unreadable value first becomes a reason and then passes through the
 * general upgrade message, so its text names the schema version too. Names of roles, schemas and
 * databases, and stored values, are clipped before they enter a sentence.
 */
#include "core/database/opening_refused.h"

#include "core/database/app_database.h"
#include "core/utils/background_failure.h"
#include "core/utils/clipped_text.h"

namespace zivora {

OpeningRefused OpeningRefused::newerVersion() {
  return OpeningRefused(
      QStringLiteral("Cette base de données a été créée par une version plus récente de Zivora Pro : mettez ce poste à jour."));
}

OpeningRefused OpeningRefused::upgrade(const QString& reason) {
  // The reason goes in last: a stored value quoted in it may itself hold a "%1", which a later
  // arg() would replace.
  return OpeningRefused(QStringLiteral("La base de données ne peut pas être mise à jour vers la version %1 du schéma : %2")
                            .arg(AppDatabase::schemaVersion)
                            .arg(reason));
}

OpeningRefused OpeningRefused::unreadableValue(const QString& table, const QString& column, const QString& value) {
  return upgrade(QStringLiteral("la colonne %1.%2 contient une valeur illisible : « %3 »").arg(table, column, clippedText(value, 40)));
}

OpeningRefused OpeningRefused::missingPrivilege(const QString& privilege, const QString& role, const QString& database) {
  return OpeningRefused(QStringLiteral("L’utilisateur « %1 » n’a pas le droit %2 sur la base « %3 » : Zivora Pro en a "
                                       "besoin pour chaque session. %4")
                            .arg(clippedText(role, 80), privilege, clippedText(database, 80), BackgroundFailure::askForTheRight));
}

OpeningRefused OpeningRefused::missingCreate(const QString& role, const QString& schema, const QString& database) {
  return OpeningRefused(QStringLiteral("L’utilisateur « %1 » n’a pas le droit CREATE sur le schéma « %2 » de la base "
                                       "« %3 » : Zivora Pro en a besoin pour y créer ses tables. %4")
                            .arg(clippedText(role, 80), clippedText(schema, 80), clippedText(database, 80),
                                 BackgroundFailure::askForTheRight));
}

}  // namespace zivora
