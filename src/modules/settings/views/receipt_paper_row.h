// One field on the designer's paper: a drag handle and the field's printed lines (or a note when
// it prints nothing on the sample), tinted when selected.
#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>

#include "core/printing/receipt_line.h"

namespace zivora::app {

class ReceiptPaperRow : public QWidget {
  Q_OBJECT

 public:
  // The drag's data type: the field's id.
  static inline const QString dragType = QStringLiteral("application/x-zivora-receipt-field");

  ReceiptPaperRow(const QString& fieldId, const QString& typeLabel, const QList<printing::ReceiptLine>& lines,
                  double lineWidth, int charsPerLine, bool selected, QWidget* parent = nullptr);

  const QString& fieldId() const { return fieldId_; }

 signals:
  void tapped(const QString& fieldId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString fieldId_;
  bool selected_;
  QWidget* handle_;
  QPoint pressedAt_;
};

}  // namespace zivora::app
