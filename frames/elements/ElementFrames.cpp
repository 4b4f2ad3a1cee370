#include "frames/elements/ElementFrames.h"

#include "help/QuarloHelpControls.h"

namespace {
using TFamily = const TElementFrameEntry* (*)(qsizetype& Count);

// The families of element frames; each later family adds its table here.
const TFamily kFamilies[] = {&ElementBaseFrames, &DataSeqFrames};
}  // namespace

void RegisterElementFrameRows(TQuarloFrameClasses& Registry, const TElementFrameEntry* Rows, qsizetype Count) {
  for (qsizetype i = 0; i < Count; ++i) {
    if (Rows[i].KeyClass) Registry.RegisterClass(Rows[i].KeyClass(), Rows[i].FrameClass());
    RegisterHelpFrame(QString::fromLatin1(Rows[i].Name), Rows[i].FrameClass());
  }
}

void RegisterElementFrames(TQuarloFrameClasses& Registry) {
  RegisterElementBaseFrames(Registry);
  RegisterDataSeqFrames(Registry);
}

TQ3PropertyFrameClass ElementFrameClassByName(const QString& FrameClassName) {
  for (TFamily family : kFamilies) {
    qsizetype count = 0;
    const TElementFrameEntry* rows = family(count);
    for (qsizetype i = 0; i < count; ++i)
      if (FrameClassName == QLatin1String(rows[i].Name)) return rows[i].FrameClass();
  }
  return nullptr;
}
