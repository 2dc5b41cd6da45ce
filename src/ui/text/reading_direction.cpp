/*
 * Keeps a grid's direction in step with the localizer's language, repositioning it only when the
 * direction really changes.
 */
#include "ui/text/reading_direction.h"

#include "platform/widgets/grid.h"
#include "ui/text/localizer.h"

namespace lumen {

void ReadingDirection::OnCreate() {
  const Ref<Localizer> localizer = Localizer::Instance();
  localizer->OnChange.Add(this, &ReadingDirection::OnLocalize);
  // The event reports later changes only, so the present language is applied here.
  OnLocalize(localizer->languege);
}

void ReadingDirection::OnLocalize(Languege lan) {
  Grid* row = object().Get<Grid>();
  if (!row || row->rightToLeft == (lan == Languege::fa)) return;
  row->rightToLeft = lan == Languege::fa;
  row->RepositionNextFrame();
}

}  // namespace lumen
