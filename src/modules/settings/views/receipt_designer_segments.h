// A row of compact segments for one single choice: the segment of the current value is filled with
// the accent colour (none when the value is not offered); choosing one reports its value.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QPushButton;

namespace zivora::app {

class ReceiptDesignerSegments : public QWidget {
  Q_OBJECT

 public:
  // Value and label pairs, in order.
  explicit ReceiptDesignerSegments(const QList<QPair<QString, QString>>& choices, QWidget* parent = nullptr);

  void setValue(const QString& value);

 signals:
  void chosen(const QString& value);

 private:
  QList<QPair<QString, QPushButton*>> segments_;
};

}  // namespace zivora::app
