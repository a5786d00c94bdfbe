// The bar over a list: filter chips that scroll sideways when narrow, a search field, and the button that creates an entry.
#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QButtonGroup;
class QColor;
class QLineEdit;

namespace zivora {

class FilterBar : public QWidget {
  Q_OBJECT

 public:
  // The chips as (key, label), in order; the search field's hint doubles as its accessible name.
  // Without a hint the bar has no search field, without `addLabel` no button.
  FilterBar(const std::vector<std::pair<QString, QString>>& filters, const QString& searchHint, int searchWidth,
            const QString& addLabel, QWidget* parent = nullptr);

  // Shows the chip of that key selected.
  void setCurrent(const QString& key);
  // Draws the chip of that key, when selected, in white on `colour` instead of the theme's primary.
  void setChipColour(const QString& key, const QColor& colour);

 signals:
  void filterChosen(const QString& key);
  void searchChanged(const QString& text);
  void addRequested();

 private:
  QButtonGroup* chips_;
  QLineEdit* search_ = nullptr;
};

}  // namespace zivora
