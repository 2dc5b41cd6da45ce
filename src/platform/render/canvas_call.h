#pragma once

// For the canvas's own drawing calls only.

#include <cstring>
#include <exception>
#include <string_view>
#include <type_traits>

#include "platform/render/canvas.h"
#include "platform/render/texture.h"

namespace lumen {

// One public drawing call. The outermost begins a shape; with a cache, it either copies what the same call
// made last time or, when it ends, leaves what it made for the next.
class Canvas::Call {
 public:
  template <class... Args>
  explicit Call(Canvas& canvas, const Args&... arguments)
      : canvas_(canvas), isOutermost_(canvas.callDepth_++ == 0), key_(canvas.key_) {
    if (!isOutermost_) return;
    canvas.BeginShape();
    if (!canvas.cache_) return;
    key_.clear();
    CanvasCache& cache = *canvas.cache_;
    (Add(arguments), ...);
    Add(canvas.transform_, canvas.opacity_, canvas.additive_, canvas.clips_.back(), canvas.Width(),
        canvas.Height());
    entry_ = cache.used_++;
    if (entry_ == cache.entries_.size()) cache.entries_.emplace_back();
    CanvasCache::Entry& entry = cache.entries_[entry_];
    if (entry.key.size() == key_.size() && std::memcmp(entry.key.data(), key_.data(), key_.size()) == 0) {
      canvas.Replay(entry);
      isReplayed_ = true;
      return;
    }
    entry.key.assign(key_.begin(), key_.end());
    batchStart_ = canvas.list_.batches.size();
    shapeStart_ = canvas.list_.shapes.size() - 1;
    vertexStart_ = canvas.list_.vertices.size();
    indexStart_ = canvas.list_.indices.size();
  }
  ~Call() {
    --canvas_.callDepth_;
    if (!isOutermost_ || entry_ == kNone || isReplayed_) return;
    // A call that failed half way leaves nothing to copy.
    if (std::uncaught_exceptions() > exceptions_) {
      canvas_.cache_->entries_[entry_].key.clear();
    } else {
      canvas_.Record(*this);
    }
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // True when the call's triangles are already on the canvas.
  bool IsReplayed() const { return isReplayed_; }
  float Result() const { return canvas_.cache_->entries_[entry_].result; }
  float Returns(float result) {
    if (isOutermost_ && entry_ != kNone) canvas_.cache_->entries_[entry_].result = result;
    return result;
  }

 private:
  friend class Canvas;
  static constexpr std::size_t kNone = ~std::size_t{0};

  void AddBytes(const void* bytes, std::size_t count) {
    const std::size_t at = key_.size();
    key_.resize(at + count);
    std::memcpy(key_.data() + at, bytes, count);
  }
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof value);
  }
  template <class T>
  void Add(std::span<const T> values) {
    Add(values.size());
    AddBytes(values.data(), values.size_bytes());
  }
  void Add(std::u32string_view text) { Add(std::span<const char32_t>(text.data(), text.size())); }
  // What a texture's pixels do not decide of the triangles.
  void Add(const std::shared_ptr<Texture>& texture) {
    Add(texture.get());
    if (texture) Add(texture->Width(), texture->Height(), texture->Density());
  }
  template <class... More>
  void Add(const More&... values) requires(sizeof...(More) > 1) {
    (Add(values), ...);
  }

  Canvas& canvas_;
  bool isOutermost_;
  bool isReplayed_ = false;
  int exceptions_ = std::uncaught_exceptions();
  std::size_t entry_ = kNone;
  KeptArray<std::byte>& key_;
  std::size_t batchStart_ = 0;
  std::size_t shapeStart_ = 0;
  std::size_t vertexStart_ = 0;
  std::size_t indexStart_ = 0;
};

}  // namespace lumen
