// A dining table as one touch target: free with its seats, or occupied with its bill's total and age.
#pragma once

#include <QAbstractButton>

namespace zivora {

// Emits clicked() when touched; the owner decides what that opens. Drawn by the tables page and the till's table
// picker.
class TableTile : public QAbstractButton {
  Q_OBJECT

 public:
  // `caption` says under the name how the table is (free with its seats, or its bill's total and age); the owner
  // builds tiles anew to bring it up to date.
  TableTile(const QString& name, const QString& caption, bool occupied, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  // 1.2 times as wide as high.
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  QString caption_;
  bool occupied_;
};

}  // namespace zivora
