// The text of a translation key (or French phrase) in the language in use.
#pragma once

#include <QString>

namespace zivora {

// Looks the key up through the TranslationService of the service container.
QString translated(const QString& key);

}  // namespace zivora
