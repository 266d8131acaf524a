/*
 * Redraws the advertisement or the waiting note every frame from what Ads reports, and keeps no
 * state of its own. OnGUI draws nothing when Ads is absent or idle, a small note while it is only
 * waiting, and the full page with a shrinking time bar while it is showing. Positions are given in
 * the menu's design units and turned into pixels by the frame that ForegroundFrame builds, so a
 * new element should go through its At and S as well.
 */
#include "match/house_ad_panel.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "engine/game_object.h"
#include "engine/presentation/ui_style.h"
#include "foundation/constants.h"
#include "foundation/translator.h"
#include "match/ads.h"
#include "match/screen_look_view.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/translate.h"

namespace match {
namespace {

using engine::UiStyle;
using foundation::Translator;
using menu::MenuLook;

// In design units. Three cards and two gaps take 3 * 340 + 2 * 30 = 1080 across, which has to fit
// within the design width.
constexpr float CARD_WIDTH = 340, CARD_HEIGHT = 250, CARD_GAP = 30, CARD_TOP = 300;
constexpr float HEADING_SIZE = 30, TEXT_SIZE = 22, WAITING_TOP = 676;

// Over everything else on the screen, the results included.
ScreenLook::Frame ForegroundFrame() {
  ScreenLook::Frame frame;
  frame.scale = MenuLook::Scale();
  frame.display = ImGui::GetIO().DisplaySize;
  // Centres the design area by halving the spare room: a display 1000 wide with a scaled design of
  // 800 starts at 100. When the design is the larger, the origin stays at 0 instead of going
  // negative.
  frame.origin = {std::max(0.0f, (frame.display.x - MenuLook::DESIGN_WIDTH * frame.scale) / 2),
                  std::max(0.0f, (frame.display.y - MenuLook::DESIGN_HEIGHT * frame.scale) / 2)};
  // ImGui draws this list above all its windows, so the page is not hidden by the window that
  // OnGUI opens to catch touches.
  frame.draw = ImGui::GetForegroundDrawList();
  return frame;
}

// A feature: its picture above a line of text.
void Feature(const ScreenLook::Frame& f, int index, const char* key) {
  // The row is centred as a whole, and each index moves a card 340 + 30 = 370 to the right.
  float left = (MenuLook::DESIGN_WIDTH - 3 * CARD_WIDTH - 2 * CARD_GAP) / 2 + index * (CARD_WIDTH + CARD_GAP);
  ImVec2 min = f.At(left, CARD_TOP), max = f.At(left + CARD_WIDTH, CARD_TOP + CARD_HEIGHT);
  ScreenLook::Card(f, min, max, UiStyle::Rgba(UiStyle::ACCENT, 0.6f));
  ImVec2 picture = f.At(left + CARD_WIDTH / 2, CARD_TOP + 70);
  if (index == 0) {
    // Offsets of -44, 0 and 44 put the middle chip at the picture's centre. The swatch needs at
    // least three colours.
    for (int chip = 0; chip < 3; ++chip)
      ScreenLook::Chip(f, {picture.x + f.S(44) * (chip - 1), picture.y}, f.S(20), foundation::Constants::ColorSwatch[chip]);
  } else if (index == 1) {
    ScreenLook::Trophy(f, picture, f.S(70));
  } else {
    // Any index other than 0 and 1 gets this picture, a gold disc with a darker ring.
    f.draw->AddCircleFilled(picture, f.S(30), UiStyle::Rgba(0.98f, 0.78f, 0.22f, 1));
    f.draw->AddCircle(picture, f.S(20), UiStyle::Rgba(0.72f, 0.45f, 0.05f, 1), 24, f.S(4));
  }
  // Kept in a local so that the characters handed to AddText outlive the call.
  std::string text = Translator::Text(key);
  // Two lines at most: the text wraps inside the card.
  ImFont* font = ImGui::GetFont();
  float size = f.S(TEXT_SIZE);
  ImVec2 at = f.At(left + 24, CARD_TOP + 130);
  // The wrap width of 340 - 48 = 292 leaves a margin of 24 on both sides.
  f.draw->AddText(font, size, at, UiStyle::Rgba(UiStyle::TEXT), text.c_str(), nullptr, f.S(CARD_WIDTH - 48));
}

}  // namespace

void HouseAdPanel::Install() {
  // A repeated call finds the existing view and adds no second one, which would draw everything
  // twice.
  if (engine::GameObject::FindObjectOfType<HouseAdPanel>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("House Ad Panel");
  view->AddComponent<HouseAdPanel>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void HouseAdPanel::OnGUI() {
  const Ads* ads = engine::GameObject::FindObjectOfType<Ads>();
  if (!ads || (!ads->Showing() && !ads->Waiting())) return;
  ScreenLook::Frame f = ForegroundFrame();
  // The font is chosen before any text is measured or drawn. Without a translator the current font
  // stays.
  if (menu::Translate* translate = menu::Translate::Instance()) menu::MenuFonts::UseLanguage(translate->Language(), f.scale);
  // Showing takes precedence: the note appears only when Ads is waiting and no advertisement is
  // up.
  if (!ads->Showing()) {
    // Under the statistics, until the others are done with them, on a card of its own so it
    // reads over anything.
    const std::string waiting = Translator::Text("Phrases.WaitForPlayers");
    // The card follows the text's width, which differs by language: at scale 1, a text 200 wide
    // gives 100 + 24 = 124 to either side.
    const float half = ScreenLook::Measure(waiting, f.S(TEXT_SIZE), true).x / 2 + f.S(24);
    const ImVec2 at = f.At(MenuLook::DESIGN_WIDTH / 2, WAITING_TOP);
    f.draw->AddRectFilled({at.x - half, at.y - f.S(10)}, {at.x + half, at.y + f.S(TEXT_SIZE + 10)},
                          UiStyle::Rgba(0.05f, 0.08f, 0.16f, 0.85f), f.S(8));
    ScreenLook::Text(f, waiting, f.S(TEXT_SIZE), at, UiStyle::Rgba(UiStyle::TEXT), 0.5f, true);
    return;
  }
  // A window of its own over the screen, so nothing under the advertisement takes a touch.
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(f.display);
  // Repeated every frame, so that a window opened meanwhile does not stay in front and take the
  // touches.
  ImGui::SetNextWindowFocus();
  ImGui::Begin("##HouseAd", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings);
  // The corners go clockwise from the upper left, so the page fades from dark blue at the top to
  // brown at the foot.
  f.draw->AddRectFilledMultiColor({0, 0}, f.display, UiStyle::Rgba(0.05f, 0.08f, 0.16f, 1), UiStyle::Rgba(0.05f, 0.08f, 0.16f, 1),
                                  UiStyle::Rgba(0.16f, 0.09f, 0.05f, 1), UiStyle::Rgba(0.16f, 0.09f, 0.05f, 1));
  ScreenLook::Rays(f, f.At(MenuLook::DESIGN_WIDTH / 2, 130), f.S(260));
  ScreenLook::Text(f, "ZARKOL", f.S(84), f.At(MenuLook::DESIGN_WIDTH / 2, 60), UiStyle::Rgba(UiStyle::ACCENT), 0.5f, true);
  ScreenLook::Text(f, Translator::Text("Ads.Headline"), f.S(HEADING_SIZE), f.At(MenuLook::DESIGN_WIDTH / 2, 200),
                   UiStyle::Rgba(UiStyle::TEXT), 0.5f, true);
  Feature(f, 0, "Ads.Online");
  Feature(f, 1, "Ads.Levels");
  Feature(f, 2, "Ads.Credits");
  // The time left, as a bar along the foot of the screen.
  float share = std::clamp(ads->Remaining() / Ads::HOUSE_AD_SECONDS, 0.0f, 1.0f);
  ImVec2 barMin = f.At(240, 640), barMax = f.At(MenuLook::DESIGN_WIDTH - 240, 650);
  f.draw->AddRectFilled(barMin, barMax, UiStyle::Rgba(1, 1, 1, 0.15f), f.S(5));
  f.draw->AddRectFilled(barMin, {barMin.x + (barMax.x - barMin.x) * share, barMax.y}, UiStyle::Rgba(UiStyle::ACCENT), f.S(5));
  // ImGui wants an End for every Begin, whatever Begin returned. An early return added above has
  // to come before the Begin, as the waiting note's does.
  ImGui::End();
}

}  // namespace match
