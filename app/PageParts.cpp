// The parts every page is made of (see PageParts.h).
#include "app/PageParts.h"

#include "audio/ButtonSound.h"
#include "screens/LivesScreens.h"
#include "ui/effects/ButtonAnimationController.h"
#include "ui/effects/Switch.h"

namespace pageparts {

// The green picture is the lit track and the grey plate lies over it, with the knob built at its
// left end, -KNOB_X. Plate and knob take no hits, so a press anywhere goes to the root.
PageNode SwitchPart(std::string name) {
  return PageNode(std::move(name))
      .Size(140, 76)
      .Picture(PANEL, {0.3f, 0.78f, 0.4f, 1})
      .Pressable()
      .Add<Switch>()
      .Children({
          Plate("Off", {0, 0}, {140, 76}, {0.35f, 0.38f, 0.45f, 1}).Field(&Switch::_disableImg),
          Pic("Knob", {-Switch::KNOB_X, 0}, {64, 64}, "Images/UI/circle").Field(&Switch::knob),
      });
}

PageNode SwitchRow(std::string name, const char* icon, std::string label, float width,
                   PageNode switchPart) {
  PageNode row = PageNode(name + "Row").Size(width, 110);
  const float left = -width / 2;
  if (icon) row.Child(Pic("Icon", {left + 70, 0}, {80, 80}, icon));
  // The label ends 200 short of the row's right edge with or without an icon. At width 660 it runs
  // from -300 (or -200 beside an icon) to 130, and the switch starts at 160.
  const float labelX = icon ? left + 130 : left + 30;
  const float labelW = width - (labelX - left) - 200;
  return row.Children({
      Caption("Label", {labelX + labelW / 2, 0}, {labelW, 80}, std::move(label), 50, WHITE,
              engine::TextAlign::Left)
          .ShrinkToFit(),
      switchPart.At(width / 2 - 100, 0),
  });
}

PageNode BarText(Vec2 barSize, float fontSize) {
  return Caption("Text", {0, 0}, {barSize.x - 20, barSize.y}, "", fontSize);
}

PageNode Bar(std::string name, Vec2 size, Color fillColor) {
  return PageNode(std::move(name))
      .Size(size.x, size.y)
      .Picture(PANEL, WELL)
      .Add<engine::Slider>()
      .Configure<engine::Slider>([](engine::Slider& slider) {
        slider.interactable = false;  // shows progress, takes no input
        // Found by name, so it must match the child added below. The fill is 16 smaller than the
        // bar each way, which leaves a rim of 8.
        slider.fill = slider.GetNode()->Find("Fill");
      })
      .Child(PageNode("Fill").Size(size.x - 16, size.y - 16).Solid(fillColor).NoHits().Filled());
}

// The fields and the click belong to the UILife on this root, not to the page's panel, so a page
// can use the chip without declaring anything for it.
PageNode LivesChip() {
  return PageNode("Lives").Size(380, 100).Add<UILife>().Children({
      Plate("Back", {0, 0}, {380, 100}, CHIP),
      Pic("Heart", {-140, 0}, {110, 110}, HEART),
      Caption("Count", {-140, 4}, {90, 80}, "5", UILife::COUNT_FONT).Field(&UILife::lifeCount),
      Caption("Time", {20, 0}, {200, 80}, "Full", 44)
          .ShrinkToFit(30)
          .Field(&UILife::timeRemainingText),
      ActionButton("Plus", "+", GO, {80, 80}, nullptr, 60)
          .At(150, 0)
          .OnClick(&UILife::OnAddLifeBtn)
          .Field(&UILife::plusBtn),
  });
}

PageNode CoinsChip() {
  return PageNode("Coins").Size(300, 100).Add<UICoin>().Children({
      Plate("Back", {0, 0}, {300, 100}, CHIP),
      Pic("Coin", {-105, 0}, {80, 80}, COIN),
      Caption("Count", {35, 0}, {200, 80}, "0", 50).Field(&UICoin::coin),
  });
}

// A plain function, so its address can serve as CoinExplore's coin template.
engine::Node* BuildCoinIcon(engine::Node* parent) {
  return BuildItem(parent, Pic("CoinIcon", {0, 0}, {80, 80}, COIN));
}
engine::Node* BuildLifeIcon(engine::Node* parent) {
  return BuildItem(parent, Pic("LifeIcon", {0, 0}, {90, 90}, HEART));
}

// Must run before any page is built. The face's resting height is read from its built position,
// FACE_RAISE for an ActionButton; a button without a "Face" child gets the sound alone.
void InstallButtonParts() {
  engine::SetPageButtonParts([](engine::Node& button) {
    button.AddComponent<ButtonSound>();
    if (engine::Node* face = button.Find("Face")) {
      auto* motion = button.AddComponent<ButtonAnimationController>();
      motion->buttonImg = engine::Ref<engine::Node>(face);
      motion->imgHeight = face->localPosition.y;
    }
  });
}

}  // namespace pageparts
