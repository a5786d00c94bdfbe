#include "core/database/settled_commit.h"

#include <QDebug>

#include "core/database/sql_error.h"

namespace zivora {

namespace {

QString textOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace

void SettledCommit::settle(const std::function<bool()>& wasStored, std::exception_ptr failure) {
  bool stored = false;
  try {
    stored = wasStored();
  } catch (const std::exception& checkError) {
    throw SqlError(QStringLiteral("The write may or may not have been stored: ending its transaction failed (%1) "
                                  "and checking for it failed too (%2)")
                       .arg(textOf(failure), QString::fromUtf8(checkError.what())));
  }
  if (!stored) std::rethrow_exception(failure);
  qWarning().noquote() << "[DB] Commit reported a failure but the write is stored: " + textOf(failure);
}

}  // namespace zivora
