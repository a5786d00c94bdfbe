// The failure of a call made while the till has no database open: none chosen yet, or its opening failed.
#pragma once

#include "core/utils/state_error.h"

namespace zivora {

class DatabaseNotOpen : public StateError {
 public:
  DatabaseNotOpen() : StateError("Database not initialized") {}
};

}  // namespace zivora
