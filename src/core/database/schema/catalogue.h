#pragma once

// Every table of the database, in catalogue order: the order of allSchemaEntities and of
// schema creation. Each entry names the database object's accessor and the descriptor class.
#include "core/database/schema/tables/app_roles_table.h"
#include "core/database/schema/tables/cash_movements_table.h"
#include "core/database/schema/tables/cash_sessions_table.h"
#include "core/database/schema/tables/combo_slot_options_table.h"
#include "core/database/schema/tables/combo_slots_table.h"
#include "core/database/schema/tables/customer_debts_table.h"
#include "core/database/schema/tables/customers_table.h"
#include "core/database/schema/tables/debt_payments_table.h"
#include "core/database/schema/tables/dining_tables_table.h"
#include "core/database/schema/tables/event_order_items_table.h"
#include "core/database/schema/tables/event_order_payments_table.h"
#include "core/database/schema/tables/event_orders_table.h"
#include "core/database/schema/tables/expenses_table.h"
#include "core/database/schema/tables/kitchen_printers_table.h"
#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/material_movements_table.h"
#include "core/database/schema/tables/material_slips_table.h"
#include "core/database/schema/tables/product_extras_table.h"
#include "core/database/schema/tables/product_recipes_table.h"
#include "core/database/schema/tables/product_variants_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/database/schema/tables/raw_materials_table.h"
#include "core/database/schema/tables/receipt_templates_table.h"
#include "core/database/schema/tables/rental_items_table.h"
#include "core/database/schema/tables/rental_payments_table.h"
#include "core/database/schema/tables/rentals_table.h"
#include "core/database/schema/tables/return_items_table.h"
#include "core/database/schema/tables/returns_table.h"
#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "core/database/schema/tables/settings_table.h"
#include "core/database/schema/tables/shop_categories_table.h"
#include "core/database/schema/tables/shop_subcategories_table.h"
#include "core/database/schema/tables/staff_table.h"
#include "core/database/schema/tables/stock_movements_table.h"
#include "core/database/schema/tables/supplier_debts_table.h"
#include "core/database/schema/tables/suppliers_table.h"
#include "core/database/schema/tables/sync_queue_table.h"
#include "core/database/schema/tables/table_tab_items_table.h"
#include "core/database/schema/tables/table_tabs_table.h"
#include "core/database/schema/tables/ticket_counters_table.h"
#include "core/database/schema/tables/users_table.h"

#define ZV_SCHEMA_TABLES(T) \
  T(settings, SettingsTable)                     \
  T(users, UsersTable)                           \
  T(staff, StaffTable)                           \
  T(products, ProductsTable)                     \
  T(productVariants, ProductVariantsTable)       \
  T(customers, CustomersTable)                   \
  T(suppliers, SuppliersTable)                   \
  T(sales, SalesTable)                           \
  T(saleItems, SaleItemsTable)                   \
  T(returns, ReturnsTable)                       \
  T(returnItems, ReturnItemsTable)               \
  T(stockMovements, StockMovementsTable)         \
  T(syncQueue, SyncQueueTable)                   \
  T(labelTemplates, LabelTemplatesTable)         \
  T(receiptTemplates, ReceiptTemplatesTable)     \
  T(expenses, ExpensesTable)                     \
  T(supplierDebts, SupplierDebtsTable)           \
  T(customerDebts, CustomerDebtsTable)           \
  T(debtPayments, DebtPaymentsTable)             \
  T(ticketCounters, TicketCountersTable)         \
  T(rentals, RentalsTable)                       \
  T(rentalItems, RentalItemsTable)               \
  T(rentalPayments, RentalPaymentsTable)         \
  T(cashSessions, CashSessionsTable)             \
  T(cashMovements, CashMovementsTable)           \
  T(shopCategories, ShopCategoriesTable)         \
  T(shopSubcategories, ShopSubcategoriesTable)   \
  T(appRoles, AppRolesTable)                     \
  T(eventOrders, EventOrdersTable)               \
  T(eventOrderItems, EventOrderItemsTable)       \
  T(eventOrderPayments, EventOrderPaymentsTable) \
  T(rawMaterials, RawMaterialsTable)             \
  T(productRecipes, ProductRecipesTable)         \
  T(materialSlips, MaterialSlipsTable)           \
  T(materialMovements, MaterialMovementsTable)   \
  T(diningTables, DiningTablesTable)             \
  T(tableTabs, TableTabsTable)                   \
  T(tableTabItems, TableTabItemsTable)           \
  T(productExtras, ProductExtrasTable)           \
  T(kitchenPrinters, KitchenPrintersTable)       \
  T(comboSlots, ComboSlotsTable)                 \
  T(comboSlotOptions, ComboSlotOptionsTable)    
