// The offer of a newer program version: "Plus tard" unless the update is mandatory, and "Télécharger".
#pragma once

#include <QDialog>

#include "core/sync/update_offer.h"

namespace zivora {

class UrlLauncher;

namespace app {

// "Télécharger" opens the download address in the default browser and leaves the dialog open. A
// mandatory offer has no way to close it: no "Plus tard", no close button, Escape does nothing.
class UpdateDialog : public QDialog {
  Q_OBJECT

 public:
  UpdateDialog(const UpdateOffer& offer, UrlLauncher& launcher, QWidget* parent = nullptr);

  void reject() override;

  // Opens the dialog over the active window and returns at once.
  static void present(const UpdateOffer& offer, UrlLauncher& launcher);

 private:
  bool mandatory_;
};

}  // namespace app
}  // namespace zivora
