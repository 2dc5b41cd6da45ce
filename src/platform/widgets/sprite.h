#pragma once

#include <string>

#include "platform/widgets/picture.h"

namespace lumen {

// Shows a piece of the game's art, or a named box style, by name. An empty or unknown name draws nothing.
class Sprite : public ImageWidget {
 public:
  const std::string& SpriteName() const { return spriteName_; }
  void SetSpriteName(std::string name);

  void Draw(Canvas& canvas) override;
  // Starts decoding the art in the background, for a page that is about to be shown.
  void DecodeAhead() const;

 private:
  std::string spriteName_;
  // Looked up when first drawn, so that a game that never draws loads no art.
  bool resolved_ = false;
  const BoxStyle* style_ = nullptr;
  std::shared_ptr<Texture> image_;
};

}  // namespace lumen
