/*
 * Turns the elements of a graphic document into Ungenerate text, AGS lines or workbook rows. The
 * Ungenerate exports let the elements add themselves to a temporary root collection and then walk
 * that flat collection, so group members arrive without any recursion here. The AGS and workbook
 * exports take another path: a shared template visits the reports inside the top-level groups, and
 * a running position (a column, a row or a sheet number) passes from one report to the next. The
 * temporary collection refers to elements that the document still owns, so its guard has to exist
 * before it is filled.
 */
#include "graphics/documents/TG_GraphicExports.h"

#include <cmath>
#include <memory>

#include "base/NumberText.h"
#include "base/StringList.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionUngenerate3D.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

// Five decimals with "."; from 1e15 on with all digits of the double.
QString FixedDot5(double Value) { return FloatToStrFixedDotAllDigits(Value, 5); }

void AddPointLine(TStringList& Lines, double X, double Y) { Lines.Add(FixedDot5(X) + u' ' + FixedDot5(Y)); }

// The report elements that are direct children of top-level groups (only of object frames
// when AFramesOnly), in order.
template <class F>
void ForEachGroupReport(TGClass_Graphic& Graphic, F&& Visit, bool AFramesOnly = false) {
  // The walk goes exactly one level down: a report standing at the top level itself, or in a group
  // inside a group, is not visited. A missing element list, an element that is no group and a
  // group without a member list are passed over.
  TGClass_GraphicObjects* top = Graphic.GetGraphicObjects();
  if (!top) return;
  for (int i = 0; i < top->Count(); ++i) {
    const quint16 kind = graphicedit::KindOf(top->Element(i));
    if (AFramesOnly && kind != QLOT_SObjectFrame && kind != QLOT_MObjectFrame) continue;
    IQuarloGraphicGroup* group = TGClass_GraphicObjects::AsGroup(top->Element(i));
    TGClass_GraphicObjects* members = group ? group->GetGroupObjects() : nullptr;
    if (!members) continue;
    for (int j = 0; j < members->Count(); ++j) {
      TGClass_GraphicElementar* e = members->Element(j);
      if (auto* report = QuarloDynCast<TGClass_DrawReport>(e)) Visit(*e, *report);
    }
  }
}

void ExtendDataSource(TGClass_DrawReport& Report, const QString& ADatasource) {
  Report.AGS_SetDataSource(Report.AGS_GetDataSource() + u':' + ADatasource);
}

}  // namespace

void CreateOutPutCollection(TGClass_Graphic& Graphic, const TQL_DrawOptions& DrawOpt, TG_Quarlo* OutPutCollection) {
  TGClass_GraphicObjects* top = Graphic.GetGraphicObjects();
  if (!top || !OutPutCollection) return;
  for (int i = 0; i < top->ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = top->Element(i)) {
      // The copy is made anew in each round, so whatever happens to the options during one
      // element's call cannot reach the next element.
      const TQL_DrawOptions options = DrawOpt;
      e->CreateOutPutCollection(options, OutPutCollection);
    }
}

namespace {

// The two-dimensional Ungenerate text of the output elements in Collection.
void UngenerateCollectionLines(TGClass_GraphicObjects& Collection, const TQL_DrawOptions& DrawOpt, TStringList& Lines) {
  // The identifier advances only when a feature is really written. A polyline without a point
  // list, a line without basic data or an element of another kind uses up no number, so the
  // features in the text run 1, 2, 3 without gaps.
  qint32 id = 1;
  for (int i = 0; i < Collection.Count(); ++i) {
    TG_Quarlo* item = QuarloDynCast<TG_Quarlo>(Collection.At(i));
    if (auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(item)) {
      const TGClass_PolyPoints* pts = poly->PolyPoints();
      if (!pts) continue;
      Lines.Add(QString::number(id++));
      auto point = [&](int k) {
        const TGClass_PolyPoint* p = pts->PointAt(k);
        if (DrawOpt.UsePrj)
          AddPointLine(Lines, p->RX(), p->RY());
        else
          AddPointLine(Lines, p->X(), p->Y());
      };
      for (int k = 0; k < pts->PointCount(); ++k) point(k);
      if (poly->IsClosed()) point(0);
      Lines.Add(QStringLiteral("END"));
    } else if (auto* line = QuarloDynCast<TGClass_DrawLine>(item)) {
      const TGClass_GraphicBasic* b = line->GetBasic();
      if (!b) continue;
      Lines.Add(QString::number(id++));
      if (DrawOpt.UsePrj) {
        AddPointLine(Lines, b->RXPos(), b->RYPos());
        AddPointLine(Lines, b->RXPos() + b->RXWide(), b->RYPos() + b->RYWide());
      } else {
        AddPointLine(Lines, b->XPos(), b->YPos());
        // The sum is formed in double because position and width are integers: 2000000000 +
        // 500000000 would overflow 32 bits before the conversion to text.
        AddPointLine(Lines, double(b->XPos()) + b->XWide(), double(b->YPos()) + b->YWide());
      }
      Lines.Add(QStringLiteral("END"));
    }
  }
  Lines.Add(QStringLiteral("END"));
}

}  // namespace

void UngenerateLines(TGClass_Graphic& Graphic, const TQL_DrawOptions& DrawOpt, TStringList& Lines) {
  auto collection = TGClass_GraphicObjects::CreateRoot();
  // Declared after the collection, so it is destroyed before it and can detach the borrowed
  // elements while the collection still exists. Swapping the two declarations would reverse that
  // order.
  TQuarloBorrowedItems borrowed(collection.get());  // the elements stay the document's
  CreateOutPutCollection(Graphic, DrawOpt, collection.get());
  UngenerateCollectionLines(*collection, DrawOpt, Lines);
}

QString Ungenerate(TGClass_Graphic& Graphic, const TQL_DrawOptions& DrawOpt, const QString& FileName) {
  TStringList lines;
  UngenerateLines(Graphic, DrawOpt, lines);
  lines.SaveToFile(FileName);
  return {};
}

QString Ungenerate(TGClass_Graphic& Graphic, const TQL_DrawOptions& DrawOpt, TStringList& Protocol, bool World3D,
                   bool AttributeInfoOnly, const QString& FileName) {
  // The output elements of the whole tree (group and frame members included) that the draw
  // options let through; the 3D objects are built from them, never from the top level.
  auto collection = TGClass_GraphicObjects::CreateRoot();
  TQuarloBorrowedItems borrowed(collection.get());
  CreateOutPutCollection(Graphic, DrawOpt, collection.get());
  if (AttributeInfoOnly || World3D) {
    TGClass_Section* section = Graphic.GetMasterCross();
    if (!section) return {};
    // Tested before the 3D export, so AttributeInfoOnly wins when both flags are set, and FileName
    // and Protocol are then not used.
    if (AttributeInfoOnly) return SectionUngenerateAttributeInfo(*section, collection.get());
    return SectionUngenerate3D(*section, collection.get(), Graphic.GetGraphicAttributes(), FileName, Protocol);
  }
  TStringList lines;
  UngenerateCollectionLines(*collection, DrawOpt, lines);
  lines.SaveToFile(FileName);
  return {};
}

void ExportAGSSetDatasource(TGClass_Graphic& Graphic, const QString& ADatasource) {
  if (ADatasource.isEmpty()) return;
  ForEachGroupReport(Graphic, [&](TGClass_GraphicElementar& E, TGClass_DrawReport& Report) {
    const TGClass_GraphicBasic* b = E.GetBasic();
    if (b && b->ElementName().endsWith(QLatin1String("AGSExportChangeDatasource"), Qt::CaseInsensitive))
      ExtendDataSource(Report, ADatasource);
  });
}

void ExportAGS(TGClass_Graphic& Graphic, TStringList& AList, const QString& ADatasource) {
  // The lines are gathered here first because the minimum applies to the sum over the reports, not
  // to each one: two reports with three lines each give six lines and are kept. Until that test
  // AList stays untouched.
  TStringList lines;
  // Handed to the reports one after the other, so a value that one report leaves in it is what the
  // next one starts with.
  qint32 column = 0;
  ForEachGroupReport(Graphic, [&](TGClass_GraphicElementar&, TGClass_DrawReport& Report) {
    if (!ADatasource.isEmpty()) ExtendDataSource(Report, ADatasource);
    Report.IntExportToAGS(lines, column);
  });
  if (lines.Count() <= 4) return;
  if (AList.Count() > 0) AList.Add(QString());
  AList.AddStrings(lines);
}

qint32 ExportExcel(TGClass_Graphic& Graphic, qint32 ExcelTarget, TExcelAdapter* MasterExcel, qint32 LineIndex,
                   const QString& FileName, bool ShowExcel) {
  // Holds a workbook only when the caller gave none, and frees it on return or when an exception
  // leaves the function. A caller's workbook is neither saved nor shown here.
  std::unique_ptr<TExcelAdapter> own;
  TExcelAdapter* workbook = MasterExcel;
  if (!workbook) {
    own = std::make_unique<TExcelAdapter>();
    workbook = own.get();
  }
  qint32 result = LineIndex;
  qint32 sheet = 0;
  // Mode 3 starts at row 0 and puts each further report below the one before (a report
  // written over another from row 0 would leave a mix of both).
  qint32 row = ExcelTarget == 3 ? 0 : LineIndex;
  ForEachGroupReport(
      Graphic,
      [&](TGClass_GraphicElementar&, TGClass_DrawReport& Report) {
        if (ExcelTarget == 1) {
          Report.ExportToSpreadsheet(*workbook, sheet++, 0);
          return;
        }
        // The answer is the next free row. In mode 3, if the first report answers 12, the second
        // starts at row 12 and its own answer becomes the result. Without any report the result
        // remains LineIndex, in mode 3 too.
        row = Report.ExportToSpreadsheet(*workbook, 0, row);
        result = row;
      },
      true);
  if (MasterExcel) return result;
  workbook->SetActiveWorksheet(0);
  const QString written = workbook->SaveToFile(FileName);
  if (ShowExcel) workbook->CheckShowExcelFile(written);
  return result;
}
