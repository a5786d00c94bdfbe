// A session of another till or of the history, with the button that shows its Z report.
#pragma once

#include <QWidget>

#include "core/database/schema/tables/cash_sessions_table.h"

namespace zivora::app {

// An open session of another till: its station and opener, when it opened and its float, and
// "Voir". A closed session: its number in a round badge, station, opener and times, expected and
// counted cash, its gap and an icon button "Rapport Z".
class SessionRow : public QWidget {
  Q_OBJECT

 public:
  explicit SessionRow(const CashSession& session, QWidget* parent = nullptr);

 signals:
  void reportRequested(const CashSession& session);
};

}  // namespace zivora::app
