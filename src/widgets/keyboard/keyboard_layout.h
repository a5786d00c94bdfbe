// The kinds of text a field declares and the key arrangement each one gets on the on-screen keyboard.
#pragma once

namespace zivora {

// What a text field says it holds; anything not named here (URL, password, address …) is Text.
enum class KeyboardKind { Text, MultilineText, Number, Phone, DateTime, Email, PersonName };

// Letters with a digit row (Text, Email with "@" and ".com"), letters alone (Alpha), or the pad
// (Numeric with ".", Phone with "+").
enum class KeyboardLayout { Text, Alpha, Numeric, Phone, Email };

KeyboardLayout keyboardLayoutFor(KeyboardKind kind);

}  // namespace zivora
