// Opening and closing the message dialog, and its default look.
#include "ui/DialogMessage.h"

#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Page.h"
#include "engine/ui/Widgets.h"
#include "ui/BackKeyButton.h"

namespace {
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->text = value;
}
// The buttons' places: a lone OK in the middle, OK and cancel side by side.
constexpr float PAIR_X = 170;
constexpr float BUTTONS_Y = -200;
void PlaceAt(const engine::Ref<engine::Node>& node, float x) {
  if (engine::Node* n = node.Get()) n->localPosition = {x, BUTTONS_Y};
}
}  // namespace

void DialogMessage::OpenDialog(const std::string& title, const std::string& message,
                               std::function<void()> ok) {
  closeRunsOk = false;
  SetActive(dialogPanel, true);
  SetText(tileText, title);
  SetText(messageText, message);
  okAction = std::move(ok);
  SetActive(yesObj, true);
  SetActive(noObj, false);
  PlaceAt(yesObj, 0);
  // The close button (and the back key) closes the dialog without its OK.
  SetActive(closeObj, true);
  // Drawn over whatever else its parent holds.
  if (engine::Node* n = dialogPanel.Get()) n->SetAsLastSibling();
}

void DialogMessage::OpenNotice(const std::string& title, const std::string& message,
                               std::function<void()> ok) {
  OpenDialog(title, message, std::move(ok));
  closeRunsOk = true;
}

void DialogMessage::OpenDialog(const std::string& title, const std::string& message,
                               const std::string&, const std::string&, std::function<void()> ok,
                               std::function<void()> cancel) {
  closeRunsOk = false;
  SetActive(dialogPanel, true);
  SetText(tileText, title);
  SetText(messageText, message);
  okAction = std::move(ok);
  cancelAction = std::move(cancel);
  SetActive(yesObj, true);
  SetActive(noObj, true);
  PlaceAt(yesObj, PAIR_X);
  PlaceAt(noObj, -PAIR_X);
  // Cancel closes it (the back key presses it too); a close button would say the same twice.
  SetActive(closeObj, false);
  if (engine::Node* n = dialogPanel.Get()) n->SetAsLastSibling();
}

void DialogMessage::OnPressOkButton() {
  SetActive(dialogPanel, false);
  if (closeRunsOk) {
    // A notice's callback is taken, not copied: a second press finds nothing to give.
    closeRunsOk = false;
    if (auto action = std::exchange(okAction, nullptr)) action();
    return;
  }
  // A copy: the callback may open the dialog again with a new one.
  if (auto action = okAction) action();
}

// Closes first and calls a copy for the same reasons as OnPressOkButton.
void DialogMessage::OnPressCancelButton() {
  SetActive(dialogPanel, false);
  if (auto action = cancelAction) action();
}

void DialogMessage::OnPressCloseButton() {
  if (closeRunsOk) {
    OnPressOkButton();
    return;
  }
  SetActive(dialogPanel, false);
}

// Reads the panel rather than a separate flag, so it agrees with whatever last switched the panel;
// without a panel the answer is false.
bool DialogMessage::IsOpen() const {
  engine::Node* n = dialogPanel.Get();
  return n && n->ActiveSelf();
}

namespace {

// A button in the pages' style: its picture (or the plain one tinted), a white caption with a
// shadow on a face that sinks while the button is held.
engine::PageNode DialogButton(std::string name, std::string caption, engine::Vec2 at,
                              engine::Vec2 size, const char* sprite, engine::Color color) {
  using engine::PageNode;
  std::string action = name;
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Picture(sprite, color)
      .OnClick(std::move(action))
      .Child(PageNode("Face")
                 .At(0, 6)
                 .Size(size.x, size.y)
                 .Child(PageNode("Caption")
                            .Size(size.x - 20, size.y - 20)
                            .Label(std::move(caption), 44, engine::TextAlign::Center,
                                   engine::Color::White())
                            .Shadow()
                            .ShrinkToFit(30)));
}

std::vector<engine::PageNode> DialogPage() {
  using engine::Color;
  using engine::PageNode;
  using engine::TextAlign;
  return {
      PageNode("DialogMessage")
          .Size(1080, 1920)
          .Bind("dialog")
          .Child(
              // The backdrop takes every press, so nothing under an open dialog can be tapped.
              PageNode("DialogPanel")
                  .Size(1080, 1920)
                  .Solid({0, 0, 0, 0.55f})
                  .Bind("panel")
                  .Child(PageNode("Frame")
                             .Size(860, 620)
                             // The pages' dialog frame: deep blue, a gold title.
                             .Picture("Images/UI/panel", {0.14f, 0.22f, 0.45f, 1})
                             .Children({
                                 PageNode("Title")
                                     .At(0, 220)
                                     .Size(760, 90)
                                     .Label("", 64, TextAlign::Center, {1, 0.84f, 0.25f, 1})
                                     .Shadow()
                                     .ShrinkToFit(44)
                                     .Bind("title"),
                                 PageNode("Message")
                                     .At(0, 40)
                                     .Size(740, 240)
                                     .Label("", 40, TextAlign::Center, {0.82f, 0.88f, 1, 1})
                                     .Shadow()
                                     .ShrinkToFit(30)
                                     .Bind("message"),
                                 DialogButton("Yes", "OK", {PAIR_X, BUTTONS_Y}, {300, 120},
                                              "Images/UI/button_green", Color::White())
                                     .FirstFocus()
                                     .Bind("yes"),
                                 DialogButton("No", "Cancel", {-PAIR_X, BUTTONS_Y}, {300, 120},
                                              "Images/UI/button", {0.3f, 0.47f, 0.85f, 1})
                                     .Add<BackKeyButton>()
                                     .Bind("no"),
                                 DialogButton("Close", "X", {380, 260}, {96, 96},
                                              "Images/UI/button", {0.86f, 0.36f, 0.3f, 1})
                                     .Add<BackKeyButton>()
                                     .Bind("close"),
                             }))),
  };
}

}  // namespace

DialogMessage* DialogMessage::CreateDefault(engine::Node* parent) {
  engine::BuiltPage page = engine::BuildPage(*parent, DialogPage());
  // Added here, not in the description: a second dialog made this way removes its component
  // (one per game) as it is made, and only AddComponent still hands it out. Held weakly, so that
  // dialog's buttons then do nothing.
  DialogMessage* dialog = page.Find("dialog")->AddComponent<DialogMessage>();
  engine::Ref<DialogMessage> self = dialog;
  page.Connect({
      {"Yes",
       [self] {
         if (self) self->OnPressOkButton();
       }},
      {"No",
       [self] {
         if (self) self->OnPressCancelButton();
       }},
      {"Close",
       [self] {
         if (self) self->OnPressCloseButton();
       }},
  });
  page.Bind("title", dialog->tileText);
  page.Bind("message", dialog->messageText);
  page.Bind("panel", dialog->dialogPanel);
  page.Bind("yes", dialog->yesObj);
  page.Bind("no", dialog->noObj);
  page.Bind("close", dialog->closeObj);
  if (engine::Node* panel = page.Find("panel")) panel->SetActive(false);
  return dialog;
}
