// The layout of a dialog that tells something and is left by one button.
#pragma once

class QDialog;
class QPushButton;
class QString;
class QWidget;

namespace zivora {

// Lays `dialog` out: its window title as heading, the explanation (French whatever the language, its lines starting
// where the screen reads from), `body` below it taking the room left when given, then the button that accepts the
// dialog, its default. Gives the button.
QPushButton* layOutNotice(QDialog& dialog, const QString& explanation, const QString& buttonText,
                          QWidget* body = nullptr);

}  // namespace zivora
