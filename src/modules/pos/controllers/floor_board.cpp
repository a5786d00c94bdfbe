/*
 * Keeps the last lists of tables and open bills read in the background. load() marks the board as
 * not loaded, then swaps in both lists together when the answer comes. cancel() does not edit the
 * list: it ends in load(), so the board shows what the database holds. A pointer from tabOf()
 * points into tabs_ and must not be kept across a load.
 */
#include "modules/pos/controllers/floor_board.h"

#include <QDebug>

#include "core/database/tab_changed.h"
#include "core/database/tab_version.h"
#include "core/utils/background_failure.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/pos/repositories/restaurant_floor.h"

namespace zivora::app {

FloorBoard::FloorBoard(RestaurantFloor& floor, QObject* parent) : QObject(parent), floor_(floor) {}

void FloorBoard::load() {
  loaded_ = false;
  emit changed();
  struct Read {
    std::vector<DiningTable> tables;
    std::vector<TabView> tabs;
  };
  request_.run(
      this,
      [floor = &floor_] { return Read{floor->tables(true), floor->openTabs()}; },
      [this](const Read& read) {
        tables_ = read.tables;
        tabs_ = read.tabs;
        loaded_ = true;
        emit changed();
      },
      [this](const QString& failure) {
        qWarning().noquote() << QStringLiteral("[POS] Reading the open bills failed: %1").arg(clippedText(failure));
        // A failed read ends the loading state too; the lists of the previous read stay.
        loaded_ = true;
        emit changed();
        emit failed(QStringLiteral("Erreur"),
                    QStringLiteral("Les notes ouvertes n’ont pas pu être lues. Vérifiez la connexion puis réessayez."));
      });
}

const TabView* FloorBoard::tabOf(const DiningTable& table) const {
  for (const TabView& tab : tabs_) {
    if (tab.tab.tableId == table.id) return &tab;
  }
  return nullptr;
}

void FloorBoard::cancel(const TabView& tab) {
  // The id and the version of the lines are taken before the job starts: `tab` may be an element
  // of tabs_, which a load can replace meanwhile.
  runInBackground(
      this, [floor = &floor_, tabId = tab.tab.id, lines = TabVersion::of(tab.items)] { floor->cancelTab(tabId, lines); },
      [this] { load(); },
      [this](const BackgroundFailure& failure) {
        // The bill differs from the one listed, so the list is read again; after other failures it
        // stays as it is.
        if (const std::optional<TabChanged> changed = failure.as<TabChanged>()) {
          load();
          emit failed(QStringLiteral("Erreur"),
                      QString::fromUtf8(changed->what()) + QStringLiteral(" Elle n’a pas été annulée."));
          return;
        }
        qWarning().noquote() << QStringLiteral("[POS] Cancelling an open bill failed: %1").arg(clippedText(failure.text()));
        emit failed(QStringLiteral("Erreur"),
                    QStringLiteral("La note n’a pas été annulée. Vérifiez la connexion puis réessayez."));
      });
}

}  // namespace zivora::app
