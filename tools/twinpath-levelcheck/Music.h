// Clicks in the music: a note that starts or stops too sharply puts a burst of broadband energy
// into the track, heard as a click. The measure high-passes the samples with a fourth difference
// (a gain of about 1/400 at 1 kHz against 11 at 8 kHz: the notes' own partials pass weakly), takes
// its energy in 5 ms frames and calls a frame a click when it stands well above the energy of
// the second around it, above the frames 15 ms either side (a click is over at once, a high
// note's partials last) and above an absolute floor (a step of about 0.004 of full scale).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace levelcheck {

struct ClickReport {
  int frames = 0;
  int clicks = 0;        // frames over both bounds
  float worst = 0;       // the highest frame energy over its surroundings
  float worstAt = 0;     // seconds
  float worstLevel = 0;  // that frame's high-passed energy
};

ClickReport MeasureClicks(const std::vector<float>& samples, int rate);

}  // namespace levelcheck
