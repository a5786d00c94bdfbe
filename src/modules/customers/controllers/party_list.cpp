#include "modules/customers/controllers/party_list.h"

namespace zivora::app {

void PartyList::write(std::function<void(DatabaseService&)> call, bool isSave) {
  DatabaseService* database = &database_;
  runInBackground(
      this, [database, call = std::move(call)] { call(*database); },
      [this, isSave] {
        if (isSave) emit saved();
        load();
      },
      [this](const QString& error) { fail(error); });
}

}  // namespace zivora::app
