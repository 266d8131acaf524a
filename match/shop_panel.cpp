/*
 * Draws the whole shop anew on each OnGUI call: it finds the open shop, the local one before the
 * networked, reads the public fields of its ShopScreen and hands taps back as calls on it. The
 * drawing helpers share a Frame that turns layout points into pixels. List draws both the goods
 * for sale and the inventory, with callbacks that decide which row is chosen, what a row shows and
 * where a group caption goes. Once Begin has run, each way out of OnGUI must pass through End.
 */
#include "match/shop_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battlefield/items/item.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/translator.h"
#include "foundation/utility.h"
#include "match/local_shop.h"
#include "match/multiplayer_shop.h"
#include "match/screen_look_view.h"
#include "match/shop_rules.h"
#include "menu/menu_look_view.h"

namespace match {
namespace {

using battlefield::Item;
using engine::UiStyle;
using foundation::Translator;
using Frame = ScreenLook::Frame;
using ItemType = Item::ItemType;

// These are layout points, not pixels, and go through Frame::At or Frame::S before drawing. The
// cards end at 596, 20 points above the footer at 616.
constexpr float TOP = 132;
constexpr float BOTTOM = 596;
constexpr float LEFT = 40;
constexpr float BUY_WIDTH = 450;
constexpr float DETAIL_WIDTH = 300;
constexpr float GAP = 20;
// 40 + 450 + 20 + 300 + 20 = 830, so the inventory card is 410 points wide up to the right edge at
// 1240.
constexpr float INVENTORY_LEFT = LEFT + BUY_WIDTH + GAP + DETAIL_WIDTH + GAP;
constexpr float TEXT_SIZE = 23;
constexpr float SMALL_SIZE = 18;
constexpr float PI = 3.14159265f;
// The shop's last seconds are shown in red.
constexpr float URGENT_SECONDS = 10;

// The return after the switch catches a value outside the three kinds, which is then captioned as
// a weapon.
const char* KindKey(ItemType type) {
  switch (type) {
    case ItemType::Weapon: return "Shop.Weapons";
    case ItemType::Armor: return "Shop.Armor";
    case ItemType::Utility: return "Shop.Utilities";
  }
  return "Shop.Weapons";
}

// What kind of thing an item is, at a glance: a shell, a shield or a kit.
void ItemIcon(const Frame& f, ImVec2 c, float size, ItemType type) {
  ImDrawList* draw = f.draw;
  // Shapes are laid out in fractions of half the size around the centre, so an icon keeps its
  // proportions at each size it is drawn in.
  float h = size / 2;
  switch (type) {
    case ItemType::Weapon: {
      // A shell lying on its side, nose to the right.
      ImU32 brass = UiStyle::Rgba(0.86f, 0.64f, 0.3f, 1), band = UiStyle::Rgba(0.55f, 0.36f, 0.12f, 1);
      draw->AddRectFilled({c.x - h, c.y - h * 0.38f}, {c.x + h * 0.3f, c.y + h * 0.38f}, brass, h * 0.12f);
      // The circle's radius equals half the case's height, so it closes the case's end without a
      // step and rounds the join under the nose's triangle.
      draw->AddCircleFilled({c.x + h * 0.3f, c.y}, h * 0.38f, brass, 16);
      draw->AddTriangleFilled({c.x + h * 0.3f, c.y - h * 0.38f}, {c.x + h, c.y}, {c.x + h * 0.3f, c.y + h * 0.38f}, brass);
      draw->AddRectFilled({c.x - h * 0.55f, c.y - h * 0.4f}, {c.x - h * 0.35f, c.y + h * 0.4f}, band);
      break;
    }
    case ItemType::Armor: {
      // ImGui's convex fill needs an outline without dents, and its smoothed edge needs the points
      // in clockwise order on screen; keep both when changing the shape.
      ImVec2 shield[] = {{c.x - h * 0.8f, c.y - h * 0.85f}, {c.x + h * 0.8f, c.y - h * 0.85f}, {c.x + h * 0.8f, c.y},
                         {c.x, c.y + h}, {c.x - h * 0.8f, c.y}};
      draw->AddConvexPolyFilled(shield, 5, UiStyle::Rgba(UiStyle::SKY));
      // Line widths follow the icon's size but stay at one pixel or more, so the rim does not fade
      // out on small icons.
      draw->AddPolyline(shield, 5, IM_COL32(255, 255, 255, 170), ImDrawFlags_Closed, std::max(1.0f, size * 0.05f));
      draw->AddLine({c.x, c.y - h * 0.7f}, {c.x, c.y + h * 0.75f}, IM_COL32(255, 255, 255, 120),
                    std::max(1.0f, size * 0.06f));
      break;
    }
    case ItemType::Utility: {
      draw->AddRectFilled({c.x - h * 0.85f, c.y - h * 0.85f}, {c.x + h * 0.85f, c.y + h * 0.85f}, UiStyle::Rgba(UiStyle::GOOD),
                          h * 0.3f);
      // Two crossed bars make the plus sign: each reaches 0.55 of the half size from the centre
      // and is 0.4 of it thick.
      float arm = h * 0.55f, thick = h * 0.2f;
      draw->AddRectFilled({c.x - arm, c.y - thick}, {c.x + arm, c.y + thick}, IM_COL32(255, 255, 255, 240));
      draw->AddRectFilled({c.x - thick, c.y - arm}, {c.x + thick, c.y + arm}, IM_COL32(255, 255, 255, 240));
      break;
    }
  }
}

// Lives only for one drawRow call: the entry is a reference into the shop's list, and the corners
// are screen pixels that already include the scrolling.
struct ListRow {
  const ShopScreen::ListEntry& entry;
  ImVec2 min, max;
};

// A card with a caption over a list of finger-sized rows that scrolls under a dragging
// finger; a drag is never taken for a tap. Returns the tapped entry's name, or empty.
std::string List(const Frame& f, const char* id, ImVec2 min, ImVec2 max, const std::string& caption,
                 const std::vector<ShopScreen::ListEntry>& entries,
                 const std::function<bool(const ShopScreen::ListEntry&)>& chosen,
                 const std::function<void(const Frame&, const ListRow&)>& drawRow,
                 const std::function<std::string(const ShopScreen::ListEntry&)>& groupOf = {}) {
  ScreenLook::Card(f, min, max);
  ScreenLook::Text(f, caption, f.S(24), {min.x + f.S(20), min.y + f.S(14)}, UiStyle::Rgba(UiStyle::TEXT), 0, true);
  // Row height is a share of the real screen's height, while the rest of the list is measured in
  // layout points, so the two can drift apart on screens of another shape.
  const float rowHeight = ImGui::GetIO().DisplaySize.y * ShopScreen::ROW_HEIGHT;
  // One threshold serves both the scrolling and the tap test, so a touch that has begun to scroll
  // can no longer select a row.
  const float tapSlack = f.S(12);

  ImGui::SetCursorScreenPos({min.x + f.S(10), min.y + f.S(62)});
  // Both style values must be set before BeginChild to reach the child's scrollbar and row
  // spacing; PopStyleVar(2) after EndChild takes them off again.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, f.S(6)});
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, f.S(14));
  // The child starts 62 points below the card's top, under the caption, and is 72 points shorter
  // than the card, which leaves 10 points free at the foot.
  ImGui::BeginChild(id, {max.x - min.x - f.S(20), max.y - min.y - f.S(72)}, false, ImGuiWindowFlags_NoBackground);
  Frame inner = f;
  // Rows must go to the child's own draw list to be clipped at its edges as they scroll; the outer
  // list would let them run over the card.
  inner.draw = ImGui::GetWindowDrawList();
  ImGuiIO& io = ImGui::GetIO();
  // The row under the finger is the active item during a drag, and ImGui would then report the
  // window as not hovered; the flag lifts that. Moving the finger down lowers the scroll offset,
  // so the content follows the finger.
  if (ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) && ImGui::IsMouseDragging(0, tapSlack))
    ImGui::SetScrollY(ImGui::GetScrollY() - io.MouseDelta.y);
  // Rows end 18 points earlier when there is something to scroll, which keeps them clear of the
  // scrollbar.
  const float width = ImGui::GetContentRegionAvail().x - (ImGui::GetScrollMaxY() > 0 ? f.S(18) : 0);

  std::string tapped, group;
  for (const ShopScreen::ListEntry& entry : entries) {
    // A caption appears whenever the group differs from the row before, so entries of one group
    // must stand together, as BuyList delivers them; a mixed list would repeat its captions.
    if (groupOf && groupOf(entry) != group) {
      group = groupOf(entry);
      ImVec2 at = ImGui::GetCursorScreenPos();
      ScreenLook::Text(inner, group, f.S(SMALL_SIZE - 1), {at.x + f.S(6), at.y + f.S(4)}, UiStyle::Rgba(UiStyle::ACCENT));
      // Text drawn straight to the draw list takes up no layout room, so the dummy moves the
      // cursor past the caption.
      ImGui::Dummy({width, f.S(26)});
    }
    // The buttons all have the id "row"; the entry's name tells them apart, so names must be
    // unique within a list.
    ImGui::PushID(entry.name.c_str());
    // Taken before the button is laid out, because the button moves the cursor on to the next row.
    ImVec2 at = ImGui::GetCursorScreenPos();
    bool pressed = ImGui::InvisibleButton("row", {width, rowHeight});
    ListRow row{entry, at, {at.x + width, at.y + rowHeight}};
    float rounding = f.S(12);
    if (chosen(entry)) {
      inner.draw->AddRectFilled(row.min, row.max, UiStyle::Rgba(UiStyle::ACCENT, 0.22f), rounding);
      inner.draw->AddRect(row.min, row.max, UiStyle::Rgba(UiStyle::ACCENT), rounding, 0, f.S(2));
    } else {
      // The white overlay has an alpha of 36 while pressed, 22 while hovered and 12 at rest.
      int shade = ImGui::IsItemActive() ? 36 : ImGui::IsItemHovered() ? 22 : 12;
      inner.draw->AddRectFilled(row.min, row.max, IM_COL32(255, 255, 255, shade), rounding);
    }
    // The content is drawn after the background, in the same draw list, so it lies on top.
    drawRow(inner, row);
    ImGui::PopID();
    // The button reports a press on release. ImGui keeps the farthest distance moved since the
    // press, squared, so a finger that wanders off and returns still counts as dragging. At scale
    // 1 the slack is 12 pixels and the limit 144.
    if (pressed && io.MouseDragMaxDistanceSqr[0] < tapSlack * tapSlack) tapped = entry.name;
  }
  ImGui::EndChild();
  ImGui::PopStyleVar(2);
  return tapped;
}

// Icon, name and a figure on the right of a list row.
void RowContent(const Frame& f, const ListRow& row, ItemType type, const std::string& figure, ImU32 figureColor,
                bool smallFigure = false) {
  float height = row.max.y - row.min.y, middle = (row.min.y + row.max.y) / 2;
  // On low rows the text shrinks to 45 per cent of the row's height instead of spilling over.
  float size = std::min(f.S(TEXT_SIZE), height * 0.45f);
  float figureText = smallFigure ? std::min(f.S(SMALL_SIZE), size) : size;
  ItemIcon(f, {row.min.x + height * 0.5f, middle}, height * 0.5f, type);
  float right = row.max.x - f.S(14);
  // The figure is drawn before the label because its width decides how much the label may take. At
  // scale 1, with a row 400 wide and 60 high and a figure 50 wide, the label runs from 60 and gets
  // 386 - 50 - 12 - 60 = 264 pixels.
  ImVec2 figureSize = ScreenLook::Text(f, figure, figureText, {right, middle - figureText * 0.6f}, figureColor, 1);
  float left = row.min.x + height;
  std::string label = ScreenLook::Fit(row.entry.label, size, right - figureSize.x - f.S(12) - left);
  ScreenLook::Text(f, label, size, {left, middle - size * 0.6f}, UiStyle::Rgba(UiStyle::TEXT));
}

// Returns the left edge of the money.
float Header(const Frame& f, const ShopScreen& shop, const foundation::Player& player, const std::string& caption) {
  ScreenLook::Title(f, Translator::Text("Shop.Title"), std::string());

  // Who shops now, in their colour.
  float chip = f.S(20);
  ImVec2 chipAt = f.At(LEFT + 20, 58);
  ScreenLook::Chip(f, chipAt, chip, player.PlayerColor());
  float nameLeft = chipAt.x + chip + f.S(14);
  std::string name = ScreenLook::Fit(shop.playerName, f.S(34), f.S(320), true);
  ScreenLook::Text(f, name, f.S(34), {nameLeft, f.At(0, 24).y}, UiStyle::Rgba(UiStyle::TEXT), 0, true);
  ScreenLook::Text(f, caption, f.S(SMALL_SIZE), {nameLeft, f.At(0, 74).y}, UiStyle::Rgba(UiStyle::TEXT_DIM));
  f.draw->AddRectFilled(f.At(LEFT, 104), f.At(LEFT + 360, 108), UiStyle::Rgba(player.PlayerColor(), 0.9f), f.S(2));

  // The money, where the eye looks for it.
  ImVec2 valueSize = ScreenLook::Measure(shop.moneyText, f.S(38), true);
  ImVec2 pillMax = f.At(ScreenLook::RIGHT_EDGE, 110);
  // The pill's right edge is fixed and it grows to the left with the amount. That is why its left
  // edge is returned: ShoppingTogether places the timer against it.
  ImVec2 pillMin{pillMax.x - valueSize.x - f.S(44), f.At(0, 16).y};
  ScreenLook::Card(f, pillMin, pillMax, UiStyle::Rgba(UiStyle::GOOD, 0.5f));
  float centre = (pillMin.x + pillMax.x) / 2;
  ScreenLook::Text(f, Translator::Text("Shop.Money"), f.S(SMALL_SIZE), {centre, pillMin.y + f.S(8)},
                   UiStyle::Rgba(UiStyle::TEXT_DIM), 0.5f);
  ScreenLook::Text(f, shop.moneyText, f.S(38), {centre, pillMin.y + f.S(34)}, UiStyle::Rgba(UiStyle::GOOD), 0.5f, true);
  return pillMin.x;
}

// The order the device goes round in: who has shopped, who shops, who is still to come.
void ShoppingOrder(const Frame& f, const LocalShop& shop) {
  const auto& players = foundation::GameInfo::players;
  // Centres the row of chips on the layout's middle. At scale 1 four players span 3 x 30 = 90
  // pixels, so with the origin at 0 the first chip sits at 640 - 45 = 595 and the last at 685.
  float spacing = f.S(30), first = f.origin.x + f.S(640) - spacing * (players.size() - 1) / 2;
  for (std::size_t i = 0; i < players.size(); ++i) {
    // An empty slot is skipped but keeps its gap, since positions follow the index.
    if (!players[i]) continue;
    ImVec2 at{first + spacing * i, f.At(0, 106).y};
    bool current = static_cast<int>(i) == shop.currentPlayer;
    float radius = current ? f.S(11) : f.S(8);
    if (current) f.draw->AddCircle(at, radius + f.S(4), UiStyle::Rgba(UiStyle::ACCENT), 24, f.S(2.5f));
    engine::Color color = players[i]->PlayerColor();
    // Players before the current one have had their turn, and their colour is dimmed to 45 per
    // cent.
    if (static_cast<int>(i) < shop.currentPlayer) color = {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1};
    ScreenLook::Chip(f, at, radius, color);
  }
}

// Everyone shops at once: how many still are, under the title, and the shop's time left,
// beside the money.
void ShoppingTogether(const Frame& f, const MultiplayerShop& shop, float moneyLeft) {
  const MultiplayerShopInfo* info = shop.info.Get();
  if (info && info->visible) {
    ScreenLook::Text(f, info->playersRemaining, f.S(SMALL_SIZE), f.At(640, 82), UiStyle::Rgba(UiStyle::TEXT_DIM), 0.5f);
  }
  const foundation::TimerUpdate* timer = shop.timer.Get();
  // MyTime is held against the engine's clock, so it is the moment the shop ends, not a duration;
  // zero or less means there is no end to count down to.
  if (!timer || timer->MyTime() <= 0) return;
  float left = static_cast<float>(std::max(0.0, timer->MyTime() - engine::Time::time));
  bool hurry = left <= URGENT_SECONDS;
  // Rounding up means 0 appears only when the time is really over: 9.2 seconds left reads 10. It
  // also makes the red start together with the figure 10, as 10.4 still reads 11 and is not
  // urgent.
  std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
  std::string caption = Translator::Text("Phrases.TimeLeft");
  // The card fits the wider of number and caption, as a translated caption can be longer than the
  // digits.
  float width = std::max(ScreenLook::Measure(seconds, f.S(38), true).x, ScreenLook::Measure(caption, f.S(SMALL_SIZE)).x);
  ImVec2 max{moneyLeft - f.S(16), f.At(0, 110).y};
  ImVec2 min{max.x - width - f.S(44), f.At(0, 16).y};
  ScreenLook::Card(f, min, max, UiStyle::Rgba(hurry ? UiStyle::BAD : UiStyle::ACCENT, 0.5f));
  float centre = (min.x + max.x) / 2;
  ScreenLook::Text(f, caption, f.S(SMALL_SIZE), {centre, min.y + f.S(8)}, UiStyle::Rgba(UiStyle::TEXT_DIM), 0.5f);
  ScreenLook::Text(f, seconds, f.S(38), {centre, min.y + f.S(34)},
                   UiStyle::Rgba(hurry ? UiStyle::BAD : UiStyle::TEXT), 0.5f, true);
}

// The chosen item: what it is, what it costs, and the button that buys, sells or repairs it.
void DetailCard(const Frame& f, ShopScreen& shop, const char* hintKey) {
  ImVec2 min = f.At(LEFT + BUY_WIDTH + GAP, TOP), max = f.At(LEFT + BUY_WIDTH + GAP + DETAIL_WIDTH, BOTTOM);
  ScreenLook::Card(f, min, max, shop.buyWindowOpen || shop.sellWindowOpen ? UiStyle::Rgba(UiStyle::ACCENT, 0.45f) : 0);
  float centre = (min.x + max.x) / 2, inner = max.x - min.x - f.S(40);
  if (!shop.buyWindowOpen && !shop.sellWindowOpen) {
    std::string hint = Translator::Text(hintKey);
    float size = f.S(TEXT_SIZE);
    // The hint is measured with the same wrap width it is drawn with, so its wrapped lines can be
    // centred as one block; the lines themselves stay left-aligned inside it.
    ImVec2 extent = engine::UiFonts::Regular()->CalcTextSizeA(size, FLT_MAX, inner, hint.c_str());
    ImVec2 at{centre - std::min(extent.x, inner) / 2, (min.y + max.y) / 2 - extent.y / 2};
    f.draw->AddText(engine::UiFonts::Regular(), size, at, UiStyle::Rgba(UiStyle::TEXT_DIM), hint.c_str(), nullptr, inner);
    return;
  }
  ItemType type = shop.windowType;
  // The carried armour is listed under a marker name and has no item behind it, so the line naming
  // the kind is left out for it.
  const bool item = shop.windowEntry != ShopScreen::REMAINING_ARMOR;

  ImVec2 icon{centre, min.y + f.S(66)};
  f.draw->AddCircleFilled(icon, f.S(46), IM_COL32(255, 255, 255, 16), 40);
  ItemIcon(f, icon, f.S(64), type);
  float y = min.y + f.S(124);
  std::string title = ScreenLook::Fit(shop.windowTitle, f.S(28), inner, true);
  // Adding the drawn title's height lets what follows move down with the font.
  y += ScreenLook::Text(f, title, f.S(28), {centre, y}, UiStyle::Rgba(UiStyle::TEXT), 0.5f, true).y;
  // The carried armour's title already says what it is.
  if (item)
    ScreenLook::Text(f, Translator::Text(KindKey(type)), f.S(SMALL_SIZE - 1), {centre, y + f.S(2)},
                     UiStyle::Rgba(UiStyle::ACCENT), 0.5f);
  y += f.S(32);

  // The description takes the room left above the price; a long one is cut at the card's edge.
  float priceTop = max.y - f.S(190);
  // The last argument intersects this clip with the one already in force; it must be popped before
  // the price is drawn, or the price would be cut away.
  f.draw->PushClipRect({min.x, y}, {max.x, priceTop - f.S(4)}, true);
  f.draw->AddText(engine::UiFonts::Regular(), f.S(SMALL_SIZE), {min.x + f.S(20), y}, UiStyle::Rgba(UiStyle::TEXT_DIM),
                  shop.windowDescription.c_str(), nullptr, inner);
  f.draw->PopClipRect();

  ScreenLook::Text(f, Translator::Text("Shop.Price"), f.S(SMALL_SIZE), {centre, priceTop}, UiStyle::Rgba(UiStyle::TEXT_DIM),
                   0.5f);
  bool usable = shop.buyWindowOpen ? shop.buyUsable : shop.sellUsable;
  // The price turns red only for a purchase the player cannot pay; an item that cannot be sold
  // keeps its normal colour and gets the note below.
  ScreenLook::Text(f, shop.priceText, f.S(34), {centre, priceTop + f.S(22)},
                   shop.buyWindowOpen && !usable ? UiStyle::Rgba(UiStyle::BAD) : UiStyle::Rgba(UiStyle::WARNING), 0.5f, true);
  std::string note;
  if (!usable) note = Translator::Text(shop.buyWindowOpen ? "Shop.NotEnoughMoney" : "Shop.CannotSell");
  ScreenLook::Text(f, note, f.S(SMALL_SIZE - 1), {centre, priceTop + f.S(72)}, UiStyle::Rgba(UiStyle::BAD), 0.5f);

  ImGui::SetCursorScreenPos({min.x + f.S(20), max.y - f.S(92)});
  ImVec2 button{inner, f.S(72)};
  if (shop.buyWindowOpen) {
    if (menu::MenuLook::Button(Translator::Text("Shop.Buy") + "##buy", button, true, usable)) shop.BuyItem();
  } else if (menu::MenuLook::Button(shop.sellLabel + "##sell", button, true, usable)) {
    shop.SellItem();
  }
}

// A computer player shops by itself; its buys show up in its list as they are made.
void ComputerCard(const Frame& f, const LocalShop& shop, const foundation::Player& player) {
  // Covers the space of the buy list and the detail card together, from 40 to 810 points, as
  // neither is drawn on a computer player's turn.
  ImVec2 min = f.At(LEFT, TOP), max = f.At(LEFT + BUY_WIDTH + GAP + DETAIL_WIDTH, BOTTOM);
  ScreenLook::Card(f, min, max);
  ImVec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
  ScreenLook::Chip(f, {centre.x, centre.y - f.S(110)}, f.S(30), player.PlayerColor());
  std::string name = ScreenLook::Fit(shop.playerName, f.S(40), max.x - min.x - f.S(60), true);
  ScreenLook::Text(f, name, f.S(40), {centre.x, centre.y - f.S(60)}, UiStyle::Rgba(UiStyle::TEXT), 0.5f, true);
  ScreenLook::Text(f, Translator::Text("Shop.ComputerShopping"), f.S(TEXT_SIZE), {centre.x, centre.y + f.S(6)},
                   UiStyle::Rgba(UiStyle::TEXT_DIM), 0.5f);
  // An angle in radians that grows by 5 a second, so one turn takes about 1.26 seconds; the arc
  // itself covers 1.2 x 180 = 216 degrees.
  float turn = static_cast<float>(ImGui::GetTime()) * 5;
  ImVec2 spinner{centre.x, centre.y + f.S(96)};
  f.draw->AddCircle(spinner, f.S(26), IM_COL32(255, 255, 255, 30), 40, f.S(6));
  // PathArcTo only collects points; PathStroke draws them and empties the path for the next user.
  f.draw->PathArcTo(spinner, f.S(26), turn, turn + PI * 1.2f, 24);
  f.draw->PathStroke(UiStyle::Rgba(UiStyle::ACCENT), 0, f.S(6));
}

}  // namespace

void ShopPanel::Install() {
  // A panel that already exists ends the call here, so calling Install again does not draw the
  // shop twice.
  if (engine::GameObject::FindObjectOfType<ShopPanel>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Shop Panel");
  view->AddComponent<ShopPanel>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void ShopPanel::OnGUI() {
  auto* local = engine::GameObject::FindObjectOfType<LocalShop>();
  auto* networked = engine::GameObject::FindObjectOfType<MultiplayerShop>();
  ShopScreen* shop = nullptr;
  bool leaving = false;
  if (local && local->open) {
    shop = local;
    leaving = local->leaving;
  } else if (networked && networked->open) {
    shop = networked;
    leaving = networked->leaving;
  }
  // With no shop open nothing has begun yet, so this return needs no End.
  if (!shop) return;
  Frame f = ScreenLook::Begin("##shop");
  // While the scene fades out only the backdrop stays.
  const foundation::Player* player = shop->Shopper();
  // Everything below dereferences the player, so a shop without a shopper stops here as well,
  // after closing the window that Begin opened.
  if (leaving || !player) {
    ScreenLook::End();
    return;
  }
  if (shop == local) {
    Header(f, *shop, *player, Translator::Text(player->Human() ? "Phrases.Human" : "Phrases.CPU"));
    ShoppingOrder(f, *local);
  } else {
    float moneyLeft = Header(f, *shop, *player, std::string());
    ShoppingTogether(f, *networked, moneyLeft);
  }

  // The networked shop shows the buy list to whoever its shopper is; the local one gives it to
  // human players only.
  if (player->Human() || shop != local) {
    std::string tapped = List(
        f, "buy", f.At(LEFT, TOP), f.At(LEFT + BUY_WIDTH, BOTTOM), Translator::Text("Shop.ForSale"), shop->buyList,
        [&](const ShopScreen::ListEntry& entry) { return shop->buyWindowOpen && entry.name == shop->windowEntry; },
        [&](const Frame& inner, const ListRow& row) {
          // Asked again on each draw, so prices change colour as soon as the player's money does.
          bool affordable = player->Money() >= row.entry.price;
          RowContent(inner, row, row.entry.type, foundation::Utility::Money(row.entry.price),
                     affordable ? UiStyle::Rgba(UiStyle::WARNING) : UiStyle::Rgba(UiStyle::BAD, 0.8f));
        },
        [&](const ShopScreen::ListEntry& entry) { return Translator::Text(KindKey(entry.type)); });
    // The tap is passed on only after List has finished walking the entries, so the shop is free
    // to rebuild its lists in response.
    if (!tapped.empty()) shop->SelectItemToBuy(tapped);
    // A networked player who is done waits for the others.
    DetailCard(f, *shop, shop == networked && networked->finished ? "Phrases.WaitForPlayers" : "Shop.Hint");
  } else {
    ComputerCard(f, *local, *player);
  }

  std::string tapped = List(
      f, "inventory", f.At(INVENTORY_LEFT, TOP), f.At(ScreenLook::RIGHT_EDGE, BOTTOM), Translator::Text("Shop.Inventory"),
      shop->inventoryList,
      [&](const ShopScreen::ListEntry& entry) { return shop->sellWindowOpen && entry.name == shop->windowEntry; },
      [&](const Frame& inner, const ListRow& row) {
        if (row.entry.name == ShopScreen::REMAINING_ARMOR) {
          // One unit of money per missing point: 30 of 100 left shows a price of 70, and full
          // armour shows no figure.
          int missing = ShopRules::RepairPrice(*player);
          RowContent(inner, row, ItemType::Armor, missing > 0 ? foundation::Utility::Money(missing) : std::string(),
                     UiStyle::Rgba(UiStyle::WARNING), true);
          // How much of the carried armour is left, along the row's foot.
          float fraction = player->RemainingMaxArmor() > 0
                               ? static_cast<float>(player->RemainingArmor()) / player->RemainingMaxArmor()
                               : 0;
          // The bar starts where the label does, one row height in from the left, and ends level
          // with the figure.
          float height = row.max.y - row.min.y, left = row.min.x + height, right = row.max.x - inner.S(14);
          ImVec2 barMin{left, row.max.y - inner.S(10)}, barMax{right, row.max.y - inner.S(5)};
          inner.draw->AddRectFilled(barMin, barMax, IM_COL32(255, 255, 255, 30), inner.S(3));
          // The armour is turned into a float before dividing, as integers would give 0 for all
          // but full armour. With 30 of 100 left and a bar from 60 to 386 pixels, the filled part
          // ends at 60 + 326 x 0.3 = 157.8.
          inner.draw->AddRectFilled(barMin, {left + (right - left) * std::clamp(fraction, 0.0f, 1.0f), barMax.y},
                                    UiStyle::Rgba(UiStyle::SKY), inner.S(3));
          return;
        }
        // The entry's price is already the selling price, as ListHeld stores it, so it must not be
        // halved again here. Items that never run out show none.
        RowContent(inner, row, row.entry.type,
                   row.entry.unlimited ? std::string() : foundation::Utility::Money(row.entry.price),
                   UiStyle::Rgba(UiStyle::TEXT_DIM), true);
      });
  if (!tapped.empty()) shop->SelectItemToSell(tapped);

  if (shop == local) {
    // Players count from 0: of four, index 3 is the last, and the button then offers the round's
    // start.
    bool last = local->currentPlayer + 1 >= static_cast<int>(foundation::GameInfo::players.size());
    std::string next = Translator::Text(last ? "Shop.StartRound" : "Menu.NextPlayer");
    // The way on comes last, so nothing after it in this call reads a shopper that may have
    // changed.
    if (ScreenLook::FooterButton(f, next + "##next", local->nextPlayerUsable)) local->NextPlayer();
  } else if (ScreenLook::FooterButton(f, Translator::Text("Shop.Ready") + "##ready", networked->readyUsable)) {
    networked->Ready();
  }
  ScreenLook::End();
}

}  // namespace match
