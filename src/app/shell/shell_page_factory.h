// Makes the shell's page of an index.
#pragma once

class QWidget;

namespace zivora::app {

class ShellPageFactory {
 public:
  // Each work area's screen takes the place of its title page here once it exists.
  static QWidget* create(int page);
};

}  // namespace zivora::app
