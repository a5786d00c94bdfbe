// The program's window for the start-up and sign-in screen tests: the root application on a fresh till, the page of
// the current route, labelled fields, buttons and banners.
#pragma once

#include <QDialog>
#include <memory>

#include "app/main_shell.h"
#include "app/main_window.h"
#include "app/navigator.h"
#include "app/zivora_pro_app.h"
#include "support/app_fixture.h"
#include "support/looks.h"
#include "support/page_theme.h"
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

  // A notice that a sign-in shows before the main shell, in the look given: its button within it and each label
  // starting its line, drawn over the page as "<picture>-<language>-<width>x<height>.png" (dialogPicture), the shell
  // waiting for it; then its button pressed.
  void acknowledgeNotice(QDialog& notice, const QString& buttonText, const QString& picture, const Look& look) const {
    QPushButton* pressed = button<QPushButton>(notice, buttonText);
    ASSERT_NE(pressed, nullptr);
    settle();
    EXPECT_TRUE(notice.rect().contains(QRect(pressed->mapTo(&notice, QPoint()), pressed->size())));
    for (const QLabel* label : notice.findChildren<QLabel*>()) {
      EXPECT_TRUE(startsItsLine(*label)) << label->text().toStdString();
    }
    dialogPicture(*window, notice, "ZIVORA_SHELL_SCREENSHOTS",
                  QStringLiteral("%1-%2-%3x%4.png")
                      .arg(picture, QLatin1String(look.language))
                      .arg(look.size.width())
                      .arg(look.size.height()));
    EXPECT_EQ(qobject_cast<app::MainShell*>(currentPage()), nullptr) << "the shell waits for the notice";
    pressed->click();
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
