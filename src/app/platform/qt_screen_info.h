// The primary screen as the windowing system reports it.
#pragma once

#include "core/services/screen_info.h"

namespace zivora::app {

class QtScreenInfo : public ScreenInfo {
 public:
  Display primaryDisplay() const override;
};

}  // namespace zivora::app
