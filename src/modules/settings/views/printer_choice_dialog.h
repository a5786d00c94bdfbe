// The list of this computer's printers, one of which the user picks.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

namespace zivora::app {

class PrinterChoiceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PrinterChoiceDialog(const QStringList& printers, QWidget* parent = nullptr);

  // The printer picked, empty after "Annuler".
  const QString& chosen() const { return chosen_; }

 private:
  QString chosen_;
};

}  // namespace zivora::app
