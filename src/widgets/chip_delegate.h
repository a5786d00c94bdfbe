// A table cell drawn as a small tinted chip: an optional icon, its text and, for a text worth copying, a copy icon.
#pragma once

#include <QColor>
#include <functional>

#include "widgets/grounded_delegate.h"

namespace zivora {

class ChipDelegate : public GroundedDelegate {
  Q_OBJECT

 public:
  struct Chip {
    QString text{};      // an empty text draws the cell as usual
    QColor colour{};     // of the text and icons, and lightly of the background
    QString icon{};      // a name of the program's icons, or empty
    QString copyText{};  // what the copy icon copies; no copy icon when empty
    bool monospace = false;
    bool filled = false;  // white text on the colour itself, for a status
  };
  // `chipOf` gives the chip of a cell; `copyTooltip` explains the copy icon.
  ChipDelegate(std::function<Chip(const QModelIndex&)> chipOf, QString copyTooltip, QObject* parent = nullptr);
  // A column of statuses: each cell a filled chip of its text, in the colour its model gives as foreground.
  static ChipDelegate* statuses(QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 signals:
  // The chip of that row was tapped and holds `text` to copy.
  void copyAsked(int row, const QString& text);

 private:
  struct Places {
    QRect chip;
    QRect icon;
    QRect text;
    QRect copy;
  };
  Places places(const QStyleOptionViewItem& option, const Chip& chip) const;
  static QFont fontOf(const QStyleOptionViewItem& option, const Chip& chip);

  std::function<Chip(const QModelIndex&)> chipOf_;
  QString copyTooltip_;
};

}  // namespace zivora
