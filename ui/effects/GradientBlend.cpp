/*
 * Samples gradients and blends two of them by sampling both at a merged list of key times. The
 * blend variants all end in the five-argument Lerp, which calls Evaluate on each side, and
 * Evaluate runs Sample once per channel. Sample sorts its own copy, so keys may be stored in any
 * order.
 */
#include "ui/effects/GradientBlend.h"

#include <algorithm>

namespace kit {

namespace {
template <typename Key, typename Get>
float Sample(const std::vector<Key>& keys, float time, float fallback, Get get) {
  if (keys.empty()) return fallback;
  std::vector<Key> sorted = keys;
  // Stable, so keys sharing a time keep their stored order and form a hard step between the first
  // and the last of them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Key& x, const Key& y) { return x.time < y.time; });
  if (time <= sorted.front().time) return get(sorted.front());
  if (time >= sorted.back().time) return get(sorted.back());
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (time <= sorted[i].time) {
      float span = sorted[i].time - sorted[i - 1].time;
      // Keys at 0.2 and 0.6 with time 0.3 give u = 0.1 / 0.4 = 0.25.
      float u = span > 0 ? (time - sorted[i - 1].time) / span : 1;
      return engine::Lerp(get(sorted[i - 1]), get(sorted[i]), u);
    }
  }
  return get(sorted.back());
}
}  // namespace

engine::Color Gradient::Evaluate(float time) const {
  engine::Color c;
  c.r = Sample(colorKeys, time, 1.0f, [](const GradientColorKey& k) { return k.color.r; });
  c.g = Sample(colorKeys, time, 1.0f, [](const GradientColorKey& k) { return k.color.g; });
  c.b = Sample(colorKeys, time, 1.0f, [](const GradientColorKey& k) { return k.color.b; });
  c.a = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

Gradient GradientBlend::Lerp(const Gradient& a, const Gradient& b, float t) {
  return Lerp(a, b, t, false, false);
}

Gradient GradientBlend::LerpNoAlpha(const Gradient& a, const Gradient& b, float t) {
  return Lerp(a, b, t, true, false);
}

Gradient GradientBlend::LerpNoColor(const Gradient& a, const Gradient& b, float t) {
  return Lerp(a, b, t, false, true);
}

Gradient GradientBlend::Lerp(const Gradient& a, const Gradient& b, float t, bool noAlpha,
                             bool noColor) {
  std::vector<float> times;
  auto add = [&times](float time) {
    // Times are compared exactly, so nearly equal ones each get a key.
    if (std::find(times.begin(), times.end(), time) == times.end()) times.push_back(time);
  };
  if (!noColor) {
    for (const auto& k : a.colorKeys) add(k.time);
    for (const auto& k : b.colorKeys) add(k.time);
  }
  if (!noAlpha) {
    for (const auto& k : a.alphaKeys) add(k.time);
    for (const auto& k : b.alphaKeys) add(k.time);
  }
  Gradient out;
  // The flags leave out key times, not channels: with noAlpha, alpha is still blended, but only at
  // the colour keys' times.
  for (float time : times) {
    engine::Color c = engine::Lerp(a.Evaluate(time), b.Evaluate(time), t);
    out.colorKeys.push_back({c, time});
    out.alphaKeys.push_back({c.a, time});
  }
  return out;
}

}  // namespace kit
