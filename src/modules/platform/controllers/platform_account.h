// The platform screen's account check: whether this till is linked, and which platform tabs the linked account opens.
#pragma once

#include <QObject>
#include <vector>

namespace zivora {
class ApiService;
}

namespace zivora::app {

class ZivoraAccountController;

// The platform functions that have a tab, in the order of the tabs.
enum class PlatformTab { Tickets, Reviews, Reservations, Announcements, Catalogue };

struct PlatformTabAccess {
  PlatformTab tab;
  // Whether the account may change what the tab shows, besides seeing it.
  bool canModify = false;
};

class PlatformAccount : public QObject {
  Q_OBJECT

 public:
  explicit PlatformAccount(ApiService& api, QObject* parent = nullptr);

  bool loading() const;
  // Whether the link service holds a confirmed account and its token (a 401 answered to any
  // request forgets the token, and changed() tells it).
  bool linked() const;
  // The tabs the confirmed account opens; none without one.
  std::vector<PlatformTabAccess> tabs() const;

  // Reloads the link's address and token, then asks the platform to confirm the account. A failed
  // check keeps the account an earlier one confirmed, so the tabs stay while the platform is out of reach.
  void refresh();

 signals:
  void changed();

 private:
  ApiService& api_;
  ZivoraAccountController* link_;
};

}  // namespace zivora::app
