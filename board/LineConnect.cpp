/*
 * Copies a pair's path into the line widget on the same node, shows the node and hides it through
 * one delayed call; a second component cycles the widget's texture at a fixed rate.
 */
#include "board/LineConnect.h"

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void LineConnect::Awake() {
  if (!line3D && GetNode()) line3D = GetNode()->GetComponent<engine::LineRenderer>();
}

void LineConnect::DrawLine(const std::vector<CellData>& data) {
  if (!line3D && GetNode()) line3D = GetNode()->GetComponent<engine::LineRenderer>();
  if (line3D) {
    line3D->points.clear();
    for (size_t i = 0; i < data.size(); ++i) {
      Vec3 p = data[i].posWord;
      // With four points, indices 1 and 2 move; with one or two, none does.
      if (i != 0 && i + 1 != data.size()) {
        p.x += offset.x;
        p.y += offset.y;
        p.z += offset.z;
      }
      line3D->points.push_back({p.x, p.y});
    }
  }
  if (GetNode()) GetNode()->SetActive(true);
  engine::Scheduler& calls = engine::App::Current().DelayedCalls();
  // Left pending, the earlier call would hide this path before its time is up.
  if (_hide.Valid()) calls.Cancel(_hide);
  // Weak, so a call that outlives the component does nothing.
  engine::Ref<LineConnect> ref(this);
  _hide = calls.After(SHOW_SECONDS, [ref] {
    if (LineConnect* self = ref.Get()) self->Hide();
  });
}

void LineConnect::Hide() {
  if (_hide.Valid()) engine::App::Current().DelayedCalls().Cancel(_hide);
  _hide = {};
  if (GetNode()) GetNode()->SetActive(false);
}

void LineAnimator::Awake() {
  if (!lineRenderer && GetNode()) lineRenderer = GetNode()->GetComponent<engine::LineRenderer>();
}

void LineAnimator::Update() {
  if (fps <= 0 || textures.empty()) return;
  fpsCounter += engine::Time::DeltaTime();
  if (fpsCounter < 1.0f / static_cast<float>(fps)) return;
  animationStep = animationStep + 1 >= static_cast<int>(textures.size()) ? 0 : animationStep + 1;
  if (lineRenderer) lineRenderer->texture = textures[static_cast<size_t>(animationStep)];
  // Time beyond the step is dropped: at 10 fps a 0.25 s frame still advances one texture.
  fpsCounter = 0;
}
