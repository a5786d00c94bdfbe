/*
 * Shows a failure as an error banner, unless the caller leaves it to an open modal dialog.
 */
#include "widgets/page_failures.h"

#include <QApplication>

#include "widgets/snackbars.h"

namespace zivora {

void showPageFailure(const QString& title, const QString& message, bool dialogsSayTheirOwn) {
  if (dialogsSayTheirOwn && QApplication::activeModalWidget()) return;
  showError(title, message);
}

}  // namespace zivora
