// The upgrade step that gives every account its own login code, recording each code it changes.
#pragma once

namespace zivora {

class AppDatabase;

// Before codes became unique the sign-in took the oldest account of a shared code: that account
// keeps it, every later one gets the code followed by "-" and its own id, so that it stays listed
// and reachable. No code changes silently: the changes join those already waiting in the shop's
// settings (LoginCodeChanges), which the next sign-in of someone who manages accounts shows.
class MigrationLoginCodes {
 public:
  // Runs inside the opening's transaction.
  static void separate(const AppDatabase& database);
};

}  // namespace zivora
