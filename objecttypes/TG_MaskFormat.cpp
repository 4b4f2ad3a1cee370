/*
 * Forwards both checks unchanged to the shared edit-mask functions, adding a FormatSettings()
 * value on each call.
 */
#include "objecttypes/TG_MaskFormat.h"

#include "base/FormatSettings.h"
#include "base/Quarlo.EditMask.h"

bool MaskFormatIsSatisfiedBy(const QString& AEditMask, const QString& AText) {
  return EditMaskIsSatisfiedBy(AEditMask, AText, FormatSettings());
}

bool MaskFormatIsEmptyText(const QString& AEditMask, const QString& AText) {
  return EditMaskIsEmptyText(AEditMask, AText, FormatSettings());
}
