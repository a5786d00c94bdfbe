// The program's drawing rules for both reading directions, under the theme's style sheet.
#pragma once

#include <QProxyStyle>

namespace zivora {

// Every text the style draws (labels, buttons, drop-downs, tabs, headers, list cells) is laid out in
// its own direction, so that a French text, an amount or a ticket number reads the same on an
// Arabic screen, and stands on the side its screen reads from: a label's leading side is the
// screen's, not its text's. Arabic texts on a French screen are placed the same way. A one-line
// text too long for its place is cut with an ellipsis at its own end. An empty field keeps its
// caret on the side its screen reads from. Every dialog fits the screen it opens on.
class AppStyle : public QProxyStyle {
  Q_OBJECT

 public:
  AppStyle();

  // Makes this the application's style, once; the theme's style sheet then draws over it.
  static void install();

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                    const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  // Every row of dialog buttons reads "Annuler", then the action, on every system.
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zivora
