// Reads picture files chosen by the user and gives their contents as base64 texts.
#pragma once

#include <QStringList>

namespace zivora {

// Standard padded base64 without any data-URL prefix, in the order given; an empty path or a file
// that cannot be read is left out.
QStringList encodeFilesAsBase64(const QStringList& paths);

}  // namespace zivora
