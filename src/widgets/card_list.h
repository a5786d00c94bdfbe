// A list whose rows are cards painted by a delegate: no frame, no background of its own, smooth scrolling.
#pragma once

class QListView;
class QString;
class QWidget;

namespace zivora {

QListView* cardList(const QString& accessibleName, QWidget* parent);

}  // namespace zivora
