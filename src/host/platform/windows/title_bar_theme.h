// Keeps the main window's title bar in the user's light or dark Windows app theme.
#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace zivora::host {

// Applies the theme at once and again whenever Windows reports a colour change to the window.
class TitleBarTheme : public QAbstractNativeEventFilter {
 public:
  explicit TitleBarTheme(QWidget& window);
  ~TitleBarTheme() override;
  TitleBarTheme(const TitleBarTheme&) = delete;
  TitleBarTheme& operator=(const TitleBarTheme&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void apply() const;

  QWidget& window_;
};

}  // namespace zivora::host
