#pragma once
// The rewards panel at the end of a match played online: it slides in, the balance counts up
// from the old value to the new one while a green "+N" rises and fades, and a level bar fills
// through the experience gained, ticking as it goes and chiming at each level completed.
// Animations advance a step a frame; the view draws the state below.
#include <string>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace online {

class ChangeCreditsUI : public engine::Behaviour {
 public:
  static constexpr int EXTRA_FRAMES = 50;
  static constexpr float EXTRA_RISE_PER_FRAME = 1.125f;
  // A bar tween steps by this share of what is left, and at least by the minimum.
  static constexpr float TWEEN_SHARE = 0.04f;
  static constexpr int TWEEN_MIN_STEP = 2;

  engine::Handle<engine::AudioSource> coinSound, levelUpSFX, levelled;

  // The panel, its sounds and (in the windowed game) its view, in the current scene.
  static ChangeCreditsUI& Create();

  // After a match against computer players: the service is told and answers with the new
  // balance, which is counted up to; no experience is gained. A refusal shows its reason.
  engine::Routine GameAgainstBots();
  // After a networked match, with the figures the server sent: the balance rises by
  // `credits` while the bar fills from the former experience to the new one.
  engine::Routine GameAgainstPeople(int formerExp, int newExp, int credits);
  engine::Routine AddCredits(int oldBalance, int newBalance);
  engine::Routine AddLevel(int oldExp, int newExp);

  // Shares of the screen's width the panel still has to travel in from the right.
  float PanelOffset() const { return offset_; }
  bool Loading() const { return loading_; }
  // A translation key, shown instead of the animation.
  const std::string& Message() const { return message_; }

  bool CreditsShown() const { return creditsShown_; }
  int CreditsValue() const { return creditsValue_; }
  float CreditsAlpha() const { return creditsAlpha_; }
  // "+N", its opacity and how far it has risen (in points at the design size).
  const std::string& ExtraText() const { return extraText_; }
  float ExtraAlpha() const { return extraAlpha_; }
  float ExtraRise() const { return extraRise_; }

  bool LevelShown() const { return levelShown_; }
  int Level() const { return level_; }
  // 0 to 1 within the level shown.
  float Fill() const { return fill_; }
  int LevelsCompleted() const { return levelsCompleted_; }

  void Update(float deltaTime) override;

 private:
  engine::Routine CountUp();
  engine::Routine ExtraCreditJump();
  // Fills from `from` to `to` experience within the level [base, next); a completed level
  // chimes and starts the bar again.
  engine::Routine Tween(int from, int to, int base, int next);
  void Tick(int frame);

  float offset_ = 1;
  bool loading_ = false;
  std::string message_;
  bool creditsShown_ = false;
  int originalValue_ = 0, currentValue_ = 0, creditsValue_ = 0;
  float creditsAlpha_ = 0;
  std::string extraText_;
  float extraAlpha_ = 0, extraRise_ = 0;
  bool levelShown_ = false;
  int level_ = 1, levelsCompleted_ = 0;
  float fill_ = 0;
};

}  // namespace online
