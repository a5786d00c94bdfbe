/*
 * Filters the application's key presses and holds back printable ones until it is clear who typed
 * them. Enter soon after enough quick keys passes the code on; a pause, a slow key or any other
 * key sends the held ones to their controls through release().
 */
#include "modules/pos/views/barcode_catcher.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace zivora::app {

BarcodeCatcher::BarcodeCatcher(QWidget* till, QWidget* own, std::function<void(const QString&)> scanned,
                               QObject* parent)
    : QObject(parent), till_(till), own_(own), scanned_(std::move(scanned)) {
  clock_.start();
  pause_.setSingleShot(true);
  // When no further key comes, the held ones reach their control after 70 ms.
  pause_.setInterval(gapMs * 2);
  connect(&pause_, &QTimer::timeout, this, &BarcodeCatcher::release);
  qApp->installEventFilter(this);
}

BarcodeCatcher::~BarcodeCatcher() { qApp->removeEventFilter(this); }

bool BarcodeCatcher::eventFilter(QObject* watched, QEvent* event) {
  // Keys sent by release() pass through this filter again and would be held anew without the
  // `replaying_` test.
  if (event->type() != QEvent::KeyPress || replaying_ || !till_) return false;
  QWidget* focus = QApplication::focusWidget();
  // A key travels up from the focused control to its parents: it is looked at once.
  if (!focus || watched != focus || focus == own_ || !till_->isVisible()) return false;
  if (focus != till_ && !till_->isAncestorOf(focus)) return false;
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const qint64 now = clock_.elapsed();
  // With the last key at 1000 ms, one at 1035 still belongs to the run and one at 1036 does not.
  const bool fast = !code_.isEmpty() && now - last_ <= gapMs;
  if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) {
    // Held keys go first, so the control receives them before this shortcut.
    release();
    return false;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    if (fast && code_.size() >= minLength) {
      // All state is cleared before the callback, which may itself run an event loop.
      const QString code = std::exchange(code_, {});
      held_.clear();
      pause_.stop();
      scanned_(code);
      return true;
    }
    release();
    return false;
  }
  const QString text = key->text();
  if (text.size() != 1 || !text.front().isPrint() || text.front().isSpace()) {
    release();
    return false;
  }
  // A late key ends the old run and starts a new one with itself.
  if (!code_.isEmpty() && !fast) release();
  code_ += text;
  held_.push_back({QPointer<QObject>(watched),
                   std::make_unique<QKeyEvent>(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat())});
  last_ = now;
  pause_.start();
  return true;
}

void BarcodeCatcher::release() {
  pause_.stop();
  code_.clear();
  // Moved out before sending, so a nested call cannot send them twice.
  std::vector<Held> held = std::exchange(held_, {});
  replaying_ = true;
  for (Held& each : held) {
    // A control deleted meanwhile is skipped.
    if (each.target) QApplication::sendEvent(each.target, each.key.get());
  }
  replaying_ = false;
}

}  // namespace zivora::app
