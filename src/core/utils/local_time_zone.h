// Local time read from the zone file once rather than at every conversion.
#pragma once

namespace zivora {

// With TZ unset, the C library looks at /etc/localtime again at every local-time conversion, which
// makes reading a list of dates several times slower; naming that same file in TZ keeps the zone
// and lets the library read it once. Does nothing when TZ is set or the file is missing (and on
// systems without it). Call before any thread starts.
void readLocalTimeZoneOnce();

}  // namespace zivora
