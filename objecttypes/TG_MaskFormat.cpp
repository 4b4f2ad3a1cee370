#include "objecttypes/TG_MaskFormat.h"

#include "base/ProcessState.h"

#if __has_include("base/Quarlo.EditMask.h")
#include "base/FormatSettings.h"
#include "base/Quarlo.EditMask.h"
#define QUARLO_MASK_FORMAT_SHARED 1
#else
#define QUARLO_MASK_FORMAT_SHARED 0
#endif

namespace {

TMaskFormatChecks& Checks() {
  static TMaskFormatChecks checks;
  return checks;
}

const bool kReset = RegisterProcessStateReset("objecttypes/TG_MaskFormat", [] { Checks() = {}; });

}  // namespace

void SetMaskFormatChecks(TMaskFormatChecks AChecks) {
  (void)kReset;
  Checks() = std::move(AChecks);
}

bool MaskFormatUsesSharedGrammar() { return QUARLO_MASK_FORMAT_SHARED != 0 && !Checks().IsSatisfiedBy; }

bool MaskFormatIsSatisfiedBy(const QString& AEditMask, const QString& AText) {
  if (Checks().IsSatisfiedBy) return Checks().IsSatisfiedBy(AEditMask, AText);
#if QUARLO_MASK_FORMAT_SHARED
  return EditMaskIsSatisfiedBy(AEditMask, AText, FormatSettings());
#else
  return true;
#endif
}

bool MaskFormatIsEmptyText(const QString& AEditMask, const QString& AText) {
  if (Checks().IsEmptyText) return Checks().IsEmptyText(AEditMask, AText);
#if QUARLO_MASK_FORMAT_SHARED
  return EditMaskIsEmptyText(AEditMask, AText, FormatSettings());
#else
  return AText.trimmed().isEmpty();
#endif
}
