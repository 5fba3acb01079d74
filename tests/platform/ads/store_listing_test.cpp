// The store listing: the package identifier the host may set, and the
// rating address built from it.
#include "wf/ads/store_listing.h"

#include <gtest/gtest.h>

#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::ads {
namespace {

// The listing is an engine system, so asking for it twice gives the same object and a change made
// through one reference is seen by the other.
TEST(StoreListing, DefaultsToTheGamesIdentifier) {
  Engine engine{EngineConfig{}};
  StoreListing& listing = engine.system<wf::ads::StoreListing>();
  EXPECT_EQ(&listing, &engine.system<wf::ads::StoreListing>());
  EXPECT_EQ(listing.package_identifier(), "org.wildfight.game");
  EXPECT_EQ(listing.rating_address(), "market://details?id=org.wildfight.game");
}

TEST(StoreListing, AcceptsOnlyPackageIdentifiers) {
  CaptureSink log;
  // Declared before the engine and so destroyed after it, which keeps the sink attached for the
  // engine's whole life.
  const ScopedSink attach(log);
  Engine engine{EngineConfig{}};
  StoreListing& listing = engine.system<wf::ads::StoreListing>();
  struct Case {
    const char* given;
    bool accepted;
  };
  // An identifier needs at least two parts joined by dots, none empty or starting with a digit.
  // Digits and underscores are fine later in a part, but spaces, other signs and non-ASCII bytes
  // are refused.
  for (const Case& k : {Case{"com.example.fight_2", true}, Case{"a.b", true}, Case{"single", false},
                        Case{"", false}, Case{"org..game", false}, Case{"org.game.", false},
                        Case{"org.2game", false}, Case{"org.game&x=1", false},
                        Case{"org.ga me", false}, Case{"org.gam\xc3\xa9", false}}) {
    SCOPED_TRACE(k.given);
    const std::string before = listing.package_identifier();
    EXPECT_EQ(listing.set_package_identifier(k.given), k.accepted);
    EXPECT_EQ(listing.package_identifier(), k.accepted ? std::string(k.given) : before);
  }
  // The eight refusals after "a.b" left it in place, and the address follows the identifier.
  EXPECT_EQ(listing.rating_address(), "market://details?id=a.b");
}

}  // namespace
}  // namespace wf::ads
