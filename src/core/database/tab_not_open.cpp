/*
 * Gives the refusal its fixed French message and keeps the bill's id beside it.
 */
#include "core/database/tab_not_open.h"

namespace zivora {

TabNotOpen::TabNotOpen(const QString& tabId)
    : ShownError(QStringLiteral("Cette note a déjà été encaissée ou annulée sur une autre caisse : rien "
                                "n’a été enregistré.")),
      tabId_(tabId) {}

}  // namespace zivora
