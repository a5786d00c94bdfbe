/*
 * Runs a database write in the background, then rereads the list through the load() of the derived
 * class.
 */
#include "modules/customers/controllers/party_list.h"

#include "core/database/deleted_elsewhere.h"

namespace zivora::app {

void PartyList::write(std::function<void(DatabaseService&)> call, bool isSave) {
  DatabaseService* database = &database_;
  runInBackground(
      this, [database, call = std::move(call)] { call(*database); },
      [this, isSave] {
        if (isSave) emit saved();
        load();
      },
      [this, isSave](const BackgroundFailure& failure) {
        fail(failure, isSave ? QStringLiteral("Saving") : QStringLiteral("Deleting"));
        // `failed` has already been emitted here; the reload follows because the list still shows
        // a record that is gone.
        if (const std::optional<DeletedElsewhere> gone = failure.as<DeletedElsewhere>()) {
          emit deletedElsewhere(gone->message());
          load();
        }
      });
}

}  // namespace zivora::app
