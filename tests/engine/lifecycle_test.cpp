// A phone's lifecycle events as focus changes: once each way however many the system sends, the
// system ending the game asks for a quit after focus is lost, and coming back before the game
// is drawn again does not count yet.
#include "engine/platform/Lifecycle.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Lifecycle;
using engine::SystemEvent;

namespace {

struct Recorder {
  Lifecycle lifecycle;
  std::vector<bool> changes;
  Recorder() {
    lifecycle.onFocusChanged = [this](bool focus) { changes.push_back(focus); };
  }
};

TEST(Lifecycle, BackgroundAndForegroundAreFocusLostAndRegainedOnceEachWay) {
  Recorder r;
  EXPECT_FALSE(r.lifecycle.Handle(SystemEvent::WillEnterBackground));
  EXPECT_FALSE(r.lifecycle.Handle(SystemEvent::DidEnterBackground));
  EXPECT_EQ(r.changes, (std::vector<bool>{false}));
  EXPECT_TRUE(r.lifecycle.InBackground());

  EXPECT_FALSE(r.lifecycle.Handle(SystemEvent::WillEnterForeground));
  EXPECT_EQ(r.changes, (std::vector<bool>{false}));  // not drawn yet
  EXPECT_FALSE(r.lifecycle.Handle(SystemEvent::DidEnterForeground));
  EXPECT_FALSE(r.lifecycle.Handle(SystemEvent::DidEnterForeground));
  EXPECT_EQ(r.changes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(r.lifecycle.InBackground());
}

TEST(Lifecycle, TheSystemEndingTheGameLosesFocusOnceThenAsksForAQuit) {
  Recorder r;
  EXPECT_TRUE(r.lifecycle.Handle(SystemEvent::Terminating));
  EXPECT_EQ(r.changes, (std::vector<bool>{false}));

  Recorder background;
  background.lifecycle.Handle(SystemEvent::DidEnterBackground);
  EXPECT_TRUE(background.lifecycle.Handle(SystemEvent::Terminating));
  EXPECT_EQ(background.changes, (std::vector<bool>{false}));  // saved once, not twice
}

TEST(Lifecycle, WithoutAListenerNothingBreaks) {
  Lifecycle lifecycle;
  EXPECT_FALSE(lifecycle.Handle(SystemEvent::DidEnterBackground));
  EXPECT_FALSE(lifecycle.Handle(SystemEvent::DidEnterForeground));
  EXPECT_TRUE(lifecycle.Handle(SystemEvent::Terminating));
}

}  // namespace
