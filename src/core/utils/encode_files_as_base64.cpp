/*
 * Reads each file whole into memory; a skipped path leaves no gap, so results may not match
 * `paths` by index.
 */
#include "core/utils/encode_files_as_base64.h"

#include <QFile>

namespace zivora {

QStringList encodeFilesAsBase64(const QStringList& paths) {
  QStringList encoded;
  for (const QString& path : paths) {
    if (path.isEmpty()) continue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    encoded.append(QString::fromLatin1(file.readAll().toBase64()));
  }
  return encoded;
}

}  // namespace zivora
