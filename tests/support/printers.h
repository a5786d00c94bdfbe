// Readable failure output for the values the suites compare.
#pragma once

#include <QString>
#include <ostream>

#include "support/engine_fixture.h"
#include "support/qstring_printer.h"

namespace zivora::testing {

inline void PrintTo(Engine engine, std::ostream* out) { *out << (engine == Engine::Sqlite ? "SQLite" : "PostgreSQL"); }

}  // namespace zivora::testing
