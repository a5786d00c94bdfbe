// The settings card that links the shop to its platform account, shows the linked account, synchronises by hand and
// unlinks.
#pragma once

#include <functional>

#include "modules/settings/views/settings_card.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zivora {

class ApiService;
class SyncTrigger;

namespace app {

class ZivoraAccountController;

// Checks the link once when it is made. Unlinking concerns the whole shop, so it asks first.
class ZivoraAccountCard : public SettingsCard {
  Q_OBJECT

 public:
  static inline const QString notLinkedText =
      QStringLiteral("Aucun compte relié : l’application fonctionne en local.");

  // `syncNow` runs one full synchronisation; the card shows the state of `sync` when there is one.
  ZivoraAccountCard(ApiService& api, std::function<void()> syncNow, SyncTrigger* sync = nullptr,
                    QWidget* parent = nullptr);

  ZivoraAccountController& controller() const { return *controller_; }

 private:
  void openLinkDialog();
  void confirmUnlink();
  void render();

  ZivoraAccountController* controller_;
  QProgressBar* progress_;
  QWidget* notLinked_;
  QWidget* linked_;
  QLabel* company_;
  QLabel* user_;
};

}  // namespace app
}  // namespace zivora
