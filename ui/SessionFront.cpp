/*
 * Carries the session's requests to the page manager, the message dialog and the object pool. Page
 * and dialog calls look their target up afresh and fall back to a harmless answer when it is
 * absent, so the session needs no knowledge of which scene is running. Effects are taken from the
 * pool, placed under the given parent and then started.
 */
#include "ui/SessionFront.h"

#include <optional>
#include <utility>

#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "levels/ResourcesManager.h"
#include "session/SessionBoardHost.h"
#include "ui/DialogMessage.h"
#include "ui/UIManager.h"
#include "ui/effects/AutoDespawnParticles.h"
#include "ui/effects/Feel.h"

namespace {

UIManager* PageManager() {
  return UIManager::HasInstance() ? UIManager::Instance() : nullptr;
}
DialogMessage* Dialog() {
  return DialogMessage::HasInstance() ? DialogMessage::Instance() : nullptr;
}

}  // namespace

bool ScenePages::Available() const {
  return PageManager() != nullptr;
}

void ScenePages::ShowPage(const std::string& page, bool immediate) {
  if (UIManager* pages = PageManager()) pages->ShowPage(page, immediate);
}

// An empty string means there is no page manager.
std::string ScenePages::CurrentPage() const {
  const UIManager* pages = PageManager();
  return pages ? pages->GetCurrentPage() : std::string();
}

bool ScenePages::HasDialog() const {
  return Dialog() != nullptr;
}

bool ScenePages::IsDialogOpen() const {
  const DialogMessage* dialog = Dialog();
  return dialog && dialog->IsOpen();
}

// False means no dialog was there to open: confirm is dropped and will not run, so the caller must
// carry on by itself.
bool ScenePages::OpenDialog(const std::string& title, const std::string& message,
                            std::function<void()> confirm) {
  DialogMessage* dialog = Dialog();
  if (!dialog) return false;
  dialog->OpenDialog(title, message, std::move(confirm));
  return true;
}

bool ScenePages::OpenDialog(const std::string& title, const std::string& message,
                            const std::string& no, const std::string& yes,
                            std::function<void()> confirm, std::function<void()> cancel) {
  DialogMessage* dialog = Dialog();
  if (!dialog) return false;
  dialog->OpenDialog(title, message, no, yes, std::move(confirm), std::move(cancel));
  return true;
}

bool ScenePages::OpenNotice(const std::string& title, const std::string& message,
                            std::function<void()> confirm) {
  DialogMessage* dialog = Dialog();
  if (!dialog) return false;
  dialog->OpenNotice(title, message, std::move(confirm));
  return true;
}

void PooledEffects::PlayEffect(FX_ENUM fx, engine::Vec2 position, engine::Node* parent) {
  // An effect the resources do not list, or one the pool cannot supply, is skipped silently.
  std::optional<std::string> effect = ResourcesManager::Instance()->GetEffect(fx);
  if (!effect) return;
  engine::Node* node = engine::App::Current().Pool().Get(*effect, nullptr);
  if (!node) return;
  // The parent is set before the scale and the world position, so that both hold under the final
  // parent.
  node->SetParent(parent);
  node->localScale = {1, 1};
  node->SetWorldPosition(position);
  // The two checks are independent: a node carrying both components starts both.
  if (auto* particles = node->GetComponent<AutoDespawnParticles>()) particles->PlayEffect();
  if (auto* popup = node->GetComponent<ScorePopup>()) popup->Show(SessionBoardHost::PAIR_SCORE);
}
