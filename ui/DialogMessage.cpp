// Opening and closing the message dialog, and its default look.
#include "ui/DialogMessage.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace {
// An empty reference is skipped, so a dialog lacking some of its parts still opens with the rest.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->text = value;
}
}  // namespace

void DialogMessage::OpenDialog(const std::string& title, const std::string& message,
                               std::function<void()> ok) {
  SetActive(dialogPanel, true);
  SetText(tileText, title);
  SetText(messageText, message);
  okAction = std::move(ok);
  SetActive(yesObj, true);
  // Hidden explicitly, because an earlier two-button opening leaves the cancel button active.
  SetActive(noObj, false);
  // Drawn over whatever else its parent holds.
  if (engine::Node* n = dialogPanel.Get()) n->SetAsLastSibling();
}

void DialogMessage::OpenDialog(const std::string& title, const std::string& message,
                               const std::string&, const std::string&, std::function<void()> ok,
                               std::function<void()> cancel) {
  SetActive(dialogPanel, true);
  SetText(tileText, title);
  SetText(messageText, message);
  okAction = std::move(ok);
  // Both callbacks are replaced, so nothing from an earlier opening can run. An empty cancel
  // callback is allowed: the button then only closes the dialog.
  cancelAction = std::move(cancel);
  SetActive(yesObj, true);
  // Switched back on in case the one-button form hid it last time.
  SetActive(noObj, true);
}

// The panel is closed before the callback runs. In the other order, a callback that opens the next
// message would have it hidden again at once. An empty callback is skipped, and okAction stays
// stored until the next opening replaces it.
void DialogMessage::OnPressOkButton() {
  SetActive(dialogPanel, false);
  // A copy: the callback may open the dialog again with a new one.
  if (auto action = okAction) action();
}

// Closes first and calls a copy for the same reasons as OnPressOkButton.
void DialogMessage::OnPressCancelButton() {
  SetActive(dialogPanel, false);
  if (auto action = cancelAction) action();
}

// Runs neither callback, so a caller that must learn of every outcome cannot rely on ok and cancel
// alone.
void DialogMessage::OnPressCloseButton() {
  SetActive(dialogPanel, false);
}

// Reads the panel rather than a separate flag, so it agrees with whatever last switched the panel;
// without a panel the answer is false.
bool DialogMessage::IsOpen() const {
  engine::Node* n = dialogPanel.Get();
  return n && n->ActiveSelf();
}

namespace {
engine::Node* Box(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
  engine::Node* n = parent->CreateChild(name);
  n->localPosition = pos;
  n->size = size;
  return n;
}

// Returns the text component rather than the node, so callers can set the words or keep a
// reference to it.
engine::Text* Label(engine::Node* n, float size, engine::Color color) {
  auto* t = n->AddComponent<engine::Text>();
  t->fontSize = size;
  t->color = color;
  return t;
}

// The caption sits in a child box 20 units smaller each way than the button: a 300 by 120 button
// gets a 280 by 100 caption.
engine::Node* MakeButton(engine::Node* parent, const char* name, const char* caption,
                         engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                         std::function<void()> onClick) {
  engine::Node* n = Box(parent, name, pos, size);
  auto* img = n->AddComponent<engine::Image>();
  img->sprite = "Images/UI/button";
  img->color = color;
  auto* button = n->AddComponent<engine::Button>();
  button->AddOnClick(std::move(onClick));
  auto* text =
      Label(Box(n, "Caption", {0, 0}, {size.x - 20, size.y - 20}), 44, engine::Color::White());
  text->text = caption;
  text->shadow = true;
  return n;
}
}  // namespace

// The component sits on the root while opening and closing switch only the panel below it, so the
// component's own node stays active when the dialog is closed.
DialogMessage* DialogMessage::CreateDefault(engine::Node* parent) {
  using engine::Color;
  engine::Node* root = Box(parent, "DialogMessage", {0, 0}, {1080, 1920});
  auto* dialog = root->AddComponent<DialogMessage>();

  engine::Node* panel = Box(root, "DialogPanel", {0, 0}, {1080, 1920});
  // The backdrop takes every press, so nothing under an open dialog can be tapped.
  auto* shade = panel->AddComponent<engine::Image>();
  shade->color = Color{0, 0, 0, 0.55f};
  engine::Node* frame = Box(panel, "Frame", {0, 0}, {860, 620});
  frame->AddComponent<engine::Image>()->sprite = "Images/UI/panel";
  auto* title = Label(Box(frame, "Title", {0, 220}, {760, 90}), 64, Color{0.15f, 0.2f, 0.4f, 1});
  title->shadow = false;
  auto* message = Label(Box(frame, "Message", {0, 40}, {740, 240}), 40, Color{0.2f, 0.2f, 0.2f, 1});

  // Weakly held: a second dialog made this way removes its component (one per game) and its
  // buttons must then do nothing.
  engine::Ref<DialogMessage> self = dialog;
  engine::Node* yes =
      MakeButton(frame, "Yes", "OK", {170, -200}, {300, 120}, Color{0.3f, 0.72f, 0.35f, 1}, [self] {
        if (self) self->OnPressOkButton();
      });
  engine::Node* no = MakeButton(frame, "No", "Cancel", {-170, -200}, {300, 120},
                                Color{0.85f, 0.35f, 0.3f, 1}, [self] {
                                  if (self) self->OnPressCancelButton();
                                });
  engine::Node* close =
      MakeButton(frame, "Close", "X", {380, 260}, {96, 96}, Color{0.55f, 0.55f, 0.6f, 1}, [self] {
        if (self) self->OnPressCloseButton();
      });
  (void)close;

  // The handlers and OpenDialog reach the parts only through these references; until they are set,
  // opening the dialog would change nothing on screen.
  dialog->tileText = title;
  dialog->messageText = message;
  dialog->dialogPanel = panel;
  dialog->yesObj = yes;
  dialog->noObj = no;
  panel->SetActive(false);
  return dialog;
}
