/*
 * Builds the French text of this error around the server process number and gives it the code of a
 * lost connection.
 */
#include "core/database/lost_session_of_earlier_user.h"

namespace zivora {

// The number lets the server's administrator find the session to end: 4242 reads "(processus 4242
// du serveur)".
LostSessionOfEarlierUser::LostSessionOfEarlierUser(int serverProcess)
    : SqlError(QStringLiteral("Une connexion que ce poste a perdue est encore ouverte sur le serveur, sous l’utilisateur "
                              "de la base de données que ses paramètres nommaient avant (processus %1 du serveur) : ce "
                              "qu’elle envoyait est peut-être enregistré, et ce poste attend qu’elle se termine. "
                              "L’administrateur du serveur PostgreSQL peut y mettre fin, sinon elle se termine "
                              "d’elle-même ; réessayez ensuite.")
                   .arg(serverProcess),
               connectionLost) {}

}  // namespace zivora
