// The storage tests' data-access fixtures and the widget tests' application, compiled into this area too: the
// cash register runs on real databases of both engines and shows real screens.
#include "app/qt_application.cpp"              // NOLINT(bugprone-suspicious-include)
#include "storage/opened_service_fixture.cpp"  // NOLINT(bugprone-suspicious-include)
#include "storage/scratch_database.cpp"        // NOLINT(bugprone-suspicious-include)
#include "storage/service_fixture.cpp"         // NOLINT(bugprone-suspicious-include)
