// The window-modal question before a deletion: a title, a text, a button that keeps and one that confirms.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zivora {

// Opens over `parent` and returns at once; `confirmed` runs only for the confirming button, any
// other way out keeps. A destructive confirmation is drawn in red. Its text starts on the side
// the look reads from.
void confirmThen(const QString& title, const QString& text, const QString& keep, const QString& confirm,
                 bool destructive, QWidget* parent, std::function<void()> confirmed);

}  // namespace zivora
