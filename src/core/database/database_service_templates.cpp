// Receipt and label templates of DatabaseService: lists by name, look-up, upserts and deletes.
#include "core/database/database_service.h"
#include "core/database/row_operations.h"

namespace zivora {

std::vector<ReceiptTemplate> DatabaseService::getReceiptTemplates() const {
  return rows::byName(*db(), &AppDatabase::receiptTemplates);
}

std::optional<ReceiptTemplate> DatabaseService::getReceiptTemplate(const QString& templateId) const {
  return rows::byId(*db(), &AppDatabase::receiptTemplates, templateId);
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
