/*
 * Runs one event at a time against the keyboard's four flags (open, shift, symbols, Arabic) and
 * compares the whole state afterwards, so a flag that moves without being named fails the row too.
 * The state before and the expected one both come from withFlags, which reaches them through the
 * state's own calls. A copy of the first goes through the row's event and must then equal the
 * second.
 */
#include "widgets/keyboard/keyboard_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace zivora {
namespace {

// Each toggle runs at most once on a fresh state, so here it can only turn its flag on.
KeyboardState withFlags(bool open, bool shift, bool symbols, bool arabic) {
  KeyboardState state;
  if (open) state.openPanel();
  if (shift) state.toggleShift();
  if (symbols) state.toggleSymbols();
  if (arabic) state.toggleArabic();
  return state;
}

TEST(KeyboardState, StartsWithEverythingOff) { EXPECT_EQ(KeyboardState(), withFlags(false, false, false, false)); }

// Moving the focus clears shift and symbols but keeps Arabic. Auto-open opens the panel for a
// field; without it the panel stays as it was, and leaving for no field closes it. Typing ends
// shift only while symbols are off.
TEST(KeyboardState, EventsChangeTheFlagsTheyName) {
  const struct {
    const char* name;
    KeyboardState before;
    std::function<void(KeyboardState&)> event;
    KeyboardState after;
  } cases[] = {
      {"focus to a field with auto-open", withFlags(false, true, true, true), [](auto& s) { s.focusMoved(true, true); },
       withFlags(true, false, false, true)},
      {"focus to a field without auto-open keeps the panel closed", withFlags(false, true, false, false),
       [](auto& s) { s.focusMoved(true, false); }, withFlags(false, false, false, false)},
      {"focus to a field without auto-open keeps the panel open", withFlags(true, false, true, true),
       [](auto& s) { s.focusMoved(true, false); }, withFlags(true, false, false, true)},
      {"focus to no field closes the panel", withFlags(true, true, true, true), [](auto& s) { s.focusMoved(false, false); },
       withFlags(false, false, false, true)},
      {"keyboard button", withFlags(false, true, false, false), [](auto& s) { s.openPanel(); },
       withFlags(true, true, false, false)},
      {"close key", withFlags(true, true, true, true), [](auto& s) { s.closePanel(); }, withFlags(false, true, true, true)},
      {"shift key", withFlags(true, false, false, false), [](auto& s) { s.toggleShift(); }, withFlags(true, true, false, false)},
      {"symbols key", withFlags(true, true, true, false), [](auto& s) { s.toggleSymbols(); }, withFlags(true, true, false, false)},
      {"language key", withFlags(true, false, true, true), [](auto& s) { s.toggleArabic(); }, withFlags(true, false, true, false)},
      {"a letter ends shift", withFlags(true, true, false, true), [](auto& s) { s.textInserted(); },
       withFlags(true, false, false, true)},
      {"a symbol keeps shift for the next letter", withFlags(true, true, true, false), [](auto& s) { s.textInserted(); },
       withFlags(true, true, true, false)},
  };
  for (const auto& c : cases) {
    // The rows are const and the event changes the state it is given, so it works on a copy.
    KeyboardState state = c.before;
    c.event(state);
    EXPECT_EQ(state, c.after) << c.name;
  }
}

}  // namespace
}  // namespace zivora
