// The alert sound through the system's sound player, or the system bell where there is none.
#pragma once

#include <QString>

#include "core/services/alert_sound.h"

namespace zivora::app {

class SystemAlertSound : public AlertSound {
 public:
  SystemAlertSound();
  void ring() override;

 private:
  // The player and the sound file found at start; empty when the bell stands in.
  QString player_;
  QString sound_;
};

}  // namespace zivora::app
