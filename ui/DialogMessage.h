// The message dialog: a title, a message, an OK button and (in the two-button form) a cancel
// button, each running its callback after the dialog has closed. The notice form tells the
// player of something already theirs (a reward): however it is closed, its callback runs once.
#pragma once

#include <functional>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class DialogMessage : public SingletonComponent<DialogMessage, Lifetime::Scene> {
 public:
  engine::Ref<engine::Text> tileText;     // title
  engine::Ref<engine::Text> messageText;  // message
  engine::Ref<engine::Node> dialogPanel;  // the dialog's object
  engine::Ref<engine::Node> yesObj;       // the OK button's object
  engine::Ref<engine::Node> noObj;        // the cancel button's object
  engine::Ref<engine::Node> closeObj;     // the close button's (one-button form only)
  std::function<void()> okAction;
  std::function<void()> cancelAction;
  bool closeRunsOk = false;  // the notice form: the close button (and back key) act as OK

  // One button, centred, and a close button. The cancel callback keeps whatever it held (its
  // button is hidden).
  void OpenDialog(const std::string& title, const std::string& message,
                  std::function<void()> okAction);
  // The one-button look, but closing it by the close button or the back key runs ok as the OK
  // button does; ok runs once, however the notice is closed.
  void OpenNotice(const std::string& title, const std::string& message, std::function<void()> ok);
  // Two buttons and no close button. The dialog has no caption fields: no and yes are not
  // shown.
  void OpenDialog(const std::string& title, const std::string& message, const std::string& no,
                  const std::string& yes, std::function<void()> okAction,
                  std::function<void()> cancelAction);

  void OnPressOkButton();
  void OnPressCancelButton();
  void OnPressCloseButton();

  bool IsOpen() const;

  // A ready-made dialog under parent: a dimmed backdrop, a panel with title and message, OK,
  // cancel and close buttons bound to the three handlers. Starts closed.
  static DialogMessage* CreateDefault(engine::Node* parent);
};
