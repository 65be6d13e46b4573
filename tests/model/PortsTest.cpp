// The ports the logic talks through: a connection ends with its scope and puts back the ports
// connected before it.

#include <gtest/gtest.h>

#include "FakePorts.h"
#include "model/Ports.h"

namespace tresvane {
namespace {

TEST(PortConnectionTest, PutsBackThePortsConnectedBeforeIt) {
  testing::FakeWindow outer_window, inner_window;
  testing::FakePlatform outer_platform, inner_platform;
  {
    const PortConnection outer(outer_window, outer_platform);
    {
      const PortConnection inner(inner_window, inner_platform);
      EXPECT_EQ(&Window(), &inner_window);
      EXPECT_EQ(&Platform(), &inner_platform);
    }
    EXPECT_EQ(&Window(), &outer_window);
    EXPECT_EQ(&Platform(), &outer_platform);
  }
}

}  // namespace
}  // namespace tresvane
