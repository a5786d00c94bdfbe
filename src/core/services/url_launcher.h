// Opens a web address in the default browser, or a file with its default application.
#pragma once

#include <QUrl>

namespace zivora {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // A file is given as a local-file URL. False when the system could not open it.
  virtual bool open(const QUrl& url) = 0;
};

}  // namespace zivora
