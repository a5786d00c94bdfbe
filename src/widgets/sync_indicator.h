// The online and synchronisation state in the shell's app bar: a coloured dot, a short text, a spinner while a run is
// under way, and the entries in error with a button that queues them again.
#pragma once

#include <QWidget>

#include "core/services/sync_trigger.h"

class QLabel;
class QPushButton;

namespace zivora {

class BusySpinner;

class SyncIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit SyncIndicator(QWidget* parent = nullptr);

  // Shows that synchronisation's state from now on; its button queues its entries in error again.
  void follow(SyncTrigger& sync);
  void setState(const SyncState& state);
  QString text() const;
  QColor color() const;
  bool spinnerShown() const;
  // "2 en erreur", empty while none is.
  QString errorText() const;
  QPushButton* requeueButton() const { return requeue_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  QString lastRun() const;

  SyncState state_;
  SyncTrigger* sync_ = nullptr;
  QLabel* dot_;
  QLabel* text_;
  BusySpinner* spinner_;
  QLabel* errors_;
  QPushButton* requeue_;
};

}  // namespace zivora
