// The "Tickets QR" tab: a creation card, then one card per ticket with its thermal print and PDF downloads.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zivora {
struct Ticket;
}

namespace zivora::app {

class TicketsController;

class TicketsTab : public QWidget {
  Q_OBJECT

 public:
  // Loads the list at once.
  explicit TicketsTab(TicketsController& controller, QWidget* parent = nullptr);

 private:
  void render();
  QWidget* ticketCard(const Ticket& ticket, QWidget* parent);

  TicketsController& controller_;
  QLineEdit* name_ = nullptr;
  QPushButton* createAndPrint_ = nullptr;
  QPushButton* create_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
};

}  // namespace zivora::app
