/*
 * Binds the LabelTemplates column list to the SQL table "label_templates".
 */
#include "core/database/schema/tables/label_templates_table.h"

namespace zivora {
ZV_DEFINE_TABLE(LabelTemplates, LabelTemplate, "label_templates", ZV_LABEL_TEMPLATES_COLUMNS)
}  // namespace zivora
