#include "core/database/tab_not_open.h"

namespace zivora {

TabNotOpen::TabNotOpen(const QString& tabId)
    : std::runtime_error(QStringLiteral("Cette note a déjà été encaissée ou annulée sur une autre caisse : rien "
                                        "n’a été enregistré.")
                             .toStdString()),
      tabId_(tabId) {}

}  // namespace zivora
