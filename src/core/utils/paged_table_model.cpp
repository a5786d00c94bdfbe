#include "core/utils/paged_table_model.h"
