// The switch between French and Arabic that the language buttons make.
#pragma once

namespace zivora {

// Stores the other language under the local store key `locale`; the root application follows
// it. A store that cannot be written is reported in an error banner.
void switchLanguage();

}  // namespace zivora
