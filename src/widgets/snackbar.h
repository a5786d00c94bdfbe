// A coloured banner at the top of a window with an icon, a bold title and a message of up to four lines.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <chrono>

class QLabel;

namespace zivora {

// Floats over its window 12 units from the edges, follows the window's width, and closes itself
// once its time is up. A new banner in the same window replaces the one shown.
class Snackbar : public QFrame {
  Q_OBJECT

 public:
  struct Style {
    QColor background;
    QString iconName;
    std::chrono::milliseconds duration;
  };

  Snackbar(const Style& style, const QString& title, const QString& message, QWidget& window);

  QString title() const;
  QString message() const;
  QColor background() const { return style_.background; }
  std::chrono::milliseconds duration() const { return style_.duration; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();

  Style style_;
  QString message_;
  QLabel* title_;
  QLabel* messageLabel_;
};

}  // namespace zivora
