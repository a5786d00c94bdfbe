// The designer's paper preview: every field laid out by the printer's own layout engine on the
// sample receipt, at the template's characters per line; tapping selects a field and dragging its
// handle reorders it.
#pragma once

#include <QList>
#include <QWidget>

class QScrollArea;

namespace zivora::app {

class ReceiptPaperRow;
class ReceiptTemplateDesignerState;

class ReceiptDesignerPaper : public QWidget {
  Q_OBJECT

 public:
  explicit ReceiptDesignerPaper(ReceiptTemplateDesignerState& state, QWidget* parent = nullptr);

  // The rows on the sheet, in print order.
  const QList<ReceiptPaperRow*>& rows() const { return rows_; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void render();

  ReceiptTemplateDesignerState& state_;
  // Width of one preview character, measured once.
  double charWidth_;
  QScrollArea* scroll_;
  QList<ReceiptPaperRow*> rows_;
};

}  // namespace zivora::app
