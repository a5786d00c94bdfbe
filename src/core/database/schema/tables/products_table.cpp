/*
 * Binds the Products column list to the SQL table "products".
 */
#include "core/database/schema/tables/products_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Products, Product, "products", ZV_PRODUCTS_COLUMNS)
}  // namespace zivora
