// The program's small chip: an optional icon and a text in one colour, on a light tint of it (or on white, over a
// coloured band), rounded, as large as what it holds in both reading directions.
#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

namespace zivora {

class TintedChip : public QFrame {
  Q_OBJECT

 public:
  enum class Ground { Tint, White };

  // `icon` is an AppIcon name, or empty for none; a monospace chip holds a reference or a code.
  TintedChip(const QString& icon, const QString& text, const QColor& colour, bool monospace = false,
             QWidget* parent = nullptr);

  QLabel* label() const { return label_; }
  QColor colour() const { return colour_; }
  // Shows another icon, text or colour in the same chip.
  void setContent(const QString& icon, const QString& text, const QColor& colour);
  void setGround(Ground ground);

 private:
  void paint();

  QLabel* icon_;
  QLabel* label_;
  QString iconName_;
  QColor colour_;
  bool monospace_;
  Ground ground_ = Ground::Tint;
};

}  // namespace zivora
