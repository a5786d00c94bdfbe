#include "widgets/translated.h"

#include "app/service_container.h"
#include "core/translations/translation_service.h"

namespace zivora {

QString translated(const QString& key) {
  return app::ServiceContainer::instance().find<TranslationService>().text(key);
}

}  // namespace zivora
