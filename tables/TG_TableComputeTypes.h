#pragma once
// The types of the computations of a table: value conversion, statistics, measurement series,
// text import and export, laboratory transforms and comparison lists.

#include <QString>
#include <functional>

#include "base/Ext_math.h"
#include "platform/DateTime.h"

// --- value conversion, statistics and text export of tables
enum TConvertValuesOption : quint8 { usccvop_FormatValues = 0, usccvop_LocalizeDecimalSeparator = 1 };
using TConvertValuesOptions = quint8;  // bit (1 << option): FormatValues 1, LocalizeDecimalSeparator 2
constexpr TConvertValuesOptions ConvertValuesBit(TConvertValuesOption o) { return TConvertValuesOptions(1u << o); }
// The time units of a grouping or of a relative time window (stored as a byte).
enum TTimeRange : quint8 {
  tiaxrt_minutes = 0,
  tiaxrt_hours = 1,
  tiaxrt_days = 2,
  tiaxrt_months = 3,
  tiaxrt_years = 4,
  tiaxrt_halfyears = 5,
  tiaxrt_singlemonth = 6,
  tiaxrt_singlehalfyear = 7,
  tiaxrt_allyears = 8,
  tiaxrt_weeks = 9,
};
enum TTimeRangePos : quint8 { tiaxp_begin, tiaxp_middle };
enum TExportHeaderType : quint8 {
  meh_None, meh_Shortname, meh_ShortWithUnit, meh_Longname, meh_LongWithUnit, meh_UserDefined,
};
class TWO_System;
class TGClass_GMesImportDataSourceLDM;
class TGClass_CompListGroup;
class TGClass_CompList;
class TGClass_CompListField;
class TGClass_CopyGUIDsDiffs;
// Recodes an input code of a dictionary that recodes (content, dictionary descriptor, whether
// the field belongs to the SEP-compatible layer description, the field's SEP number).
using TInputCodeRecoder = std::function<QString(const QString& AContent, const QString& ADictionaryDesc,
                                                bool AUseTheSEP, int ASEPDefWB)>;
void SetInputCodeRecoder(TInputCodeRecoder ARecoder);

