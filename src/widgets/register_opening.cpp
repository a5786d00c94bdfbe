/*
 * Wraps the registered opening's `askAgain` in a function that holds a reference, so the opening
 * must outlive it.
 */
#include "widgets/register_opening.h"

#include "core/services/service_container.h"

namespace zivora {

AskRegisterOpening RegisterOpening::afterRefusal(ServiceContainer& services) {
  if (!services.isRegistered<RegisterOpening>()) return {};
  return [&opening = services.find<RegisterOpening>()](QWidget* over) { opening.askAgain(over); };
}

}  // namespace zivora
