// The failure of a write whose commit may or may not have reached the database.
#pragma once

#include "core/database/sql_error.h"

namespace zivora {

// Thrown when a commit failed and the write could not be looked for afterwards (the database
// unreachable, or the lost transaction still running): the write may be stored. The caller must
// not report it lost nor write it again until it has looked for it by its id.
class CommitOutcomeUnknown : public SqlError {
 public:
  using SqlError::SqlError;
};

}  // namespace zivora
