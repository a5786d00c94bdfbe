// The frame of the customer, supplier and debt pages: a header with its title and tools, then a spinner, an empty text or the table.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QAbstractItemModel;

namespace zivora {

class ListPageFrame : public QWidget {
 public:
  // Fills `page`, edge to edge.
  ListPageFrame(const QString& icon, const QString& title, const QString& emptyText, QAbstractItemModel* model,
                QWidget* page);

  // Where the page puts its search field, figures and buttons, at the header's right end.
  QHBoxLayout* tools() const { return tools_; }
  QTableView* table() const { return table_; }
  // The search field "Rechercher par nom ou téléphone..." and the button "Ajouter", at the end of
  // the tools.
  QLineEdit* addSearch();
  QPushButton* addButton();
  void showState(bool loading, bool empty);

 private:
  QHBoxLayout* tools_;
  QStackedWidget* body_;
  QTableView* table_;
};

}  // namespace zivora
