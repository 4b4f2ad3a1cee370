/*
 * Gathers the tables of the frame families and uses them in two ways: registration feeds their
 * rows to the registry and the help, and the search by name scans the same rows without needing a
 * registry. A new family must be added both to kFamilies and to RegisterElementFrames, or only one
 * of the two ways will know its frames.
 */
#include "frames/elements/ElementFrames.h"

#include "help/QuarloHelpControls.h"

namespace {
using TFamily = const TElementFrameEntry* (*)(qsizetype& Count);

// The families of element frames; each later family adds its table here.
const TFamily kFamilies[] = {&ElementBaseFrames, &DataSeqFrames, &ChartFrames, &TimeLineFrames, &GrainFrames,
                             &ColumnFrames, &LogFrames, &SignFrames, &PictureTextFrames, &LinkFrames};
}  // namespace

void RegisterElementFrameRows(TQuarloFrameClasses& Registry, const TElementFrameEntry* Rows, qsizetype Count) {
  for (qsizetype i = 0; i < Count; ++i) {
    // A null KeyClass must be tested before the call; such a row is still entered for the help
    // below.
    if (Rows[i].KeyClass) Registry.RegisterClass(Rows[i].KeyClass(), Rows[i].FrameClass());
    RegisterHelpFrame(QString::fromLatin1(Rows[i].Name), Rows[i].FrameClass());
  }
}

void RegisterElementFrames(TQuarloFrameClasses& Registry) {
  RegisterElementBaseFrames(Registry);
  RegisterDataSeqFrames(Registry);
  RegisterChartFrames(Registry);
  RegisterGrainFrames(Registry);
  RegisterColumnFrames(Registry);
  RegisterTimeLineFrames(Registry);
  RegisterLogFrames(Registry);
  RegisterSignFrames(Registry);
  RegisterPictureTextFrames(Registry);
  RegisterLinkFrames(Registry);
}

TQ3PropertyFrameClass ElementFrameClassByName(const QString& FrameClassName) {
  for (TFamily family : kFamilies) {
    qsizetype count = 0;
    const TElementFrameEntry* rows = family(count);
    // A family that lacks the name answers nullptr and the search goes on, so the first hit in
    // kFamilies order wins.
    if (TQ3PropertyFrameClass found = FrameClassInRows(rows, count, FrameClassName)) return found;
  }
  return nullptr;
}

// The comparison is exact and minds case: TGfrm_DataSeqAngleParam is not found as
// TGFRM_DataSeqAngleParam.
TQ3PropertyFrameClass FrameClassInRows(const TElementFrameEntry* Rows, qsizetype Count, const QString& FrameClassName) {
  for (qsizetype i = 0; i < Count; ++i)
    if (FrameClassName == QLatin1String(Rows[i].Name)) return Rows[i].FrameClass();
  return nullptr;
}
