/*
 * Looks for a sound file and a player once, in the constructor, and rings by starting that player
 * on that file. If either is lacking, as on Windows where the search is left out, or the start
 * fails, Qt's beep sounds instead.
 */
#include "app/platform/system_alert_sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zivora::app {

SystemAlertSound::SystemAlertSound() {
#ifndef Q_OS_WIN
  for (const char* candidate : {"/usr/share/sounds/freedesktop/stereo/bell.oga",
                                "/usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga"}) {
    if (QFileInfo::exists(QLatin1String(candidate))) {
      sound_ = QLatin1String(candidate);
      break;
    }
  }
  for (const char* candidate : {"paplay", "pw-play"}) {
    player_ = QStandardPaths::findExecutable(QLatin1String(candidate));
    if (!player_.isEmpty()) break;
  }
#endif
}

void SystemAlertSound::ring() {
  // The sound file is passed as an argument, never through a shell.
  if (player_.isEmpty() || sound_.isEmpty() || !QProcess::startDetached(player_, {sound_})) QApplication::beep();
}

}  // namespace zivora::app
