/*
 * Runs a modal file dialog, then encodes the chosen files on a pool thread and hands back the
 * future result.
 */
#include "widgets/pick_images_as_base64.h"

#include <QFileDialog>
#include <QtConcurrent/QtConcurrentRun>

#include "core/utils/encode_files_as_base64.h"

namespace zivora {

QFuture<QStringList> pickImagesAsBase64(QWidget* parent, bool allowMultiple) {
  QFileDialog dialog(parent);
  dialog.setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
  if (dialog.exec() != QDialog::Accepted) return QtFuture::makeReadyFuture(QStringList());
  // A standard exception during encoding ends as the same empty list as a cancelled dialog.
  return QtConcurrent::run(encodeFilesAsBase64, dialog.selectedFiles()).onFailed([](const std::exception&) {
    return QStringList();
  });
}

}  // namespace zivora
