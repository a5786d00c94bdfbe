#include "core/database/tab_changed.h"

namespace zivora {

TabChanged::TabChanged(const QString& tabId)
    : std::runtime_error(QStringLiteral("Cette note a été modifiée sur une autre caisse : rien n’a été enregistré.")
                             .toStdString()),
      tabId_(tabId) {}

}  // namespace zivora
