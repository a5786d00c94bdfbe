// The editor of a combo menu: its steps, the products each offers with their extra prices, and the save of the menu.
#pragma once

#include <QDialog>
#include <QHash>

class QVBoxLayout;

namespace zivora::app {

class ComboEditor;

// Accepted once the menu is stored; a failed save keeps it open with its steps.
class ComboEditorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ComboEditorDialog(ComboEditor& editor, QWidget* parent = nullptr);

 protected:
  // Enter never saves the dialog: Enter clears the product search.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void render();
  QWidget* stepCard(int position, int key);
  void askExtra(int key, int index, const QString& productName, double extra);

  ComboEditor& editor_;
  QWidget* steps_;
  // What each step's search field shows across the rebuilds: the name of the product just picked.
  QHash<int, QString> searches_;
};

}  // namespace zivora::app
