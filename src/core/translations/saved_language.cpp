/*
 * Reads the stored language at each call and narrows it to one of two constants, so callers need
 * not handle another code, whatever the store holds.
 */
#include "core/translations/saved_language.h"

#include "core/services/local_store.h"
#include "core/translations/translation_service.h"

namespace zivora {

QString savedLanguage(const LocalStore& store) {
  const QJsonValue stored = store.value(QStringLiteral("locale"));
  return stored.isString() && stored.toString() == TranslationService::arabic ? TranslationService::arabic
                                                                              : TranslationService::french;
}

}  // namespace zivora
