// The program's work areas, in the order of the start-up bindings.
#pragma once

#include <vector>

#include "core/services/area.h"

namespace zivora::app {

const std::vector<Area>& areas();

}  // namespace zivora::app
