// What one picture text of a product points at: a web address to load, or the picture's own bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace zivora {

// A picture text is an http(s) address, or base64 data, bare or as a data URL. Text that is not
// valid base64 gives empty bytes, which draw as no picture so that callers show their placeholder.
struct PictureSource {
  std::optional<QUrl> address;
  QByteArray bytes;

  static PictureSource of(const QString& pictureText);
  // The picture text a product's (or variant's) image value shows first: the value itself, or the
  // first element of a value beginning with "[" read as a JSON list. None for no value, an empty
  // one, an unreadable list or an empty list.
  static std::optional<QString> firstOf(const std::optional<QString>& imageValue);
};

}  // namespace zivora
