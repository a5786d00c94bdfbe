// The two lines of text of a cash register list row: a bold title and a grey line under it.
#pragma once

#include <QString>

class QWidget;

namespace zivora::app {

QWidget* rowText(const QString& title, const QString& subtitle, QWidget* parent);

}  // namespace zivora::app
