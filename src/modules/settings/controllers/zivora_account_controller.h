// State and actions of the platform account card: the link's refresh, the login that links the shop, unlinking and
// the manual synchronisation.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform_client/models/profile.h"

namespace zivora {

class ApiService;

namespace app {

// A thin layer over the platform link service; the link it makes or removes is the shop's, shared
// by every till of the database.
class ZivoraAccountController : public QObject {
  Q_OBJECT

 public:
  static inline const QString defaultTillLabel = QStringLiteral("Caisse 1");
  static inline const QString loginRefused = QStringLiteral("Connexion refusée : vérifiez vos identifiants.");

  // `syncNow` runs one full synchronisation and reports its end itself.
  ZivoraAccountController(ApiService& api, std::function<void()> syncNow, QObject* parent = nullptr);

  // A refresh of the link is under way.
  bool busy() const { return busy_; }
  // A login started by link() is under way.
  bool linking() const { return linking_; }
  // The linked account as the platform last confirmed it; none shows the shop as not linked.
  std::optional<Profile> profile() const;
  // The address a link logs in to: the shop's platform address, else the default one.
  QString linkAddress() const;

  // Reads the stored link again and asks the platform for its account; a 401 unlinks.
  void refresh();
  // Logs in on the link address and stores the address and the new token. Ends with linked(), or
  // with linkRefused() leaving everything stored as it was. Ignored while a login is under way.
  void link(const QString& identifier, const QString& password, const QString& tillLabel);
  // Unlinks the whole shop, even when the platform cannot be reached, then refreshes.
  void unlink();
  void syncNow();

 signals:
  void changed();
  void linked();
  void linkRefused();

 private:
  void endLink(bool stored);

  ApiService& api_;
  std::function<void()> syncNow_;
  bool busy_ = false;
  bool linking_ = false;
};

}  // namespace app
}  // namespace zivora
