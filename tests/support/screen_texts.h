// The interface's texts for a screen test: the translation tables in the program's container while the test runs.
#pragma once

#include <memory>

#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "support/page_theme.h"

namespace zivora::test {

// Screens look their texts up in the language stored in `store`, which must outlive the test.
inline void registerScreenTexts(const LocalStore& store) {
  ServiceContainer::instance().putPermanent<TranslationService>(
      [&store] { return std::make_unique<TranslationService>(store); });
}

// Closes and releases what the test showed, then empties the container.
inline void releaseScreenTexts() {
  releaseScreens();
  ServiceContainer::instance().clear();
}

}  // namespace zivora::test
