#include "graphics/reports/TG_DrawReport.h"

#include "base/StringList.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/reports/TG_ReportPages.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The object behind a frame answer: a loaded object's wrapped object, or the object itself.
TGClass_QuarloObject* QuarloObjectOf(TG_Quarlo* AObject) {
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(AObject)) return loaded->LoadedObject;
  return QuarloDynCast<TGClass_QuarloObject>(AObject);
}

bool HasSeveralTexts(const TGClass_LocalizeStrings* AList) { return AList && AList->Count() > 1; }

void SetHelp(TG_Quarlo* AObject, qint32 AHelpID) {
  if (AObject) AObject->SetHelpClassID(AHelpID);
}

}  // namespace

// --- the element ---------------------------------------------------------------------------------

void TGClass_DrawReport::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FGraphicDrawReport.reset();
  FFlexPages = std::make_unique<TFlexPages>();
  HorizontalAlignOffset = 0;
  VerticalAlignOffset = 0;
  FLegendItems = TGClass_LegendItems::CreateRoot();
}

void TGClass_DrawReport::FreeRuntime() {
  FGraphicDrawReport.reset();
  FFlexPages.reset();
  FLegendItems.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawReport::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  if (Basic()) Basic()->SetIdentKind(QLOT_DrawReport);
}

void TGClass_DrawReport::InitHelp() {
  TGClass_GraphicElementar::InitHelp();
  SetHelpClassID(741);
  SetHelp(Basic(), 752);
  SetHelp(ReportParams(), 753);
  TGClass_Report* r = Report();
  if (!r) return;
  SetHelp(r, 755);
  if (TGClass_ReportDataSource* d = r->ReportDataSource()) {
    SetHelp(d, 758);
    if (d->PreSelection()) {
      SetHelp(d->PreSelection(), 912);
      SetHelp(d->PreSelection()->Selectors(), 914);
    }
    SetHelp(d->TableSelection(), 918);
  }
  SetHelp(r->ListComparison(), 872);
  SetHelp(r->ReportStat(), 875);
  SetHelp(r->ReportYearStat(), 3739);
  SetHelp(r->ReportCols(), 761);
  SetHelp(r->ReportBottomFooter(), 7189);
  SetHelp(r->ReportTopFooter(), 7189);
  SetHelp(r->ReportHeader(), 4010);
  if (TGClass_ReportLayout* l = r->ReportLayout()) {
    SetHelp(l, 866);
    SetHelp(l->BackGround(), 4440);
    SetHelp(l->Boundaries(), 863);
    SetHelp(l->HorLines(), 864);
    SetHelp(l->VerLines(), 865);
  }
  SetHelp(r->ReportLabor(), 5326);
  SetHelp(r->ReportGrainConfigMain(), 6300);
  SetHelp(r->ReportGrainConfigF(), 6298);
  SetHelp(r->ReportGrainConfigA(), 6299);
}

QString TGClass_DrawReport::GetUserClassName() {
  const QString name = Basic() ? Basic()->ElementName() : QString();
  return name.isEmpty() ? ResStr(3033) : name;
}

QString TGClass_DrawReport::GetObjName() { return ResStr(3033); }

TG_Quarlo* TGClass_DrawReport::TreeViewUI_DefaultClass() {
  TGClass_Report* r = Report();
  if (!r) return nullptr;
  if (r->IsBasic()) {
    if (r->ReportColsDef() && r->ReportColsDef()->ColumDefinitionType() == rcdft_DataSource) return r->ReportColsDef();
    return r->ReportCols();
  }
  switch (r->CalcReportType()) {
    case grfcrp_unknown:
      return r;
    case grfcrp_YearStatistic:
      return r->ReportYearStat();
    case grfcrp_GrainF:
      return r->ReportGrainConfigF();
    case grfcrp_GrainA:
      return r->ReportGrainConfigA();
    case grfcrp_GrainMain:
      return r->ReportGrainConfigMain();
    case grfcrp_GrainFPre:
      return r->ReportGrainConfigFPre();
    default:
      return nullptr;
  }
}

void TGClass_DrawReport::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (!GetDATA_Database() || CalcOK) return;
  if (FGraphicDrawReport) {
    if (CalcError == 4) {
      ProblemInfo.ProblemMsg = 1191;
      ProblemInfo.SolutionMsg = 1576;
    }
  } else {
    ProblemInfo.ProblemMsg = 2719;
    ProblemInfo.SolutionMsg = 0;
  }
}

bool TGClass_DrawReport::LanguageChangedNeedsDATARefresh() {
  TGClass_Report* r = Report();
  if (!r || !r->ReportCols()) return false;
  for (TGClass_ReportCol* c : r->ReportCols()->Columns()) {
    if (c->TextParams() && HasSeveralTexts(c->TextParams()->Text_LocalizeStrings())) return true;
    TGClass_ReportColParams* p = c->ColParams();
    if (p && p->UseRTFColumnTitle() && p->ReportColHeaderText()) {
      const TGClass_ReportColHeaderText* h = p->ReportColHeaderText();
      if (HasSeveralTexts(h->TitleRTF_LocalizeStrings()) || HasSeveralTexts(h->Title_LocalizeStrings())) return true;
    }
  }
  return false;
}

qint32 TGClass_DrawReport::GetDataSourceType() {
  TGClass_Report* r = Report();
  TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject());
  if (!r || !object) return 0;
  if (r->IsReportGrain()) return 9;
  const QString desc = r->ReportDataSource() ? GetFinalLogDataSourceDesc(r->DataSourceText()) : QString();
  const QString upper = desc.toUpper();
  if (upper == QLatin1String("->SMPREP")) return 9;
  if (upper == QLatin1String("->FILREP")) return object->WELL_GetFILTabType();
  if (upper == QLatin1String("->LOCREP") || upper == QLatin1String("->INVREP")) return 1;
  if (upper == QLatin1String("->UTQREP") || upper.startsWith(QLatin1String("-> "))) return 0;
  if (TGClass_TableStructure* s = object->TABLES_FindDataStructure(desc)) return s->TableType();
  return 0;
}

qint32 TGClass_DrawReport::GetDataSourceInvType() {
  TGClass_Report* r = Report();
  const QString upper = r ? r->DataSourceText().toUpper() : QString();
  if (upper == QLatin1String("->SMPREP")) return 9;
  if (upper == QLatin1String("->FILREP")) return 8;
  return 1;
}

bool TGClass_DrawReport::DisableMFrameObjektListWork() {
  TGClass_Report* r = Report();
  return INFO_IsPartOfMFrame() && r && r->IsBasic() && r->IsReportQOMQuery();
}

bool TGClass_DrawReport::IsMergeAllMFrameObjectsStatistic() {
  TGClass_Report* r = Report();
  return INFO_IsPartOfMFrame() && r && r->UseMergedMFrameStatistic();
}

void TGClass_DrawReport::DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName,
                                                   TStringList& List) {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  if (!d || !d->DataSource().startsWith(QLatin1String("-> "))) return;
  if (!OldName.isEmpty() && d->DataSource() == QStringLiteral("-> ") + OldName)
    d->SetDataSource(QStringLiteral("-> ") + NewName);
  List.Add(d->DataSource());
}

void TGClass_DrawReport::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  if (ReportParams()) ReportParams()->LoadSgnSymTabs(ChangeQUARDEF);
}

void TGClass_DrawReport::DATA_DefineCols(const QStringList& Macros) {
  TGClass_Report* r = Report();
  if (!r || !r->ReportCols()) return;
  r->ReportCols()->FreeAll();
  for (const QString& macro : Macros) r->ReportCols()->AddColumn()->SetText(macro);
}

// --- the grid report from a table ----------------------------------------------------------------

TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildGReportFromTable(TGClass_QuarloObject* AObject,
                                                                      TGClass_Table* ATable,
                                                                      quint8 ATranslateLanguage,
                                                                      const QStringList& AINVIDList) {
  TGClass_Report* r = Report();
  if (!r || !r->ReportCols() || !ATable || !ATable->GetTableStructure()) return {};
  if (ATable->RecordCount() == 0 && ATable->EmptyTableClassData()) return {};
  auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData());
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!engine || !scale) return {};
  const QString unitSystem = INFO_UnitSystem();
  TQuarloPtr<TGClass_GReport> grid = TGClass_GReport::CreateRoot();
  TGClass_ReportCols* cols = r->ReportCols();
  TGClass_ReportColsDef* def = r->ReportColsDef();
  const auto fill = [&](TGClass_ReportCol& ACol) {
    TGClass_GReportColumn* column = grid->Columns()->AddColumn();
    engine->CalcGReportColumn(AObject, ATable, AINVIDList, ACol, ATranslateLanguage, unitSystem, scale->AngleFactor,
                              *column);
  };
  if (!def || def->ColumDefinitionType() != rcdft_DataSource) {
    for (TGClass_ReportCol* c : cols->Columns()) fill(*c);
    const TGClass_ReportDataSource* d = r->ReportDataSource();
    grid->CheckRemoveLines(cols, d && d->RemoveDuplicateLines(), d && d->RemoveEmptyLines(),
                           d ? d->EmptyCheckCol() : 0, d && d->RemoveLinesDistinct());
    grid->CheckRemoveColumns(cols);
    return grid;
  }
  // The columns follow the fields of the table.
  const TGClass_ReportColsAutoDef* autoDef = def->ReportColsAutoDef();
  cols->FreeAll();
  const TGClass_FieldDefs* fields = ATable->GetTableStructure()->FieldDefs();
  for (int i = 0; fields && i < fields->Count(); ++i) {
    TGClass_FieldDef* field = fields->Field(i);
    if (!field || field->FieldType() == quardft_Blob) continue;
    TGClass_ReportCol* col = cols->AddColumn();
    TQuarloPtr<TG_Quarlo> copy = field->CreateRootClassCopy();
    auto* copyField = QuarloDynCast<TGClass_FieldDef>(copy.get());
    QString name = field->Field_Name();
    name.replace(QLatin1Char(':'), QLatin1Char('.'));
    if (autoDef && autoDef->RemoveTableNames()) {
      const qsizetype dot = name.indexOf(QLatin1Char('.'));
      if (dot >= 0) name = name.mid(dot + 1);
    }
    if (copyField) copyField->SetField_Name(name);
    QString suffix;
    switch (field->FieldType()) {
      case quardft_Date:
        col->ColParams()->SetCellTextFormat(4);
        suffix = autoDef ? autoDef->DateFormat() : QString();
        break;
      case quardft_TimeStamp:
        col->ColParams()->SetCellTextFormat(8);
        suffix = autoDef ? autoDef->DateTimeFormat() : QString();
        break;
      case quardft_Int:
      case quardft_Double:
        col->ColParams()->SetCellTextFormat(2);
        suffix = autoDef ? autoDef->NumericFormat() : QString();
        break;
      case quardft_Text:
        suffix = autoDef ? autoDef->StringFormat() : QString();
        break;
      default:
        break;
    }
    col->AutoColField = std::move(copy);
    col->SetText(QLatin1Char('$') + field->Field_Name() + suffix + QLatin1Char('$'));
    col->TextParams()->SetIgnoreDBBackSlash(true);
    col->ColParams()->SetColumnWidth(100);
    const bool longTitle = autoDef && autoDef->AutoDefHeaderType() == rpcadh_Long;
    col->ColParams()->SetColumnTitle(longTitle ? field->Field_Long() : name);
    fill(*col);
  }
  return grid;
}

void TGClass_DrawReport::LayoutGReport(TGClass_GReport* AGReport) {
  TGClass_Report* r = Report();
  if (!AGReport || !r) return;
  if (!FColWidthPrepared) {
    r->PrepareColWide();
    FColWidthPrepared = true;
  }
  FGraphicDrawReport = TGClass_GraphicDrawReport::CreateRuntime(this);
  FGraphicDrawReport->GenerateFromGReport(AGReport, r->ReportCols(), r->ReportHeader());
  if (r->IsBasic() || r->IsReportStatistic()) {
    FGraphicDrawReport->AddFooter(r->ReportTopFooter(), r->ReportCols(), false);
    FGraphicDrawReport->AddFooter(r->ReportBottomFooter(), r->ReportCols(), true);
  }
}

// --- generation ----------------------------------------------------------------------------------

TQuarloPtr<TGClass_GReport> TGClass_DrawReport::CollectFrameGReport() {
  TGClass_Report* r = Report();
  if (!r || !r->IsSVDataReport()) return {};
  const qint32 count = INFO_IsPartOfMFrame() ? GetDATA_ObjectCount() : 1;
  TQuarloPtr<TGClass_GReport> result;
  for (qint32 i = 0; i < count; ++i) {
    TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject(i));
    if (!object) continue;
    TGClass_Table* table = object->TABLES_FindTable(r->DataSourceText());
    TQuarloPtr<TGClass_GReport> grid = BuildGReportFromTable(object, table, 0, {});
    if (!grid) continue;
    if (!result) {
      result = std::move(grid);
    } else {
      result->AddReport(grid.get());
    }
  }
  return result;
}

void TGClass_DrawReport::GenerationPass() {
  TGClass_Report* r = Report();
  if (!r) return;
  if (r->IsListComparison() && r->ListComparison()) r->ListComparison()->CheckAutoParams();
  if (r->IsReportStatistic() && r->ReportStat()) r->ReportStat()->CheckAutoParams();
  if (r->IsLaborReport() && r->ReportLabor()) r->ReportLabor()->PrepareListCompareReferences();
  TQuarloPtr<TGClass_GReport> grid = CollectFrameGReport();
  LayoutGReport(grid.get());
}

void TGClass_DrawReport::CreateElementPictures() {
  FGraphicDrawReport.reset();
  TGClass_Report* r = Report();
  if (!r) return;
  if (r->ReportCols()) r->ReportCols()->ResetTitleTranslation();
  if (!GetDATA_MesData()) return;
  FColWidthPrepared = false;
  TGClass_ReportDataSource* d = r->ReportDataSource();
  TGClass_PreSelection* pre = d ? d->PreSelection() : nullptr;
  TQuarloPtr<TGClass_StringList> loop = TGClass_StringList::CreateRoot();
  TGClass_Selector* loopSelector = pre ? pre->GetLOOPSelection(*loop) : nullptr;
  if (!loopSelector) {
    GenerationPass();
  } else {
    TG_Quarlo* instance = QView_FindSelectorInstance(loopSelector->SelectorName());
    const QString remembered = instance ? instance->GetPVString(5) : QString();
    TQuarloPtr<TG_Quarlo> saved = pre->CreateRootClassCopy();
    TQuarloPtr<TGClass_GraphicDrawReport> result;
    const auto restore = [&] {
      if (instance) instance->SetPVString(5, remembered);
      pre->AssignClass(saved.get());
    };
    try {
      for (qsizetype i = 0; i < loop->Count(); ++i) {
        const QString entry = loop->GetString(i);
        pre->SetLOOPSelection(entry);
        if (instance) {
          const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
          instance->SetPVString(5, tab >= 0 ? entry.mid(tab + 1) : QString());
        }
        FGraphicDrawReport.reset();
        GenerationPass();
        if (!FGraphicDrawReport) continue;
        if (!result) {
          result = std::move(FGraphicDrawReport);
        } else if (FGraphicDrawReport->Lines()) {
          result->AddLines(FGraphicDrawReport->Lines());
          FGraphicDrawReport.reset();
        }
      }
    } catch (...) {
      FGraphicDrawReport.reset();
      restore();
      throw;
    }
    FGraphicDrawReport = std::move(result);
    restore();
  }
  if (FGraphicDrawReport) FGraphicDrawReport->ParseRowCountMacro();
  LEGEND_FinalCalculation();
}

// --- layout --------------------------------------------------------------------------------------

void TGClass_DrawReport::SetExtention() {
  TGClass_GraphicElementar::SetExtention();
  ExtR.Left += HorizontalAlignOffset;
  ExtR.Right += HorizontalAlignOffset;
  CalculateScreenRefreshRectangle();
}

bool TGClass_DrawReport::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  (void)AUserWide;
  ObjXWide = Basic() ? Basic()->XWide() : 0;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return CanDrawReport();
}

void TGClass_DrawReport::CalcDraw(TDeviceContext* CalcDC) {
  CalcOK = false;
  CalcError = 0;
  if (FFlexPages) FFlexPages->Clear();
  TGClass_Report* r = Report();
  TGClass_GraphicBasic* basic = Basic();
  if (r && basic && FFlexPages) {
    r->PrepareColWide();
    if (FGraphicDrawReport) FGraphicDrawReport->RefreshColumnDefaults(r->ReportCols());
    if (HasPict() && CalcDC) {
      const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
      TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
      const TGClass_ReportLayout* layout = r->ReportLayout();
      TIntRect margin{};
      if (layout) {
        margin.Left = layout->LeftMargin();
        margin.Top = layout->TopMargin();
        margin.Right = layout->RightMargin();
        margin.Bottom = layout->BottomMargin();
      }
      FGraphicDrawReport->CalculateHeaderHeight(text.get(), page, *CalcDC, margin);
      qint32 width = 0, free = 0;
      CalcError = DistributeReportLines(*FGraphicDrawReport, basic->YWide(), *FFlexPages, width, free, [&](int ALine) {
        FGraphicDrawReport->CalculateSizeOfLine(ALine, text.get(), page, *CalcDC, margin);
      });
      CalcOK = CalcError == 0;
      basic->SetXWide(width < 1 ? 50 : width);
      ReportAlignOffsets(*r, *FGraphicDrawReport, FFlexPages->PageCount, free, HorizontalAlignOffset,
                         VerticalAlignOffset);
    } else if (r->ReportHeader() && r->ReportHeader()->HeaderWithoutData()) {
      const qint32 sum = r->ReportCols() ? r->ReportCols()->GetSumColWidthDynamic(0) : 0;
      basic->SetXWide(sum < 1 ? 50 : sum);
    }
  }
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw();  // the base's pass without a context (no recursion)
  FrameCALC_ChildUpdated(this, QLPU_NoMaster);
}

// --- drawing -------------------------------------------------------------------------------------

bool TGClass_DrawReport::CheckDrawReport(qint32& DrawPage) {
  DrawPage = GetGraphActPage();
  if (DrawPage < 1) DrawPage = 1;
  if (!FFlexPages) return false;
  if (FFlexPages->PageCount >= DrawPage) return true;
  const TGClass_Report* r = Report();
  if (FFlexPages->PageCount == 1 && r && r->ReportLayout() && r->ReportLayout()->SinglePageContinue()) {
    DrawPage = 1;
    return true;
  }
  return false;
}

qint32 TGClass_DrawReport::GetPagePictEnd(qint32 PageNumber) {
  const TGClass_GraphicBasic* basic = Basic();
  const qint32 top = basic ? basic->YPos() : 0;
  qint32 page = PageNumber;
  if (!FGraphicDrawReport || !CheckDrawReport(page)) return top;
  qint32 y = top + (page == 1 ? FGraphicDrawReport->HeaderHeight1 : FGraphicDrawReport->HeaderHeight2);
  for (qint32 l = FFlexPages->BeginPic(page); l <= FFlexPages->EndPic(page) && l < FGraphicDrawReport->LineCount(); ++l)
    y += FGraphicDrawReport->Line(l)->GraphicLineHeight;
  return y;
}

void TGClass_DrawReport::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                      const TQL_DrawOptions& DrawOpt) {
  TGClass_Report* r = Report();
  TGClass_GraphicBasic* basic = Basic();
  if (!r || !basic) return;
  TGClass_GReportHeader* header = r->ReportHeader();
  const bool withData = CanDrawReport();
  if (!withData) {
    // Only the header without data, or the error frame where the options ask for it.
    if (!(header && header->HeaderWithoutData())) {
      if (ShowNoDataFrame(DrawOpt)) {
        const bool lines = FGraphicDrawReport && FGraphicDrawReport->LineCount() > 0;
        DrawErrorFaks(DrawDC, World, !GetDATA_Database() ? 0xFF0000 : (lines ? 0x0000FF : 0xFF00FF));
      }
      return;
    }
  }
  qint32 page = 1;
  if (withData && !CheckDrawReport(page)) return;
  const TGClass_ReportLayout* layout = r->ReportLayout();
  TIntRect margin{};
  if (layout) margin = {layout->LeftMargin(), layout->TopMargin(), layout->RightMargin(), layout->BottomMargin()};
  const quint8 layer = basic->Layer();
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  text->PrepareSimpleText(this, layer, nullptr);
  TQuarloPtr<TGClass_GraphicDrawReport> headerOnly;
  TGClass_GraphicDrawReport* table = FGraphicDrawReport.get();
  if (!withData) {
    headerOnly = TGClass_GraphicDrawReport::CreateRuntime(this);
    headerOnly->RefreshColumnDefaults(r->ReportCols());
    headerOnly->RefreshHeader(header);
    headerOnly->CalculateHeaderHeight(text.get(), World, *DrawDC, margin);
    table = headerOnly.get();
  }
  const qint32 voff = page == 1 ? VerticalAlignOffset : 0;
  const qint32 left = basic->XPos() + HorizontalAlignOffset;
  const qint32 right = left + basic->XWide();
  const qint32 bandTop = basic->YPos() + voff;
  const qint32 bodyTop =
      basic->YPos() + (page == 1 ? table->HeaderHeight1 + VerticalAlignOffset : table->HeaderHeight2);
  // The header band: on the first page, or on every page when it repeats.
  if (header && header->DrawHeader() && (header->RepeatHeader() || page == 1)) {
    const qint32 bandBottom = bandTop + table->HeaderHeight1;
    qint32 x = left + margin.Left;
    const TGClass_GReportColumnDefaults* defaults = table->ColumnDefaults();
    for (int c = 0; defaults && c < defaults->Count(); ++c) {
      const TGClass_ReportColParams* p = defaults->Default(c)->ColParams();
      if (!p || p->IsEmptyColumn) continue;
      const qint32 next = x + p->ColumnWidthDynamic;
      const QString title = p->FinalTitle();
      if (!title.isEmpty()) {
        text->PrepareSimpleText(this, layer, header->Font());
        text->RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, true,
                                        {x, bandTop + margin.Top, next - margin.Left - margin.Right,
                                         bandBottom - margin.Bottom},
                                        title);
      }
      x = next;
      if (c < defaults->Count() - 1 && header->Lines())
        header->Lines()->DrawWorld(DrawDC, ParentClass, World, layer, x - margin.Left, bandTop, x - margin.Left,
                                   bandBottom);
    }
  }
  if (!withData) return;
  // The lines of the page.
  const qint32 first = FFlexPages->BeginPic(page), last = std::min(FFlexPages->EndPic(page), table->LineCount() - 1);
  qint32 y = bodyTop;
  const TGClass_GReportColumnDefaults* defaults = table->ColumnDefaults();
  for (qint32 l = first; l <= last; ++l) {
    TGClass_GReportLine* line = table->Line(l);
    qint32 x = left;
    for (int i = 0; i < line->CellCount(); ++i) {
      TGClass_GReportColumnDefault* d = defaults ? defaults->Default(i) : nullptr;
      if (d && d->ColParams() && d->ColParams()->IsEmptyColumn) continue;
      TGClass_GReportCell* cell = line->Cell(i);
      const qint32 w = table->GetCellWide(i, cell);
      if (cell->CellType() != rpct_EmptyLine && cell->CellType() != rpct_Picture && !cell->CellText().isEmpty()) {
        TGClass_Font* font = cell->CellDesign() ? cell->CellDesign()->Font() : (d ? d->Font() : nullptr);
        text->PrepareSimpleText(this, layer, font);
        text->RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, true,
                                        {x + margin.Left, y + margin.Top, x + w - margin.Right,
                                         y + line->GraphicLineHeight},
                                        cell->CellText());
      }
      if (layout && layout->VerLines() && CellDrawsRightLine(cell->CellType(), i, line->CellCount()))
        layout->VerLines()->DrawWorld(DrawDC, ParentClass, World, layer, x + w, y, x + w, y + line->GraphicLineHeight);
      if (layout && layout->HorLines() && l < last && CellTypeHasBottomLine(cell->CellType()))
        layout->HorLines()->DrawWorld(DrawDC, ParentClass, World, layer, x, y + line->GraphicLineHeight, x + w,
                                      y + line->GraphicLineHeight);
      x += w;
    }
    y += line->GraphicLineHeight;
  }
  // The outer frame of the body.
  if (layout && layout->Boundaries() && bodyTop < y) {
    TGClass_Line* b = layout->Boundaries();
    b->DrawWorld(DrawDC, ParentClass, World, layer, left, bodyTop, right, bodyTop);
    b->DrawWorld(DrawDC, ParentClass, World, layer, right, bodyTop, right, y);
    b->DrawWorld(DrawDC, ParentClass, World, layer, right, y, left, y);
    b->DrawWorld(DrawDC, ParentClass, World, layer, left, y, left, bodyTop);
  }
}
