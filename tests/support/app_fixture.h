// The till of a widget test: a temporary home for the local store and the application-support folder, and a clean
// service container.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QPalette>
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
#include "support/widget_helpers.h"

namespace zivora::test {

// Points XDG_DATA_HOME (the application-support folder) and ProgramData into a temporary folder. The
// look the started program applies (a language's font, direction, palette and style sheet) is put
// back as it was, so that a test in Arabic leaves the next one in the look it found.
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
    QApplication::setLayoutDirection(direction_);
    QApplication::setFont(font_);
    QApplication::setPalette(palette_);
    qApp->setStyleSheet(styleSheet_);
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
  Qt::LayoutDirection direction_ = QApplication::layoutDirection();
  QFont font_ = QApplication::font();
  QPalette palette_ = QApplication::palette();
  QString styleSheet_ = qApp->styleSheet();
};

}  // namespace zivora::test
