// Registration, look-up, re-registration and release of the service container.
#include "core/services/service_container.h"

#include <gtest/gtest.h>


namespace zivora {
namespace {

// What the container did to the test types, in order.
std::vector<std::string> journal;

// The constructor and both hooks each leave a line, so the journal shows whether and in which
// order the container called them.
struct PermanentService {
  PermanentService() { journal.push_back("made service"); }
  void onStart() { journal.push_back("started service"); }
  void onClose() { journal.push_back("closed service"); }
};

struct PageController {
  PageController() { journal.push_back("made controller"); }
  void onStart() { journal.push_back("started controller"); }
  void onClose() { journal.push_back("closed controller"); }
};

// Has no onStart, so the container must accept a type that lacks the hook. It writes only when
// closed, which makes an empty journal proof that it was not released.
struct StayingController {
  void onClose() { journal.push_back("closed staying"); }
};

// Keeps a reference and owns nothing, so the service has to outlive it. It has neither hook.
struct NeedsService {
  explicit NeedsService(PermanentService& service) : service(service) {}
  PermanentService& service;
};

class ServiceContainerTest : public ::testing::Test {
 protected:
  // The journal is one global for all tests. Clearing it before each test also drops lines written
  // while the previous fixture was being destroyed.
  void SetUp() override { journal.clear(); }

  ServiceContainer container;
};

TEST_F(ServiceContainerTest, APermanentServiceIsMadeAndStartedOnceAndNeverReleased) {
  PermanentService& first =
      container.putPermanent<PermanentService>([] { return std::make_unique<PermanentService>(); });
  container.enterRoute(1);
  // The second registration hands back the existing instance and leaves its factory unused, which
  // is why the journal holds a single "made service".
  PermanentService& again =
      container.putPermanent<PermanentService>([] { return std::make_unique<PermanentService>(); });
  container.removeRoute(1);

  EXPECT_EQ(&first, &again);
  EXPECT_EQ(&first, &container.find<PermanentService>());
  EXPECT_EQ(journal, (std::vector<std::string>{"made service", "started service"}));
}

TEST_F(ServiceContainerTest, AFactoryRunsAtTheFirstLookUpWithinTheRouteThenEndsWithIt) {
  container.enterRoute(7);
  // Only the factory is stored here: the type counts as registered although no instance exists
  // yet.
  container.lazyPut<PageController>([] { return std::make_unique<PageController>(); });
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(container.isRegistered<PageController>());

  // The first look-up runs the factory and then onStart; the second returns the same object and
  // adds no line.
  PageController* first = &container.find<PageController>();
  EXPECT_EQ(first, &container.find<PageController>());
  container.removeRoute(7);
  EXPECT_FALSE(container.isRegistered<PageController>());
  EXPECT_EQ(journal, (std::vector<std::string>{"made controller", "started controller", "closed controller"}));
}

TEST_F(ServiceContainerTest, AControllerIsNewAfterItsRouteWasReleasedAndRegisteredAgain) {
  // Stands for the registrations a page repeats each time its route is entered.
  const auto bindings = [this] {
    container.putPermanent<PermanentService>([] { return std::make_unique<PermanentService>(); });
    container.lazyPut<PageController>([] { return std::make_unique<PageController>(); });
  };
  container.enterRoute(1);
  bindings();
  const PermanentService* service = &container.find<PermanentService>();
  container.find<PageController>();

  // Route 2 is entered before route 1 goes, as when one page replaces another. The controller
  // still belongs to route 1 and is closed with it, so the bindings under route 3 register it
  // afresh, and removing route 2 leaves that registration alone.
  container.enterRoute(2);
  container.removeRoute(1);
  container.enterRoute(3);
  bindings();
  container.removeRoute(2);

  EXPECT_EQ(service, &container.find<PermanentService>());
  container.find<PageController>();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"made service", "started service", "made controller", "started controller",
                                      "closed controller", "made controller", "started controller"}));
}

TEST_F(ServiceContainerTest, ARegistrationOfATypeStillRegisteredMakesNothing) {
  // The weights 1, 100 and 1000 tell which factory ran. Nothing calls find here, so a result of 1
  // means a later registration made the instance with the first, still pending factory and dropped
  // its own.
  int made = 0;
  container.lazyPut<PageController>([&] {
    ++made;
    return std::make_unique<PageController>();
  });
  container.lazyPut<PageController>([&] {
    made += 100;
    return std::make_unique<PageController>();
  });
  container.put<PageController>([&] {
    made += 1000;
    return std::make_unique<PageController>();
  });
  EXPECT_EQ(made, 1);
}

TEST_F(ServiceContainerTest, AnInstanceMadeBeforeAnyRouteStaysWhenRoutesAreRemoved) {
  // With no route entered yet the instance has no owner, so removing routes 1 and 2 must not touch
  // it.
  container.put<StayingController>([] { return std::make_unique<StayingController>(); });
  container.enterRoute(1);
  container.enterRoute(2);
  container.removeRoute(1);
  container.removeRoute(2);
  EXPECT_TRUE(container.isRegistered<StayingController>());
  EXPECT_TRUE(journal.empty());
}

TEST_F(ServiceContainerTest, AnInstanceMadeAtRegistrationBelongsToTheRouteEnteredLast) {
  container.enterRoute(4);
  // The instance is made at once and tied to route 4, so removing that route closes it without any
  // look-up.
  container.put<StayingController>([] { return std::make_unique<StayingController>(); });
  container.removeRoute(4);
  EXPECT_FALSE(container.isRegistered<StayingController>());
  EXPECT_EQ(journal, (std::vector<std::string>{"closed staying"}));
}

TEST_F(ServiceContainerTest, AnInstanceFindsWhatWasRegisteredBeforeIt) {
  container.putPermanent<PermanentService>([] { return std::make_unique<PermanentService>(); });
  // The factory calls find while putPermanent is still running, so the container has to allow a
  // look-up in the middle of a registration.
  const NeedsService& dependent = container.putPermanent<NeedsService>(
      [&] { return std::make_unique<NeedsService>(container.find<PermanentService>()); });
  EXPECT_EQ(&dependent.service, &container.find<PermanentService>());
}

TEST_F(ServiceContainerTest, FindingAnUnregisteredTypeFails) {
  // A missing type is reported by an exception, because find returns a reference and has no empty
  // value to give back.
  EXPECT_THROW(container.find<PermanentService>(), std::logic_error);
}

TEST_F(ServiceContainerTest, ClearingClosesEverythingNewestFirst) {
  container.putPermanent<PermanentService>([] { return std::make_unique<PermanentService>(); });
  container.put<StayingController>([] { return std::make_unique<StayingController>(); });
  container.lazyPut<PageController>([] { return std::make_unique<PageController>(); });
  // Without this look-up the controller would be a mere factory, with no instance to close.
  container.find<PageController>();
  // Drops the lines about making and starting, so that only the closing order is compared.
  journal.clear();

  container.clear();
  // The reverse order lets an instance close before the ones registered ahead of it, which it may
  // use. Permanent instances are not spared by clear.
  EXPECT_EQ(journal, (std::vector<std::string>{"closed controller", "closed staying", "closed service"}));
  EXPECT_FALSE(container.isRegistered<PermanentService>());
}

}  // namespace
}  // namespace zivora
