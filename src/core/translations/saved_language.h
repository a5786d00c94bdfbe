// The interface language chosen on this till, as stored under the local store key `locale`.
#pragma once

#include <QString>

namespace zivora {

class LocalStore;

// "ar" when the key holds exactly the text "ar"; "fr" for any other value and for none.
QString savedLanguage(const LocalStore& store);

}  // namespace zivora
