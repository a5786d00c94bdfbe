// A connection this till lost, still open on the server under the user its settings named before, told in French.
#pragma once

#include "core/database/sql_error.h"

namespace zivora {

// The server hides the start of that connection's process from the user the settings name now, so
// the till cannot tell it apart from another process given the same id: what the connection was
// sending may still be stored, and the till connects again only once it has gone. Its text, in
// French, is what a screen shows; like a lost connection it leaves the outcome of a write unknown.
class LostSessionOfEarlierUser : public SqlError {
 public:
  explicit LostSessionOfEarlierUser(int serverProcess);
};

}  // namespace zivora
