// The statistics area: its page, made anew at each visit with a service of its own.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "core/sync/api_service.h"
#include "modules/statistics/views/statistics_page.h"

namespace zivora::app::area {

Area statistics() {
  return {.page = ShellPage::Statistics, .makePage = [](ServiceContainer& services) -> QWidget* {
            // Each visit starts again from the current month.
            return new StatisticsPage(services.find<DatabaseService>(), services.find<ApiService>(),
                                      Period::preset(QStringLiteral("month")));
          }};
}

}  // namespace zivora::app::area
