// A failure whose text is written in French for the user: a refusal or a reason the screen may show as it is.
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace zivora {

// Every other failure (an engine's text, a fault of the program) is for the log only: a screen
// shows it as BackgroundFailure::unexpected.
class ShownError : public std::runtime_error {
 public:
  explicit ShownError(const QString& message) : std::runtime_error(message.toStdString()) {}
  explicit ShownError(const std::string& message) : std::runtime_error(message) {}

  QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace zivora
