// What a replay on a machine without a screen or sound stands in for: pictures that are never decoded, glyphs
// with no size, debug windows that show nothing and no sound device, as a phone without one has. The table's
// simulation reads none of them.

#include <array>
#include <memory>

#include "platform/audio/sound_device.h"
#include "platform/host/window.h"
#include "platform/render/debug_gui.h"
#include "platform/render/font.h"
#include "platform/render/image.h"

namespace lumen {

Color Pixel::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Image::Image(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::optional<Image> Image::Decode(std::string_view, int) { return std::nullopt; }

std::string Image::EncodePng() const { return {}; }

bool Image::SavePng(const std::string&) const { return false; }

struct Font::Faces {};

Font::Font(FontWeight) : faces_(std::make_unique<Faces>()) {}

Font::~Font() = default;

const Font& Font::Get(FontWeight weight) {
  static std::array<std::unique_ptr<Font>, 3> fonts;
  std::unique_ptr<Font>& font = fonts[static_cast<std::size_t>(weight)];
  if (!font) font.reset(new Font(weight));
  return *font;
}

float Font::Advance(char32_t, float) const { return 0; }

float Font::Kerning(char32_t, char32_t, float) const { return 0; }

float Font::Measure(std::u32string_view, float) const { return 0; }

const Font::Glyph& Font::Render(char32_t, float, int) const {
  static const Glyph blank{};
  return blank;
}

// Blank glyphs need no pages, which therefore never start again.
unsigned Font::AtlasGeneration() const { return 0; }

void DebugGui::RunFrame(const Body& components) { components(); }

void DebugGui::Draw(Canvas&) {}

void DebugGui::Reset() {}

bool DebugGui::HasPointer() { return false; }

void Window::KeepScreenOn() {}

std::unique_ptr<SoundDevice>& SoundDevice::Current() {
  static auto* const device = new std::unique_ptr<SoundDevice>;
  return *device;
}

std::unique_ptr<SoundDevice> SoundDevice::Open() { return nullptr; }

void SoundDevice::OpenAhead() {}

void SoundDevice::CancelOpening() {}

int SoundDevice::PlayingCount() const { return 0; }

SoundDevice::~SoundDevice() = default;

unsigned SoundDevice::Start(const AudioClip&, bool, float, float) { return kNoTicket; }

void SoundDevice::Steer(unsigned, float, float, bool) {}

void SoundDevice::Stop(unsigned) {}

}  // namespace lumen
