// The start-up decision: adopt the installed server's file, open the chosen database, and ask whether an administrator
// exists.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace zivora {

class DatabaseService;
class LocalStore;

namespace app {

// Decides once: a new decision takes a new controller. Opening the database runs off the UI
// thread; its outcome is dropped when the controller is gone.
class StartupController : public QObject {
  Q_OBJECT

 public:
  enum class Screen { Progress, SetUp, DatabaseError, FirstAdministrator, SignIn };

  // Set in the local store once the person has chosen another base on this till: from then on the
  // installed server's file is no longer adopted, so that a dead installed server cannot hold the
  // till on the error page.
  static inline const QString installedServerDeclinedKey = QStringLiteral("installed_server_declined");

  StartupController(DatabaseService& database, LocalStore& store, QObject* parent = nullptr);

  void start();

  bool loading() const { return loading_; }
  bool ready() const { return ready_; }
  bool hasAdministrator() const { return hasAdministrator_; }
  // The text of the failure that stopped the opening.
  const std::optional<QString>& errorText() const { return errorText_; }
  // What the till shows now; whether a database is chosen is read afresh at each call.
  Screen screen() const;

  // Forgets the stored database choice and keeps the installed server from being adopted again.
  // Throws when the store cannot be written.
  void forgetChoice();

 signals:
  void changed();

 private:
  struct Decision {
    std::optional<QString> errorText;
    bool ready = false;
    bool hasAdministrator = false;
  };

  // Opens the chosen database and asks for an administrator; off the UI thread.
  static Decision open(DatabaseService& database);
  void apply(const Decision& decision);

  DatabaseService& database_;
  LocalStore& store_;
  bool loading_ = true;
  bool ready_ = false;
  bool hasAdministrator_ = false;
  std::optional<QString> errorText_;
};

}  // namespace app
}  // namespace zivora
