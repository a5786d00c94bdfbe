// A multipart form sent to the platform: text fields, then files, each under its field name.
#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace zivora {

struct MultipartForm {
  QList<std::pair<QString, QString>> fields;  // name, text
  QList<std::pair<QString, QString>> files;   // name, path of the file
};

}  // namespace zivora
