/*
 * Binds the ReceiptTemplates column list to the SQL table "receipt_templates".
 */
#include "core/database/schema/tables/receipt_templates_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ReceiptTemplates, ReceiptTemplate, "receipt_templates", ZV_RECEIPT_TEMPLATES_COLUMNS)
}  // namespace zivora
