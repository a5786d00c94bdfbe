// The on-screen keyboard's panel across the bottom of the window: a header row and the key block.
#pragma once

#include <QWidget>

#include "widgets/keyboard/panel_keys.h"

namespace zivora {

class KeyButton;

// A window of its own that never takes the focus or activation, so that it also serves fields of
// modal dialogs (the host names the field's window as its transient parent). It only shows keys
// and reports the taps; the host does the work.
class KeyboardPanel : public QWidget {
  Q_OBJECT

 public:
  explicit KeyboardPanel(QWidget* owner);

  // Rebuilds the keys when `block` differs from the keys shown.
  void showKeys(const KeyBlock& block);
  const KeyBlock& keys() const { return block_; }

 signals:
  void keyTapped(const zivora::Key& key);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildKeys();
  QWidget* buildHeader();
  QWidget* buildRow(const KeyRow& row);
  KeyButton* buildKey(const Key& key);

  KeyBlock block_;
  QWidget* content_ = nullptr;
};

}  // namespace zivora
