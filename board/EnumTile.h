// The tile kinds that have names. A kind is a plain int (designs use kinds up to 110, and only
// need a picture); these are the ones the game refers to by name.
#pragma once

enum class ENUM_TILE : int {
  NONE = 0,
  LION = 1,
  FOX = 2,
  FISH = 3,
  ALPACA = 4,
  PIG = 5,
  PANDA = 6,
  DOG = 7,
  CAT = 8,
  SNAKE = 9,
  ELEPHANT = 10,
  DUCK = 11,
  BIRD = 12,
  WEASEL = 13,
  JELLY_FISH = 14,
  DRAGON = 15,
  SQUID = 16,
  CHAMELEON = 17,
  HAMSTER = 18,
  PENGUIN = 19,
  LADY_BUG = 20,
  FIREWORK = 21,
  CELL_2021 = 22,
  ICE_CREAM = 23,
  SUN_GLASSES = 24,
  FEMALE_SWIMWEAR = 25,
  FLIP_FLOP = 26,
  WATERMELON = 27,
};

// The kind number of a named tile.
constexpr int TileKind(ENUM_TILE tile) {
  return static_cast<int>(tile);
}
