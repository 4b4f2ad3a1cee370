#pragma once
// The data exports of a graphic document besides pictures: its lines and polylines as a
// two-dimensional Ungenerate text file, and the AGS lines of its report elements (the
// report-table elements, asked for their data source and AGS lines), and the workbook of the
// report elements of its object frames; the three-dimensional Ungenerate export comes with
// the cross-section.
//
// Ungenerate text: a feature is its decimal identifier, one line per point "X Y" (five
// decimals, "." as decimal separator) and "END"; a closed polyline repeats its first point;
// the file ends with a further "END".

#include <QString>

#include "graphics/primitives/World.h"

class TExcelAdapter;
class TG_Quarlo;
class TGClass_Graphic;
class TStringList;

// Every top-level element adds its output elements (references, not copies) to
// OutPutCollection, each with a copy of DrawOpt.
void CreateOutPutCollection(TGClass_Graphic& Graphic, const TQL_DrawOptions& DrawOpt, TG_Quarlo* OutPutCollection);

// The two-dimensional Ungenerate text of the document's output elements: polylines with their
// points (world coordinates when DrawOpt.UsePrj is set, else page coordinates), lines with
// their start and end; every other kind is skipped.
void UngenerateLines(TGClass_Graphic& Graphic, const TQL_DrawOptions& DrawOpt, TStringList& Lines);
// The same, written to FileName through a new file that replaces the old one only when it
// was written completely; answers empty (no attribute summary in two dimensions). Errors are
// passed on.
QString Ungenerate(TGClass_Graphic& Graphic, const TQL_DrawOptions& DrawOpt, const QString& FileName);
// The whole export over the output elements that DrawOpt lets through (members of groups
// and frames included): with AttributeInfoOnly only the attribute summary of the 3D objects
// the main cross-section builds from them (nothing written); else with World3D the 3D files
// beside FileName and the protocol (the errors of that export go into Protocol); else the
// two-dimensional file. Answers the attribute summary (empty in two dimensions or without a
// main cross-section).
QString Ungenerate(TGClass_Graphic& Graphic, const TQL_DrawOptions& DrawOpt, TStringList& Protocol, bool World3D,
                   bool AttributeInfoOnly, const QString& FileName);

// Every report that is a direct child of a top-level group and whose element name ends with
// "AGSExportChangeDatasource" (letter case ignored) gets the data source "<its own>:" +
// ADatasource; nothing for an empty ADatasource.
void ExportAGSSetDatasource(TGClass_Graphic& Graphic, const QString& ADatasource);
// The AGS lines of every report that is a direct child of a top-level group, in order (each
// data source extended as above when ADatasource is not empty), appended to AList after an
// empty line when AList is not empty; four lines or fewer are dropped.
void ExportAGS(TGClass_Graphic& Graphic, TStringList& AList, const QString& ADatasource);

// The report elements that are direct children of the top-level object frames (single- and
// multi-object), in order, into a workbook: MasterExcel, or one of its own that is saved to
// FileName (first sheet active) and, when ShowExcel, opened with its program.
// ExcelTarget 1: each report into a worksheet of its own from row 0, LineIndex returned
// unchanged; 3: the reports into the first worksheet one below the other from row 0; any
// other: into the first worksheet from LineIndex. Modes 2 and 3 return the row after the
// last one written. Errors are passed on (nothing is saved then).
qint32 ExportExcel(TGClass_Graphic& Graphic, qint32 ExcelTarget, TExcelAdapter* MasterExcel, qint32 LineIndex,
                   const QString& FileName, bool ShowExcel);
