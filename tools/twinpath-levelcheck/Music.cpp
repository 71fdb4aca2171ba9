#include "Music.h"

#include <algorithm>

namespace levelcheck {

namespace {

constexpr float kRatio = 25.0f;    // a click stands this far above its surroundings
constexpr float kFloor = 3.0e-6f;  // and above this energy (a step of about 0.004)
constexpr int kAround = 100;       // frames either side for the surroundings (half a second)
// A click is over at once: it stands this far above the frames 15 ms before and after it too
// (a high note's own partials last as long as the note).
constexpr float kBurst = 4.0f;
constexpr size_t kBurstGap = 3;

}  // namespace

ClickReport MeasureClicks(const std::vector<float>& x, int rate) {
  ClickReport r;
  const size_t frame = static_cast<size_t>(std::max(1, rate / 200));
  if (x.size() < frame + 4) return r;
  std::vector<float> hf;
  double sum = 0;
  size_t inFrame = 0;
  for (size_t n = 4; n < x.size(); ++n) {
    const float e = x[n] - 4 * x[n - 1] + 6 * x[n - 2] - 4 * x[n - 3] + x[n - 4];
    sum += static_cast<double>(e) * e;
    if (++inFrame == frame) {
      hf.push_back(static_cast<float>(sum / static_cast<double>(frame)));
      sum = 0;
      inFrame = 0;
    }
  }
  r.frames = static_cast<int>(hf.size());
  std::vector<float> window;
  for (size_t i = 0; i < hf.size(); ++i) {
    const size_t lo = i >= static_cast<size_t>(kAround) ? i - kAround : 0;
    const size_t hi = std::min(hf.size(), i + kAround + 1);
    window.assign(hf.begin() + static_cast<std::ptrdiff_t>(lo),
                  hf.begin() + static_cast<std::ptrdiff_t>(hi));
    auto mid = window.begin() + static_cast<std::ptrdiff_t>(window.size() / 2);
    std::nth_element(window.begin(), mid, window.end());
    const float around = std::max(*mid, 1e-12f);
    const float before = i >= kBurstGap ? hf[i - kBurstGap] : 0.0f;
    const float after = i + kBurstGap < hf.size() ? hf[i + kBurstGap] : 0.0f;
    if (hf[i] < kBurst * std::max(before, after)) continue;
    const float ratio = hf[i] / around;
    if (hf[i] > kFloor && ratio > r.worst) {
      r.worst = ratio;
      r.worstAt = static_cast<float>(i * frame) / static_cast<float>(rate);
      r.worstLevel = hf[i];
    }
    if (hf[i] > kFloor && ratio > kRatio) ++r.clicks;
  }
  return r;
}

}  // namespace levelcheck
