// A small chip on a light tint of its colour: an optional icon and a text in that colour.
#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

namespace zivora {

class TintedChip : public QFrame {
  Q_OBJECT

 public:
  // `icon` is an AppIcon name, or empty for none; a monospace chip holds a reference or a code.
  TintedChip(const QString& icon, const QString& text, const QColor& colour, bool monospace = false,
             QWidget* parent = nullptr);

  QLabel* label() const { return label_; }

 private:
  QLabel* label_;
};

}  // namespace zivora
