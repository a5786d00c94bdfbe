// Wraps the application's content and serves every editable text field, in pages and dialogs, with
// the on-screen keyboard.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>

#include "widgets/keyboard/keyboard_layout.h"
#include "widgets/keyboard/keyboard_state.h"
#include "widgets/keyboard/text_editing.h"

class QVBoxLayout;

namespace zivora {

class FieldReveal;
class FieldTracker;
class KeyboardPanel;
class LocalStore;
class RoundButton;
struct Key;

// One host per application. It follows the application's focus: beside the focused field it
// shows a round keyboard button, and the button (or, with the till's `vk_auto_open` setting, the
// focus itself) opens the panel across the bottom of the host's window. While the panel shows,
// the content gives up the height the panel covers, so scroll areas can bring the field into view.
// Keys type through the field's own input handling and never take the focus.
class VirtualKeyboardHost : public QWidget {
  Q_OBJECT

 public:
  static inline const QString autoOpenKey = QStringLiteral("vk_auto_open");

  // `content` (which may be null) fills the host; `store` must outlive it.
  VirtualKeyboardHost(QWidget* content, LocalStore& store, QWidget* parent = nullptr);

  // Stores the setting for the next field that takes the focus; throws std::runtime_error when the
  // store cannot be written.
  static void setAutoOpen(LocalStore& store, bool value);

  // The focused editable field, or null.
  QWidget* field() const { return field_; }
  const KeyboardState& state() const { return state_; }
  bool isPanelShown() const;
  KeyboardPanel* panel() const { return panel_; }
  RoundButton* keyboardButton() const { return button_; }

 private:
  void onFocusChanged(QWidget* now);
  void openPanel();
  void onKey(const Key& key);
  void edit(const std::optional<TextEdit>& change);
  void insert(const QString& text);
  void enter();
  void refresh();
  void placeButton();
  void reveal();
  QRect panelGeometry() const;
  void setContentInset(int inset);
  KeyboardLayout keyboardLayout() const;
  bool autoOpen() const;

  LocalStore& store_;
  QVBoxLayout* layout_;
  KeyboardPanel* panel_;
  RoundButton* button_;
  FieldTracker* tracker_;
  FieldReveal* reveal_;
  QPointer<QWidget> field_;
  KeyboardState state_;
};

}  // namespace zivora
