// What a sign-in tells someone who manages accounts about the login codes an upgrade changed, until they have seen it.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "core/database/login_code_changes.h"

namespace zivora {

class DatabaseService;

namespace app {

// Both calls reach the database off the UI thread; an answer is dropped once the notice is gone.
class LoginCodeNotice : public QObject {
  Q_OBJECT

 public:
  using Changes = std::vector<LoginCodeChange>;

  explicit LoginCodeNotice(DatabaseService& database, QObject* parent = nullptr);

  // `done` gets the changes to show: none for someone who does not manage accounts, and none when
  // they cannot be read (the failure is logged: the sign-in goes on).
  void load(bool managesAccounts, std::function<void(const Changes&)> done);
  // The changes were shown: they are forgotten. A failure is logged; they show at the next sign-in.
  void acknowledge(const Changes& seen);

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
