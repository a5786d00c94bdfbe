// The lines of a ticket in a details dialog: each product's name, its quantity times its unit price, and its subtotal
// at the right, scrolled when they are many.
#pragma once

#include <QScrollArea>
#include <vector>

class QLabel;

namespace zivora {

class ItemLines : public QScrollArea {
  Q_OBJECT

 public:
  struct Line {
    QString name;
    qint64 quantity = 0;
    double unitPrice = 0;
    double subtotal = 0;
  };

  explicit ItemLines(const std::vector<Line>& lines, QWidget* parent = nullptr);

  // A label in bold, `scale` times the usual size; the details dialogs' figures use it too.
  static QLabel* bold(const QString& text, QWidget* parent, qreal scale = 1.0);
  // The thin rule between the parts of a details dialog.
  static QFrame* divider(QWidget* parent);
};

}  // namespace zivora
