#include "modules/returns/controllers/return_controller.h"

#include <QDebug>

#include "core/utils/clipped_text.h"
#include "modules/returns/repositories/returns_repository.h"

namespace zivora::app {

ReturnController::ReturnController(DatabaseService& database, QObject* parent)
    : QObject(parent), database_(database) {
  connect(&model_, &ReturnTableModel::pageFailed, this,
          [](const QString& message) { qWarning().noquote() << "[RETURNS] Returns page load failed: " + message; });
}

void ReturnController::loadReturns() {
  pageRequest_.run(
      this, [&database = database_] { return ReturnsRepository(database).page(nullptr, ReturnTableModel::pageSize); },
      [this](std::vector<ListedReturn> firstPage) {
        model_.reset(std::move(firstPage), [&database = database_](const ListedReturn* last) {
          return ReturnsRepository(database).page(last, ReturnTableModel::pageSize);
        });
        emit changed();
      },
      [](const QString& failure) { qWarning().noquote() << "[RETURNS] Returns load failed: " + clippedText(failure); });
  figuresRequest_.run(
      this, [&database = database_] { return ReturnsRepository(database).figures(); },
      [this](const ReturnFigures& figures) {
        figures_ = figures;
        emit changed();
      },
      [](const QString& failure) { qWarning().noquote() << "[RETURNS] Returns figures failed: " + clippedText(failure); });
}

void ReturnController::openDetails(const ListedReturn& listed) {
  runInBackground(
      this, [&database = database_, id = listed.row.id] { return ReturnsRepository(database).items(id); },
      [this, listed](const std::vector<ReturnItem>& items) { emit detailsReady(listed, items); },
      [this](const QString& failure) {
        qWarning().noquote() << "[RETURNS] Return details failed: " + clippedText(failure);
        emit failed(QStringLiteral("Erreur"), failure);
      });
}

}  // namespace zivora::app
