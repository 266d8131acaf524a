#include "match/ads.h"

#include "engine/log.h"
#include "foundation/game_info.h"

namespace match {
void Ads::Start() {
  if ((session && session->IsDedicated()) || !AdDue(phoneBuild, foundation::GameInfo::rounds)) {
    FinishAd();
    return;
  }
  if (showAdOnStart) ShowAd();
}

void Ads::ShowAd() {
  if (showing) return;
  ++foundation::GameInfo::adsShown;
  showing = true;
  remaining = HOUSE_AD_SECONDS;
  engine::Log::Info("Ad started!");
}

void Ads::Update(float deltaTime) {
  if (!showing) return;
  remaining -= deltaTime;
  if (remaining > 0) return;
  engine::Log::Info("Ad finished!");
  FinishAd();
}

void Ads::FinishAd() {
  showing = false;
  remaining = 0;
  ad = true;
}

}  // namespace match
