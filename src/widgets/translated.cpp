/*
 * Asks the container's TranslationService anew on each call, so no text is kept here.
 */
#include "widgets/translated.h"

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"

namespace zivora {

QString translated(const QString& key) {
  return ServiceContainer::instance().find<TranslationService>().text(key);
}

}  // namespace zivora
