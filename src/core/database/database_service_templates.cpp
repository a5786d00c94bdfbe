// Receipt and label templates of DatabaseService: lists by name, look-up, upserts and deletes.
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/table_statements.h"

namespace zivora {

std::vector<ReceiptTemplate> DatabaseService::getReceiptTemplates() const {
  return rows::byName(*db(), &AppDatabase::receiptTemplates);
}

std::optional<ReceiptTemplate> DatabaseService::getReceiptTemplate(const QString& templateId) const {
  return rows::byId(*db(), &AppDatabase::receiptTemplates, templateId);
}

std::optional<ReceiptTemplate> DatabaseService::getSelectedReceiptTemplate() const {
  const std::shared_ptr<AppDatabase> open = db();
  // Without a selection, or when it names no template, every row compares alike and the name decides.
  return sql::selectOne(
      *open, open->receiptTemplates(),
      QStringLiteral("ORDER BY (id = (SELECT value FROM settings WHERE \"key\" = ?)) DESC, name LIMIT 1"),
      {QStringLiteral("selected_receipt_template_id")});
}

void DatabaseService::saveReceiptTemplate(const ReceiptTemplatesCompanion& receiptTemplate) {
  rows::upsert(*db(), &AppDatabase::receiptTemplates, receiptTemplate);
}

void DatabaseService::deleteReceiptTemplate(const QString& templateId) {
  rows::remove(*db(), &AppDatabase::receiptTemplates, templateId);
}

std::vector<LabelTemplate> DatabaseService::getLabelTemplates() const {
  return rows::byName(*db(), &AppDatabase::labelTemplates);
}

void DatabaseService::saveLabelTemplate(const LabelTemplatesCompanion& labelTemplate) {
  rows::upsert(*db(), &AppDatabase::labelTemplates, labelTemplate);
}

void DatabaseService::deleteLabelTemplate(const QString& templateId) {
  rows::remove(*db(), &AppDatabase::labelTemplates, templateId);
}

}  // namespace zivora
