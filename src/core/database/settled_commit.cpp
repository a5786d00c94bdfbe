/*
 * Finds out whether a write is in the database by selecting its record by id, either after a
 * commit that failed or before an earlier attempt is made again. When that look-up fails too,
 * CommitOutcomeUnknown is thrown, so a caller never takes a failed check for an absent row.
 */
#include "core/database/settled_commit.h"

#include <QDebug>

#include "core/database/commit_outcome_unknown.h"
#include "core/database/schema/column_descriptor.h"

namespace zivora {

namespace {

// An exception_ptr can be read only by throwing it again; `failure` must not be null.
QString textOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

bool isStored(const AppDatabase& database, const SettledCommit::Record& record) {
  bool found = false;
  const SqlValue id(record.id);
  QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(quoteIdentifier(QString::fromLatin1(record.table)));
  // The parentheses keep an OR within the condition from matching rows of other ids.
  if (record.holding) sql += QStringLiteral(" AND (%1)").arg(QString::fromLatin1(record.holding));
  database.executor().run(sql, std::span(&id, 1), [&](const ResultRow&) { found = true; });
  return found;
}

}  // namespace

void SettledCommit::settle(const AppDatabase& database, const Record& record, std::exception_ptr failure) {
  bool stored = false;
  try {
    stored = isStored(database, record);
  } catch (const std::exception& checkError) {
    throw CommitOutcomeUnknown(
        QStringLiteral("The write may or may not have been stored: ending its transaction failed (%1) "
                       "and checking for it failed too (%2)")
            .arg(textOf(failure), QString::fromUtf8(checkError.what())));
  }
  // Rethrown from the pointer, the failure keeps its own type for the caller's handlers. Returning
  // normally instead lets `atomically` give the block's result.
  if (!stored) std::rethrow_exception(failure);
  qWarning().noquote() << "[DB] Commit reported a failure but the write is stored: " + textOf(failure);
}

bool SettledCommit::mayHaveCommitted(const SqlError& failure) {
  // An empty engine code means that no answer of the engine tells how the commit ended.
  return failure.outOfReach() || failure.engineCode().isEmpty();
}

bool SettledCommit::storedEarlier(const AppDatabase& database, const Record& record) {
  try {
    return isStored(database, record);
  } catch (const std::exception& checkError) {
    throw CommitOutcomeUnknown(
        QStringLiteral("An earlier attempt may or may not have been stored: checking for it failed (%1)")
            .arg(QString::fromUtf8(checkError.what())));
  }
}

}  // namespace zivora
