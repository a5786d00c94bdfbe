// The program's window for the start-up and sign-in screen tests: the root application on a fresh till, the page of
// the current route, labelled fields, buttons and banners.
#pragma once

#include <memory>

#include "app/main_window.h"
#include "app/navigator.h"
#include "app/zivora_pro_app.h"
#include "support/app_fixture.h"
#include "support/widget_helpers.h"

namespace zivora::test {

class AuthScreens : public AppTest {
 protected:
  AuthScreens() : store(registerStore()) {}

  void start() {
    window = std::make_unique<app::MainWindow>();
    root = new app::ZivoraProApp;
    window->setCentralWidget(root);
    window->show();
  }

  QWidget* currentPage() const { return root->navigator().currentWidget(); }

  // The page of that type in the current route, once it is shown.
  template <typename Page>
  Page* waitFor() const {
    Page* found = nullptr;
    waitUntil([&] {
      found = currentPage() ? currentPage()->findChild<Page*>() : nullptr;
      if (!found) found = qobject_cast<Page*>(currentPage());
      return found && found->isVisible();
    });
    return found;
  }

  // The helpers of support/widget_helpers.h, at hand in the screen tests.
  static QLineEdit* field(const QWidget& page, const QString& label) { return test::field(page, label); }
  template <typename Button = QAbstractButton>
  static Button* button(const QWidget& page, const QString& text) {
    return test::button<Button>(page, text);
  }
  static bool shows(const QWidget& page, const QString& text) { return test::shows(page, text); }
  static QStringList banners() { return test::banners(); }
  static void type(QLineEdit* edit, const QString& text) { test::type(edit, text); }
  static void press(QWidget* widget, Qt::Key key) { test::press(widget, key); }

  LocalStore& store;
  std::unique_ptr<app::MainWindow> window;
  app::ZivoraProApp* root = nullptr;
};

}  // namespace zivora::test
