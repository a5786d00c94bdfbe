// The scrolling body of a dialog or pane: it scrolls its content down only, never cutting it at its sides.
#pragma once

class QScrollArea;
class QWidget;

namespace zivora {

// A frameless area that scrolls `content` down, sizes it to its width and is never narrower than it.
QScrollArea* scrollingBody(QWidget* content, QWidget* parent);

}  // namespace zivora
