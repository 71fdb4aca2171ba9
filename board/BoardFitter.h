// What the board asks of the fitter on its tile parent once a level is built: size the frame to
// the tiles and centre the grid on them. The fitter itself lives with the screens
// (ui/effects/SizeFitter.h); the board only knows this much of it.
#pragma once

class BoardFitter {
 public:
  virtual ~BoardFitter() = default;
  virtual void CheckForChanges() = 0;
};
