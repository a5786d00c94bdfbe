// The online and synchronisation state in the shell's app bar: a coloured dot, a short text, a spinner while entries
// wait.
#pragma once

#include <QWidget>

class QLabel;

namespace zivora {

class BusySpinner;

class SyncIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit SyncIndicator(QWidget* parent = nullptr);

  // The synchronisation's online flag and its count of entries waiting to be sent.
  void setState(bool online, int pendingCount);
  QString text() const;
  QColor color() const;
  bool spinnerShown() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  bool online_ = false;
  int pendingCount_ = 0;
  QLabel* dot_;
  QLabel* text_;
  BusySpinner* spinner_;
};

}  // namespace zivora
