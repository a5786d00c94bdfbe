// The one rule for the buttons of every dialog: the way out (cancel, close, no, keep) is the secondary text button or
// the close cross, the action is filled (red when it destroys); each carries its text as accessible name.
#pragma once

#include <QDialogButtonBox>
#include <QString>

class QDialog;
class QMessageBox;
class QPushButton;
class QToolButton;
class QWidget;

namespace zivora {

enum class ActionLook { Filled, Destructive };

// Draws `button` as the way out of its dialog and names it by its text; gives it back. Enter on a focused way out
// leaves by it, never by the dialog's action.
QPushButton* asWayOut(QPushButton* button);
// Makes a dialog's close cross its way out, left by Enter as by a tap; gives it back.
QToolButton* asWayOut(QToolButton* cross);
// Draws `button` as its dialog's action and names it by its text; gives it back.
QPushButton* asAction(QPushButton* button, ActionLook look = ActionLook::Filled);

QPushButton* wayOutButton(const QString& text, QWidget* parent = nullptr);
// Made a way out by asWayOut.
bool isWayOut(const QObject* button);
QPushButton* actionButton(const QString& text, QWidget* parent = nullptr, ActionLook look = ActionLook::Filled);

// A question's two answers: `keep` closes it as the way out (Escape too), `confirm` is the action; its text on the side
// its look reads from (placeOnReadingSide). Gives the confirming button.
QPushButton* addAnswers(QMessageBox& box, const QString& keep, const QString& confirm,
                        ActionLook look = ActionLook::Filled);

// The way out that rejects the dialog, then the action of `role`.
struct DialogButtons {
  QDialogButtonBox* box;
  QPushButton* cancel;
  QPushButton* confirm;
};
DialogButtons dialogButtons(QDialog* dialog, const QString& cancel, const QString& confirm,
                            QDialogButtonBox::ButtonRole role);

}  // namespace zivora
