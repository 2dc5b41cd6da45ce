#pragma once

namespace lumen {

class Label;
class Sprite;

// Shows a rank, which counts from 0, on the badge of its band. A rank outside every band is logged and leaves
// the badge's picture as it was.
void ShowRank(int rank, Sprite& badge, Label& number);

}  // namespace lumen
