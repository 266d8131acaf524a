/*
 * Draws the results screens with Dear ImGui, reading the figures afresh from the scene's
 * statistics components on each pass of OnGUI. Page 0 shows a round: WinnerCard beside a Table of
 * that round's rows. The next page is the champion and final table if the scene holds
 * FinalResults, else the standings with a button to the shop. The panel outlives scene changes and
 * goes back to page 0 when the active scene differs from the last one seen. Sizes are layout
 * units, which the Frame turns into screen positions and lengths.
 */
#include "match/results_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "engine/scene_manager.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/translator.h"
#include "match/final_results.h"
#include "match/local_shop.h"
#include "match/screen_look_view.h"
#include "match/statistics.h"

namespace match {
namespace {

using engine::UiStyle;
using foundation::Translator;
using Frame = ScreenLook::Frame;

// TOP and BOTTOM leave 464 units for the cards. The offsets inside the cards below are tuned to
// that height, so a change here has to be checked against them.
constexpr float TOP = 132;
constexpr float BOTTOM = 596;
constexpr float LEFT = 40;
constexpr float SIDE_CARD_WIDTH = 390;
constexpr float GAP = 24;
constexpr float TEXT_SIZE = 24;
constexpr float SMALL_SIZE = 19;
constexpr float MAX_ROW = 54;
// Room beside a figure column's widest content.
constexpr float COLUMN_GAP = 28;

const engine::Color MEDALS[] = {{1.0f, 0.78f, 0.24f}, {0.78f, 0.8f, 0.85f}, {0.8f, 0.5f, 0.25f}};

const foundation::Round* ShownRound() {
  const int index = foundation::GameInfo::rounds;
  const auto& rounds = foundation::GameInfo::roundList;
  // The round counter starts at 1 and the list at 0: a counter of 3 shows roundList[2]. A counter
  // of 0, or one beyond the list, gives null, which callers treat as no round to show.
  if (index < 1 || static_cast<std::size_t>(index) > rounds.size()) return nullptr;
  return &rounds[index - 1];
}

// The place as a medal for the first three, a plain ring after them.
void Medal(const Frame& f, ImVec2 centre, int place) {
  float radius = f.S(16);
  std::string number = std::to_string(place);
  // The lower limit matters too: it keeps the index into MEDALS within 0 to 2 for a place of 0 or
  // less.
  if (place >= 1 && place <= 3) {
    f.draw->AddCircleFilled(centre, radius, UiStyle::Rgba(MEDALS[place - 1]), 24);
    f.draw->AddCircle(centre, radius, IM_COL32(255, 255, 255, 120), 24, f.S(1.5f));
    ImVec2 size = ScreenLook::Measure(number, f.S(SMALL_SIZE), true);
    f.draw->AddText(engine::UiFonts::Heading(), std::max(f.S(SMALL_SIZE), 13.0f),
                    {centre.x - size.x / 2, centre.y - size.y / 2}, IM_COL32(30, 20, 8, 255), number.c_str());
  } else {
    f.draw->AddCircle(centre, radius, UiStyle::Rgba(UiStyle::TEXT_DIM, 0.7f), 24, f.S(1.5f));
    ImVec2 size = ScreenLook::Measure(number, f.S(SMALL_SIZE));
    ScreenLook::Text(f, number, f.S(SMALL_SIZE), {centre.x, centre.y - size.y / 2}, UiStyle::Rgba(UiStyle::TEXT), 0.5f);
  }
}

// The results table in a card: medal, colour chip and name, then the figures; the leader's
// row is lit gold and crowned.
void Table(const Frame& f, ImVec2 min, ImVec2 max, const std::vector<StatisticsRow>& rows, bool withWins,
           bool fitRows = false) {
  float pad = f.S(18);
  // The header's height, as laid out below.
  float header = pad + f.S(SMALL_SIZE) + f.S(20);
  // Shrinks the card around a short table. At scale 1 four rows need 57 for the header, 4 * 54 for
  // the rows and 18 below, so 291 in place of the full 464.
  if (fitRows) max.y = std::min(max.y, min.y + header + f.S(MAX_ROW) * rows.size() + pad);
  ScreenLook::Card(f, min, max);
  float left = min.x + pad, width = max.x - min.x - 2 * pad;
  // The captions and the figures built below are matched by position: kills, damage, accuracy,
  // then wins if shown, then points. A new column has to go into both at the same place.
  std::vector<const char*> keys = {"Shop.Kills", "Shop.Damage", "Shop.Accuracy"};
  if (withWins) keys.push_back("Shop.Wins");
  keys.push_back("Shop.Points");
  std::vector<std::vector<std::string>> figures;
  for (const StatisticsRow& row : rows) {
    figures.push_back({std::to_string(row.kills), std::to_string(row.damage), row.accuracy});
    if (withWins) figures.back().push_back(std::to_string(row.wins));
    figures.back().push_back(std::to_string(row.points));
  }
  const float placeWidth = f.S(56);
  // Rows share the height under the header but grow no taller than MAX_ROW. At scale 1 in a full
  // card, eight rows get (464 - 18 - 57) / 8, about 48.6, while four stop at 54. An empty table
  // skips the division.
  float rowHeight = rows.empty() ? 0 : std::min(f.S(MAX_ROW), (max.y - pad - (min.y + header)) / rows.size());
  // The text shrinks with the row once the row is low enough: a row of 40 gives 22, one of 54
  // keeps the full 24.
  const float text = std::min(f.S(TEXT_SIZE), rowHeight * 0.55f);
  // Each figure column takes what its caption and its widest figure need, up to an even
  // share; the names get all the rest, so a name is cut only when the row is really full.
  const float share = width * (withWins ? 0.125f : 0.14f);
  std::vector<float> figureWidths;
  for (std::size_t column = 0; column < keys.size(); ++column) {
    float needed = ScreenLook::Measure(Translator::Text(keys[column]), f.S(SMALL_SIZE)).x;
    // Measured in the heading face, which is the wider case to allow for since the points column
    // is drawn in it.
    for (const auto& row : figures) needed = std::max(needed, ScreenLook::Measure(row[column], text, true).x);
    figureWidths.push_back(std::min(share, needed + f.S(COLUMN_GAP)));
  }
  float figuresWidth = 0;
  for (float each : figureWidths) figuresWidth += each;
  // The cap on the columns guarantees this some room: five of them take at most 0.625 of the width
  // and four at most 0.56, and the place column comes off the rest.
  const float nameWidth = width - placeWidth - figuresWidth;
  // The middle of a column, for text centred on it. With columns 80 and 90 wide, the second one's
  // centre lies 80 + 45 to the right of where the names end.
  auto figureCentre = [&](std::size_t column) {
    float before = 0;
    for (std::size_t i = 0; i < column; ++i) before += figureWidths[i];
    return left + placeWidth + nameWidth + before + figureWidths[column] / 2;
  };

  float y = min.y + pad;
  ImU32 dim = UiStyle::Rgba(UiStyle::TEXT_DIM);
  ScreenLook::Text(f, Translator::Text("Shop.Name"), f.S(SMALL_SIZE), {left + placeWidth, y}, dim);
  for (std::size_t column = 0; column < keys.size(); ++column) {
    // A long caption first shrinks a little, then is cut.
    std::string caption = Translator::Text(keys[column]);
    float room = figureWidths[column] - f.S(6), size = f.S(SMALL_SIZE);
    float wide = ScreenLook::Measure(caption, size).x;
    // A caption 100 wide in a room of 90 shrinks to 0.9 and fits. One 120 wide would need 0.75,
    // stops at 0.8 and is cut by Fit.
    if (wide > room) size = std::max(size * 0.8f, size * room / wide);
    ScreenLook::Text(f, ScreenLook::Fit(caption, size, room), size, {figureCentre(column), y}, dim, 0.5f);
  }
  // This 12 and the 8 after the line make up the 20 counted in the header's height. Change them
  // together, or the rows will no longer end at the bottom padding.
  y += f.S(SMALL_SIZE) + f.S(12);
  f.draw->AddLine({left, y}, {left + width, y}, UiStyle::Rgba(UiStyle::SKY, 0.25f), f.S(1.5f));
  y += f.S(8);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const StatisticsRow& row = rows[i];
    ImVec2 rowMin{left - f.S(6), y + f.S(2)}, rowMax{left + width + f.S(6), y + rowHeight - f.S(2)};
    // The first row is taken as the leader without comparing points, so the rows have to arrive
    // already sorted, best first.
    bool leader = i == 0;
    if (leader) {
      f.draw->AddRectFilled(rowMin, rowMax, UiStyle::Rgba(MEDALS[0], 0.16f), f.S(10));
      f.draw->AddRect(rowMin, rowMax, UiStyle::Rgba(MEDALS[0], 0.55f), f.S(10), 0, f.S(1.5f));
    } else if (i % 2 == 1) {
      f.draw->AddRectFilled(rowMin, rowMax, IM_COL32(255, 255, 255, 10), f.S(10));
    }
    float middle = y + rowHeight / 2, textY = middle - text * 0.6f;
    Medal(f, {left + f.S(22), middle}, row.number);

    // Half the chip's width, as the name starts two of these further on. It shrinks in rows lower
    // than 50 units.
    float chip = std::min(f.S(11), rowHeight * 0.22f);
    ScreenLook::Chip(f, {left + placeWidth + chip, middle}, chip, row.color);
    float nameLeft = left + placeWidth + chip * 2 + f.S(12);
    // Room kept free for the crown, so that a long name is cut before it and the crown does not
    // run into the figures.
    float crown = leader ? f.S(34) : 0;
    // The leader's name is drawn in the heading face, so it is measured in that face too.
    std::string name =
        ScreenLook::Fit(row.name, text, nameWidth - (nameLeft - left - placeWidth) - crown - f.S(8), leader);
    ImVec2 nameSize = ScreenLook::Text(f, name, text, {nameLeft, textY}, UiStyle::Rgba(UiStyle::TEXT), 0, leader);
    if (leader) ScreenLook::Crown(f, {nameLeft + nameSize.x + f.S(22), middle - f.S(2)}, f.S(24));

    for (std::size_t column = 0; column < figures[i].size(); ++column) {
      // Points are the last column with or without wins, so the position alone picks the one to
      // highlight.
      bool points = column + 1 == figures[i].size();
      ScreenLook::Text(f, figures[i][column], text, {figureCentre(column), textY},
                       points ? UiStyle::Rgba(UiStyle::ACCENT_HOVER) : UiStyle::Rgba(UiStyle::TEXT), 0.5f, points);
    }
    y += rowHeight;
  }
}

enum class Award { Accuracy, Kills, Damage, DirectHits };

void AwardIcon(const Frame& f, ImVec2 c, Award award) {
  float r = f.S(13);
  switch (award) {
    case Award::Accuracy:
      f.draw->AddCircle(c, r * 0.75f, UiStyle::Rgba(UiStyle::SKY), 20, f.S(2.5f));
      for (int i = 0; i < 4; ++i) {
        // Four ticks a quarter turn apart, running from 0.4 to 1.1 of the radius and so crossing
        // the ring at 0.75.
        float angle = i * 3.14159265f / 2;
        ImVec2 dir{std::cos(angle), std::sin(angle)};
        f.draw->AddLine({c.x + dir.x * r * 0.4f, c.y + dir.y * r * 0.4f}, {c.x + dir.x * r * 1.1f, c.y + dir.y * r * 1.1f},
                        UiStyle::Rgba(UiStyle::SKY), f.S(2.5f));
      }
      break;
    case Award::Kills:
      f.draw->AddLine({c.x - r * 0.7f, c.y - r * 0.7f}, {c.x + r * 0.7f, c.y + r * 0.7f}, UiStyle::Rgba(UiStyle::BAD), f.S(4));
      f.draw->AddLine({c.x + r * 0.7f, c.y - r * 0.7f}, {c.x - r * 0.7f, c.y + r * 0.7f}, UiStyle::Rgba(UiStyle::BAD), f.S(4));
      break;
    case Award::Damage:
      // A burst: spikes around a hot core.
      for (int i = 0; i < 8; ++i) {
        // Spikes stand 45 degrees apart with base corners 22.5 degrees to either side, so
        // neighbours share a corner and the star has no gaps.
        float a = i * 3.14159265f / 4, b = a + 3.14159265f / 8, d = a - 3.14159265f / 8;
        float reach = i % 2 ? r * 0.8f : r * 1.15f;
        f.draw->AddTriangleFilled({c.x + std::cos(a) * reach, c.y + std::sin(a) * reach},
                                  {c.x + std::cos(b) * r * 0.4f, c.y + std::sin(b) * r * 0.4f},
                                  {c.x + std::cos(d) * r * 0.4f, c.y + std::sin(d) * r * 0.4f}, UiStyle::Rgba(UiStyle::ACCENT));
      }
      // Drawn after the spikes and slightly wider than their base corners, 0.45 against 0.4, so it
      // covers where they meet.
      f.draw->AddCircleFilled(c, r * 0.45f, UiStyle::Rgba(UiStyle::WARNING), 16);
      break;
    case Award::DirectHits:
      // Largest disc first, since each later one is painted over the middle of the one before.
      f.draw->AddCircleFilled(c, r, UiStyle::Rgba(UiStyle::BAD), 20);
      f.draw->AddCircleFilled(c, r * 0.66f, IM_COL32(245, 242, 235, 255), 20);
      f.draw->AddCircleFilled(c, r * 0.33f, UiStyle::Rgba(UiStyle::BAD), 16);
      break;
  }
}

// "Name (value)" with the value picked out in the accent colour.
void AwardLine(const Frame& f, ImVec2 min, float width, Award award, const char* key, const std::string& value) {
  float middle = min.y + f.S(20);
  AwardIcon(f, {min.x + f.S(14), middle}, award);
  float captionLeft = min.x + f.S(40);
  ImVec2 caption = ScreenLook::Text(f, Translator::Text(key), f.S(SMALL_SIZE), {captionLeft, middle - f.S(SMALL_SIZE) * 0.6f},
                                    UiStyle::Rgba(UiStyle::TEXT_DIM));
  // Searching from the end keeps brackets that belong to the name: "Ann (2) (75%)" splits into
  // "Ann (2)" and "(75%)". A value without " (" is shown whole as the name, with an empty figure.
  std::size_t split = value.rfind(" (");
  std::string name = split == std::string::npos ? value : value.substr(0, split);
  std::string figure = split == std::string::npos ? std::string() : value.substr(split + 1);
  float right = min.x + width, size = f.S(22);
  // The figure is drawn before the name because its measured width decides where the name ends and
  // how much room is left for it.
  ImVec2 figureSize = ScreenLook::Text(f, figure, size, {right, middle - size * 0.6f}, UiStyle::Rgba(UiStyle::ACCENT_HOVER), 1);
  float room = right - figureSize.x - f.S(8) - (captionLeft + caption.x + f.S(14));
  ScreenLook::Text(f, ScreenLook::Fit(name, size, room), size, {right - figureSize.x - f.S(8), middle - size * 0.6f},
                   UiStyle::Rgba(UiStyle::TEXT), 1);
}

// A large name in the player's colour, centred, with a dark outline so dark colours read too.
void PlayerName(const Frame& f, const std::string& name, engine::Color color, float centre, float y, float width) {
  float size = f.S(40);
  std::string text = ScreenLook::Fit(name, size, width, true);
  ImVec2 extent = ScreenLook::Measure(text, size, true);
  ImVec2 at{centre - extent.x / 2, y};
  ImFont* font = engine::UiFonts::Heading();
  // Lifted towards white: the darker swatch colours would sink into the card.
  engine::Color lifted{color.r + (1 - color.r) * 0.3f, color.g + (1 - color.g) * 0.3f, color.b + (1 - color.b) * 0.3f};
  // Four dark copies shifted diagonally form the outline. The coloured text has to follow them, or
  // they would cover it.
  for (float dx : {-1.5f, 1.5f})
    for (float dy : {-1.5f, 1.5f})
      f.draw->AddText(font, std::max(size, 13.0f), {at.x + f.S(dx), at.y + f.S(dy)}, IM_COL32(0, 0, 0, 200), text.c_str());
  f.draw->AddText(font, std::max(size, 13.0f), at, UiStyle::Rgba(lifted), text.c_str());
}

void WinnerCard(const Frame& f, const Statistics& statistics) {
  ImVec2 min = f.At(LEFT, TOP), max = f.At(LEFT + SIDE_CARD_WIDTH, BOTTOM);
  const foundation::Round* round = ShownRound();
  // Null both for a draw and when there is no round to show, and the card looks the same in either
  // case.
  const foundation::Player* winner = round && round->winner ? round->winner.get() : nullptr;
  ScreenLook::Card(f, min, max, winner ? UiStyle::Rgba(MEDALS[0], 0.45f) : 0);
  float centre = (min.x + max.x) / 2;
  ImVec2 cup{centre, min.y + f.S(104)};
  if (winner) {
    // Keeps the rays between the caption above and the name, which starts at 168. The clip is
    // popped before the trophy is drawn, so it applies to the rays alone.
    f.draw->PushClipRect({min.x, min.y + f.S(44)}, {max.x, min.y + f.S(166)}, true);
    ScreenLook::Rays(f, cup, f.S(100));
    f.draw->PopClipRect();
  }
  ScreenLook::Trophy(f, cup, f.S(110), winner != nullptr);
  if (winner) {
    ScreenLook::Text(f, Translator::Text("Phrases.Winner"), f.S(SMALL_SIZE), {centre, min.y + f.S(16)},
                     UiStyle::Rgba(MEDALS[0]), 0.5f);
    PlayerName(f, winner->PlayerId(), winner->PlayerColor(), centre, min.y + f.S(168), max.x - min.x - f.S(36));
  } else {
    ScreenLook::Text(f, Translator::Text("Phrases.Draw"), f.S(40), {centre, min.y + f.S(168)}, UiStyle::Rgba(UiStyle::TEXT_DIM),
                     0.5f, true);
  }

  float y = min.y + f.S(236);
  f.draw->AddLine({min.x + f.S(20), y}, {max.x - f.S(20), y}, UiStyle::Rgba(UiStyle::SKY, 0.25f), f.S(1.5f));
  y += f.S(14);
  // The values are references to strings inside statistics, so this table must not outlive the
  // call.
  const struct {
    Award award;
    const char* key;
    const std::string& value;
  } awards[] = {{Award::Accuracy, "Shop.Accuracy", statistics.mostAccurate},
                {Award::Kills, "Shop.Kills", statistics.mostKills},
                {Award::Damage, "Shop.Damage", statistics.mostDamage},
                {Award::DirectHits, "Phrases.DirectHits", statistics.mostDirectHits}};
  for (const auto& award : awards) {
    AwardLine(f, {min.x + f.S(20), y}, max.x - min.x - f.S(40), award.award, award.key, award.value);
    // Four lines of 52 starting at 250 end at 458, just inside the card's 464. A fifth award would
    // need a tighter step.
    y += f.S(52);
  }
}

void ChampionCard(const Frame& f, const StatisticsRow& champion) {
  ImVec2 min = f.At(LEFT, TOP), max = f.At(LEFT + SIDE_CARD_WIDTH, BOTTOM);
  ScreenLook::Card(f, min, max, UiStyle::Rgba(MEDALS[0], 0.7f));
  float centre = (min.x + max.x) / 2;
  ScreenLook::Text(f, Translator::Text("Results.Champion"), f.S(28), {centre, min.y + f.S(18)},
                   UiStyle::Rgba(MEDALS[0]), 0.5f, true);
  ImVec2 cup{centre, min.y + f.S(170)};
  // The rays are held between the headline and the name at 266. Crown and trophy come after the
  // clip is popped, so they lie on top of the rays and are not cut.
  f.draw->PushClipRect({min.x, min.y + f.S(56)}, {max.x, min.y + f.S(262)}, true);
  ScreenLook::Rays(f, cup, f.S(150));
  f.draw->PopClipRect();
  ScreenLook::Crown(f, {centre, cup.y - f.S(104)}, f.S(50));
  ScreenLook::Trophy(f, cup, f.S(150));
  PlayerName(f, champion.name, champion.color, centre, min.y + f.S(266), max.x - min.x - f.S(36));

  // The champion's match in two big figures.
  const struct {
    const char* key;
    std::string value;
  } figures[] = {{"Shop.Points", std::to_string(champion.points)}, {"Shop.Wins", std::to_string(champion.wins)}};
  float half = (max.x - min.x) / 2, y = min.y + f.S(346);
  for (int i = 0; i < 2; ++i) {
    // The centre of each half of the card: a quarter and three quarters of the way across, or 97.5
    // and 292.5 of its 390 units.
    float x = min.x + half * (i + 0.5f);
    ScreenLook::Text(f, figures[i].value, f.S(38), {x, y}, UiStyle::Rgba(UiStyle::ACCENT_HOVER), 0.5f, true);
    ScreenLook::Text(f, Translator::Text(figures[i].key), f.S(SMALL_SIZE), {x, y + f.S(54)}, UiStyle::Rgba(UiStyle::TEXT_DIM),
                     0.5f);
  }
}

}  // namespace

void ResultsPanel::Install() {
  // A repeated call changes nothing, so two panels are not drawn over one another.
  if (engine::GameObject::FindObjectOfType<ResultsPanel>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Results Panel");
  view->AddComponent<ResultsPanel>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void ResultsPanel::OnGUI() {
  // The panel is kept across loads, so without this a new round's results would open on the page
  // last left.
  if (engine::SceneManager::ActiveSceneIndex() != scene_) {
    scene_ = engine::SceneManager::ActiveSceneIndex();
    page_ = 0;
  }
  // Looked up on each pass and not stored, because these components belong to the scene and go
  // away with it while the panel stays.
  auto* statistics = engine::GameObject::FindObjectOfType<Statistics>();
  auto* rank = engine::GameObject::FindObjectOfType<RankStatistics>();
  if (!statistics || !rank) return;
  if (rank->ShopOpen()) return;  // the shop draws itself
  auto* results = engine::GameObject::FindObjectOfType<FinalResults>();

  // The early returns above come before Begin, so the End at the bottom pairs with it on every
  // path.
  Frame f = ScreenLook::Begin("##results");
  ImVec2 tableMin = f.At(LEFT + SIDE_CARD_WIDTH + GAP, TOP), tableMax = f.At(ScreenLook::RIGHT_EDGE, BOTTOM);
  if (page_ == 0) {
    ScreenLook::Title(f, statistics->roundCounter, Translator::Text("Results.RoundResults"));
    WinnerCard(f, *statistics);
    // The end-of-match scene has no round table of its own: the last round's is made here.
    std::vector<StatisticsRow> roundRows;
    if (auto* round = engine::GameObject::FindObjectOfType<RoundStatistics>()) roundRows = round->rows;
    else if (const foundation::Round* shown = ShownRound()) roundRows = RoundStatistics::Rows(*shown);
    Table(f, tableMin, tableMax, roundRows, false);
    // The page changes after this one has been drawn, so the next one appears on the following
    // pass. The part after ## is not displayed; it keeps the button's id distinct from its
    // translated caption.
    if (ScreenLook::FooterButton(f, Translator::Text("Menu.Next") + "##next")) page_ = 1;
  } else if (results) {
    ScreenLook::Confetti(f);
    ScreenLook::Title(f, Translator::Text("Results.FinalResults"), statistics->roundCounter);
    // The first row is the champion, relying on the same order as the table. Without rows the card
    // is left out.
    if (!rank->rows.empty()) ChampionCard(f, rank->rows.front());
    Table(f, tableMin, tableMax, rank->rows, true);
    if (ScreenLook::FooterButton(f, Translator::Text("Results.MainMenu") + "##menu")) results->ReturnToMenu();
  } else {
    ScreenLook::Title(f, rank->roundCounter, Translator::Text("Results.Standings"));
    // No side card on this page, so the table starts at the left edge and its card shrinks to fit
    // the rows.
    Table(f, f.At(LEFT, TOP), tableMax, rank->rows, true, true);
    if (ScreenLook::FooterButton(f, Translator::Text("Results.ToShop") + "##shop")) rank->ShowShop();
  }
  ScreenLook::End();
}

}  // namespace match
