/*
 * Binds the RentalPayments column list to the SQL table "rental_payments".
 */
#include "core/database/schema/tables/rental_payments_table.h"

namespace zivora {
ZV_DEFINE_TABLE(RentalPayments, RentalPayment, "rental_payments", ZV_RENTAL_PAYMENTS_COLUMNS)
}  // namespace zivora
