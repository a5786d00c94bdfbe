// Lets the user choose picture files and gives their contents as base64 texts.
#pragma once

#include <QFuture>
#include <QStringList>

class QWidget;

namespace zivora {

// Opens the open-file dialog restricted to pictures; the files are read off the UI thread, one
// after the other. A cancelled dialog, and any failure, give an empty list.
QFuture<QStringList> pickImagesAsBase64(QWidget* parent, bool allowMultiple = false);

}  // namespace zivora
