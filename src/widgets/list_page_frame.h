// The frame of the customer, supplier and debt pages: a header with its title and tools, then a spinner, the reason
// the list could not be read, an empty text or the table.
#pragma once

#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QAbstractItemModel;

namespace zivora {

class ListBody;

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
  // See ListBody::showState.
  void showState(bool busy, bool empty, const std::optional<QString>& failure);

 private:
  QHBoxLayout* tools_;
  QTableView* table_;
  ListBody* body_;
};

}  // namespace zivora
