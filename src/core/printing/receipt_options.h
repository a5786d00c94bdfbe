// What a sale's receipt may be printed with besides the sale itself.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "core/printing/receipt_style.h"

namespace zivora::printing {

struct ReceiptOptions {
  int copies = 1;
  // Absent on a reprint, which prints no earned points.
  std::optional<int> pointsEarned;
  // A template being edited, printed instead of the selected one, on paper this wide.
  std::optional<QList<QJsonObject>> previewFields;
  double previewWidthMm = 80;
  // Instead of the sale's own card-terminal reference.
  std::optional<QString> tpeReference;
  // The shop's style, already read by a thread that may wait for the database; read while printing
  // when absent.
  std::optional<ReceiptStyle> style;
};

}  // namespace zivora::printing
