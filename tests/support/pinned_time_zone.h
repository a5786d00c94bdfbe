// Local time follows a chosen TZ value for the life of the object.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace zivora::test {

class PinnedTimeZone {
 public:
  explicit PinnedTimeZone(const char* zone) : hadZone_(qEnvironmentVariableIsSet("TZ")), saved_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~PinnedTimeZone() {
    if (hadZone_) {
      qputenv("TZ", saved_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  PinnedTimeZone(const PinnedTimeZone&) = delete;
  PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

 private:
  bool hadZone_;
  QByteArray saved_;
};

}  // namespace zivora::test
