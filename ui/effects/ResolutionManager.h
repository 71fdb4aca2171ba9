// Fits the background picture to the canvas width every frame. With no camera of our own, the
// camera's fit is applied to the picture: the orthographic size a camera would take is kept,
// and the picture is scaled so that exactly its width fills the canvas.
#pragma once

#include "core/SingletonComponent.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

class ResolutionManager : public SingletonComponent<ResolutionManager> {
 public:
  engine::Ref<engine::Image> go;  // the background picture
  float orthographicSize = 0;     // half the visible height, in the picture's own units

 protected:
  void Update() override;
};
