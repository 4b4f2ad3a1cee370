/*
 * Joins the document, report and map frame tables: one call registers all three families, another
 * searches them for a frame class by name.
 */
#include "frames/pages/PageFrames.h"

#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"

namespace {
using TFamily = const TElementFrameEntry* (*)(qsizetype& Count);

// The families of page frames; each later family adds its table here.
const TFamily kFamilies[] = {&DocumentFrames, &ReportFrames, &MapFrames};
}  // namespace

void RegisterPageFrames(TQuarloFrameClasses& Registry) {
  RegisterDocumentFrames(Registry);
  RegisterReportFrames(Registry);
  RegisterMapFrames(Registry);
}

TQ3PropertyFrameClass PageFrameClassByName(const QString& FrameClassName) {
  for (TFamily family : kFamilies) {
    qsizetype count = 0;
    const TElementFrameEntry* rows = family(count);
    // Tables are searched in kFamilies order and the first hit wins.
    if (TQ3PropertyFrameClass found = FrameClassInRows(rows, count, FrameClassName)) return found;
  }
  return nullptr;
}
