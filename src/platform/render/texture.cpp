/*
 * Holds a picture together with premultiplied copies of falling size, made when asked for. A
 * texture from a file starts with its dimensions alone; GetImage decodes the rest at first need,
 * or collects what DecodeAhead began. Edits raise the revision and drop or mark the copies, and
 * Level brings them up to date. Even the const functions change this state without a lock, so one
 * thread at a time may use a texture.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace lumen {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// In a PNG the signature takes 8 bytes and the first chunk's length and type 8 more, so its width
// starts at 16.
constexpr std::size_t kPngWidthOffset = 16;
constexpr std::size_t kPngHeightOffset = 20;

int ReadBigEndian(const char* bytes) {
  unsigned value = 0;
  // The cast keeps bytes above 127 from being extended with sign bits. The bytes 0, 0, 1, 44 give
  // 300.
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return static_cast<int>(value);
}

Pixel Premultiplied(Pixel pixel) {
  if (pixel.a == 255) return pixel;
  // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255 = 100.
  const auto scale = [&](int channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
  return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

Image Premultiplied(Image image) {
  for (Pixel& pixel : image.Pixels()) pixel = Premultiplied(pixel);
  return image;
}

Pixel Average(Pixel p, Pixel q, Pixel r, Pixel s) {
  const auto mean = [&](std::uint8_t Pixel::*channel) {
    return static_cast<std::uint8_t>((p.*channel + q.*channel + r.*channel + s.*channel + 2) / 4);
  };
  return {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
}

// Odd sides round up and the last texel is used twice: a width of 5 gives 3, whose last column
// reads column 4 for both halves. A side of 1 stays 1.
Image Halved(const Image& source) {
  Image half((source.Width() + 1) / 2, (source.Height() + 1) / 2);
  for (int y = 0; y < half.Height(); ++y) {
    const int below = std::min(2 * y + 1, source.Height() - 1);
    for (int x = 0; x < half.Width(); ++x) {
      const int right = std::min(2 * x + 1, source.Width() - 1);
      half.At(x, y) = Average(source.At(2 * x, 2 * y), source.At(right, 2 * y), source.At(2 * x, below),
                              source.At(right, below));
    }
  }
  return half;
}

// One thread that decodes files in the order asked, and touches nothing but the file and its own result.
class BackgroundDecoder {
 public:
  template <class Result>
  static std::future<Result> Add(std::packaged_task<Result()> task) {
    static BackgroundDecoder decoder;
    std::future<Result> result = task.get_future();
    {
      const std::lock_guard lock(decoder.mutex_);
      // The queue holds tasks without a result type; running the outer one runs the inner one,
      // which fulfils the caller's future.
      decoder.queue_.emplace_back(std::move(task));
      // Started with the first task, under the lock, so that two callers cannot both start it.
      if (!decoder.thread_.joinable()) decoder.thread_ = std::thread(&BackgroundDecoder::Run, &decoder);
    }
    decoder.wake_.notify_one();
    return result;
  }

 private:
  BackgroundDecoder() = default;
  ~BackgroundDecoder() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Waking to an empty queue means stopping. Tasks still queued at shutdown are run first, so
      // their futures are fulfilled.
      if (queue_.empty()) return;
      std::packaged_task<void()> task = std::move(queue_.front());
      queue_.pop_front();
      // Add can queue more work while a file is being decoded.
      lock.unlock();
      task();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> queue_;
  std::thread thread_;
  bool stopping_ = false;
};

}  // namespace

Texture::Decoded Texture::DecodeFile(const std::string& path, bool withFirstLevel) {
  Decoded decoded{Image::Decode(ReadFile(path).value_or(""))};
  // The full-size premultiplied copy is made here too, which spares the thread that draws this
  // work.
  if (decoded.image && withFirstLevel) decoded.firstLevel = Premultiplied(*decoded.image);
  return decoded;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const Color& fill) {
  return FromImage(Image(width, height, Pixel::From(fill)));
}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
  std::shared_ptr<Texture> texture(new Texture);
  texture->SetImage(std::move(image));
  return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, int longestSide) {
  std::optional<Image> image = Image::Decode(bytes, longestSide);
  return image ? FromImage(std::move(*image)) : nullptr;
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path, float density) {
  std::array<char, kPngHeightOffset + 4> head{};
  std::ifstream file(path, std::ios::binary);
  // Only the first 24 bytes are read, and a shorter file gives null. Damage further on shows when
  // GetImage decodes.
  if (!file.read(head.data(), head.size())) return nullptr;
  if (!std::string_view(head.data(), head.size()).starts_with(kPngSignature)) return nullptr;

  std::shared_ptr<Texture> texture(new Texture);
  texture->width_ = ReadBigEndian(&head[kPngWidthOffset]);
  texture->height_ = ReadBigEndian(&head[kPngHeightOffset]);
  texture->density_ = density;
  texture->undecodedPath_ = path;
  return texture;
}

Color Texture::GetPixel(int x, int y) const {
  const Image& image = GetImage();
  // Here y counts from the bottom but image rows from the top: in a picture 10 high, y = 0 reads
  // row 9. Points outside take the nearest edge pixel.
  return image
      .At(std::clamp(x, 0, image.Width() - 1), image.Height() - 1 - std::clamp(y, 0, image.Height() - 1))
      .ToColor();
}

void Texture::SetPixel(int x, int y, const Color& color) {
  const Image& image = GetImage();
  // Checked before Edit, so that a point outside changes neither the revision nor the copies.
  if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
  Edit().At(x, image.Height() - 1 - y) = Pixel::From(color);
}

const Image& Texture::GetImage() const {
  if (undecodedPath_.empty()) return image_;
  // The path is emptied first, so a damaged file is reported once and not tried again.
  const std::string path = std::exchange(undecodedPath_, {});
  // Waits if the background decode is unfinished; get also leaves ahead_ invalid.
  Decoded decoded = ahead_.valid() ? ahead_.get() : DecodeFile(path, false);
  if (!decoded.image) Log::Error("Damaged picture: " + path);
  image_ = decoded.image ? std::move(*decoded.image) : Image(1, 1);
  if (decoded.firstLevel) levels_.push_back(std::move(*decoded.firstLevel));
  return image_;
}

void Texture::DecodeAhead() {
  if (undecodedPath_.empty() || ahead_.valid()) return;
  // The task owns a copy of the path and never touches the texture, which may be gone before it
  // runs.
  ahead_ = BackgroundDecoder::Add(
      std::packaged_task<Decoded()>([path = undecodedPath_] { return DecodeFile(path, true); }));
}

void Texture::SetImage(Image image) {
  // Must come before Edit, whose call to GetImage would otherwise decode a file that is about to
  // be replaced.
  undecodedPath_.clear();
  ahead_ = {};
  Edit() = image.Empty() ? Image(1, 1) : std::move(image);
  width_ = image_.Width();
  height_ = image_.Height();
}

Image& Texture::Edit() {
  GetImage();
  // The copies go when the reference is handed out, not when it is written to, so finish writing
  // before the next call to Level.
  levels_.clear();
  changed_.reset();
  ++revision_;
  return image_;
}

Image& Texture::EditArea(int left, int top, int width, int height) {
  GetImage();
  const Area area{std::max(left, 0), std::max(top, 0), std::min(left + width, image_.Width()),
                  std::min(top + height, image_.Height())};
  if (levels_.empty() || area.left >= area.right || area.top >= area.bottom) return Edit();
  // The full-size copy stays, to be patched in Level; the smaller ones are built again from it.
  levels_.resize(1);
  // Several edits merge into one enclosing box: columns 0 to 10 and 50 to 60 become 0 to 60.
  changed_ = changed_ ? Area{std::min(changed_->left, area.left), std::min(changed_->top, area.top),
                             std::max(changed_->right, area.right), std::max(changed_->bottom, area.bottom)}
                      : area;
  ++revision_;
  return image_;
}

const Image& Texture::Level(int level) const {
  const Image& image = GetImage();
  // Taking the area out clears it, so each patch is applied once.
  if (const std::optional<Area> area = std::exchange(changed_, {}); area && !levels_.empty()) {
    for (int y = area->top; y < area->bottom; ++y) {
      for (int x = area->left; x < area->right; ++x) levels_.front().At(x, y) = Premultiplied(image.At(x, y));
    }
  }
  // Halving works on premultiplied colours, so that clear texels add no colour of their own to the
  // average.
  if (levels_.empty()) levels_.push_back(Premultiplied(image));
  while (std::ssize(levels_) <= level) levels_.push_back(Halved(levels_.back()));
  return levels_[level];
}

}  // namespace lumen
