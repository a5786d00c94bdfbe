// The three banners through which screens report the outcome of an action.
#pragma once

#include <QString>

namespace zivora {

// Title and message pass through the translation lookup. Shown on the active window (else the
// first visible one); they never fail and never wait.
void showError(const QString& title, const QString& message);
void showSuccess(const QString& title, const QString& message, int durationSeconds = 3);
void showInfo(const QString& title, const QString& message);

}  // namespace zivora
