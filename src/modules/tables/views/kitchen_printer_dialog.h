// The editor of one kitchen or bar station: its name, the printer it prints on, and the categories it prepares.
#pragma once

#include <QStringList>
#include <optional>

#include "modules/tables/views/editor_dialog.h"

class QComboBox;
class QLineEdit;

namespace zivora::app {

class KitchenPrinterDialog : public EditorDialog {
  Q_OBJECT

 public:
  // `station` none for a new one. Asks the controller for the installed printers when it opens.
  KitchenPrinterDialog(TablesController& controller, const std::optional<KitchenPrinter>& station,
                       QWidget* parent = nullptr);

 private:
  // The installed printers, then the chosen one when it is not among them, each once.
  void fillPrinters(const QStringList& installed);

  QLineEdit* name_;
  QComboBox* printer_;
  // In the order they were chosen; ids of categories gone since are kept.
  QStringList chosen_;
};

}  // namespace zivora::app
