/*
 * Joins the fixed French message to the id of the bill refused.
 */
#include "core/database/tab_changed.h"

namespace zivora {

TabChanged::TabChanged(const QString& tabId)
    : ShownError(QStringLiteral("Cette note a été modifiée sur une autre caisse : rien n’a été enregistré.")),
      tabId_(tabId) {}

}  // namespace zivora
