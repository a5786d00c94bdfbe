// The on-screen keyboard's flags: whether the panel is wanted, and its shift, symbols and Arabic toggles.
#pragma once

namespace zivora {

// All flags start off. The panel shows only while `open` is set and a field holds the focus.
class KeyboardState {
 public:
  bool open() const { return open_; }
  bool shift() const { return shift_; }
  bool symbols() const { return symbols_; }
  bool arabic() const { return arabic_; }

  // The focus moved to another editable field (or to none). Shift and symbols reset; the Arabic
  // choice stays; an open panel stays open from field to field and auto-open opens it.
  void focusMoved(bool toField, bool autoOpen);
  void openPanel() { open_ = true; }
  void closePanel() { open_ = false; }
  void toggleShift() { shift_ = !shift_; }
  void toggleSymbols() { symbols_ = !symbols_; }
  void toggleArabic() { arabic_ = !arabic_; }
  // Shift is one-shot for letters; while symbols show it waits for the next letter.
  void textInserted();

  bool operator==(const KeyboardState& other) const = default;

 private:
  bool open_ = false;
  bool shift_ = false;
  bool symbols_ = false;
  bool arabic_ = false;
};

}  // namespace zivora
