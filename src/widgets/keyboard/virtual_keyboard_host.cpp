/*
 * Connects application-wide focus changes, key taps and the round button to edits in the focused
 * text field. A focus change picks the field to serve and updates the open or closed state; a tap
 * either becomes an edit, sent through a short-lived TextFieldAdapter, or changes that state.
 * refresh() derives the panel, the content's bottom margin and the button from the field and the
 * state, so it has to follow a state change. Scrolling the field into view comes after it, once
 * the margin has been set.
 */
#include "widgets/keyboard/virtual_keyboard_host.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "core/services/local_store.h"
#include "widgets/keyboard/field_reveal.h"
#include "widgets/keyboard/field_tracker.h"
#include "widgets/keyboard/keyboard_geometry.h"
#include "widgets/keyboard/keyboard_panel.h"
#include "widgets/keyboard/panel_keys.h"
#include "widgets/keyboard/round_button.h"
#include "widgets/keyboard/text_field_adapter.h"

namespace zivora {
namespace {

// Keeps an overlay window above the field's window and, for a modal dialog, outside its blocking.
// Showing a window resets its transient parent, so this follows every show.
void stayAbove(QWidget* overlay, QWidget* window) {
  // The native handle is null until the overlay's window has been created, in which case there is
  // nothing to attach yet.
  QWindow* handle = overlay->windowHandle();
  if (handle && handle->transientParent() != window->windowHandle()) {
    handle->setTransientParent(window->windowHandle());
  }
}

}  // namespace

VirtualKeyboardHost::VirtualKeyboardHost(QWidget* content, LocalStore& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      layout_(new QVBoxLayout(this)),
      panel_(new KeyboardPanel(this)),
      button_(new RoundButton(this)),
      tracker_(new FieldTracker(this)),
      reveal_(new FieldReveal(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  if (content) layout_->addWidget(content);
  // Passing this as the context ends the connection with the host, although the application object
  // lives on.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
  connect(panel_, &KeyboardPanel::keyTapped, this, &VirtualKeyboardHost::onKey);
  connect(button_, &QAbstractButton::clicked, this, &VirtualKeyboardHost::openPanel);
  connect(tracker_, &FieldTracker::moved, this, &VirtualKeyboardHost::refresh);
}

void VirtualKeyboardHost::setAutoOpen(LocalStore& store, bool value) { store.setValue(autoOpenKey, value); }

bool VirtualKeyboardHost::isPanelShown() const { return panel_->isVisible(); }

void VirtualKeyboardHost::onFocusChanged(QWidget* now) {
  QWidget* field = TextFieldAdapter::editableField(now);
  // A move between two widgets that are not text fields compares null with null and stops here,
  // leaving the state as it was.
  if (field == field_) return;
  field_ = field;
  // The setting is read from the store at each newly focused field, and not at all when the focus
  // leaves text fields.
  state_.focusMoved(field != nullptr, field != nullptr && autoOpen());
  tracker_->watch({field, this});
  refresh();
  if (field_ && state_.open()) reveal();
}

void VirtualKeyboardHost::openPanel() {
  if (!field_) return;
  state_.openPanel();
  refresh();
  reveal();
}

void VirtualKeyboardHost::onKey(const Key& key) {
  if (!field_) return;
  const TextFieldAdapter field(field_);
  // Cases that break have changed state_ and share the refresh after the switch. Those that return
  // leave the redraw to insert() or onFocusChanged(), or change nothing the keyboard shows.
  switch (key.action) {
    case KeyAction::Insert:
      insert(key.text);
      return;
    case KeyAction::Backspace:
      edit(TextEditing::backspace(field.state()));
      return;
    case KeyAction::Clear:
      edit(TextEditing::clear(field.state()));
      return;
    case KeyAction::CursorLeft:
      edit(TextEditing::moveCursor(field.state(), -1));
      return;
    case KeyAction::CursorRight:
      edit(TextEditing::moveCursor(field.state(), 1));
      return;
    case KeyAction::Enter:
      enter();
      return;
    case KeyAction::Next:
      field.focusNext();
      return;
    case KeyAction::Shift:
      state_.toggleShift();
      break;
    case KeyAction::Symbols:
      state_.toggleSymbols();
      break;
    case KeyAction::Language:
      state_.toggleArabic();
      break;
    case KeyAction::Close:
      state_.closePanel();
      break;
  }
  refresh();
}

void VirtualKeyboardHost::edit(const std::optional<TextEdit>& change) {
  // An empty optional, such as backspace with the caret at 0, sends no event to the field.
  if (change) TextFieldAdapter(field_).apply(*change);
}

void VirtualKeyboardHost::insert(const QString& text) {
  const TextFieldAdapter field(field_);
  field.apply(TextEditing::insert(field.state(), text));
  // The state learns of the insertion before refresh() rebuilds the keys from it. The line break
  // from enter() passes through here too.
  state_.textInserted();
  refresh();
}

void VirtualKeyboardHost::enter() {
  const TextFieldAdapter field(field_);
  // Both tests must hold for a submit: a text edit gets a line break whatever its kind, and so
  // does a field whose declared kind or hints say multi-line.
  if (field.isSingleLine() && field.kind() != KeyboardKind::MultilineText) {
    field.submit();
  } else {
    insert(QStringLiteral("\n"));
  }
}

void VirtualKeyboardHost::refresh() {
  const bool shown = state_.open() && field_;
  if (shown) {
    panel_->showKeys(PanelKeys::build(keyboardLayout(), state_));
    panel_->setGeometry(panelGeometry());
    panel_->show();
    stayAbove(panel_, field_->window());
    const QRect host(mapToGlobal(QPoint(0, 0)), size());
    // The inset is the part of the host below the panel's top edge, in global coordinates: a host
    // at y 100 with height 700 and a panel top at 500 gives 800 - 500 = 300. A host ending above
    // the panel would give a negative value, which the clamp turns into 0.
    setContentInset(std::clamp(host.y() + host.height() - panel_->geometry().y(), 0, height()));
  } else {
    panel_->hide();
    setContentInset(0);
  }
  // Comes last because placeButton() reads the panel's visibility, which was settled above.
  placeButton();
}

void VirtualKeyboardHost::placeButton() {
  QWidget* area = field_ ? TextFieldAdapter(field_).textArea() : nullptr;
  // The button and the panel exclude each other. The area can also be null, hidden or not yet laid
  // out, and then there is no place to put a button beside.
  if (panel_->isVisible() || !area || !area->isVisible() || area->size().isEmpty()) {
    button_->hide();
    return;
  }
  QWidget* window = field_->window();
  const QRect fieldRect(area->mapTo(window, QPoint(0, 0)), area->size());
  const KeyboardLayout current = keyboardLayout();
  const bool pad = current == KeyboardLayout::Numeric || current == KeyboardLayout::Phone;
  button_->setIconName(pad ? QStringLiteral("dialpad") : QStringLiteral("keyboard"));
  const QPoint position =
      KeyboardGeometry::buttonPosition(fieldRect, window->width(), TextFieldAdapter(field_).isSingleLine(),
                                       area->layoutDirection());
  // The position is worked out inside the field's window, then mapped to the screen because the
  // button is moved in global coordinates.
  button_->move(window->mapToGlobal(position));
  button_->show();
  stayAbove(button_, window);
}

// Uses the computed panel rectangle, so the top edge is right without asking the panel widget.
void VirtualKeyboardHost::reveal() { reveal_->start(field_, panelGeometry().y()); }

QRect VirtualKeyboardHost::panelGeometry() const {
  // The local name hides the member function, hence the explicit this.
  const QWidget* window = this->window();
  // Desktop windows have no bottom safe-area margin to add.
  const int height = KeyboardGeometry::panelBaseHeight(window->height());
  // The panel is flush with the window's bottom and as wide as the window: in a window 800 high, a
  // panel height of 300 starts at 500, mapped to the screen.
  return {window->mapToGlobal(QPoint(0, window->height() - height)), QSize(window->width(), height)};
}

void VirtualKeyboardHost::setContentInset(int inset) {
  // The bottom margin takes height from the content inside the layout; the other margins stay 0 as
  // the constructor set them.
  if (layout_->contentsMargins().bottom() != inset) layout_->setContentsMargins(0, 0, 0, inset);
}

KeyboardLayout VirtualKeyboardHost::keyboardLayout() const {
  return field_ ? keyboardLayoutFor(TextFieldAdapter(field_).kind()) : KeyboardLayout::Text;
}

bool VirtualKeyboardHost::autoOpen() const { return store_.value(autoOpenKey).toBool(false); }

}  // namespace zivora
