// The pieces the staff dialogs share: the title with its icon, labelled fields and the refusal line.
#pragma once

#include <QString>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace zivora::app {

// The dialog's icon in the accent colour before its large bold title.
QHBoxLayout* titleRow(const QString& icon, const QString& title, QWidget* parent);

// Adds `label` above `field`, whose buddy it is.
void addLabelled(QVBoxLayout* layout, const QString& label, QWidget* field, QWidget* parent);

// A hidden red line that says why a save was refused.
QLabel* errorLine(QWidget* parent);

// After "Enregistrer": a refusal with a text shows on `error` (an empty one shows nothing);
// without refusal the write runs, and `confirm` waits for it so that one tap writes once.
void showSaveStarted(const std::optional<QString>& refusal, QLabel* error, QPushButton* confirm);

}  // namespace zivora::app
