/*
 * Runs the rewards sequence as routines that advance frame by frame and leave their progress in
 * fields for a view to read. An entry routine stores the new figures in the player's info, then
 * runs the balance's fade-in alongside the level bar, waits for one of the two, starts the rising
 * "+N" with the count-up, and finally holds for a second. AddCredits has to come before
 * ExtraCreditJump, because CountUp takes its start and end from the values it sets. Update slides
 * the panel in independently of these routines.
 */
#include "online/change_credits_ui.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/audio.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "online/online_info.h"
#include "online/online_utils.h"
#include "online/zarkol_api.h"

namespace online {
namespace {

// The panel has arrived once the rest of its way is under a pixel of a phone's wide screen.
constexpr float ARRIVED = 1.0f / 2400;
constexpr float ENTRANCE_SHARE = 0.1f;
constexpr float TICK_VOLUME = 0.3f;
constexpr float TICK_PITCH = 1.5f;
// The lowest pitch a source takes: an empty bar's tick is still heard.
constexpr float MIN_PITCH = 0.1f;
constexpr const char* VIEW = "ChangeCreditsPanel";

engine::AudioSource& Sound(engine::GameObject& object, std::shared_ptr<engine::AudioClip> clip) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = std::move(clip);
  source.outputAudioMixerGroup = engine::AudioMixer::SFX_VOLUME;
  return source;
}

void Play(const engine::Handle<engine::AudioSource>& source) {
  if (source) source->Play();
}

}  // namespace

ChangeCreditsUI& ChangeCreditsUI::Create() {
  engine::GameObject* object = engine::GameObject::Create("Rewards");
  auto& panel = object->AddComponent<ChangeCreditsUI>();
  // The tones are static, so they are generated once and shared by later panels, while each panel
  // gets its own audio sources.
  static const auto coin = engine::AudioClip::Tone("Coin", 1320, 0.12f, 0.4f);
  static const auto tick = engine::AudioClip::Tone("LevelTick", 660, 0.05f, 0.5f);
  static const auto chime = engine::AudioClip::Tone("LevelCompleted", 880, 0.45f, 0.5f);
  panel.coinSound = &Sound(*object, coin);
  panel.levelUpSFX = &Sound(*object, tick);
  panel.levelled = &Sound(*object, chime);
  // The view is created only where it has been registered; without it the panel still runs its
  // routines and keeps its state.
  if (engine::ComponentRegistry::IsRegistered(VIEW)) {
    static const nlohmann::json noSettings = nlohmann::json::object();
    engine::ComponentRegistry::Create(VIEW, *object, engine::Settings(noSettings, object->name));
  }
  return panel;
}

void ChangeCreditsUI::Update(float) {
  // Each update covers a tenth of the way left, 1 to 0.9 to 0.81, which slows towards the end.
  // That alone would never reach 0, so the remainder is dropped once it is small enough, after
  // about 75 updates.
  offset_ = offset_ > ARRIVED ? offset_ - offset_ * ENTRANCE_SHARE : 0;
}

engine::Routine ChangeCreditsUI::GameAgainstBots() {
  loading_ = true;
  message_.clear();
  if (ZarkolAPI* api = ZarkolAPI::Instance()) co_await api->FinishGameAgainstBots();
  // Both instances are looked up after the wait, since the scene may have changed while the
  // service was answering.
  ZarkolAPI* api = ZarkolAPI::Instance();
  OnlineInfo* info = OnlineInfo::Instance();
  loading_ = false;
  const Response* answer = api && api->PlayVsBotsCredits() ? &*api->PlayVsBotsCredits() : nullptr;
  if (!answer || !answer->success || !info) {
    // The service's own reason is preferred; with no answer, an empty reason or no player info a
    // general error key is shown.
    message_ = answer && !answer->message.empty() ? answer->message : "Messages.InternalServerError";
    co_return;
  }
  int balance = 0;
  auto [end, error] = std::from_chars(answer->message.data(), answer->message.data() + answer->message.size(), balance);
  // The whole message must be one number that is not negative: "120" is accepted, while an empty
  // text, "120x" or a value too large for an int is refused before the stored balance is touched.
  if (error != std::errc() || end != answer->message.data() + answer->message.size() || balance < 0) {
    engine::Log::Error("The new credit balance is not a number: " + answer->message);
    message_ = "Messages.InternalServerError";
    co_return;
  }
  // Read before the stored balance is replaced, because the count-up starts from the old value.
  const int old = info->PlayerInfo.Credits;
  const int exp = info->PlayerInfo.Exp;
  // Kept at once, so the menu shows it even if the panel is left early.
  info->PlayerInfo.Credits = balance;
  // Equal start and end values show the level and its bar without moving them.
  StartRoutine(AddLevel(exp, exp));
  co_await AddCredits(old, balance);
  co_await ExtraCreditJump();
  co_await engine::Seconds(1);
}

engine::Routine ChangeCreditsUI::GameAgainstPeople(int formerExp, int newExp, int credits) {
  message_.clear();
  OnlineInfo* info = OnlineInfo::Instance();
  const int old = info ? info->PlayerInfo.Credits : 0;
  // The totals are stored before the animation, so leaving the panel early loses nothing. Without
  // player info the count simply starts from 0.
  if (info) {
    info->PlayerInfo.Credits = old + credits;
    info->PlayerInfo.Exp = newExp;
  }
  StartRoutine(AddCredits(old, old + credits));
  co_await AddLevel(formerExp, newExp);
  co_await ExtraCreditJump();
  co_await engine::Seconds(1);
}

engine::Routine ChangeCreditsUI::AddCredits(int oldBalance, int newBalance) {
  originalValue_ = oldBalance;
  currentValue_ = newBalance;
  creditsShown_ = true;
  creditsValue_ = oldBalance;
  creditsAlpha_ = 0;
  extraText_ = "+" + std::to_string(newBalance - oldBalance);
  extraAlpha_ = 0;
  extraRise_ = 0;
  // Adding the frame time makes the fade last about a second at any frame rate.
  while (creditsAlpha_ < 1) {
    co_await engine::NextFrame();
    creditsAlpha_ = std::min(1.0f, creditsAlpha_ + engine::Time::deltaTime);
  }
}

engine::Routine ChangeCreditsUI::ExtraCreditJump() {
  Play(coinSound);
  extraAlpha_ = 1;
  // The count runs beside the rising text instead of after it. It takes about a second, longer
  // than the text's 50 frames at 60 a second, and the callers' closing wait gives it time to
  // finish.
  StartRoutine(CountUp());
  for (int frame = 0; frame < EXTRA_FRAMES; ++frame) {
    extraRise_ += EXTRA_RISE_PER_FRAME;
    // Opacity falls from 1 on the first frame to 0.02 on the last, while the rise adds up to 56.25
    // points.
    extraAlpha_ = 1 - 0.02f * static_cast<float>(frame);
    co_await engine::NextFrame();
  }
  extraAlpha_ = 0;
}

engine::Routine ChangeCreditsUI::CountUp() {
  // A second's worth of frames at the frame time now; at least a credit a frame, so a
  // paused clock cannot hold the count for ever.
  const double step = std::max(1.0, static_cast<double>(engine::Time::deltaTime) * (currentValue_ - originalValue_));
  double value = originalValue_;
  while (value < currentValue_) {
    creditsValue_ = static_cast<int>(std::floor(value));
    co_await engine::NextFrame();
    value += step;
  }
  // Lands on the exact balance after the last step, and at once when there is no gain.
  creditsValue_ = currentValue_;
}

engine::Routine ChangeCreditsUI::AddLevel(int oldExp, int newExp) {
  levelShown_ = true;
  OnlineUtils::LevelInfo info = OnlineUtils::GetLevelInfo(oldExp);
  // Taking the larger value makes the loop run at least once, so the level is set even if the
  // experience did not rise.
  const int endLevel = OnlineUtils::GetLevel(std::max(oldExp, newExp));
  // Within the level's span, as the tweens measure it.
  fill_ = static_cast<float>(oldExp - info.levelExp) / static_cast<float>(info.nextLevelExp - info.levelExp);
  int current = oldExp;
  // One tween for each level touched. If levels spanned 0 to 100 and 100 to 300, going from 80 to
  // 150 would fill 80 to 100, then 100 to 150.
  for (int level = info.level; level <= endLevel; ++level) {
    info = OnlineUtils::GetLevelInfo(current);
    level_ = info.level;
    if (level == endLevel) {
      co_await Tween(current, newExp, info.levelExp, info.nextLevelExp);
    } else {
      co_await Tween(current, info.nextLevelExp, info.levelExp, info.nextLevelExp);
      current = info.nextLevelExp;
    }
  }
}

engine::Routine ChangeCreditsUI::Tween(int from, int to, int base, int next) {
  const float span = static_cast<float>(next - base);
  int current = from;
  for (int frame = 0; current < to; ++frame) {
    // With 110 left the step is 4; with 40 left the share truncates to 1 and the minimum of 2
    // applies. The outer min stops the last step from overshooting.
    current = std::min(to, current + std::max(static_cast<int>((to - current) * TWEEN_SHARE), TWEEN_MIN_STEP));
    fill_ = static_cast<float>(current - base) / span;
    Tick(frame);
    co_await engine::NextFrame();
  }
  // Ending short of the next level leaves the bar where it is; reaching it empties the bar for the
  // level that follows.
  if (to < next) co_return;
  fill_ = 0;
  ++levelsCompleted_;
  Play(levelled);
}

void ChangeCreditsUI::Tick(int frame) {
  // Sounds on even frames only, at a pitch that climbs with the bar: half full gives 0.75.
  if (frame % 2 != 0 || !levelUpSFX) return;
  levelUpSFX->pitch = std::max(MIN_PITCH, fill_ * TICK_PITCH);
  levelUpSFX->volume = TICK_VOLUME;
  levelUpSFX->Play();
}

}  // namespace online
