// Opens addresses and files through the desktop's default handlers.
#pragma once

#include "core/services/url_launcher.h"

namespace zivora::app {

class QtUrlLauncher : public UrlLauncher {
 public:
  bool open(const QUrl& url) override;
};

}  // namespace zivora::app
