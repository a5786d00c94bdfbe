// A small coloured label for the difference between a counted drawer and its expected cash.
#pragma once

#include <QLabel>

namespace zivora {

// "Juste" in green below one centime either way; else "Excédent" (amber) or "Manque" (red), a
// space and the absolute difference in dinars.
class GapChip : public QLabel {
  Q_OBJECT

 public:
  explicit GapChip(double difference, QWidget* parent = nullptr);
};

}  // namespace zivora
