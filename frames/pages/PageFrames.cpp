#include "frames/pages/PageFrames.h"

#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"

namespace {
using TFamily = const TElementFrameEntry* (*)(qsizetype& Count);

// The families of page frames; each later family adds its table here.
const TFamily kFamilies[] = {&DocumentFrames};
}  // namespace

void RegisterPageFrames(TQuarloFrameClasses& Registry) { RegisterDocumentFrames(Registry); }

TQ3PropertyFrameClass PageFrameClassByName(const QString& FrameClassName) {
  for (TFamily family : kFamilies) {
    qsizetype count = 0;
    const TElementFrameEntry* rows = family(count);
    for (qsizetype i = 0; i < count; ++i)
      if (FrameClassName == QLatin1String(rows[i].Name)) return rows[i].FrameClass();
  }
  return nullptr;
}
