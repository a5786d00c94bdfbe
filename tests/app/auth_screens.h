// The program's window for the start-up and sign-in screen tests: the root application on a fresh till, the page of
// the current route, labelled fields, buttons and banners.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "app/main_window.h"
#include "app/navigator.h"
#include "app/zivora_pro_app.h"
#include "app_fixture.h"
#include "widgets/snackbar.h"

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

  // The field whose label shows `label`: labels are the buddies of their fields.
  static QLineEdit* field(const QWidget& page, const QString& label) {
    for (const QLabel* caption : page.findChildren<QLabel*>()) {
      if (caption->text() == label && caption->isVisible()) return qobject_cast<QLineEdit*>(caption->buddy());
    }
    return nullptr;
  }

  template <typename Button = QAbstractButton>
  static Button* button(const QWidget& page, const QString& text) {
    for (Button* candidate : page.findChildren<Button*>()) {
      if ((candidate->text() == text || candidate->accessibleName() == text) && candidate->isVisible()) {
        return candidate;
      }
    }
    return nullptr;
  }

  static bool shows(const QWidget& page, const QString& text) {
    for (const QLabel* label : page.findChildren<QLabel*>()) {
      if (label->text() == text && label->isVisible()) return true;
    }
    return false;
  }

  // The banners shown on every window, as "title: message".
  static QStringList banners() {
    QStringList shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (const Snackbar* banner : top->findChildren<Snackbar*>()) {
        if (banner->isVisible()) shown.append(banner->title() + QStringLiteral(": ") + banner->message());
      }
    }
    return shown;
  }

  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->setText(text);
  }

  static void press(QWidget* widget, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  }

  LocalStore& store;
  std::unique_ptr<app::MainWindow> window;
  app::ZivoraProApp* root = nullptr;
};

}  // namespace zivora::test
