/*
 * Start opens the advertisement, leaves it to a later ShowAd, or goes straight to FinishAd; Update
 * counts down to that same exit. There a client with rounds left reports to the server and waits
 * for SetAd, while otherwise the phase ends at once.
 */
#include "match/ads.h"

#include "engine/log.h"
#include "foundation/game_info.h"
#include "net/packet_builder.h"

namespace match {
void Ads::Start() {
  if ((session && session->IsDedicated()) || !AdDue(phoneBuild, foundation::GameInfo::rounds)) {
    FinishAd();
    return;
  }
  if (showAdOnStart) ShowAd();
}

void Ads::ShowAd() {
  // A repeated call neither restarts the countdown nor counts the advertisement twice.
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
  using foundation::GameInfo;
  using ClientState = foundation::Enums::ClientState;
  showing = false;
  remaining = 0;
  if (session && session->IsClient() && GameInfo::rounds < GameInfo::maxRounds) {
    waiting = true;
    session->SendToServer(net::PacketBuilder::SendClientState(net::PrimitiveData(
        foundation::Enums::DataType::Byte, static_cast<std::uint8_t>(ClientState::WaitingAtStatistics))));
    return;
  }
  ad = true;
}

void Ads::SetAd(bool value) {
  ad = value;
  if (value) waiting = false;
}

}  // namespace match
