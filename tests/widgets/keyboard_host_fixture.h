// A window whose content sits in an on-screen keyboard host, with the till's store in a temporary
// folder, and taps on the panel's keys by their accessible names.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "core/services/local_store.h"
#include "support/widget_helpers.h"
#include "widgets/keyboard/key_button.h"
#include "widgets/keyboard/keyboard_panel.h"
#include "widgets/keyboard/virtual_keyboard_host.h"

namespace zivora::test {

class KeyboardHostTest : public ::testing::Test {
 protected:
  KeyboardHostTest() {
    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    form->setContentsMargins(0, 0, 0, 0);
    host = new VirtualKeyboardHost(content, store);
    frame->addWidget(host);
    window.resize(1000, 700);
  }

  template <typename Field>
  Field* addField(Field* field) {
    form->addWidget(field);
    return field;
  }

  void setAutoOpen(bool on) { VirtualKeyboardHost::setAutoOpen(store, on); }

  // The visible key with that accessible name; the test fails when there is none.
  KeyButton* key(const QString& name) const {
    for (KeyButton* button : host->panel()->findChildren<KeyButton*>()) {
      if (button->isVisible() && button->key().accessibleName() == name) return button;
    }
    ADD_FAILURE() << "no key " << name.toStdString();
    return nullptr;
  }

  void tapKeys(const QStringList& names) const {
    for (const QString& name : names) {
      if (KeyButton* button = key(name)) tap(button);
    }
  }

  QTemporaryDir home;
  LocalStore store{home.path()};
  QWidget window;
  QWidget* content = new QWidget;
  QVBoxLayout* form = new QVBoxLayout(content);
  VirtualKeyboardHost* host;
};

}  // namespace zivora::test
