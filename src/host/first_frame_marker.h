// Prints one line when the main window paints its first frame, so that start-up can be timed from outside.
#pragma once

#include <QEvent>
#include <QObject>
#include <cstdio>

namespace zivora::host {

// Installed only when the environment variable ZIVORA_STARTUP_MARKER is set.
class FirstFrameMarker : public QObject {
 public:
  static inline const char* line = "[HOST] first frame\n";

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      std::fputs(line, stdout);
      std::fflush(stdout);
      watched->removeEventFilter(this);
    }
    return false;
  }
};

}  // namespace zivora::host
