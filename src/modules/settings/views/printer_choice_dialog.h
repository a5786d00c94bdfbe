// The list of this computer's printers, one of which the user picks.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "core/services/system_printers.h"

namespace zivora::app {

class PrinterChoiceDialog : public QDialog {
  Q_OBJECT

 public:
  // One card per printer, in the order given: its name over its model, else its location.
  explicit PrinterChoiceDialog(const std::vector<SystemPrinter>& printers, QWidget* parent = nullptr);

  // The printer picked, empty after "Annuler".
  const QString& chosen() const { return chosen_; }

 private:
  QString chosen_;
};

}  // namespace zivora::app
