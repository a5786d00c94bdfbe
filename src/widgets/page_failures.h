// How a page says that something it read or did has failed: an error banner, while the page keeps what it showed.
#pragma once

#include <QObject>
#include <QString>

namespace zivora {

// The banner of one failure; with `dialogsSayTheirOwn`, none while a dialog is open, since the
// page's dialogs show the failures of what they do themselves.
void showPageFailure(const QString& title, const QString& message, bool dialogsSayTheirOwn);

// Every failure `source` sends through its signal `failed(title, message)` while `page` lives.
template <typename Source>
void sayFailuresOf(Source& source, QObject* page, bool dialogsSayTheirOwn = false) {
  QObject::connect(&source, &Source::failed, page, [dialogsSayTheirOwn](const QString& title, const QString& message) {
    showPageFailure(title, message, dialogsSayTheirOwn);
  });
}

}  // namespace zivora
