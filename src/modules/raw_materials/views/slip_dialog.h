// The dialog that enters a stock slip of one type: its supplier, its lines of materials and a remark.
#pragma once

#include <QDialog>
#include <vector>

#include "core/database/schema/tables/raw_materials_table.h"
#include "modules/raw_materials/repositories/material_lines.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zivora::app {

class RawMaterialsController;

// Accepted once the slip is stored; a slip without a quantity, or a failed write, keeps it open.
class SlipDialog : public QDialog {
  Q_OBJECT

 public:
  SlipDialog(RawMaterialsController& controller, QString type, std::vector<RawMaterial> materials,
             QWidget* parent = nullptr);

 private:
  struct Row {
    SlipLine line;
    QWidget* widget;
  };

  void addLine(int materialIndex);
  void removeLine(QWidget* widget);
  // The materials not in a line yet, offered by the add choice.
  void offerMaterials();
  void save();

  RawMaterialsController& controller_;
  QString type_;
  std::vector<RawMaterial> materials_;
  std::vector<Row> rows_;
  QComboBox* supplier_ = nullptr;
  QVBoxLayout* lines_;
  QComboBox* add_;
  QLineEdit* notes_;
  QLabel* error_;
  QPushButton* save_;
};

}  // namespace zivora::app
