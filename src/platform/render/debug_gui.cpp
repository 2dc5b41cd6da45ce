/*
 * Adapts the Dear ImGui toolkit to the engine: components list controls while RunFrame runs, and
 * Draw later turns the toolkit's output into canvas meshes. The first control of a frame starts
 * the toolkit through EnsureFrame, which also hands it the input. The calls share one GuiState,
 * which records the texts, covered rectangles, marks and pictures that HasPointer, Locate and Draw
 * read. Layout counts from the top left and the canvas from the bottom, so points pass through
 * ToScreen between them.
 */
#include "platform/render/debug_gui.h"

#include <imgui.h>
#include <utility>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/font.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

constexpr float kTextSize = DebugGui::kTextSize;
constexpr int kLongestCharacterBytes = 4;
constexpr ImGuiWindowFlags kFixedWindowFlags =
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize;
constexpr ImGuiWindowFlags kAreaFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground;

// CreateContext and PassInput both use our key's number as its slot in KeysDown, so a key added
// here is both mapped and fed.
constexpr std::pair<ImGuiKey, Key> kEditingKeys[] = {
    {ImGuiKey_LeftArrow, Key::left}, {ImGuiKey_RightArrow, Key::right}, {ImGuiKey_Home, Key::home},
    {ImGuiKey_End, Key::end},        {ImGuiKey_Delete, Key::del},       {ImGuiKey_Backspace, Key::backspace},
    {ImGuiKey_Enter, Key::enter},
};

struct ShownText {
  std::string text;
  std::optional<Vector2> control;
};

struct GuiState {
  std::unique_ptr<ImGuiContext, decltype(&ImGui::DestroyContext)> context{nullptr, ImGui::DestroyContext};
  std::shared_ptr<Texture> glyphs;
  bool frameBegun = false;
  int nextId = 0;
  std::vector<ShownText> texts;
  std::vector<Rect> covered;  // by windows and free-standing controls, from the top left
  std::vector<std::function<void(Canvas&)>> marks;
  std::vector<std::pair<std::shared_ptr<Texture>, Rect>> covers;
};

GuiState& State() {
  static GuiState state;
  return state;
}

// Its own inverse: on a screen 600 high, 100 becomes 500 and 500 becomes 100. So PassInput and
// HasPointer can also use it to turn screen points into toolkit ones.
Vector2 ToScreen(Vector2 fromTop) { return {fromTop.x, Screen::Size().y - fromTop.y}; }

std::shared_ptr<Texture> BuildGlyphs(ImFontAtlas& atlas) {
  // Pairs of first and last codes, ended by zero. Static because the toolkit keeps the pointer
  // until the atlas is built.
  static constexpr ImWchar kArabic[] = {0x0600, 0x06FF, 0xFB56, 0xFBFF, 0xFE70, 0xFEFF, 0};
  const std::vector<std::string> files = Font::Files(FontWeight::regular);
  ImFontConfig merged;
  merged.MergeMode = true;
  atlas.AddFontFromFileTTF(files[0].c_str(), kTextSize);
  // Merges into the font added just before, so the Latin file must come first; both indices rely
  // on the order that Font::Files gives.
  atlas.AddFontFromFileTTF(files[1].c_str(), kTextSize * 1.5f, &merged, kArabic);

  unsigned char* bytes = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsAlpha8(&bytes, &width, &height);
  Image image(width, height);
  for (Pixel& pixel : image.Pixels()) pixel = {255, 255, 255, *bytes++};
  return Texture::FromImage(std::move(image));
}

void CreateContext() {
  State().context.reset(ImGui::CreateContext());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  for (const auto& [theirs, ours] : kEditingKeys) io.KeyMap[theirs] = static_cast<int>(ours);
  State().glyphs = BuildGlyphs(*io.Fonts);
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = style.FrameRounding = 4;
  style.FramePadding = {8, 6};
}

void PassInput(ImGuiIO& io) {
  const Vector2 pointer = ToScreen(Input::PointerPosition());
  io.MousePos = {pointer.x, pointer.y};
  io.MouseDown[0] = Input::PointerHeld();
  io.MouseWheel = Input::Wheel().y;
  for (const auto& [theirs, ours] : kEditingKeys) io.KeysDown[static_cast<int>(ours)] = Input::KeyHeld(ours);
  io.AddInputCharactersUTF8(Input::TypedText().c_str());
}

void EnsureFrame() {
  if (std::exchange(State().frameBegun, true)) return;
  if (!State().context) CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {Screen::Size().x, Screen::Size().y};
  io.DeltaTime = std::max(Time::RealDelta(), 0.001f);
  // Input must be in place before NewFrame, which works out hovering and clicks from it.
  PassInput(io);
  ImGui::NewFrame();
}

// The toolkit tells controls apart by their text after "###"; ours are told apart by their order.
std::string Identified(const std::string& caption) {
  // With the counter at 3, "Save" becomes "Save###3" but shows as "Save", so equal captions stay
  // apart and a caption may change without its control losing state. A control that comes or goes
  // renumbers those after it in the same holder.
  return fmt::format("{}###{}", caption, State().nextId++);
}

// The toolkit must see every holder closed, whatever its body throws.
void RunBody(const DebugGui::Body& body) {
  // Each holder counts from 0, as toolkit ids are scoped by window; controls added in its body
  // don't renumber those outside.
  const int outerId = std::exchange(State().nextId, 0);
  Guarded("Debug GUI", body);
  State().nextId = outerId;
}

// Must directly follow its control, because it asks about the toolkit's last item. Callers make
// the control in the `result` argument, which is evaluated before this body runs.
bool NoteControl(const std::string& caption, bool result) {
  const ImVec2 low = ImGui::GetItemRectMin();
  const ImVec2 high = ImGui::GetItemRectMax();
  State().texts.push_back({caption, ToScreen({(low.x + high.x) / 2, (low.y + high.y) / 2})});
  // A control scrolled out of view must not block the pointer, though its text is still recorded.
  if (ImGui::IsItemVisible()) State().covered.push_back(Rect::FromCorners({low.x, low.y}, {high.x, high.y}));
  return result;
}

// The commands of a list share its vertices, so these are converted once and each command takes
// its own run of indices. Texture v is flipped along with y.
void DrawCommands(Canvas& canvas, const ImDrawList& list) {
  std::vector<MeshVertex> vertices;
  for (const ImDrawVert& vertex : list.VtxBuffer) {
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    vertices.push_back({ToScreen({vertex.pos.x, vertex.pos.y}),
                        {color.x, color.y, color.z, color.w},
                        {vertex.uv.x, 1 - vertex.uv.y}});
  }
  for (const ImDrawCmd& command : list.CmdBuffer) {
    const ImDrawIdx* first = list.IdxBuffer.Data + command.IdxOffset;
    const ImVec4& clip = command.ClipRect;
    canvas.PushClip(Rect::FromCorners(ToScreen({clip.x, clip.y}), ToScreen({clip.z, clip.w})));
    canvas.DrawMesh(vertices, std::vector<int>(first, first + command.ElemCount), State().glyphs);
    canvas.PopClip();
  }
}

}  // namespace

void DebugGui::Window(const std::string& title, Rect& rect, const Body& body) {
  EnsureFrame();
  State().texts.push_back({title});
  // Applies `rect` just when the window appears; after that the player's dragging decides, and the
  // real place is written back below.
  ImGui::SetNextWindowPos({rect.x, rect.y}, ImGuiCond_Appearing);
  ImGui::SetNextWindowSize({rect.width, rect.height}, ImGuiCond_Appearing);
  // The toolkit refuses an empty name, so an untitled window gets a numbered one. End is due even
  // when Begin returns false.
  if (ImGui::Begin(title.empty() ? Identified(title).c_str() : title.c_str(), nullptr,
                   ImGuiWindowFlags_NoCollapse))
    RunBody(body);
  rect = {ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, ImGui::GetWindowWidth(),
          ImGui::GetWindowHeight()};
  State().covered.push_back(rect);
  ImGui::End();
}

void DebugGui::FixedWindow(const std::string& title, const Rect& rect, const Body& body) {
  EnsureFrame();
  State().texts.push_back({title});
  ImGui::SetNextWindowPos({rect.x, rect.y});
  ImGui::SetNextWindowSize({rect.width, rect.height});
  if (ImGui::Begin(title.c_str(), nullptr, kFixedWindowFlags)) RunBody(body);
  State().covered.push_back(rect);
  ImGui::End();
}

// Adds nothing to `covered` itself: its controls do so one by one, and the gaps between them leave
// the pointer to the widgets beneath.
void DebugGui::Area(const Rect& rect, const Body& body) {
  EnsureFrame();
  ImGui::SetNextWindowPos({rect.x, rect.y});
  ImGui::SetNextWindowSize({rect.width, rect.height});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2{0, 0});
  const bool shown = ImGui::Begin(Identified("").c_str(), nullptr, kAreaFlags);
  ImGui::PopStyleVar();
  if (shown) RunBody(body);
  ImGui::End();
}

void DebugGui::ScrollView(int rowsBelow, const Body& body) {
  EnsureFrame();
  // A negative height leaves that much free at the bottom; 0 takes all that remains. Two rows
  // leave 68 pixels: 18 of text, 12 of padding and the default spacing of 4 for each.
  const ImVec2 size{0, -static_cast<float>(rowsBelow) * ImGui::GetFrameHeightWithSpacing()};
  if (ImGui::BeginChild(Identified("").c_str(), size)) RunBody(body);
  ImGui::EndChild();
}

void DebugGui::ScrollView(float height, float barWidth, Scroll& scroll, const Body& body) {
  EnsureFrame();
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, barWidth);
  if (ImGui::BeginChild(Identified("").c_str(), {0, height})) {
    RunBody(body);
    // After the body the cursor stands below the last control, and 1 aligns it with the bottom
    // edge. The toolkit scrolls in its next frame, so the position stored below is still the old
    // one. While the child is hidden, the request waits.
    if (std::exchange(scroll.jumpsToEnd, false)) ImGui::SetScrollHereY(1);
    scroll = {ImGui::GetScrollY(), ImGui::GetScrollMaxY()};
  }
  ImGui::EndChild();
  ImGui::PopStyleVar();
}

float DebugGui::HeightLeft() {
  EnsureFrame();
  return ImGui::GetContentRegionAvail().y;
}

void DebugGui::Label(const std::string& text, Color color, float size) {
  EnsureFrame();
  State().texts.push_back({text});
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{color.r, color.g, color.b, color.a});
  ImGui::PushTextWrapPos();
  ImGui::SetWindowFontScale(size / kTextSize);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::SetWindowFontScale(1);
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

bool DebugGui::Button(const std::string& caption, Vector2 size) {
  EnsureFrame();
  return NoteControl(caption, ImGui::Button(Identified(caption).c_str(), {size.x, size.y}));
}

bool DebugGui::Toggle(const std::string& caption, bool& value) {
  EnsureFrame();
  return NoteControl(caption, ImGui::Checkbox(Identified(caption).c_str(), &value));
}

bool DebugGui::TextField(std::string& text, int mostCharacters) {
  EnsureFrame();
  std::string buffer = text;
  // Room for the limit at four bytes a character, or for a longer text passed in, plus the closing
  // zero: a limit of 10 gives at least 41 bytes. Just an edited text is cut, by characters rather
  // than bytes.
  buffer.resize(std::max<std::size_t>(text.size(), mostCharacters * kLongestCharacterBytes) + 1);
  ImGui::SetNextItemWidth(-1);
  const bool changed = ImGui::InputText(Identified("").c_str(), buffer.data(), buffer.size());
  if (changed) text = EncodeUtf8(DecodeUtf8(buffer.c_str()).substr(0, mostCharacters));
  return NoteControl(text, changed);
}

void DebugGui::SameLine() {
  EnsureFrame();
  ImGui::SameLine();
}

void DebugGui::Hint(const std::string& text) {
  EnsureFrame();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text.c_str());
}

void DebugGui::Cover(const std::shared_ptr<Texture>& picture) {
  EnsureFrame();
  const ImVec2 low = ImGui::GetItemRectMin();
  const ImVec2 high = ImGui::GetItemRectMax();
  State().covers.emplace_back(picture,
                              Rect::FromCorners(ToScreen({low.x, low.y}), ToScreen({high.x, high.y})));
}

void DebugGui::LabelAt(Vector2 position, const std::string& text, Color color, float size) {
  State().texts.push_back({text});
  // Captures copies, since Draw runs this after the caller has returned. Marks alone don't start a
  // toolkit frame.
  State().marks.emplace_back([=](Canvas& canvas) {
    const Font& font = Font::Get(FontWeight::regular);
    Vector2 pen = ToScreen({position.x, position.y + font.Ascent(size)});
    for (const std::string& line : Split(text, '\n')) {
      canvas.DrawText(font, DecodeUtf8(line), pen, size, color);
      pen.y -= font.LineHeight(size);
    }
  });
}

void DebugGui::PictureAt(const Rect& rect, const std::shared_ptr<Texture>& texture, Color tint, float degrees,
                         Vector2 pivot) {
  State().marks.emplace_back([=](Canvas& canvas) {
    const Vector2 hinge = ToScreen(pivot);
    // Read from the right: moves the pivot to the origin, turns, moves back. The transform is
    // reset afterwards so that the next mark isn't turned too.
    canvas.SetTransform(Affine::Translation(hinge) * Affine::Rotation(-degrees) *
                        Affine::Translation(-hinge));
    canvas.DrawTexture(texture, Rect::FromCorners(ToScreen(rect.Min()), ToScreen(rect.Max())), tint);
    canvas.SetTransform({});
  });
}

// While components run, this knows just what they have listed so far in the frame; afterwards it
// knows the whole frame, until the next RunFrame.
bool DebugGui::HasPointer() {
  const Vector2 pointer = ToScreen(Input::PointerPosition());
  return std::ranges::any_of(State().covered, [&](const Rect& rect) { return rect.Contains(pointer); });
}

std::vector<std::string> DebugGui::ShownTexts() {
  std::vector<std::string> texts;
  for (const ShownText& shown : State().texts) texts.push_back(shown.text);
  return texts;
}

std::optional<Vector2> DebugGui::Locate(const std::string& caption) {
  for (const ShownText& shown : State().texts) {
    if (shown.control && shown.text == caption) return shown.control;
  }
  return std::nullopt;
}

// Clears the old records just before the components refill them, so they stay readable between
// frames.
void DebugGui::RunFrame(const Body& components) {
  GuiState& state = State();
  state.frameBegun = false;
  state.covered.clear();
  state.nextId = 0;
  state.texts.clear();
  state.marks.clear();
  state.covers.clear();
  components();
  if (state.frameBegun) ImGui::Render();
}

void DebugGui::Draw(Canvas& canvas) {
  // Order is depth here: marks lie under the windows, covers over them.
  for (const auto& mark : State().marks) mark(canvas);
  // Without a begun frame there may be no context to ask, or its draw data would be an earlier
  // frame's.
  const ImDrawData* data = State().frameBegun ? ImGui::GetDrawData() : nullptr;
  for (int i = 0; data && i < data->CmdListsCount; ++i) DrawCommands(canvas, *data->CmdLists[i]);
  for (const auto& [picture, rect] : State().covers) canvas.DrawTexture(picture, rect, Color::kWhite);
}

// Drops the context and the glyph texture; the next control builds both anew.
void DebugGui::Reset() { State() = {}; }

}  // namespace lumen
