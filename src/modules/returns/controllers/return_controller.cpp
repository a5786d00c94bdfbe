/*
 * Reads the returns in the background and turns the answers into model rows, figures and signals.
 * A load starts two independent reads, the first page and the figures, so either can finish or
 * fail without the other. Later pages are fetched through the function handed to the model, and
 * their failures come back through its pageFailed signal.
 */
#include "modules/returns/controllers/return_controller.h"

#include "modules/returns/repositories/returns_repository.h"

namespace zivora::app {

namespace {

const QString errorTitle = QStringLiteral("Erreur");

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[RETURNS] %1 failed").arg(what));
}

}  // namespace

ReturnController::ReturnController(DatabaseService& database, QObject* parent)
    : QObject(parent), database_(database) {
  connect(&model_, &ReturnTableModel::pageFailed, this, [this](const BackgroundFailure& failure) {
    emit failed(errorTitle, reported(QStringLiteral("Reading a page of the returns"), failure));
  });
}

void ReturnController::loadReturns() {
  pageRequest_.run(
      this, [&database = database_] { return ReturnsRepository(database).page(nullptr, ReturnTableModel::pageSize); },
      [this](std::vector<ListedReturn> firstPage) {
        // The model calls this with the last row it holds, and the next page starts after it. Both
        // page reads use the same pageSize.
        model_.reset(std::move(firstPage), [&database = database_](const ListedReturn* last) {
          return ReturnsRepository(database).page(last, ReturnTableModel::pageSize);
        });
        loadError_.reset();
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        // The text is stored before changed is sent, so a slot that reads loadError finds it. The
        // model is not reset, which keeps the earlier rows.
        loadError_ = reported(QStringLiteral("Reading the returns"), failure);
        emit changed();
        emit failed(errorTitle, *loadError_);
      });
  figuresRequest_.run(
      this, [&database = database_] { return ReturnsRepository(database).figures(); },
      [this](const ReturnFigures& figures) {
        figures_ = figures;
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        // A failure here leaves loadError and the previous figures as they were, since that error
        // speaks only for the list.
        emit failed(errorTitle, reported(QStringLiteral("Reading the returns' figures"), failure));
      });
}

void ReturnController::openDetails(const ListedReturn& listed) {
  // The id and the return are copied into the callbacks because the caller's reference may be gone
  // when the answer arrives.
  runInBackground(
      this, [&database = database_, id = listed.row.id] { return ReturnsRepository(database).items(id); },
      [this, listed](const std::vector<ReturnItem>& items) { emit detailsReady(listed, items); },
      [this](const BackgroundFailure& failure) {
        emit failed(errorTitle, reported(QStringLiteral("Reading a return's details"), failure));
      });
}

}  // namespace zivora::app
