// Test helper: a rendered screen kept as build/<preset>/page-shots/<file> for a look. Rendering
// or writing it failing fails the test that asked.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/render/Renderer.h"

namespace testsupport {

inline std::filesystem::path PageShotsDir() {
  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  return out;
}

// Draws app's scene with the software renderer into page-shots/<file>; the file's path, or an
// empty one when it could not be made.
inline std::filesystem::path SavePageShot(engine::App& app, const std::string& file) {
  engine::SoftwareRenderer renderer;
  if (!renderer.Ok()) {
    ADD_FAILURE() << renderer.Error();
    return {};
  }
  renderer.RenderScene(app);
  const std::filesystem::path path = PageShotsDir() / file;
  std::string why;
  if (!renderer.SaveScreenshot(path, &why)) {
    ADD_FAILURE() << file << ": " << why;
    return {};
  }
  return path;
}

}  // namespace testsupport
