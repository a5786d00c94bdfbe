// Gives a widget class an accessible interface of its own, for assistive tools to read and drive it as it is meant.
#pragma once

#include <QAccessible>
#include <QLatin1String>

namespace zivora {

// Installs, once per program, a factory that gives every `Widget` (by its exact class) an `Interface`, made from the
// widget. Called from the widget's constructor, so that no widget is seen before its interface exists.
template <typename Widget, typename Interface>
void useOwnAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
      auto* widget = qobject_cast<Widget*>(object);
      if (!widget || className != QLatin1String(Widget::staticMetaObject.className())) return nullptr;
      return new Interface(widget);
    });
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace zivora
