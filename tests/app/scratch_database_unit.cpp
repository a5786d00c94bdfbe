// The storage tests' scratch database, compiled into this area too: the sign-in and start-up tests open real
// databases of both engines.
#include "storage/scratch_database.cpp"  // NOLINT(bugprone-suspicious-include)
