// A page of records as cards: a row of key figures, the filter bar, and under them a spinner while the records load, the
// reason when they could not be read, a face when none is shown, or the cards.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QListView;

namespace zivora {

class FilterBar;
class FunctionTableModel;
class ListBody;
class StatCard;

// The page keeps the records it shows; this part reads them only through the number it is given and `describe`.
class CardListPage : public QWidget {
  Q_OBJECT

 public:
  struct Figure {
    QString label;
    QString icon;
    QColor colour;
    // The filter a tap on the card chooses; a card without one is not tapped.
    QString filter;
  };
  struct Setup {
    std::vector<Figure> figures;
    // The filter bar: its chips as (key, label), its search field's hint and width, its add button.
    std::vector<std::pair<QString, QString>> filters;
    QString searchHint;
    int searchWidth = 0;
    QString addLabel;
    // The list's accessible name and its one column's title.
    QString listName;
    QString column;
  };

  // `describe` gives what a screen reader says of a card.
  CardListPage(const Setup& setup, std::function<QString(int row)> describe, QWidget* parent = nullptr);
  // The model reads the page's records: it goes before they do.
  ~CardListPage() override;

 signals:
  // A chip or a tappable figure was chosen.
  void filterChosen(const QString& key);
  void searchChanged(const QString& text);
  void addRequested();
  // A card was clicked or activated.
  void rowOpened(int row);

 protected:
  // What is shown when there is no card; the page takes it.
  void setEmptyFace(QWidget* face);
  // Where the page sets the delegate that paints its cards.
  QListView* list() const { return list_; }
  // The figures' values, in the order of the setup's figures.
  void showFigures(const QStringList& values);
  // Selects the chip of `filter` and shows the spinner while `loading`, else the `failure` of the last read when it
  // failed, else the face or the `rows` cards, read again.
  void showRows(int rows, const QString& filter, bool loading, const std::optional<QString>& failure);

 private:
  std::vector<StatCard*> figures_;
  FilterBar* filterBar_;
  QListView* list_;
  ListBody* body_;
  std::unique_ptr<FunctionTableModel> model_;
  std::function<QString(int row)> describe_;
  int rows_ = 0;
};

}  // namespace zivora
