// The web build's page around the game (BrowserPage.web.cpp; web/shell.html is the page). Only
// the web build has these: main() calls them under __EMSCRIPTEN__.
#pragma once

#include <functional>

namespace engine::BrowserPage {

// Hands the frame loop to the browser: frame(seconds since the last frame, clamped to a quarter
// second) runs once per display frame (requestAnimationFrame; none while the tab is hidden).
// Never returns: main's stack stays, the runtime keeps running.
[[noreturn]] void RunFrames(std::function<void(float)> frame);

// Runs when the page is hidden or left (visibilitychange, pagehide), before the persistent folder
// is copied out: save what must survive, at once (no frame will run while hidden).
void OnHidden(std::function<void()> save);

// How many frames were drawn so far (the page reads Module.twinpathDrawn; frames at rest are
// stepped but not drawn).
void ReportDrawn(long frames);

// The game's loading screen, each frame while it shows: how far start-up is (0..1), and done
// once it starts to fade. The page's cover shows the same screen until then (one bar from the
// first byte), and fades with it.
void ReportLoading(float progress, bool done);

}  // namespace engine::BrowserPage
