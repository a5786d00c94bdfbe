// The till of a widget test: a temporary home for the local store and the application-support folder, and a clean
// service container.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "core/utils/database_threads.h"
#include "support/config_test_support.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"

namespace zivora::test {

// Points XDG_DATA_HOME (the application-support folder) and ProgramData into a temporary folder.
class AppTest : public ::testing::Test {
 protected:
  AppTest()
      : previousDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME")
                              ? std::optional(qEnvironmentVariable("XDG_DATA_HOME"))
                              : std::nullopt),
        programData_(home_.filePath(QStringLiteral("ProgramData"))) {
    qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toLocal8Bit());
  }

  ~AppTest() override {
    databaseThreads().waitForDone();
    QApplication::closeAllWindows();
    services().clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A till started in Arabic leaves its look behind; the next test starts from the French one.
    applyTheme(QStringLiteral("fr"));
    if (previousDataHome_) {
      qputenv("XDG_DATA_HOME", previousDataHome_->toLocal8Bit());
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }

  static ServiceContainer& services() { return ServiceContainer::instance(); }

  // The store and the translations, as the host and the root application register them.
  LocalStore& registerStore() {
    LocalStore& store = services().putPermanent<LocalStore>(
        [this] { return std::make_unique<LocalStore>(home_.filePath(QStringLiteral("store"))); });
    services().putPermanent<TranslationService>([&store] { return std::make_unique<TranslationService>(store); });
    return store;
  }

  // Runs the event loop until the condition holds; false after 20 s.
  static bool waitUntil(const std::function<bool()>& condition) { return test::waitUntil(condition); }

  QTemporaryDir home_;

 private:
  std::optional<QString> previousDataHome_;
  ScopedProgramData programData_;
};

}  // namespace zivora::test
