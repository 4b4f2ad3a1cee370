/*
 * Turns an export header type into the text of its numbered messages.
 */
#include "exchange/publication/TG_ExportOptions.h"

#include "objectmodel/TG_StringResources.h"

QString ExportHeaderTypeCaption(TExportHeaderType AType) {
  switch (AType) {
    case meh_None: return ResStr(3721);
    case meh_Shortname: return ResStr(6312);
    case meh_ShortWithUnit: return ResStr(6312) + QStringLiteral(" - ") + ResStr(5290);
    case meh_Longname: return ResStr(6301);
    case meh_LongWithUnit: return ResStr(6301) + QStringLiteral(" - ") + ResStr(5290);
    case meh_UserDefined: return ResStr(1219);
  }
  // Reached only by a value outside the listed ones, which gives a null string.
  return QString();
}
