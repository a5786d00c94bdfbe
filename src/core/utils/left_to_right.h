// Text kept left to right inside a right-to-left screen: phone numbers, references.
#pragma once

#include <QString>

namespace zivora {

// `text` between the isolate marks LRI and PDI, so that its groups keep their order in Arabic.
QString leftToRight(const QString& text);

}  // namespace zivora
