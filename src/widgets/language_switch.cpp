/*
 * Writes the opposite of the language in use to the local store, leaving the translation service
 * itself untouched.
 */
#include "widgets/language_switch.h"

#include <QDebug>

#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "core/utils/background_failure.h"
#include "widgets/snackbars.h"

namespace zivora {

void switchLanguage() {
  auto& services = ServiceContainer::instance();
  // The language comes from the running service, not from the stored value; whatever is not French
  // switches to French.
  const bool french = services.find<TranslationService>().language() == TranslationService::french;
  try {
    services.find<LocalStore>().setValue(QStringLiteral("locale"),
                                         french ? TranslationService::arabic : TranslationService::french);
  } catch (const std::exception& failure) {
    qWarning().noquote() << "[UI] Language not saved:" << failure.what();
    showError(QStringLiteral("Erreur"), BackgroundFailure::unexpected);
  }
}

}  // namespace zivora
