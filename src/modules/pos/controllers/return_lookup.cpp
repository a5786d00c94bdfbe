/*
 * Finds a past sale in the database and hands chosen lines of it to the till as returns. A search
 * runs as a request whose callbacks store the sale or an error, and `changed` tells the screen of
 * each step. Returns go in one at a time: addFrom calls itself from the till's success callback
 * until the lines run out or one is refused.
 */
#include "modules/pos/controllers/return_lookup.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/utils/clipped_text.h"
#include "modules/pos/controllers/pos_controller.h"

namespace zivora::app {

ReturnLookup::ReturnLookup(DatabaseService& database, PosController& till, QObject* parent)
    : QObject(parent), database_(database), till_(till) {}

void ReturnLookup::search(const QString& text) {
  const QString wanted = text.trimmed();
  if (wanted.isEmpty()) {
    error_ = emptyInput;
    emit changed();
    return;
  }
  loading_ = true;
  error_.reset();
  emit changed();
  struct Found {
    std::optional<Sale> sale;
    std::vector<SaleItem> items;
  };
  request_.run(
      this,
      [&database = database_, wanted] {
        // The work uses its own captures, the database and the text, and touches no member; the
        // callbacks below change the state.
        Found found;
        found.sale = database.findSaleByTicketOrReference(wanted);
        if (found.sale) found.items = database.getSaleItems(found.sale->id);
        return found;
      },
      [this, wanted](const Found& found) {
        loading_ = false;
        if (found.sale) {
          sale_ = found.sale;
          items_ = found.items;
        } else {
          error_ = notFound + wanted;
        }
        emit changed();
      },
      [this](const QString& failure) {
        qWarning().noquote() << QStringLiteral("[POS] Ticket lookup failed: %1").arg(clippedText(failure));
        loading_ = false;
        error_ = QStringLiteral("Recherche impossible : vérifiez la connexion puis réessayez.");
        emit changed();
      });
}

void ReturnLookup::clearSale() {
  sale_.reset();
  items_.clear();
  error_.reset();
  emit changed();
}

void ReturnLookup::addReturns(const std::vector<SaleItem>& lines) {
  // `adding_` stays set until the last line is in or one is refused, so a second press meanwhile
  // cannot add the same lines twice.
  if (!sale_ || adding_) return;
  adding_ = true;
  if (error_) {
    error_.reset();
    emit changed();
  }
  addFrom(lines, 0, 0);
}

void ReturnLookup::addFrom(std::vector<SaleItem> lines, size_t next, qint64 units) {
  // Also reached at once for an empty list, which reports 0 units.
  if (next == lines.size()) {
    adding_ = false;
    emit returned(units);
    return;
  }
  // Copied out because the callback below takes over the whole vector by move within the same
  // call.
  const SaleItem line = lines[next];
  till_.addReturnFromSaleItem(
      line, *sale_, this,
      [this, lines = std::move(lines), next, units](qint64 added) mutable {
        addFrom(std::move(lines), next + 1, units + added);
      },
      [this, units](const QString& reason) {
        // The lines ahead of this one stay in the cart, which shows them.
        adding_ = false;
        // If two lines added 3 units and the third is refused, the message gives the reason
        // followed by the 3 units already in the cart.
        error_ = units > 0 ? reason + QStringLiteral(" %1 article(s) déjà ajouté(s) au panier.").arg(units) : reason;
        emit changed();
      });
}

}  // namespace zivora::app
