// The designer's field palette: the 20 field types by group; tapping one adds that field under the
// selected one.
#pragma once

#include <QWidget>

namespace zivora::app {

class ReceiptTemplateDesignerState;

class ReceiptDesignerPalette : public QWidget {
  Q_OBJECT

 public:
  explicit ReceiptDesignerPalette(ReceiptTemplateDesignerState& state, QWidget* parent = nullptr);
};

}  // namespace zivora::app
