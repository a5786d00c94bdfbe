// The till's list of open bills: each with its lines, age, opener and total, to load back into a cart or to cancel.
#pragma once

#include <QDialog>
#include <optional>

#include "modules/pos/repositories/tab_view.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zivora::app {

class FloorBoard;

// Accepted with the tapped bill; the close icon leaves chosen() empty. Reads the bills when it opens.
class OpenTabsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OpenTabsDialog(FloorBoard& board, QWidget* parent = nullptr);

  const std::optional<TabView>& chosen() const { return chosen_; }

 private:
  void render();
  QWidget* entry(const TabView& tab);
  void confirmCancel(const TabView& tab);

  FloorBoard& board_;
  QLabel* title_;
  QStackedWidget* states_;
  QWidget* list_;
  std::optional<TabView> chosen_;
};

}  // namespace zivora::app
