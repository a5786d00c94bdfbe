// The suppliers page: every supplier by name, searched by name or phone, with its new-supplier, edit and delete actions.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "core/database/app_database.h"

namespace zivora {
class FunctionTableModel;
class ListPageFrame;
}

namespace zivora::app {

class SuppliersController;

class SuppliersPage : public QWidget {
  Q_OBJECT

 public:
  explicit SuppliersPage(SuppliersController& controller, QWidget* parent = nullptr);
  // The model reads this page: it goes first, before the list still showing it asks it anything.
  ~SuppliersPage() override;

  // The new-supplier dialog (none) or the edit dialog of a supplier.
  void showFormDialog(const std::optional<Supplier>& editing);
  void remove(int row);

 private:
  void render();

  SuppliersController& controller_;
  std::unique_ptr<FunctionTableModel> model_;
  ListPageFrame* frame_;
};

}  // namespace zivora::app
