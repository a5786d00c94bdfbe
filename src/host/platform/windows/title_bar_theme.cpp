/*
 * Reads the user's app theme from the registry and passes it to the window manager, first on
 * construction, then from a native event filter. The filter holds a reference to the window, so it
 * must be destroyed before it.
 */
#include "host/platform/windows/title_bar_theme.h"

#include <dwmapi.h>
#include <windows.h>

#include <QCoreApplication>
#include <QWidget>

namespace zivora::host {

namespace {

constexpr DWORD immersiveDarkMode = 20;

HWND handleOf(const QWidget& window) { return reinterpret_cast<HWND>(window.winId()); }

}  // namespace

TitleBarTheme::TitleBarTheme(QWidget& window) : window_(window) {
  apply();
  // An application-wide filter sees the messages of every window on this thread, hence the handle
  // comparison in nativeEventFilter().
  QCoreApplication::instance()->installNativeEventFilter(this);
}

TitleBarTheme::~TitleBarTheme() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool TitleBarTheme::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  // Only under this event type does `message` point to a Windows MSG.
  if (eventType != "windows_generic_MSG") return false;
  const MSG* msg = static_cast<const MSG*>(message);
  if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED && msg->hwnd == handleOf(window_)) apply();
  // False lets Qt go on handling the message.
  return false;
}

// Without a readable value the title bar keeps the system's default.
void TitleBarTheme::apply() const {
  DWORD lightTheme = 1;
  DWORD size = sizeof(lightTheme);
  if (::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size) != ERROR_SUCCESS) {
    return;
  }
  // The registry value tells whether apps are light, so it is inverted: 0 gives TRUE, 1 gives
  // FALSE.
  const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
  ::DwmSetWindowAttribute(handleOf(window_), immersiveDarkMode, &dark, sizeof(dark));
}

}  // namespace zivora::host
