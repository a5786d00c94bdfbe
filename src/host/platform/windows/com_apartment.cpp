/*
 * Ties COM's start and release to the lifetime of one object.
 */
#include "host/platform/windows/com_apartment.h"

#include <objbase.h>

namespace zivora::host {

ComApartment::ComApartment() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

ComApartment::~ComApartment() { ::CoUninitialize(); }

}  // namespace zivora::host
