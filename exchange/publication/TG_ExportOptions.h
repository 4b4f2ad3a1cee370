#pragma once
// The settings of the three targets of the measurement-data export: an Access table, a CSV
// file and an Excel workbook. They carry no behaviour; the export that owns them reads them.
// A default is written only when the property is new, so a loaded value stays.

#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_TableComputeTypes.h"  // TExportHeaderType

// The caption under which the user chooses a header type (messages 3721, 6312, 5290, 6301,
// 1219; values 2 and 4 join two of them with " - ").
QString ExportHeaderTypeCaption(TExportHeaderType AType);

class TGClass_ExportOptions_Access : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ExportOptions_Access, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, OutFileName), (String, 2, Tablename))
 protected:
  TGClass_ExportOptions_Access() = default;
};

class TGClass_ExportOptions_CSV : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ExportOptions_CSV, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, OutFileName), (Enum, 2, HeaderType, TExportHeaderType, meh_Shortname))
 protected:
  TGClass_ExportOptions_CSV() = default;
};

class TGClass_ExportOptions_Excel : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ExportOptions_Excel, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, OutFileName), (Enum, 2, HeaderType, TExportHeaderType, meh_Shortname),
                    (Bool, 3, MesPointWorkSheets, false), (Bool, 4, StartExcel, true))
 protected:
  TGClass_ExportOptions_Excel() = default;
};
