// The program's one visual theme, built from the interface language.
#pragma once

#include <QFont>
#include <QPalette>
#include <QString>
#include <optional>

namespace zivora {

// Component looks are given by the style sheet; screens opt into them with these markers:
// QFrame property card=true; QPushButton property variant "outlined" or "text" (filled is the
// default); QToolButton property variant "icon"; QFrame property divider=true; QLabel property
// chip=true; object names appBar, appBarTitle, sideNavigation and bottomNavigation, whose entries
// are checkable QToolButtons.
struct AppTheme {
  QPalette palette;
  // "Cairo" for Arabic; none keeps the system's default font.
  std::optional<QString> fontFamily;
  Qt::LayoutDirection layoutDirection = Qt::LeftToRight;
  QString styleSheet;

  static AppTheme light(const QString& languageCode);

  // The application font: the desktop's font in the theme's family, without the desktop's style
  // name, which would otherwise win over every weight a widget asks for.
  QFont font(const QFont& desktopFont) const;
  // Makes this the application's look: the program's style, this palette, font (from the desktop's,
  // read before any was set), style sheet and direction.
  void install(const QFont& desktopFont) const;
};

}  // namespace zivora
