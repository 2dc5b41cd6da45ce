/*
 * Draws a session's counters as a column of coloured text over a pale panel. RowsOf turns the
 * counters into rows, OnDebugGui places them from the top down, and the checksum verdict gets a
 * fixed place at the bottom. The session is read afresh on each draw, and nothing appears until
 * OnStart has made the background texture.
 */
#include "fixedpoint/lockstep/keelson_stats.h"

#include <fmt/format.h>

#include <vector>

#include "fixedpoint/lockstep/abstract_lockstep.h"
#include "platform/render/debug_gui.h"
#include "platform/render/drawing.h"
#include "platform/render/texture.h"

namespace lumen::Keelson {
namespace {

constexpr Color COLOR_GREEN{0, 0.6f, 0, 1};
// The f suffix matters: 140 / 255 in integers would be 0, while this is about 0.55.
constexpr Color COLOR_YELLOW{1, 140 / 255.f, 0, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kBackground{1, 1, 1, 0.75f};
constexpr int kFirstRowTop = 5;
constexpr int kRowHeight = 20;

// One line of the overlay.
struct StatsUI {
  std::string text;
  Color color;
};

StatsUI Row(std::string_view description, const auto& value, Color color) {
  return {fmt::format("{0}: {1}", description, value), color};
}

Color ChecksumColor(const AbstractLockstep& session) {
  return session.checksumOk ? COLOR_GREEN : Color::kRed;
}

// Gives five rows, plus one when offline and one after a panic. Seven rows start at 5, 25 and so
// on up to 125 and end at 145, just above the checksum row, which starts at 150 with the default
// height. An eighth would overlap it.
std::vector<StatsUI> RowsOf(const AbstractLockstep& session) {
  const Stats& stats = session.compoundStats.globalStats;
  std::vector<StatsUI> rows;
  // This row also carries the checksum's colour, so it turns red when the checksum fails.
  if (!session.IsOnline()) rows.push_back({"Offilne Mode", ChecksumColor(session)});
  rows.push_back(Row("Sim. Frames", stats.GetInfo(counters::kSimulatedFrames).count, Color::kBlue));
  rows.push_back(Row("Ping", stats.GetInfo(counters::kPing).averageFormatted(), Color::kBlack));
  rows.push_back(Row("Rollbacks", stats.GetInfo(counters::kRollback).count, kMagenta));
  rows.push_back(Row("Missed Frames", stats.GetInfo(counters::kMissedFrames).count, COLOR_YELLOW));
  rows.push_back(Row("Active Players", session.GetActivePlayers().size(), Color::kBlack));
  if (const auto panics = stats.GetInfo(counters::kPanic).count; panics > 0) {
    rows.push_back(Row("Panic", panics, Color::kRed));
  }
  return rows;
}

}  // namespace

// One pixel is enough, since DrawBackground gives the panel's size and colour when it draws.
void KeelsonStats::OnStart() { bgTexture_ = Texture::Create(1, 1, Color::kWhite); }

void KeelsonStats::OnDebugGui() {
  // The lock keeps the session alive until the drawing is done; it yields null once the session
  // has gone.
  const auto session = lockstep_.lock();
  if (!session || !bgTexture_) return;
  DrawBackground();
  DrawAxis();
  int top = kFirstRowTop;
  for (const StatsUI& row : RowsOf(*session)) {
    DrawRow(top, row.text, row.color);
    top += kRowHeight;
  }
  DrawRow(height - kRowHeight, fmt::format("Checksum: {0}", session->checksumOk ? "OK" : "NOK"),
          ChecksumColor(*session));
}

void KeelsonStats::DrawBackground() const {
  // With the default sizes the panel is 178 wide and 171 high.
  DebugGui::PictureAt({0, 0, float(globalTextWidth + width), float(height + 1)}, bgTexture_, kBackground);
}

void KeelsonStats::DrawAxis() const {
  Drawing::DrawLine(Vector2{float(marginLeft), float(height)}, Vector2{float(width), float(height)});
}

void KeelsonStats::DrawRow(int top, const std::string& text, Color color) const {
  DebugGui::LabelAt({float(width + marginRight), float(top)}, text, color);
}

}  // namespace lumen::Keelson
