/*
 * Hands the stored number, moment and zone unchanged to DatabaseService's ticket formatter.
 */
#include "core/database/stored_sale.h"

#include "core/database/database_service.h"

namespace zivora {

QString StoredSale::displayCode() const { return DatabaseService::formatTicketDisplay(ticketNumber, soldAt, shopZone); }

}  // namespace zivora
