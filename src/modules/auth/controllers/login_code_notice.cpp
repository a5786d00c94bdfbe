/*
 * Reads the pending login-code changes for an account manager and marks them as seen afterwards,
 * both through a repository built inside the background task.
 */
#include "modules/auth/controllers/login_code_notice.h"

#include <QDebug>

#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/auth/repositories/login_code_changes_repository.h"

namespace zivora::app {

LoginCodeNotice::LoginCodeNotice(DatabaseService& database, QObject* parent) : QObject(parent), database_(database) {}

void LoginCodeNotice::load(bool managesAccounts, std::function<void(const Changes&)> done) {
  // Here `done` runs before load() returns; on the other path it runs later, so callers must cope
  // with both.
  if (!managesAccounts) {
    done({});
    return;
  }
  runInBackground(
      this, [&database = database_] { return LoginCodeChangesRepository(database).pending(); },
      [done](const Changes& changes) { done(changes); },
      [done](const QString& failure) {
        qWarning().noquote() << "[AUTH] Changed login codes not read: " + clippedText(failure);
        done({});
      });
}

// `seen` is copied into the task, so the caller's list may go away, and only the changes it holds
// are passed on.
void LoginCodeNotice::acknowledge(const Changes& seen) {
  runInBackground(
      this, [&database = database_, seen] { LoginCodeChangesRepository(database).acknowledge(seen); }, [] {},
      [](const QString& failure) {
        qWarning().noquote() << "[AUTH] Changed login codes not marked as seen: " + clippedText(failure);
      });
}

}  // namespace zivora::app
