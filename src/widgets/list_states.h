// The two faces a list shows instead of its rows: a spinner while it loads, and a large grey icon over a text when it is empty.
#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace zivora {

QWidget* busyState(QWidget* parent);

// The text is centred below the icon, the two centred in the height; the caller may add to the
// layout (a button) before the closing stretch it then adds.
struct EmptyState {
  QWidget* widget;
  QVBoxLayout* layout;
};
EmptyState emptyState(const QString& icon, const QString& text, QWidget* parent);

}  // namespace zivora
