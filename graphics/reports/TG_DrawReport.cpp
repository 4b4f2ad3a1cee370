/*
 * Builds a report table from a report definition, spreads it over pages and draws it.
 * CreateElementPictures runs GenerationPass once, or once per entry of a loop selection; a pass
 * collects grid reports object by object and lays them out as FGraphicDrawReport, while year
 * statistics and grain analyses write that table directly. CalcDraw then measures the lines, fills
 * FFlexPages and sets the alignment offsets. Drawing, the page end, the link map and the row under
 * the mouse read these results, so generation must come first and CalcDraw second. The remaining
 * methods serve exports, quick views, pick lists and parameter trees from the same definition.
 */
#include "graphics/reports/TG_DrawReport.h"
#include "base/Codes.h"
#include "graphics/elements/TG_QVSelectorList.h"

#include <functional>
#include <optional>

#include "base/FormatSettings.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.StringLists.h"
#include "base/StringList.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "graphics/charts/TG_MasterDataStatistic.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reportmodel/Quarlo.ReportExport.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "objectmodel/TG_QuarloTree.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/reports/TG_ReportBarCode.h"
#include "graphics/reports/TG_ReportPages.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "graphics/reportmodel/TG_ReportTableGenerators.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentStructure.h"
#include "queries/TG_GQSingleQuery.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "graphics/reports/Quarlo.QVReportSelectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// The object behind a frame answer: a loaded object's wrapped object, or the object itself.
TGClass_QuarloObject* QuarloObjectOf(TG_Quarlo* AObject) {
  // The wrapper is tried first because the frame may answer with either form; callers test the
  // result for null before they use the object.
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(AObject)) return loaded->LoadedObject;
  return QuarloDynCast<TGClass_QuarloObject>(AObject);
}

// A list with a single text reads the same in whatever language is chosen, so it gives no reason
// to rebuild the table.
bool HasSeveralTexts(const TGClass_LocalizeStrings* AList) { return AList && AList->Count() > 1; }

// Accepts null so that InitHelp can pass optional parts straight from their getters; a test is
// needed there only where a part is itself asked for its children.
void SetHelp(TG_Quarlo* AObject, qint32 AHelpID) {
  if (AObject) AObject->SetHelpClassID(AHelpID);
}

// The frame query's rows for a list comparison or a master-data statistic, read through the element.
class TFrameQueryRows : public IMesdataQueryResult {
 public:
  using TRead = std::function<bool(TGClass_Table&)>;
  // The reader passed in usually captures locals of the calling method by reference, so an object
  // of this class must not outlive the call that made it.
  explicit TFrameQueryRows(TRead ARead) : FRead(std::move(ARead)) {}
  bool FrameResult(const TGClass_PreSelection*, const QString&, TSVO_InterpretationTypes,
                   TGClass_Table& ADest) override {
    // The arguments other than the destination are ignored: query, object, identifier and options
    // are already bound in the reader, and ReadFrameQueryResult applies the pre-selection and the
    // table selection itself.
    return FRead(ADest);
  }

 private:
  TRead FRead;
};

}  // namespace

// --- the element ---------------------------------------------------------------------------------

void TGClass_DrawReport::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  // An empty table pointer means that nothing has been generated yet; the page list and the legend
  // exist from here on, so later code fills them rather than creating them.
  FGraphicDrawReport.reset();
  FFlexPages = std::make_unique<TFlexPages>();
  HorizontalAlignOffset = 0;
  VerticalAlignOffset = 0;
  FLegendItems = TGClass_LegendItems::CreateRoot();
}

void TGClass_DrawReport::FreeRuntime() {
  // The element's own parts go before the base class is freed; the table was created with this
  // element as its owner and so is released while the element is still whole.
  FGraphicDrawReport.reset();
  FFlexPages.reset();
  FLegendItems.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawReport::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  if (Basic()) Basic()->SetIdentKind(QLOT_DrawReport);
}

// Walks down the parts of the definition that exist and gives each its help number. Without a
// report only the element, its basic data and its report parameters get one. A new nested part has
// to be added under a test of its owner, since the owner is dereferenced to reach it.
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
    // Tested here because the selectors are fetched through it; the table selection below has no
    // children to visit and goes through SetHelp alone.
    if (d->PreSelection()) {
      SetHelp(d->PreSelection(), 912);
      SetHelp(d->PreSelection()->Selectors(), 914);
    }
    SetHelp(d->TableSelection(), 918);
  }
  if (TGClass_ListComparison* list = r->ListComparison()) {
    SetHelp(list, 872);
    SetHelp(list->ManualParams(), 901);
    SetHelp(list->AutoParams(), 2692);
  }
  if (TGClass_ReportStat* stat = r->ReportStat()) {
    SetHelp(stat, 875);
    SetHelp(stat->ManuellParams(), 893);
  }
  if (TGClass_ReportYearStat* year = r->ReportYearStat()) {
    SetHelp(year, 3739);
    if (TGClass_ReportYearStatConfig* config = year->Config()) {
      SetHelp(config, 3742);
      SetHelp(config->Font(), 3743);
    }
  }
  SetHelp(r->ReportCols(), 761);
  // Both footers carry the same help numbers, so one loop serves them; either may be missing.
  for (TGClass_ReportFooter* footer : {r->ReportBottomFooter(), r->ReportTopFooter()})
    if (footer) {
      SetHelp(footer, 7189);
      SetHelp(footer->FooterLines(), 7191);
    }
  if (TGClass_GReportHeader* header = r->ReportHeader()) {
    SetHelp(header, 4010);
    SetHelp(header->Font(), 4011);
    if (TGClass_SignOutLine* design = header->Design()) {
      if (TGClass_GraphicSign* sign = design->Sign()) {
        SetHelp(sign, 4013);
        SetHelp(sign->SignDefs(), 4014);
        SetHelp(sign->Colors(), 4016);
      }
      SetHelp(design->OutLine(), 4018);
    }
    SetHelp(header->Lines(), 4020);
  }
  if (TGClass_ReportLayout* l = r->ReportLayout()) {
    SetHelp(l, 866);
    if (TGClass_GraphicSign* background = l->BackGround()) {
      SetHelp(background, 4440);
      SetHelp(background->SignDefs(), 4442);
      SetHelp(background->Colors(), 4444);
    }
    SetHelp(l->Boundaries(), 863);
    SetHelp(l->HorLines(), 864);
    SetHelp(l->VerLines(), 865);
  }
  if (TGClass_ReportLabor* labor = r->ReportLabor()) {
    SetHelp(labor, 5326);
    SetHelp(labor->LaborLines(), 5327);
  }
  SetHelp(r->ReportGrainConfigMain(), 6300);
  if (TGClass_ReportGrainConfigF* f = r->ReportGrainConfigF()) {
    SetHelp(f, 6298);
    SetHelp(f->Font(), 6796);
    SetHelp(f->BackGround(), 6798);
    SetHelp(f->FontHeader(), 6797);
  }
  if (TGClass_ReportGrainConfigA* a = r->ReportGrainConfigA()) {
    SetHelp(a, 6299);
    SetHelp(a->Font(), 6806);
    SetHelp(a->BackGround(), 6810);
    SetHelp(a->FontHeader(), 6808);
  }
}

QString TGClass_DrawReport::GetUserClassName() {
  // The name given by the user wins; an empty one falls back to the general resource text that
  // GetObjName also returns.
  const QString name = Basic() ? Basic()->ElementName() : QString();
  return name.isEmpty() ? ResStr(3033) : name;
}

QString TGClass_DrawReport::GetObjName() { return ResStr(3033); }

// Picks the part of the definition that stands for the report in the tree. A basic report gives
// its columns, or the column definition when the columns follow the data source, because those
// columns are rebuilt from the table in each generation. A calculated report gives the
// configuration of its kind; the kinds not named here give null.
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

// Tells two failures apart after the base's check of the frame objects: a table exists but
// CalcDraw stored error 4, or there is no table. A table with a different error code leaves the
// information as the frame check filled it. Nothing is added without a database or after a
// successful calculation.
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

// Column texts are resolved in one language while the grid is built, so a column with several
// language versions needs a new generation when the language changes. RTF titles count only for
// columns that use them.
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

// Gives the table type that the identifier lists, the summary tables and the statistics are asked
// for. The fixed routes are compared in upper case, so "->smprep" also gives 9. Query sources give
// 0, as does a source that the object has no table structure for, and so does a missing object.
qint32 TGClass_DrawReport::GetDataSourceType() {
  TGClass_Report* r = Report();
  TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject());
  if (!r || !object) return 0;
  if (r->IsReportGrain()) return 9;
  const QString desc = r->ReportDataSource() ? GetFinalLogDataSourceDesc(r->DataSourceText()) : QString();
  const QString upper = desc.toUpper();
  if (upper == QLatin1String("->SMPREP")) return 9;
  // The number of the filter table depends on the object, so it is asked for instead of being
  // fixed as for the samples.
  if (upper == QLatin1String("->FILREP")) return object->WELL_GetFILTabType();
  if (upper == QLatin1String("->LOCREP") || upper == QLatin1String("->INVREP")) return 1;
  // The space decides: "-> Wells" names a query of the frame, while "->LOCREP" is a fixed route
  // and was matched above.
  if (upper == QLatin1String("->UTQREP") || upper.startsWith(QLatin1String("-> "))) return 0;
  if (TGClass_TableStructure* s = object->TABLES_FindDataStructure(desc)) return s->TableType();
  return 0;
}

// A simpler answer for the parameter trees that needs no loaded object: samples 9, filters 8, and
// 1 for everything else, a missing report included.
qint32 TGClass_DrawReport::GetDataSourceInvType() {
  TGClass_Report* r = Report();
  const QString upper = r ? r->DataSourceText().toUpper() : QString();
  if (upper == QLatin1String("->SMPREP")) return 9;
  if (upper == QLatin1String("->FILREP")) return 8;
  return 1;
}

// Goes with GenerationPass, where a basic query report in such a frame can run its query once for
// the whole frame instead of once per object.
bool TGClass_DrawReport::DisableMFrameObjektListWork() {
  TGClass_Report* r = Report();
  return INFO_IsPartOfMFrame() && r && r->IsBasic() && r->IsReportQOMQuery();
}

// BuildParameterTree asks this to leave out the fields of single records, which a statistic merged
// over several objects does not have.
bool TGClass_DrawReport::IsMergeAllMFrameObjectsStatistic() {
  TGClass_Report* r = Report();
  return INFO_IsPartOfMFrame() && r && r->UseMergedMFrameStatistic();
}

// Renames and reports in one go: the source "-> Old" becomes "-> New" when Old is the old name,
// and the source as it then stands is added to the list. With an empty old name it just reports.
// Sources that do not start with "-> " are left out.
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

// Replaces the whole column set: the existing columns are freed and one column per macro is added
// in the order given, so settings made on the old columns are gone.
void TGClass_DrawReport::DATA_DefineCols(const QStringList& Macros) {
  TGClass_Report* r = Report();
  if (!r || !r->ReportCols()) return;
  r->ReportCols()->FreeAll();
  for (const QString& macro : Macros) r->ReportCols()->AddColumn()->SetText(macro);
}

// Returns the table's texts as rows, with a line break inside a cell starting a further row. The
// cells "a", "b" CR "c", "d" give the rows [a, b] and [c, d]: what follows a break continues in
// the new row. Rows whose cells are all empty are dropped, and without a table the list is empty.
QList<QStringList> TGClass_DrawReport::Report_GetContentRows() {
  QList<QStringList> rows;
  if (!FGraphicDrawReport) return rows;
  for (int l = 0; l < FGraphicDrawReport->LineCount(); ++l) {
    const TGClass_GReportLine* line = FGraphicDrawReport->Line(l);
    QStringList row;
    for (int i = 0; i < line->CellCount(); ++i) {
      const QStringList pieces = line->Cell(i)->CellText().split(u'\r');
      // Splitting an empty text still gives one empty piece, so first() is valid and an empty cell
      // keeps its place in the row.
      row << pieces.first();
      for (qsizetype p = 1; p < pieces.size(); ++p) {
        if (!row.join(QString()).isEmpty()) rows << row;
        row = QStringList{pieces[p]};
      }
    }
    if (!row.join(QString()).isEmpty()) rows << row;
  }
  return rows;
}

QStringList TGClass_DrawReport::Report_GetColumnCaptions() {
  TStringList titles;
  if (TGClass_Report* r = Report()) ExportColumnTitles(r->ReportCols(), titles);
  return titles.ToStringList();
}

void TGClass_DrawReport::Report_GetContentTable(TGClass_Table* ATable) {
  if (FGraphicDrawReport) FGraphicDrawReport->GetContentTable(ATable);
}

// --- the grid report from a table ----------------------------------------------------------------

TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildGReportFromTable(TGClass_QuarloObject* AObject,
                                                                      TGClass_Table* ATable,
                                                                      quint8 ATranslateLanguage,
                                                                      const QStringList& AINVIDList) {
  // Fills a grid report from a table in one of two ways: with the columns of the definition, or
  // with columns made anew from the table's fields. An empty pointer means that there is nothing
  // to lay out, because a needed part is missing; AppendGReport and LayoutGReport both accept
  // that.
  TGClass_Report* r = Report();
  if (!r || !r->ReportCols() || !ATable || !ATable->GetTableStructure()) return {};
  // A table without records stops here only if EmptyTableClassData also holds; otherwise it goes
  // through the columns like a filled one.
  if (ATable->RecordCount() == 0 && ATable->EmptyTableClassData()) return {};
  auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData());
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!engine || !scale) return {};
  const QString unitSystem = INFO_UnitSystem();
  TQuarloPtr<TGClass_GReport> grid = TGClass_GReport::CreateRoot();
  TGClass_ReportCols* cols = r->ReportCols();
  TGClass_ReportColsDef* def = r->ReportColsDef();
  // Adds one grid column and lets the measurement engine calculate it. Grid columns and report
  // columns are matched by position later, so this must run once per report column and in the same
  // order.
  const auto fill = [&](TGClass_ReportCol& ACol) {
    TGClass_GReportColumn* column = grid->Columns()->AddColumn();
    engine->CalcGReportColumn(AObject, ATable, AINVIDList, ACol, ATranslateLanguage, unitSystem, scale->AngleFactor,
                              *column);
  };
  if (!def || def->ColumDefinitionType() != rcdft_DataSource) {
    for (TGClass_ReportCol* c : cols->Columns()) fill(*c);
    const TGClass_ReportDataSource* d = r->ReportDataSource();
    // The lines go first, so the check of the columns sees just the lines that remain. Without a
    // data source nothing is asked to be removed.
    grid->CheckRemoveLines(cols, d && d->RemoveDuplicateLines(), d && d->RemoveEmptyLines(),
                           d ? d->EmptyCheckCol() : 0, d && d->RemoveLinesDistinct());
    grid->CheckRemoveColumns(cols);
    return grid;
  }
  // The columns follow the fields of the table.
  const TGClass_ReportColsAutoDef* autoDef = def->ReportColsAutoDef();
  // On this route the columns are a product of the table: they are thrown away and derived again
  // for each table, so a setting made on them by hand does not survive.
  cols->FreeAll();
  const TGClass_FieldDefs* fields = ATable->GetTableStructure()->FieldDefs();
  for (int i = 0; fields && i < fields->Count(); ++i) {
    TGClass_FieldDef* field = fields->Field(i);
    // Blob fields get no column, so from here on the number of a column can differ from the number
    // of its field.
    if (!field || field->FieldType() == quardft_Blob) continue;
    TGClass_ReportCol* col = cols->AddColumn();
    // The column keeps its own copy of the field, because the table is often a temporary one that
    // is freed when the caller returns. The shortened name goes on the copy; the table's field
    // stays as it is.
    TQuarloPtr<TG_Quarlo> copy = field->CreateRootClassCopy();
    auto* copyField = QuarloDynCast<TGClass_FieldDef>(copy.get());
    QString name = field->Field_Name();
    // With table names removed, "WELL:DEPTH" first becomes "WELL.DEPTH" and then "DEPTH"; only the
    // part up to the first dot is cut. A name without a dot is kept whole.
    name.replace(QLatin1Char(':'), QLatin1Char('.'));
    if (autoDef && autoDef->RemoveTableNames()) {
      const qsizetype dot = name.indexOf(QLatin1Char('.'));
      if (dot >= 0) name = name.mid(dot + 1);
    }
    if (copyField) copyField->SetField_Name(name);
    QString suffix;
    // The field type settles two things together: the column's cell text format and the format
    // suffix that is added to the macro. Text fields take just a suffix, and the types not listed
    // take neither. Without an automatic definition the suffix stays empty.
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
    // The copy is moved away here, so later lines must use the field itself or the separate name,
    // not the copy.
    col->AutoColField = std::move(copy);
    // The macro takes the field's full name, not the shortened one, since it has to find the field
    // in the table. A field "WELL:DEPTH" with the suffix ";0.00" gives "$WELL:DEPTH;0.00$".
    col->SetText(QLatin1Char('$') + field->Field_Name() + suffix + QLatin1Char('$'));
    col->TextParams()->SetIgnoreDBBackSlash(true);
    col->ColParams()->SetColumnWidth(100);
    const bool longTitle = autoDef && autoDef->AutoDefHeaderType() == rpcadh_Long;
    col->ColParams()->SetColumnTitle(longTitle ? field->Field_Long() : name);
    // Comes last because the calculation reads the text, the format and the parameters set above.
    fill(*col);
  }
  return grid;
}

// Turns a grid into the laid-out table. With no grid it returns early, and the table pointer stays
// as the caller left it, which after the reset in CreateElementPictures means no data.
void TGClass_DrawReport::LayoutGReport(TGClass_GReport* AGReport) {
  TGClass_Report* r = Report();
  if (!AGReport || !r) return;
  // The widths are prepared once per generation; the passes of a loop selection share them.
  // CreateElementPictures clears the flag.
  if (!FColWidthPrepared) {
    r->PrepareColWide();
    FColWidthPrepared = true;
  }
  FGraphicDrawReport = TGClass_GraphicDrawReport::CreateRuntime(this);
  FGraphicDrawReport->GenerateFromGReport(AGReport, r->ReportCols(), r->ReportHeader());
  // Basic reports and statistics get footers; they are added after the lines, the top footer
  // before the bottom one.
  if (r->IsBasic() || r->IsReportStatistic()) {
    FGraphicDrawReport->AddFooter(r->ReportTopFooter(), r->ReportCols(), false);
    FGraphicDrawReport->AddFooter(r->ReportBottomFooter(), r->ReportCols(), true);
  }
}

// --- generation ----------------------------------------------------------------------------------

QList<QStringList> GroupIdentifiersByLocation(const QStringList& AIdentifiers) {
  // Collects neighbouring identifiers of the same location and keeps the order. For identifiers of
  // the locations A, A, B, A the result is three groups, [A, A], [B] and [A], because only
  // neighbours are joined.
  QList<QStringList> groups;
  QStringList group;
  QString key;
  for (const QString& id : AIdentifiers) {
    // Identifiers shorter than six characters, or whose number does not read or is 0, are skipped.
    // They do not end the group being built.
    if (id.size() < 6) continue;
    bool ok = false;
    const qint32 number = InvidNumberText(id).toInt(&ok);
    if (!ok || number == 0) continue;
    const QString locationKey = InvidObjectPart(id);
    if (locationKey != key && !group.isEmpty()) {
      groups << group;
      group.clear();
    }
    key = locationKey;
    group << id;
  }
  // The last group has no change of location after it, so it is added here.
  if (!group.isEmpty()) groups << group;
  return groups;
}

// Adds one object's grid to the combined one. The first grid is taken over as it is, even without
// lines, so that its columns are there; later grids without lines are skipped and so bring no page
// break either.
void TGClass_DrawReport::AppendGReport(TQuarloPtr<TGClass_GReport>& ACombined, TQuarloPtr<TGClass_GReport> AGrid) {
  if (!AGrid) return;
  if (!ACombined) {
    ACombined = std::move(AGrid);
    return;
  }
  if (AGrid->LineCount() < 1) return;
  const TGClass_Report* r = Report();
  // The break is added before the new lines, so it stands between the two objects and not after
  // the last one.
  if (r && r->ReportDataSource() && r->ReportDataSource()->PageBreakOnNewObject()) ACombined->AddNewPage();
  ACombined->AddReport(AGrid.get());
}

// The two routes differ in where the rows come from: tables stored with or calculated for the
// object, or measurement data and queries that the engine works out.
TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildObjectGReport(TGClass_QuarloObject* AObject,
                                                                    const QStringList& AINVIDList) {
  TGClass_Report* r = Report();
  if (!r || !AObject) return {};
  if (r->IsSVDataReport()) return BuildTableRouteGReport(AObject, AINVIDList);
  return BuildMeasurementGReport(AObject, AINVIDList);
}

// Finds the source table by the kind of data source, copies its selected rows into a work table
// and builds the grid from the copy. It ends without a grid when no source table is found.
TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildTableRouteGReport(TGClass_QuarloObject* AObject,
                                                                        const QStringList& AINVIDList) {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  if (!d || !AObject) return {};
  const QString text = r->DataSourceText();
  TGClass_Table* source = nullptr;
  // Owns the calculated summary table while source merely points into it; it has to stay in this
  // scope until the work copy has been taken.
  TQuarloPtr<TGClass_Table> summary;
  quint8 language = quint8(AObject->GetLanguageID());
  QStringList invids = AINVIDList;
  if (r->IsDataSequenceReport()) {
    source = AObject->DATASEQ_FindTableByName(r->GetDataSequenceName(AObject));
  } else if (r->IsDataSequenceSummaryReport()) {
    summary = AObject->DATASEQ_CreateSummaryTable(true, INFO_UnitSystem());
    source = summary.get();
  } else if (r->IsDynamicMeasurementReport()) {
    // Cuts off the five characters of the prefix ">DYM:", so ">DYM:Pump" looks for "Pump".
    source = AObject->DYNMESDATA_FindTable(text.mid(5));
  } else {
    QString desc = GetFinalLogDataSourceDesc(text);
    const QString tableDesc = GetFinalLogDataTableDesc(text);
    // For a layer data class the table's own name is used for the lookup, provided that one is
    // given; otherwise the first descriptor stands.
    if (!tableDesc.isEmpty() && AObject->TABLES_FindLayerDataClass(desc)) desc = tableDesc;
    source = AObject->TABLES_FindTable(desc);
    if (!source) return {};
    // From here the language comes from the table instead of from the object.
    language = quint8(AObject->TRC_GetDrvNumb(desc));
    // Works on the source table itself, so it must run before the rows are copied into the work
    // table.
    if (TGClass_Database* database = DATA_Database())
      database->TABLES_QLQLayers(source, QString::number(AObject->ObjectID()), AObject->ProjectID());
  }
  if (!source) return {};
  // The work table: a copy that keeps the source table's owner; a ground-description layer
  // table is prepared by the object from the data source. The data source's selectors (its
  // table selection, then its pre-selection) select the rows.
  TStringList selectorList;
  d->GetSummarySelectorList(selectorList);
  QStringList selectors;
  for (int i = 0; i < selectorList.Count(); ++i) selectors << selectorList[i];
  TQuarloPtr<TGClass_Table> work = TGClass_Table::CreateRoot();
  const TGClass_TableDescription* description =
      source->GetTableStructure() ? source->GetTableStructure()->Description() : nullptr;
  // These tables are copied without selectors first, because the object then prepares the rows;
  // the selectors are applied one by one afterwards and so see the prepared rows. In the other
  // case the copy applies them at once. The two characters passed along are the wildcards "%" and
  // "_".
  if (description && description->IsObjectGroundDescription()) {
    work->PrepareDataForCalulation(source, QStringList());
    AObject->SVQ_GroundDescriptionPrepareTable(d->FullDataSource(), work.get());
    work->GetTableStructure()->Description()->SetTab_Desc(text);
    for (const QString& selector : selectors) work->TryMakeSelection(selector, u'%', u'_');
  } else {
    work->PrepareDataForCalulation(source, selectors);
  }
  return BuildGReportFromTable(AObject, work.get(), language, invids);
}

// Null for a report that does not use a query as well as for a query that is not found;
// CollectObjectReports uses this as its test for a query report.
TG_Quarlo* TGClass_DrawReport::ReportSourceQuery() {
  TGClass_Report* r = Report();
  if (!r || !r->IsReportQuery()) return nullptr;
  const QString text = r->DataSourceText();
  return DATA_GetSourceQuery(text);
}

TG_Quarlo* TGClass_DrawReport::FrameQueryResult(TG_Quarlo* AQuery, qint32 AObjectType, const QString& AINVID,
                                                const TStringList* AOptionalFields, bool ADistinct) {
  return DATA_FrameQueryResultNeeded(AQuery, AObjectType, AINVID, AOptionalFields, ADistinct);
}

// Makes sure that the query's result is there and then writes it into AResult, with the
// pre-selection and the table selection applied. Callers need not select again. False means that
// AResult was not filled.
bool TGClass_DrawReport::ReadFrameQueryResult(TG_Quarlo* AQuery, qint32 AObjectType, const QString& AINVID,
                                              const TStringList* AOptionalFields, bool ADistinct,
                                              TSVO_InterpretationTypes AOptions, TGClass_Table& AResult) {
  auto* query = QuarloDynCast<TGClass_GQSingleQuery>(AQuery);
  TGClass_ReportDataSource* d = Report() ? Report()->ReportDataSource() : nullptr;
  if (!query || !d) return false;
  // The request has to come before GetActFrameResult, which reads the result that was loaded for
  // the same type and identifier.
  if (!DATA_FrameQueryResultNeeded(query, AObjectType, AINVID, AOptionalFields, ADistinct)) return false;
  const QString selection = d->TableSelection() ? d->TableSelection()->Expression() : QString();
  query->GetActFrameResult(TGQResultObjectType(AObjectType), AINVID, d->PreSelection(), selection, AOptions, &AResult);
  return true;
}

TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildMeasurementGReport(TGClass_QuarloObject* AObject,
                                                                         const QStringList& AINVIDList) {
  // The type and identifier come from the members that CollectObjectReports sets just before it
  // builds, since BuildObjectGReport does not pass them on.
  return BuildQueryRouteGReport(AObject, FActObjectType, FActObjectINVID, AINVIDList);
}

TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildQueryRouteGReport(TGClass_QuarloObject* AObject,
                                                                        qint32 AObjectType, const QString& AINVID,
                                                                        const QStringList& AINVIDList) {
  // Handles query sources first and then measurement data. Within each, calculated reports go to
  // the engine's list comparison or statistic, to the lab report or to the plausibility check, and
  // basic reports are read directly. The branches fill the shared result table and mostly end in
  // BuildGReportFromTable, so a new kind has to do the same.
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData());
  TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  if (!d || !AObject || !engine || !description) return {};
  // Taken from the data source even for query reports, where it usually is 0, because the engine's
  // calls below want a kind in both cases.
  const qint32 kind = GetDataSourceType();
  QStringList types;
  TQuarloPtr<TGClass_Table> result = TGClass_Table::CreateRoot();
  const QString selection = d->TableSelection() ? d->TableSelection()->Expression() : QString();
  TMesdataQuarloObject mesObject(*AObject);
  const quint8 language = quint8(AObject->GetLanguageID());
  const bool fromSource =
      r->ReportColsDef() && r->ReportColsDef()->ColumDefinitionType() == rcdft_DataSource;
  const TSVO_InterpretationTypes summaryOptions =
      InterpretationBit(tsvo_ReplaceDecimalDelimiter) | InterpretationBit(tsvo_ReformatDecimals) |
      InterpretationBit(tsvo_AppendExtMesData) | InterpretationBit(tsvo_MakeLayerSelection);
  // Creates the lab report from the result table. In a frame of several objects with analyses
  // across objects it only appends the rows to the collected data and returns nothing;
  // CollectFrameGReport then builds one grid over all of them.
  const auto labor = [&]() -> TQuarloPtr<TGClass_GReport> {
    TGClass_ReportLabor* l = r->ReportLabor();
    if (!l) return {};
    if (InMultiObjectFrame() && l->UsesMultiAnalyses()) {
      l->AppendToObjectData(result.get(), AObject);
      return {};
    }
    return l->CreateGReportFromData(AObject, result.get(), language, INFO_UnitSystem(), r->ReportCols(),
                                    d->RemoveDuplicateLines(), d->RemoveEmptyMeasurementLines(), d->RemoveEmptyLines(),
                                    d->EmptyCheckCol(), description, d->RemoveLinesDistinct());
  };
  // Makes its own summary table, checks it and shows the checked table; if the calculator returns
  // none, the unchecked one is shown. The types are empty at both places that call it: the query
  // branch has not collected them, and the other branch clears them.
  const auto plausi = [&]() -> TQuarloPtr<TGClass_GReport> {
    if (!r->PlausiCalculator()) return {};
    engine->MakeSummaryTable(AObject, kind, AINVIDList, types, d->PreSelection(), selection, summaryOptions, *result);
    TQuarloPtr<TGClass_Table> checked = r->PlausiCalculator()->CalculatePlausis(AObject, result.get());
    return BuildGReportFromTable(AObject, checked ? checked.get() : result.get(), language, {});
  };
  if (r->IsReportQuery()) {
    TG_Quarlo* query = ReportSourceQuery();
    if (!query) return {};
    if (r->IsCalculated()) {
      switch (r->CalcReportType()) {
        case grfcrp_ListCompare: {
          if (!r->ListComparison()) return {};
          // The engine reads the rows through this object when it needs them, here without
          // interpretation options.
          TFrameQueryRows rows([&](TGClass_Table& ADest) {
            return ReadFrameQueryResult(query, AObjectType, AINVID, nullptr, false, 0, ADest);
          });
          engine->CalcLV(&mesObject, &rows, kind, AINVIDList, types, d->PreSelection(), selection,
                         *r->ListComparison(), *result);
          return BuildGReportFromTable(AObject, result.get(), language, {});
        }
        case grfcrp_Statistic: {
          TGClass_ReportStat* stat = r->ReportStat();
          if (!stat) return {};
          // The statistic over the master data of the query's rows.
          bool read = false;
          TFrameQueryRows rows([&](TGClass_Table& ADest) {
            read = ReadFrameQueryResult(query, AObjectType, AINVID, nullptr, false,
                                        InterpretationBit(tsvo_DoInterpret), ADest);
            return read;
          });
          engine->CalcStammdatenStatistic(&mesObject, nullptr, &rows, AINVIDList, d->PreSelection(), selection, *stat,
                                          *result);
          if (!read && stat->Params() && !stat->Params()->Params().isEmpty()) return {};
          return BuildGReportFromTable(AObject, result.get(), language, {});
        }
        case grfcrp_Labor:
          if (!ReadFrameQueryResult(query, AObjectType, AINVID, nullptr, false,
                                    InterpretationBit(tsvo_DoInterpret) | InterpretationBit(tsvo_ReplaceDecimalDelimiter) |
                                        InterpretationBit(tsvo_ReformatDecimals),
                                    *result))
            return {};
          return labor();
        case grfcrp_Plausi:
          return plausi();
        default:
          return {};
      }
    }
    TStringList optional;
    // With an object identifier, or with columns that follow the source, the query is read as it
    // is. Otherwise the fields that the report uses are named as optional fields, and the setting
    // for distinct rows applies.
    const bool plain = !AINVID.isEmpty() || fromSource;
    if (!plain) {
      QStringList names;
      r->AddQueryFieldNames(names);
      for (const QString& n : names) optional.Add(n);
    }
    TSVO_InterpretationTypes options = 0;
    if (d->InterpretSymbolValues()) options |= InterpretationBit(tsvo_DoInterpret);
    // The option has the opposite sense of the setting: records without measurements are asked for
    // unless they are to be removed.
    if (!d->RemoveEmptyMeasurementLines()) options |= InterpretationBit(tsvo_AddEmptyMesDS);
    if (fromSource) options |= InterpretationBit(tsvo_BuildSMPDATTIM);
    if (!ReadFrameQueryResult(query, AObjectType, AINVID, plain ? nullptr : &optional,
                              plain ? false : d->UseDistinctInQuery(), options, *result))
      return {};
    return BuildGReportFromTable(AObject, result.get(), language, {});
  }
  r->GetUsedDatTypes(types);
  // The data types used by the report are collected and loaded before the engine calculates
  // anything from them.
  DATA_LoadMessData(AINVIDList, types);
  result->GetTableStructure()->Description()->SetTab_Type(quint16(kind));
  if (r->IsCalculated()) {
    switch (r->CalcReportType()) {
      case grfcrp_ListCompare:
        if (!r->ListComparison()) return {};
        engine->CalcLV(&mesObject, nullptr, kind, AINVIDList, types, d->PreSelection(), selection, *r->ListComparison(),
                       *result);
        break;
      case grfcrp_Statistic:
        if (!r->ReportStat()) return {};
        // This statistic works on a table of the object instead of on measurements: its rows are
        // selected into a copy and calculated from there.
        if (d->IsReportBaseAndQueryStatistic()) {
          // Holds the substitute table that StatisticDataTable may create; data can point into it,
          // so it must live as long as data is used.
          TQuarloPtr<TGClass_Table> owned;
          TGClass_Table* data = StatisticDataTable(AObject, owned);
          if (!data) return {};
          TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
          QStringList selectors;
          TStringList list;
          d->GetSummarySelectorList(list);
          for (int i = 0; i < list.Count(); ++i) selectors << list[i];
          rows->PrepareDataForCalulation(data, selectors);
          MasterDataStatistic(*r->ReportStat(), *rows, *result);
        } else {
          engine->CalcStatistic(&mesObject, kind, AINVIDList, types, d->PreSelection(), selection, *r->ReportStat(),
                                *result);
        }
        break;
      case grfcrp_Labor:
        // The lab report gets interpreted values in addition to the options shared with the
        // plausibility check.
        engine->MakeSummaryTable(AObject, kind, AINVIDList, types, d->PreSelection(), selection,
                                 summaryOptions | InterpretationBit(tsvo_DoInterpret), *result);
        return labor();
      case grfcrp_Plausi:
        // The types collected above are dropped, so the check sees the summary over an
        // unrestricted list, as it does in the query branch.
        types.clear();
        return plausi();
      default:
        return {};
    }
    return BuildGReportFromTable(AObject, result.get(), language, {});
  }
  // The basic report over measurements: fixed options first, then those that follow the settings
  // of the data source. The additional sort field is handed on here, so the rows arrive already in
  // order.
  TSVO_InterpretationTypes options = InterpretationBit(tsvo_AppendExtMesData) |
                                     InterpretationBit(tsvo_MakeLayerSelection) |
                                     InterpretationBit(tsvo_TranslateSpecialStyleSheets);
  if (d->InterpretSymbolValues()) options |= InterpretationBit(tsvo_DoInterpret);
  if (!d->RemoveEmptyMeasurementLines()) options |= InterpretationBit(tsvo_AddEmptyMesDS);
  if (d->SampleQXConnect() == sgdc_top) options |= InterpretationBit(tsvo_SampleGroundDescriptionAtTop);
  engine->MakeSummaryTable(AObject, kind, AINVIDList, types, d->PreSelection(), selection, options, *result,
                           d->FullDataSource(), d->AdditionalSortField(), d->AdditionalSortFieldSortUp());
  return BuildGReportFromTable(AObject, result.get(), language, {});
}

TGClass_Table* TGClass_DrawReport::StatisticDataTable(TGClass_QuarloObject* AObject,
                                                      TQuarloPtr<TGClass_Table>& AOwned) {
  // Returns the object's table or, if it has none but the type has a structure, an empty table
  // with that structure, so that the statistic still finds its fields. The empty table belongs to
  // AOwned, and the pointer returned is valid only as long as AOwned is kept.
  TGClass_Report* r = Report();
  if (!r || !AObject) return nullptr;
  TGClass_Table* found = nullptr;
  TGClass_TableStructure* structure = nullptr;
  if (r->IsDataSequenceReport()) {
    found = AObject->DATASEQ_FindTableByName(r->GetDataSequenceName(AObject));
    if (!found) structure = AObject->TABLES_FindDataStructure(11, false);
  } else {
    const QString desc = GetFinalLogDataTableDesc(r->DataSourceText());
    found = AObject->TABLES_FindTable(desc);
    if (!found) structure = AObject->TABLES_FindDataStructure(desc);
  }
  if (found) return found;
  if (!structure) return nullptr;
  AOwned = TGClass_Table::CreateRoot();
  AOwned->GetTableStructure()->AssignClass(structure);
  return AOwned.get();
}

// Identifiers that a query supplies in place of the frame's own. An empty list means that there is
// no such query, or that it gave nothing, and the caller then uses the identifiers of the frame.
// Query reports do not use it.
QStringList TGClass_DrawReport::FrameObjectIdentifiers(qint32 AObjectType, const QString& AINVID) {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  if (!d || !d->CanUseObjectIDQuery() || r->IsReportQuery() || d->ObjectIDQuery().isEmpty()) return {};
  TG_Quarlo* query = DATA_GetSourceQuery(d->ObjectIDQuery());
  if (!query) return {};
  // The query's template names the field of the identifiers: it is asked for, so that it is
  // field 0 of the result.
  TStringList fields;
  if (auto* single = QuarloDynCast<TGClass_GQSingleQuery>(query))
    if (single->TemplateDef() && single->TemplateDef()->TemplateDestFields()) {
      const QString field = single->TemplateDef()->TemplateDestFields()->DestINVIDField();
      if (!field.isEmpty()) fields.Add(field);
    }
  // Asked for with distinct rows, so that an identifier that the query meets several times does
  // not repeat the report.
  auto* result = QuarloDynCast<TGClass_Table>(
      FrameQueryResult(query, AObjectType, AINVID, fields.Count() > 0 ? &fields : nullptr, true));
  QStringList ids;
  for (int i = 0; result && i < result->RecordCount(); ++i) ids << result->GetRecord(i)->GetValue(0);
  return ids;
}

void TGClass_DrawReport::CollectObjectReports(TGClass_QuarloObject* AObject, qint32 AObjectType, const QString& AINVID,
                                              QStringList& AINVIDList, TQuarloPtr<TGClass_GReport>& ACombined) {
  // Builds the report of one object of the frame and appends it to the combined grid, or does so
  // for each location named by the identifier query.
  TGClass_Report* r = Report();
  // A query report finds its rows by object type and identifier, so the list is emptied and does
  // not restrict it further.
  if (r && r->IsReportQuery() && ReportSourceQuery()) AINVIDList.clear();
  // Has to be set before the grid is built, because BuildMeasurementGReport reads both members.
  FActObjectType = AObjectType;
  FActObjectINVID = AINVID;
  const auto buildAndAppend = [&](TGClass_QuarloObject* AObj, const QStringList& AList) {
    // Sequence data are loaded before the build, which looks them up by name. The third argument
    // tells a single object apart from a frame of several.
    if (r && r->HandleDataSequences() && AObj) {
      TGClass_Database* database = DATA_Database();
      auto* graphics = QuarloDynCast<TGClass_QuarloObjectGraphics>(CALC_GetQuarloObjectGraphics());
      if (database && graphics)
        graphics->DATASEQ_CheckLoadData(*AObj, *database, !InMultiObjectFrame(), INFO_UnitSystem(),
                                        r->GetReportDataSourceSequenceName());
    }
    AppendGReport(ACombined, BuildObjectGReport(AObj, AList));
  };
  const QStringList ids = FrameObjectIdentifiers(AObjectType, AINVID);
  if (ids.isEmpty()) {
    buildAndAppend(AObject, AINVIDList);
    return;
  }
  // Each group is built against its own location, loaded by the project and number of the group's
  // first identifier. Locations that cannot be loaded are passed over, and the groups after them
  // still follow.
  for (const QStringList& group : GroupIdentifiersByLocation(ids)) {
    const QString& first = group.first();
    auto* location = QuarloObjectOf(DATA_TryLoadLocation(InvidProjectID(first), InvidNumberText(first).toInt()));
    if (location) buildAndAppend(location, group);
  }
  AINVIDList.clear();
}

// Combines the grids of the frame's objects. Outside a frame of several objects there is a single
// one, asked for with index -1, and its grid is returned directly.
TQuarloPtr<TGClass_GReport> TGClass_DrawReport::CollectFrameGReport() {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  if (!d) return {};
  const qint32 kind = GetDataSourceType();
  const bool invrep = r->DataSourceText().compare(QLatin1String("->INVREP"), Qt::CaseInsensitive) == 0;
  TQuarloPtr<TGClass_GReport> result;
  QStringList invids;
  qint32 type = 0;
  QString invid;
  if (!InMultiObjectFrame()) {
    TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject());
    if (!object) return {};
    DATA_GetINVIDList(-1, kind, invids, d->INVArten(), d->INVArtenField(), d->INVArtenExcl());
    DATA_GetObjectTypeAndINVID(-1, type, invid);
    CollectObjectReports(object, type, invid, invids, result);
    return result;
  }
  TGClass_ReportLabor* labor = r->ReportLabor();
  // Rows left from an earlier run would otherwise be counted again, as the objects append to the
  // same collection.
  if (labor) labor->DoneObjectData();
  const qint32 count = GetDATA_ObjectCount();
  {
    TProgressScope progress(quint16(1494), count);
    for (qint32 i = 0; i < count; ++i) {
      // The setting counts from 1 and 0 takes all objects: the value 3 lets just i = 2 through.
      if (d->MFrameObjIndex() != 0 && d->MFrameObjIndex() != i + 1) continue;
      TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject(i));
      if (!object) continue;
      TProgressScope::Step(object->GENDATA_GetLongName());
      // A cancelled run stops collecting, but the objects finished so far still go through the
      // steps after the loop.
      if (ActionCancelRequested) break;
      DATA_GetINVIDList(i, kind, invids, d->INVArten(), d->INVArtenField(), d->INVArtenExcl());
      DATA_GetObjectTypeAndINVID(i, type, invid);
      // On the route over measuring points an object without a list of its own is represented by
      // its own identifier.
      if (invrep && !invid.isEmpty() && invids.isEmpty()) invids << invid;
      CollectObjectReports(object, type, invid, invids, result);
    }
  }
  if (r->IsLaborReportMultiAnalyses() && labor) {
    // The objects only collected their rows: one grid report over all of them.
    result.reset();
    TGClass_QuarloObject* first = QuarloObjectOf(DATA_GetObject());
    if (first && labor->ObjectData)
      result = labor->CreateGReportFromData(first, labor->ObjectData.get(), quint8(first->GetLanguageID()),
                                            INFO_UnitSystem(), r->ReportCols(), d->RemoveDuplicateLines(),
                                            d->RemoveEmptyMeasurementLines(), d->RemoveEmptyLines(), d->EmptyCheckCol(),
                                            DATA_GetMeasurementDescription(), d->RemoveLinesDistinct());
    // The collected rows are released as soon as the grid has been made from them.
    labor->DoneObjectData();
    return result;
  }
  if (labor) labor->DoneObjectData();
  // The grids were mostly checked one by one already, but that check cannot see equal lines that
  // come from two different objects, so the combined grid is checked as a whole.
  if (result)
    result->CheckRemoveLines(r->ReportCols(), d->RemoveDuplicateLines(), d->RemoveEmptyLines(), d->EmptyCheckCol(),
                             d->RemoveLinesDistinct());
  return result;
}

// Runs the query once for the whole frame, with type 0 and an empty identifier. The object serves
// just to resolve the texts and the language.
TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildQueryGReport() {
  TGClass_Report* r = Report();
  if (!r || !r->IsReportQuery()) return {};
  auto* query = ReportSourceQuery();
  TGClass_LoadedQuarloObject* loaded = DATA_GetElementOrDBQuarloObject();
  TGClass_QuarloObject* object = QuarloObjectOf(loaded);
  if (!query || !object) return {};
  // Results kept under an empty identifier are cleared first, because the call below asks with
  // exactly that identifier and would otherwise meet an earlier answer.
  if (auto* single = QuarloDynCast<TGClass_GQSingleQuery>(query)) single->LoadedResults.ClearEmptyINVIDResults();
  // Resets what an object-wise run may have left, so that the members match the call below.
  FActObjectType = 0;
  FActObjectINVID.clear();
  return BuildQueryRouteGReport(object, 0, QString(), {});
}

// One statistic over the measurements of all objects. The values are gathered in the statistic
// object by object and the results are written once at the end, so the rows of just one object are
// held at a time.
TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildMergedMeasurementStatistic() {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData());
  TGClass_ReportStat* stat = r ? r->ReportStat() : nullptr;
  if (!d || !engine || !stat) return {};
  const qint32 kind = GetDataSourceType();
  QStringList types;
  r->GetUsedDatTypes(types);
  // The statistic keeps its values between the calls below, so what is left of an earlier run has
  // to go before the first object.
  stat->ClearParameterRunTimeValues();
  TQuarloPtr<TGClass_Table> work = TGClass_Table::CreateRoot();
  const QString selection = d->TableSelection() ? d->TableSelection()->Expression() : QString();
  qint32 language = -1;
  const qint32 count = GetDATA_ObjectCount();
  for (qint32 i = 0; i < count && !ActionCancelRequested; ++i) {
    TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject(i));
    if (!object) continue;
    QStringList invids;
    DATA_GetINVIDList(i, kind, invids, d->INVArten(), d->INVArtenField(), d->INVArtenExcl());
    // The first object that is found sets the language of the report; -1 means that there is none
    // yet and becomes 0 at the end.
    if (language < 0) language = object->GetLanguageID();
    DATA_LoadMessData(invids, types);
    // The records go but the table is used again, because WriteResults is given this table after
    // the loop.
    work->ClearRecords();
    engine->MakeSummaryTable(object, kind, invids, types, d->PreSelection(), selection,
                             InterpretationBit(tsvo_MakeLayerSelection), *work, QString(), d->AdditionalSortField(),
                             d->AdditionalSortFieldSortUp());
    // An object without rows contributes nothing and does not touch the parameters.
    if (work->RecordCount() > 0) {
      // The parameters are matched to the fields of this object's table before its values are
      // read, since the fields may differ between objects.
      stat->PrepareStatParams(work->GetTableStructure()->FieldDefs());
      stat->AppendValuesFromTable(work.get());
    }
  }
  TQuarloPtr<TGClass_Table> result = TGClass_Table::CreateRoot();
  result->GetTableStructure()->Description()->SetTab_Type(quint16(kind));
  // Returns the index of the first result field, which WriteResults needs to know where its values
  // belong.
  const int first = stat->PrepareStatisticFields(result.get());
  stat->WriteResults(result.get(), work.get(), nullptr, first);
  // The result belongs to none of the objects, so the columns are calculated against an empty one.
  TQuarloPtr<TGClass_QuarloObject> empty = TGClass_QuarloObject::Empty_Create();
  return BuildGReportFromTable(empty.get(), result.get(), quint8(language < 0 ? 0 : language), {});
}

// The counterpart of BuildMergedMeasurementStatistic for rows that come from a query or from
// tables of the objects. It needs at least one object and one statistic parameter. Both branches
// leave a merged table with fields and no records, to which the results are then added.
TQuarloPtr<TGClass_GReport> TGClass_DrawReport::BuildMergedTableStatistic() {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  TGClass_ReportStat* stat = r ? r->ReportStat() : nullptr;
  if (!d || !stat || GetDATA_ObjectCount() < 1 || !GetDATA_MesData() || !stat->Params() ||
      stat->Params()->Params().isEmpty())
    return {};
  stat->ClearParameterRunTimeValues();
  TQuarloPtr<TGClass_Table> merged = TGClass_Table::CreateRoot();
  qint32 language = -1;
  if (r->IsReportQuery()) {
    TG_Quarlo* query = ReportSourceQuery();
    TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetElementOrDBQuarloObject());
    if (!query || !object) return {};
    language = object->GetLanguageID();
    if (auto* single = QuarloDynCast<TGClass_GQSingleQuery>(query)) single->LoadedResults.ClearEmptyINVIDResults();
    QStringList names;
    r->AddQueryFieldNames(names);
    TStringList optional;
    for (const QString& n : names) optional.Add(n);
    if (ReadFrameQueryResult(query, 0, QString(), &optional, d->UseDistinctInQuery(),
                             InterpretationBit(tsvo_DoInterpret), *merged)) {
      stat->PrepareStatParams(merged->GetTableStructure()->FieldDefs());
      stat->AppendValuesFromTable(merged.get());
    }
    // The values are in the statistic by now; the fields stay, because the result columns are
    // appended to them.
    merged->ClearRecords();
  } else {
    const qint32 kind = GetDataSourceType();
    bool fieldsTaken = false;
    TStringList list;
    d->GetSummarySelectorList(list);
    QStringList selectors;
    for (int i = 0; i < list.Count(); ++i) selectors << list[i];
    const qint32 count = GetDATA_ObjectCount();
    for (qint32 i = 0; i < count && !ActionCancelRequested; ++i) {
      TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject(i));
      if (!object) continue;
      QStringList invids;
      DATA_GetINVIDList(i, kind, invids, d->INVArten(), d->INVArtenField(), d->INVArtenExcl());
      if (language < 0) language = object->GetLanguageID();
      TQuarloPtr<TGClass_Table> owned;
      TGClass_Table* data = StatisticDataTable(object, owned);
      // An object with neither a table nor a structure is left out; the others are still merged.
      if (!data) continue;
      // The first table found sets the fields of the result; later tables add values but no
      // fields.
      if (!fieldsTaken) {
        merged->GetTableStructure()->FieldDefs()->AppendFields(*data->GetTableStructure()->FieldDefs());
        fieldsTaken = true;
      }
      TQuarloPtr<TGClass_Table> work = TGClass_Table::CreateRoot();
      const QString own = object->INVID_GetLocationINVID();
      // The copy takes the rows of this object, limited by the identifiers of the frame and by the
      // selectors.
      work->PrepareDataForCalulation(data, &invids, own, selectors);
      stat->PrepareStatParams(work->GetTableStructure()->FieldDefs());
      stat->AppendValuesFromTable(work.get());
    }
  }
  // The number of source fields is also the index of the first calculated one: with 12 source
  // fields the results start at index 12. It must be read before the calculated fields are
  // appended.
  const int start = merged->GetTableStructure()->FieldDefs()->Count();
  TGClass_ReportStat::AppendCalculatedFields(merged->GetTableStructure()->FieldDefs());
  // Matched once more because the field list has just changed; the gathered values stay in the
  // statistic.
  stat->PrepareStatParams(merged->GetTableStructure()->FieldDefs());
  stat->WriteResults(merged.get(), nullptr, nullptr, start);
  TQuarloPtr<TGClass_QuarloObject> empty = TGClass_QuarloObject::Empty_Create();
  return BuildGReportFromTable(empty.get(), merged.get(), quint8(language < 0 ? 0 : language), {});
}

namespace {

// The year statistic of the measuring points into a new laid-out table of AOwner.
TQuarloPtr<TGClass_GraphicDrawReport> YearStatisticTable(TGClass_DrawReport& AOwner, TGClass_MesdataInvidList* AEngine,
                                                         qint32 AKind, const QStringList& AINVIDList,
                                                         const QStringList& ATypes) {
  // Calculates the year statistic into a temporary table and writes it line by line into a new
  // laid-out table. No grid report is involved, so LayoutGReport and its footers play no part.
  TGClass_Report* r = AOwner.Report();
  if (!AEngine || !r || !r->ReportYearStat()) return {};
  TQuarloPtr<TGClass_Table> result = TGClass_Table::CreateRoot();
  TQuarloPtr<TGClass_PreSelection> pre = r->ReportYearStat()->CreatePreSelection();
  AEngine->CalcYearStatistic(AKind, AINVIDList, ATypes, pre.get(), *r->ReportYearStat(), *result);
  TQuarloPtr<TGClass_GraphicDrawReport> table = TGClass_GraphicDrawReport::CreateRuntime(&AOwner);
  GenerateFromReportYearStat(*table, *result, *r->ReportYearStat());
  return table;
}

}  // namespace

TQuarloPtr<TGClass_GraphicDrawReport> TGClass_DrawReport::BuildYearStatisticOfObject(const QStringList& AINVIDList) {
  // Loads the measurements of the given identifiers and makes one statistic of them; the progress
  // scope covers just the loading and ends before the calculation.
  TGClass_Report* r = Report();
  if (!r) return {};
  QStringList types;
  r->GetUsedDatTypes(types);
  {
    TProgressScope progress(QString(), 0);
    DATA_LoadMessData(AINVIDList, types);
  }
  return YearStatisticTable(*this, QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData()), GetDataSourceType(),
                            AINVIDList, types);
}

// Loads object by object but collects the identifiers in one list, so the statistic is calculated
// once over the whole frame. A cancelled run goes on with the identifiers collected so far.
TQuarloPtr<TGClass_GraphicDrawReport> TGClass_DrawReport::BuildYearStatisticOfFrame() {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  if (!d) return {};
  const qint32 kind = GetDataSourceType();
  QStringList types;
  r->GetUsedDatTypes(types);
  QStringList all;
  {
    TProgressScope progress(QString(), GetDATA_ObjectCount());
    for (qint32 i = 0; i < GetDATA_ObjectCount() && !ActionCancelRequested; ++i) {
      QStringList invids;
      DATA_GetINVIDList(i, kind, invids, d->INVArten(), d->INVArtenField(), d->INVArtenExcl());
      DATA_LoadMessData(invids, types);
      all << invids;
    }
  }
  return YearStatisticTable(*this, QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData()), kind, all, types);
}

TQuarloPtr<TGClass_GrainMain> TGClass_DrawReport::GrainAnalysis(const QString& AINVID, qint32 AGrainResultIndex) {
  auto* engine = QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData());
  return engine ? engine->GetGrainMain(AINVID, AGrainResultIndex) : nullptr;
}

TQuarloPtr<TGClass_GraphicDrawReport> TGClass_DrawReport::BuildGrainReport(const QStringList& AINVIDList,
                                                                          qint32 ACalcReportType,
                                                                          qint32 AGrainResultIndex) {
  // Writes the analyses one after the other into a single table. The table is created before the
  // checks, so the caller gets one, possibly without lines, even if nothing could be read.
  TGClass_Report* r = Report();
  TQuarloPtr<TGClass_GraphicDrawReport> table = TGClass_GraphicDrawReport::CreateRuntime(this);
  if (!r || !GetDATA_MesData()) return table;
  // The data type of the grain analyses is loaded for the whole list at once, before the first
  // analysis is asked for.
  DATA_LoadMessData(AINVIDList, QStringList{QStringLiteral("G78")});
  // The summary lines' general macros are expanded against an empty object.
  TQuarloPtr<TGClass_QuarloObject> dummy;
  for (const QString& invid : AINVIDList) {
    TQuarloPtr<TGClass_GrainMain> grain = GrainAnalysis(invid, AGrainResultIndex);
    // Identifiers without an analysis are skipped and leave no gap in the table.
    if (!grain) continue;
    switch (ACalcReportType) {
      case grfcrp_GrainF:
        if (r->ReportGrainConfigF()) AddToGrainFReport(*table, *grain, *r->ReportGrainConfigF());
        break;
      case grfcrp_GrainA:
        if (r->ReportGrainConfigA()) AddToGrainAReport(*table, *grain, *r->ReportGrainConfigA());
        break;
      case grfcrp_GrainMain:
        if (r->ReportGrainConfigMain()) {
          // Created with the first summary line that needs it and then shared by the rest.
          if (!dummy) dummy = TGClass_QuarloObject::Empty_Create();
          AddToGrainMainReport(*table, *grain, *r->ReportGrainConfigMain(), *dummy);
        }
        break;
      case grfcrp_GrainFPre:
        // The pre-sieve table uses the same generator with its own configuration; the flag makes
        // it read the pre-sieve analysis.
        if (r->ReportGrainConfigFPre()) AddToGrainFReport(*table, *grain, *r->ReportGrainConfigFPre(), true);
        break;
      default:
        break;
    }
  }
  return table;
}

// One run over the data that leaves its result in FGraphicDrawReport, or leaves that empty. A
// frame of several objects is handled first; a single object follows with the same kinds but
// without merging.
void TGClass_DrawReport::GenerationPass() {
  TGClass_Report* r = Report();
  if (!r) return;
  // The automatic parameters are settled before anything asks for the data types or fields in use,
  // since they can change both.
  if (r->IsListComparison() && r->ListComparison()) r->ListComparison()->CheckAutoParams();
  if (r->IsReportStatistic() && r->ReportStat()) r->ReportStat()->CheckAutoParams();
  if (r->IsLaborReport() && r->ReportLabor()) r->ReportLabor()->PrepareListCompareReferences();
  TGClass_ReportDataSource* d = r->ReportDataSource();
  const bool multi = InMultiObjectFrame();
  const qint32 count = multi ? GetDATA_ObjectCount() : 1;
  std::optional<TProgressScope> progress;
  if (count > 0) progress.emplace(quint16(1494), count + 1);
  if (multi) {
    if (r->IsReportYearStatistic()) {
      FGraphicDrawReport = BuildYearStatisticOfFrame();
      return;
    }
    TQuarloPtr<TGClass_GReport> grid;
    // The order of the cases matters. Merged statistics come first. A basic query report over more
    // than one object runs its query once, unless the data source wants the objects' own
    // identifiers. What is left is collected object by object.
    if (r->IsReportGesamtStatistic())
      grid = d && d->IsReportBaseAndQueryStatistic() ? BuildMergedTableStatistic() : BuildMergedMeasurementStatistic();
    else if (r->IsReportQuery() && count != 1 && r->IsBasic() && d && !d->UseSequenceObjectIDs())
      grid = BuildQueryGReport();
    else
      grid = CollectFrameGReport();
    LayoutGReport(grid.get());
    return;
  }
  // Both kinds write their laid-out table directly, so they leave before the grid route at the
  // end.
  if (r->IsReportYearStatistic() || r->IsReportGrain()) {
    if (!QuarloObjectOf(DATA_GetObject())) return;
    QStringList invids;
    DATA_GetINVIDList(-1, GetDataSourceType(), invids, d ? d->INVArten() : QString(),
                      d ? d->INVArtenField() : QString(), d ? d->INVArtenExcl() : true);
    if (r->IsReportYearStatistic()) {
      FGraphicDrawReport = BuildYearStatisticOfObject(invids);
      return;
    }
    TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
    TGClass_MeasurementDataType* grain =
        description ? description->DATATYPE_ROOT_FindDataType(QStringLiteral("G78")) : nullptr;
    // The position of the result field within the data type of the grain analyses. Without the
    // type or the field the analyses cannot be read, and the report stays without a table.
    const int index = grain ? grain->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("GRZRESULT")) : -1;
    if (index < 0) return;
    FGraphicDrawReport = BuildGrainReport(invids, r->CalcReportType(), index);
    return;
  }
  TQuarloPtr<TGClass_GReport> grid = CollectFrameGReport();
  LayoutGReport(grid.get());
}

// Generates the table anew. The order is fixed: drop the old table, reset the column titles and
// the width flag, run the passes, then settle what depends on the finished table, which is the row
// count, the document cells and the legend.
void TGClass_DrawReport::CreateElementPictures() {
  // Dropped before the checks, so that an early return leaves no table of outdated data.
  FGraphicDrawReport.reset();
  TGClass_Report* r = Report();
  if (!r) return;
  if (r->ReportCols()) r->ReportCols()->ResetTitleTranslation();
  if (!GetDATA_MesData()) return;
  FColWidthPrepared = false;
  TGClass_ReportDataSource* d = r->ReportDataSource();
  TGClass_PreSelection* pre = d ? d->PreSelection() : nullptr;
  TQuarloPtr<TGClass_StringList> loop = TGClass_StringList::CreateRoot();
  // Fills the list with the loop's entries and returns the selector they belong to, or null if
  // there is no loop.
  TGClass_Selector* loopSelector = pre ? pre->GetLOOPSelection(*loop) : nullptr;
  if (!loopSelector) {
    GenerationPass();
  } else {
    TG_Quarlo* instance = QView_FindSelectorInstance(loopSelector->SelectorName());
    // The quick view's instance of the selector follows the loop, so its value is remembered and
    // put back at the end.
    const QString remembered = instance ? instance->GetPVString(5) : QString();
    // SetLOOPSelection changes the pre-selection, which is part of the report's definition; the
    // copy brings it back after the last entry.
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
          // An entry can hold two parts separated by a tab: of "A1", tab, "North" the instance
          // gets "North". Without a tab it gets an empty text.
          const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
          instance->SetPVString(5, tab >= 0 ? entry.mid(tab + 1) : QString());
        }
        // Cleared before each pass, so that an entry without data does not add the table of the
        // entry before it again.
        FGraphicDrawReport.reset();
        GenerationPass();
        if (!FGraphicDrawReport) continue;
        // The first table with a result becomes the base, and the lines of the later ones are
        // appended to it, so the whole loop shows as one table with one header.
        if (!result) {
          result = std::move(FGraphicDrawReport);
        } else if (FGraphicDrawReport->Lines()) {
          result->AddLines(FGraphicDrawReport->Lines());
          FGraphicDrawReport.reset();
        }
      }
    } catch (...) {
      // If a pass fails, the half-finished table is dropped and the pre-selection restored before
      // the error goes on; otherwise the report would keep the loop's last entry as its selection.
      FGraphicDrawReport.reset();
      restore();
      throw;
    }
    FGraphicDrawReport = std::move(result);
    restore();
  }
  if (FGraphicDrawReport) {
    // Done once after the loop, so that the count covers the lines of every pass.
    FGraphicDrawReport->ParseRowCountMacro();
    CheckDocumentCells();
  }
  // Follows the passes because columns that follow the data source do not exist earlier.
  LEGEND_FinalCalculation();
}

// Clears the document name of cells whose object has no document of that name, so that nothing is
// drawn or looked up for them. It looks just at picture columns for object documents; the column
// and the cell share their index.
void TGClass_DrawReport::CheckDocumentCells() {
  TGClass_Report* r = Report();
  if (!FGraphicDrawReport || !r || !r->ReportCols() || !GetDATA_Database()) return;
  const QList<TGClass_ReportCol*> columns = r->ReportCols()->Columns();
  for (int c = 0; c < columns.size(); ++c) {
    const TGClass_ReportColParams* p = columns[c]->ColParams();
    if (!p || p->ReportColumnType() != rpcolt_Picture || p->PictureType() != gpt_adc) continue;
    for (int l = 0; l < FGraphicDrawReport->LineCount(); ++l) {
      TGClass_GReportLine* line = FGraphicDrawReport->Line(l);
      // Some lines have fewer cells than the report has columns, so the index is checked against
      // the line.
      TGClass_GReportCell* cell = line && c < line->CellCount() ? line->Cell(c) : nullptr;
      if (!cell || cell->CellDocumentName().isEmpty()) continue;
      QString prjid, invid;
      cell->GetDocumentLink(prjid, invid);
      if (!ObjectHasDocument(prjid, invid, cell->CellDocumentName())) cell->SetCellDocumentName(QString());
    }
  }
}

// Answers from the documents cached for the object and reads them from the database the first time
// they are needed. Where it cannot check, it answers true, so a name is removed only if the
// document is known to be missing.
bool TGClass_DrawReport::ObjectHasDocument(const QString& APrjID, const QString& AINVID, const QString& AName) {
  TGClass_DocumentsOfObjects* cache = DOCUMENTS_GetADCObjectsCache();
  TGClass_Database* database = DATA_Database();
  if (!cache || !database) return true;
  TGClass_DocumentsOfObject* documents = cache->FindADCObjects(APrjID, AINVID);
  if (!documents) {
    documents = cache->AddDocumentsOfObject(APrjID, AINVID);
    if (!documents) return true;
    database->DOCUMENTS_ReadDocumentsOfObject(*documents);
  }
  return documents->FindFirstDokumentByName(AName) != nullptr;
}

// --- layout --------------------------------------------------------------------------------------

void TGClass_DrawReport::SetExtention() {
  // The base class works out the extent from the position and width alone, so the horizontal shift
  // of the table is added here. The screen rectangle is calculated after that, as it follows from
  // the extent.
  TGClass_GraphicElementar::SetExtention();
  ExtR.Left += HorizontalAlignOffset;
  ExtR.Right += HorizontalAlignOffset;
  CalculateScreenRefreshRectangle();
}

bool TGClass_DrawReport::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  (void)AUserWide;
  // The width is the one that CalcDraw took from the columns; the width wished for by the user is
  // not used. No vertical range is given.
  ObjXWide = Basic() ? Basic()->XWide() : 0;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return CanDrawReport();
}

namespace {
// A context that only measures: it draws nothing and keeps no log of its calls. The layout
// asks it for nothing but text extents and line heights, which are those of every context.
class TMeasuringDC final : public TDeviceContext {
 public:
  void Rectangle(qint32, qint32, qint32, qint32) override {}
  void Ellipse(qint32, qint32, qint32, qint32) override {}
  void RoundRect(qint32, qint32, qint32, qint32, qint32, qint32) override {}
  void Polygon(const QPolygon&) override {}
  void Polyline(const QPolygon&) override {}
  void Arc(qint32, qint32, qint32, qint32, qint32, qint32, qint32, qint32) override {}
  void Chord(qint32, qint32, qint32, qint32, qint32, qint32, qint32, qint32) override {}
  void Pie(qint32, qint32, qint32, qint32, qint32, qint32, qint32, qint32) override {}
  void FillRect(qint32, qint32, qint32, qint32, const TGdiBrush&) override {}
  void TextOut(qint32, qint32, const QString&) override {}

 protected:
  void DoLine(const QPoint&, const QPoint&) override {}
};
}  // namespace

// Walks from the changed part up through its parents. The classes listed here have their settings
// written into the cells or lines at generation, so a change to them, or to a font inside them,
// needs a new table. Other changes can be carried over to the existing one.
bool TGClass_DrawReport::RegeneratesTable(TG_Quarlo* Sender) {
  for (TG_Quarlo* q = Sender; q; q = q->ParentQuarlo)
    if (QuarloDynCast<TGClass_GReportCellDesign>(q) || QuarloDynCast<TGClass_ReportYearStat>(q) ||
        QuarloDynCast<TGClass_ReportGrainConfigA>(q) || QuarloDynCast<TGClass_ReportGrainConfigF>(q) ||
        QuarloDynCast<TGClass_ReportGrainConfigMain>(q) || QuarloDynCast<TGClass_ReportLaborLineText>(q) ||
        QuarloDynCast<TGClass_ReportFooterLine>(q))
      return true;
  return false;
}

// Passes changed column and header settings to the existing table. It does nothing without a
// table, because the next generation reads the settings anyway.
void TGClass_DrawReport::RefreshTableSettings() {
  TGClass_Report* r = Report();
  if (!r || !FGraphicDrawReport) return;
  FGraphicDrawReport->RefreshColumnDefaults(r->ReportCols());
  FGraphicDrawReport->RefreshHeader(r->ReportHeader());
}

void TGClass_DrawReport::PropertyChangeRedraw(TG_Quarlo* Sender) {
  if (RegeneratesTable(Sender)) return PropertyChangeCalcDrawPictDC();
  // Comes before the base class's redraw, which already draws with the refreshed settings.
  RefreshTableSettings();
  TGClass_GraphicElementar::PropertyChangeRedraw(Sender);
}

void TGClass_DrawReport::PropertyChangeCalcDraw(TDeviceContext* CalcDC, TG_Quarlo* Sender) {
  // A new generation does its own calculation and drawing, so the context passed in is not used
  // for it.
  if (RegeneratesTable(Sender)) return PropertyChangeCalcDrawPictDC();
  RefreshTableSettings();
  TGClass_GraphicElementar::PropertyChangeCalcDraw(CalcDC, Sender);
}

// Measures the generated table and distributes it over the pages. It refreshes the widths, then
// the header heights, then the lines, because each step needs the one before it. Without a table
// it still gives the element the width of its columns if the header may be shown without data.
void TGClass_DrawReport::CalcDraw(TDeviceContext* ACalcDC) {
  // Without a context the lines are measured on one that only measures.
  TMeasuringDC measuring;
  TDeviceContext* CalcDC = ACalcDC ? ACalcDC : &measuring;
  // Success, error code and pages are reset first, so if the calculation is skipped or fails, the
  // result of the last one is not drawn.
  CalcOK = false;
  CalcError = 0;
  if (FFlexPages) FFlexPages->Clear();
  TGClass_Report* r = Report();
  TGClass_GraphicBasic* basic = Basic();
  if (r && basic && FFlexPages) {
    r->PrepareColWide();
    // The table keeps its own column defaults, so the widths prepared in the line above have to be
    // passed on to it.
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
      // The heights of the first and the later header bands are needed before the lines are
      // distributed, as they take up room on the page.
      FGraphicDrawReport->CalculateHeaderHeight(text.get(), page, *CalcDC, margin);
      qint32 width = 0, free = 0;
      // Each line is measured through the callback when the distribution reaches it. The result is
      // an error code, with 0 for success; width and free are filled on the way and used just
      // below.
      CalcError = DistributeReportLines(*FGraphicDrawReport, basic->YWide(), *FFlexPages, width, free, [&](int ALine) {
        FGraphicDrawReport->CalculateSizeOfLine(ALine, text.get(), page, *CalcDC, margin);
      });
      CalcOK = CalcError == 0;
      // A width below 1 is replaced by 50, so that the element keeps an extent.
      basic->SetXWide(width < 1 ? 50 : width);
      // The remaining space decides how far the table is shifted inside its element. The drawing
      // code, PageCellBoxes and SetExtention all add these offsets.
      ReportAlignOffsets(*r, *FGraphicDrawReport, FFlexPages->PageCount, free, HorizontalAlignOffset,
                         VerticalAlignOffset);
    } else if (r->ReportHeader() && r->ReportHeader()->HeaderWithoutData()) {
      // With nothing to measure, the sum of the column widths stands in for the width of the
      // table, with the same lower limit as above.
      const qint32 sum = r->ReportCols() ? r->ReportCols()->GetSumColWidthDynamic(0) : 0;
      basic->SetXWide(sum < 1 ? 50 : sum);
    }
  }
  // Follows the change of the width, from which the world coordinates are worked out.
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

// The lower edge of the table on a page: position, header band and the heights of its lines. With
// the top at 100, a later header of 20 and three lines of 30 it is 210. The vertical shift of the
// first page is not included; DrawToDevice adds it. Without a table, or off its pages, the top is
// returned.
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

// The one place that works out where lines and cells lie on a page; drawing, the link map and the
// row under the mouse all use it, so they agree. It expects a page already mapped by
// CheckDrawReport and gives an empty list for one outside the table.
QList<TReportLineBox> TGClass_DrawReport::PageCellBoxes(qint32 MappedPage) const {
  QList<TReportLineBox> out;
  const TGClass_GraphicBasic* basic = Basic();
  const TGClass_GraphicDrawReport* table = FGraphicDrawReport.get();
  if (!basic || !table || !FFlexPages || MappedPage < 1 || MappedPage > FFlexPages->PageCount) return out;
  const qint32 left = basic->XPos() + HorizontalAlignOffset;
  const qint32 right = left + basic->XWide();
  // The vertical shift applies to the first page alone; later pages start directly below their
  // header band.
  qint32 y = basic->YPos() + (MappedPage == 1 ? table->HeaderHeight1 + VerticalAlignOffset : table->HeaderHeight2);
  const TGClass_GReportColumnDefaults* defaults = table->ColumnDefaults();
  // The last line is limited to the table, in case the page list reaches further than the lines.
  const qint32 last = std::min(FFlexPages->EndPic(MappedPage), table->LineCount() - 1);
  for (qint32 l = FFlexPages->BeginPic(MappedPage); l <= last; ++l) {
    const TGClass_GReportLine* line = table->Line(l);
    TReportLineBox lineBox;
    lineBox.Line = l;
    lineBox.Box = {left, y, right, y + line->GraphicLineHeight};
    qint32 x = left;
    for (int i = 0; i < line->CellCount(); ++i) {
      const TGClass_GReportColumnDefault* d = defaults ? defaults->Default(i) : nullptr;
      // Columns marked empty take up no width and get no box, while the others keep their original
      // index. With widths of 100, empty and 50, cell 0 spans 0 to 100 and cell 2 spans 100 to
      // 150.
      if (d && d->ColParams() && d->ColParams()->IsEmptyColumn) continue;
      const qint32 w = table->GetCellWide(i, line->Cell(i));
      lineBox.Cells.append(TReportCellBox{i, {x, y, x + w, y + line->GraphicLineHeight}});
      x += w;
    }
    out.append(std::move(lineBox));
    y += line->GraphicLineHeight;
  }
  return out;
}

void TGClass_DrawReport::GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt,
                                      TQL_RightInfo& RightInfo) {
  // Adds the table row under the mouse to the base's answer, for basic reports whose source table
  // has type 2 or 19. The name of the source is given even if no row is hit.
  TGClass_GraphicElementar::GetRightInfo(ThePage, MousePnt, RightInfo);
  TGClass_Report* r = Report();
  qint32 page = 1;
  if (!CalcOK || !r || !r->IsBasic() || !CheckDrawReport(page)) return;
  TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject());
  if (!object) return;
  RightInfo.RightDParam = GetFinalLogDataSourceDesc(r->DataSourceText());
  const TGClass_TableStructure* s = object->TABLES_FindDataStructure(RightInfo.RightDParam);
  if (!s || (s->TableType() != 2 && s->TableType() != 19)) return;
  for (const TReportLineBox& line : PageCellBoxes(page)) {
    const TIntRect& b = line.Box;
    // Left and top belong to the row, right and bottom do not, so a point on the edge between two
    // rows hits the lower one and not both.
    if (MousePnt.x() >= b.Left && MousePnt.x() < b.Right && MousePnt.y() >= b.Top && MousePnt.y() < b.Bottom) {
      // Rows are handed out counting from 1, while the boxes count from 0.
      RightInfo.RightIParam = line.Line + 1;
      RightInfo.RightRect = b;
      return;
    }
  }
}

namespace {

// The margins of every header and cell box.
TIntRect LayoutMargins(const TGClass_ReportLayout* ALayout) {
  // Without a layout the four margins are 0, so the callers need no case of their own.
  if (!ALayout) return {};
  return {ALayout->LeftMargin(), ALayout->TopMargin(), ALayout->RightMargin(), ALayout->BottomMargin()};
}

// The text-alignment flags of the device: bottom 8, centre 6, right 2.
constexpr quint16 kAlignBottom = 8, kAlignCenter = 6, kAlignRight = 2;

}  // namespace

// Draws one page of the table in layers: the background of the body, the header band, the cells
// with their lines, and last the outer frame, so that nothing covers it. Without data it draws
// just the header if that is wanted, or an error frame if the options ask for one.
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
        // The three colours tell the cases apart: no database, a table with lines that could not
        // be drawn, and no lines.
        DrawErrorFaks(DrawDC, World, !GetDATA_Database() ? 0xFF0000 : (lines ? 0x0000FF : 0xFF00FF));
      }
      return;
    }
  }
  qint32 page = 1;
  if (withData && !CheckDrawReport(page)) return;
  const TGClass_ReportLayout* layout = r->ReportLayout();
  const TIntRect margin = LayoutMargins(layout);
  const quint8 layer = basic->Layer();
  TG_Quarlo* block = CheckExportBlock(ParentClass, QString());
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  // The text object is prepared once here and shared by the header and the cells, which each set
  // their own font on it.
  text->PrepareSimpleText(this, layer, nullptr);
  TQuarloPtr<TGClass_DrawRectangle> rectangle = TGClass_DrawRectangle::CreateRoot();
  TQuarloPtr<TGClass_GraphicDrawReport> headerOnly;
  TGClass_GraphicDrawReport* table = FGraphicDrawReport.get();
  // Without data there is no measured table, so a temporary one is set up with the column and
  // header settings and measured on this device. It has to live until the header has been drawn.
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
  // The same sum as in PageCellBoxes, so that the frame and background meet the cells.
  const qint32 bodyTop =
      basic->YPos() + (page == 1 ? table->HeaderHeight1 + VerticalAlignOffset : table->HeaderHeight2);
  // GetPagePictEnd leaves out the vertical shift, so it is added here to keep the lower edge in
  // line with the shifted rows.
  const qint32 bodyBottom = withData ? GetPagePictEnd(page) + voff : bodyTop;
  // The background of the body.
  if (withData && bodyTop < bodyBottom && layout && layout->BackGround())
    rectangle->SimpleBackGroundOut(this, layer, DrawDC, block, World, layout->BackGround(), DrawOpt,
                                   {left, bodyTop, right, bodyBottom});
  // The header band: on the first page, or on every page when it repeats.
  if (header && header->DrawHeader() && (header->RepeatHeader() || page == 1)) {
    const qint32 bandBottom = bandTop + table->HeaderHeight1;
    if (header->Design())
      rectangle->SimpleRectangleOut(this, layer, DrawDC, block, World, header->Design(), DrawOpt,
                                    {left, bandTop, right, bandBottom});
    // The position runs one left margin ahead of the column's edge. With margins of 2 and a column
    // of 100 starting at 0, x is 2 and next is 102: the title spans 2 to 98, and the separator is
    // drawn at 102 - 2 = 100.
    qint32 x = left + margin.Left;
    const TGClass_GReportColumnDefaults* defaults = table->ColumnDefaults();
    for (int c = 0; defaults && c < defaults->Count(); ++c) {
      const TGClass_ReportColParams* p = defaults->Default(c)->ColParams();
      // Empty columns are left out here as in PageCellBoxes, so that titles and cells stay above
      // each other.
      if (!p || p->IsEmptyColumn) continue;
      const qint32 next = x + p->ColumnWidthDynamic;
      const QString title = p->FinalTitle();
      if (!title.isEmpty()) {
        text->PrepareSimpleText(this, layer, header->Font());
        // Set for each title and switched off again after it, because the same text object goes on
        // to draw the cells.
        if (text->TextParams()) text->TextParams()->SetAsRTF(p->UseRTFColumnTitle());
        text->RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, true,
                                        {x, bandTop + margin.Top, next - margin.Left - margin.Right,
                                         bandBottom - margin.Bottom},
                                        title);
        if (text->TextParams()) text->TextParams()->SetAsRTF(false);
      }
      x = next;
      // There is no separator after the last column, whose right edge is the edge of the band.
      if (c < defaults->Count() - 1 && header->Lines())
        header->Lines()->DrawWorld(DrawDC, ParentClass, World, layer, x - margin.Left, bandTop, x - margin.Left,
                                   bandBottom);
    }
  }
  if (!withData) return;
  // The lines of the page.
  const QList<TReportLineBox> boxes = PageCellBoxes(page);
  for (qsizetype k = 0; k < boxes.size(); ++k) {
    const TReportLineBox& lineBox = boxes[k];
    const TGClass_GReportLine* line = table->Line(lineBox.Line);
    // The last line of a page gets no horizontal line below it; the outer frame closes the table
    // there.
    const bool lastOfPage = k == boxes.size() - 1;
    for (const TReportCellBox& cellBox : lineBox.Cells) {
      TGClass_GReportCell* cell = line->Cell(cellBox.Cell);
      const TIntRect& box = cellBox.Box;
      // The type decides what is drawn: an empty line has just a background, a picture cell no
      // background of its own, and the others have background and text.
      switch (cell->CellType()) {
        case rpct_EmptyLine:
          DrawCellBackground(DrawDC, block, World, DrawOpt, *rectangle, *cell, box);
          break;
        case rpct_Picture:
          DrawPictureCell(DrawDC, ParentClass, World, DrawOpt, *text, *cell, cellBox.Cell, box, margin);
          break;
        default:
          DrawCellBackground(DrawDC, block, World, DrawOpt, *rectangle, *cell, box);
          DrawCellText(DrawDC, ParentClass, World, DrawOpt, *text, *cell, cellBox.Cell, box, line->GraphicLineHeight,
                       margin);
          break;
      }
      // Drawn after the content of the cell, so that the background does not cover the line.
      if (layout && layout->VerLines() && CellDrawsRightLine(cell->CellType(), cellBox.Cell, line->CellCount()))
        layout->VerLines()->DrawWorld(DrawDC, ParentClass, World, layer, box.Right, box.Top, box.Right, box.Bottom);
      if (layout && layout->HorLines() && !lastOfPage && CellTypeHasBottomLine(cell->CellType()))
        layout->HorLines()->DrawWorld(DrawDC, ParentClass, World, layer, box.Left, box.Bottom, box.Right, box.Bottom);
    }
  }
  // The outer frame of the body.
  if (layout && layout->Boundaries() && bodyTop < bodyBottom) {
    // The four sides run round the body alone; the header band brings its own outline with its
    // design.
    TGClass_Line* b = layout->Boundaries();
    b->DrawWorld(DrawDC, ParentClass, World, layer, left, bodyTop, right, bodyTop);
    b->DrawWorld(DrawDC, ParentClass, World, layer, right, bodyTop, right, bodyBottom);
    b->DrawWorld(DrawDC, ParentClass, World, layer, right, bodyBottom, left, bodyBottom);
    b->DrawWorld(DrawDC, ParentClass, World, layer, left, bodyBottom, left, bodyTop);
  }
}

void TGClass_DrawReport::DrawCellBackground(TDeviceContext* DrawDC, TG_Quarlo* Block, const TWO_System& World,
                                            const TQL_DrawOptions& DrawOpt, TGClass_DrawRectangle& Rectangle,
                                            const TGClass_GReportCell& Cell, const TIntRect& Box) {
  // Does nothing for a cell without a design or background, which lets the background of the table
  // body show through.
  TGClass_GraphicCellDesign* design = Cell.CellDesign();
  if (!design || !design->BackGround() || !Basic()) return;
  TIntRect r = Box;
  // The box is adjusted before drawing, and the last two amounts change from 0 to -1 if the
  // outline has a style other than 0. Cells of the type rpct_SimpleBottomWide keep their exact
  // box.
  if (Cell.CellType() != rpct_SimpleBottomWide) {
    const TGClass_Line* outline = design->BackGround()->OutLine();
    const qint32 inner = outline && outline->Style() != 0 ? -1 : 0;
    World.InflateRect(r, 1, 1, inner, inner);
  }
  Rectangle.SimpleRectangleOut(this, Basic()->Layer(), DrawDC, Block, World, design->BackGround(), DrawOpt, r);
}

void TGClass_DrawReport::DrawCellText(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                      const TQL_DrawOptions& DrawOpt, TGClass_DrawText& Text,
                                      const TGClass_GReportCell& Cell, int Column, const TIntRect& Box,
                                      qint32 LineHeight, const TIntRect& Margin) {
  // DrawAlignedText uses the basic data without a test, so they are checked here.
  if (Cell.CellText().isEmpty() || !Basic()) return;
  const QString cellText = Cell.CellText();
  DrawAlignedText(DrawDC, ParentClass, World, DrawOpt, Text, Cell, Column, Box, LineHeight, Margin, cellText);
}

void TGClass_DrawReport::DrawAlignedText(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                         const TQL_DrawOptions& DrawOpt, TGClass_DrawText& Text,
                                         const TGClass_GReportCell& Cell, int Column, const TIntRect& Box,
                                         qint32 LineHeight, const TIntRect& Margin, const QString& AText) {
  // Draws a text in its cell with the alignment and font of the cell's design or, without a
  // design, of the column. The design replaces the column's settings as a whole, so a design
  // without a font gives the alignment 0 in both directions and does not fall back to the column.
  const quint8 layer = Basic()->Layer();
  const TGClass_GReportColumnDefault* d = FGraphicDrawReport ? FGraphicDrawReport->GetColumnDefault(Column) : nullptr;
  quint8 ver = 0, hor = 0;
  if (TGClass_GraphicCellDesign* design = Cell.CellDesign()) {
    Text.PrepareSimpleText(this, layer, design->Font());
    if (design->Font()) {
      ver = design->Font()->SpecialVerAlign();
      hor = design->Font()->SpecialHorAlign();
    }
  } else if (d) {
    Text.PrepareSimpleText(this, layer, d->Font());
    if (d->ColParams()) {
      ver = d->ColParams()->VerAlign();
      hor = d->ColParams()->HorAlign();
    }
  }
  if (Text.TextParams()) {
    // The shared text object may come from a header title in RTF, so plain text and word wrap are
    // set anew for each cell.
    Text.TextParams()->SetAsRTF(false);
    Text.TextParams()->SetWordBreak(true);
  }
  // The text wraps within the box less the two side margins; the width must be set before the text
  // is measured or drawn.
  const qint32 width = Box.Right - Box.Left - Margin.Left - Margin.Right;
  if (TGClass_GraphicBasic* b = Text.GetBasic()) {
    b->SetXPos(0);
    b->SetXWide(width);
  }
  // Comes after the font has been prepared, which would otherwise overwrite the colour of the
  // link.
  if (Cell.HasTrueLink)
    if (auto* font = dynamic_cast<TGClass_Font*>(Text.GetFont())) font->SetFontColor(TColorRef(Cell.TrueLinkColor));
  quint16 flags = 0;
  qint32 ay = Box.Top + Margin.Top;
  // For vertical centring the text is first measured, with the last argument true, and then
  // placed. In a line of height 40 a text of height 16 starts 12 below the top.
  if (ver == 1) {
    const TIntRect r = Text.AlignedTextOut(DrawDC, ParentClass, World, DrawOpt, 0, true, 0, 0, AText, true);
    ay = Box.Top + (LineHeight - (r.Bottom - r.Top)) / 2;
    // The width is set again after measuring, so that the final output wraps at the same places as
    // the measured text.
    if (TGClass_GraphicBasic* b = Text.GetBasic()) b->SetXWide(width);
  } else if (ver == 2) {
    // The reference point moves to the lower margin, and the flag makes the text end there instead
    // of starting there.
    ay = Box.Top + LineHeight - Margin.Bottom;
    flags |= kAlignBottom;
  }
  qint32 ax = Box.Left + Margin.Left;
  // The reference point follows the alignment. In a box from 0 to 100 with side margins of 2, left
  // aligned text starts at 2, centred text is placed around 2 + 96 / 2 = 50 and right aligned text
  // ends at 98.
  if (hor == 1) {
    ax = Box.Left + Margin.Left + width / 2;
    flags |= kAlignCenter;
  } else if (hor == 2) {
    ax = Box.Right - Margin.Right;
    flags |= kAlignRight;
  }
  Text.AlignedTextOut(DrawDC, ParentClass, World, DrawOpt, flags, true, ax, ay, AText, false);
}

void TGClass_DrawReport::DrawPictureCell(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                         const TQL_DrawOptions& DrawOpt, TGClass_DrawText& Text,
                                         const TGClass_GReportCell& Cell, int Column, const TIntRect& Box,
                                         const TIntRect& Margin) {
  // Draws the bar code of a picture cell. The column decides on the symbology and look, the cell
  // gives the content; without either of them, or without a device, nothing is drawn.
  const TGClass_GReportColumnDefault* d = FGraphicDrawReport ? FGraphicDrawReport->GetColumnDefault(Column) : nullptr;
  const TGClass_ReportColParams* p = d ? d->ColParams() : nullptr;
  if (!p || Cell.CellDocumentName().isEmpty() || !DrawDC) return;
  // Object documents need the document cache of the graphic: not drawn here.
  if (p->PictureType() == gpt_adc) return;
  TIntRect pict = Box;
  // With a fixed row height the picture keeps the minimum height even if other cells made the line
  // taller; the rest of the space is used for the alignment below.
  if (!p->AutoRowHeight() && p->MinRowHeight() < pict.Bottom - pict.Top) pict.Bottom = pict.Top + p->MinRowHeight();
  const qint32 lower = (Box.Bottom - Box.Top) - (pict.Bottom - pict.Top);
  if (lower > 0) {
    // In a row of 60 with a picture of 20 there are 40 left over: a centred picture moves down by
    // 20, one aligned to the bottom by 40, and one at the top stays.
    const qint32 shift = p->VerAlign() == 1 ? lower / 2 : p->VerAlign() == 2 ? lower : 0;
    pict.Top += shift;
    pict.Bottom += shift;
  }
  const TGClass_PictureBarCodeOptions* o = p->PictureBarCodeOptions();
  const quint8 symbology = o ? quint8(o->BarCodeSymbology()) : 0;
  // Checked before anything is painted, so that the text takes the place of the bars and is not
  // drawn over them.
  if (!ReportBarCodeEncodable(Cell.CellDocumentName(), symbology)) {
    // A text the symbology cannot encode is shown as it stands.
    DrawAlignedText(DrawDC, ParentClass, World, DrawOpt, Text, Cell, Column, Box, Box.Bottom - Box.Top, Margin,
                    Cell.CellDocumentName());
    return;
  }
  TIntRect device{World.ConWX(pict.Left + Margin.Left), World.ConWY(pict.Top + Margin.Top),
                  World.ConWX(pict.Right - Margin.Right), World.ConWY(pict.Bottom - Margin.Bottom)};
  // One device unit is taken off each side after the conversion, which keeps the bars clear of the
  // lines of the table at whatever scale.
  device = {device.Left + 1, device.Top + 1, device.Right - 1, device.Bottom - 1};
  // The margins can use up a small cell completely; then nothing is painted.
  if (device.Right <= device.Left || device.Bottom <= device.Top) return;
  // A column without bar code options gets the text below the bars, no rotation and the colour
  // value 0.
  PaintReportBarCode(*DrawDC, device, Cell.CellDocumentName(), symbology, o ? o->ShowText() : true,
                     o ? quint8(o->CXRotationAngle()) : 0, o ? TColorRef(o->Color()) : 0);
}

// --- exports -------------------------------------------------------------------------------------

namespace {
// Whether the text already is one or more AGS fields: each in double quotes with its own
// quotes doubled, separated by commas (a field may stay empty between two commas).
bool IsQuotedAGSFieldList(const QString& AText) {
  // Reads field by field from left to right. "a","b" is accepted, and so is an empty field between
  // commas, but at least one field must be quoted: an empty text or a lone comma gives false. Text
  // outside the quotes, or quotes that are not closed, also give false.
  bool quoted = false;
  qsizetype i = 0;
  const qsizetype n = AText.size();
  while (true) {
    if (i < n && AText[i] == u'"') {
      ++i;
      for (;;) {
        if (i >= n) return false;
        if (AText[i] == u'"') {
          // Two quotes in a row are one quote within the field, so reading goes on; a single one
          // ends the field.
          if (i + 1 < n && AText[i + 1] == u'"') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      quoted = true;
    }
    if (i == n) return quoted;
    if (AText[i] != u',') return false;
    ++i;
  }
}
}  // namespace

// Returns the text as a quoted field without quoting it twice. The text say "hi" becomes "say
// ""hi""", while a text that already is a list of quoted fields comes back unchanged.
QString AGSQuotedField(const QString& AText) {
  if (IsQuotedAGSFieldList(AText)) return AText;
  QString value = AText;
  // Reached by a text in outer quotes whose inner quotes are not doubled: "a"b" loses the outer
  // pair, and the a"b that is left becomes "a""b". Doubled quotes inside are first reduced, so
  // that they are not doubled again below.
  if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
    value = value.mid(1, value.size() - 2);
    value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
  }
  value.replace(u'"', QStringLiteral("\"\""));
  return u'"' + value + u'"';
}

// Turns the cells of one line into rows of quoted fields. A line break within a cell ends the row
// and starts the next: the cells "", "A" and "1" CR "2" give the rows "A","1" and "2".
void AGSLineRows(const QStringList& ACellTexts, TStringList& AList) {
  QStringList fields;
  // A row without fields is not added, so a line of empty cells leaves no empty row in the export.
  const auto flush = [&] {
    if (!fields.isEmpty()) AList.Add(fields.join(u','));
    fields.clear();
  };
  bool started = false;
  for (const QString& cellText : ACellTexts) {
    if (!started && cellText.isEmpty()) continue;  // leading empty cells add no field
    // From the first filled cell on, empty cells count again and give an empty quoted field, which
    // keeps the later values in their columns.
    started = true;
    const QStringList pieces = cellText.split(u'\r');
    for (qsizetype k = 0; k < pieces.size(); ++k) {
      if (k > 0) flush();
      QString piece = pieces[k].trimmed();
      piece.replace(u'\n', u' ');
      // An empty piece after a line break adds no field, although the break itself has already
      // ended the row.
      if (k > 0 && piece.isEmpty()) continue;
      fields << AGSQuotedField(piece);
    }
  }
  flush();
}

QString TGClass_DrawReport::AGS_GetDataSource() const {
  const TGClass_Report* r = Report();
  return r && r->ReportDataSource() ? r->ReportDataSource()->DataSource() : QString();
}

void TGClass_DrawReport::AGS_SetDataSource(const QString& ADataSource) {
  TGClass_Report* r = Report();
  if (r && r->ReportDataSource()) r->ReportDataSource()->SetDataSource(ADataSource);
}

void TGClass_DrawReport::IntExportToAGS(TStringList& List, qint32& ColumnCount) {
  TGClass_Report* r = Report();
  if (!FGraphicDrawReport || !r) return;
  TGClass_ReportCols* cols = r->ReportCols();
  // A column count of 0 marks the first table of the export, which writes the heading. It stands
  // in the title of the first column: "G" CR "A,B,C" adds two lines, and the second sets the count
  // to 3. Later calls see the count and add just their rows. A title without a second line leaves
  // the count at 0.
  if (ColumnCount == 0 && cols && cols->ColumnCount() > 0 && cols->Column(0)->ColParams()) {
    const QString title = cols->Column(0)->ColParams()->FinalTitle();
    if (!title.isEmpty()) {
      TStringList pieces;
      SplitTextByChar(title, u'\r', pieces, true, true);
      for (int i = 0; i < pieces.Count(); ++i) List.Add(pieces[i]);
      if (pieces.Count() >= 2) {
        TStringList items;
        SplitTextByChar(pieces[1], u',', items, true, true);
        ColumnCount = items.Count();
      }
    }
  }
  for (int l = 0; l < FGraphicDrawReport->LineCount(); ++l) {
    const TGClass_GReportLine* line = FGraphicDrawReport->Line(l);
    QStringList cells;
    for (int i = 0; i < line->CellCount(); ++i) cells << line->Cell(i)->CellText();
    AGSLineRows(cells, List);
  }
}

// Returns the row where the next export can go on; if nothing can be exported this is the start
// row unchanged, so the results can be chained.
qint32 TGClass_DrawReport::ExportToSpreadsheet(TExcelAdapter& Adapter, qint32 SheetIndex, qint32 StartRow) {
  TGClass_Report* r = Report();
  if (!CanExportToExcel() || !r) return StartRow;
  return ExportReportToSpreadsheet(FGraphicDrawReport.get(), r->ReportCols(), Adapter, SheetIndex, StartRow);
}

// --- portal, legend, macros ----------------------------------------------------------------------

void TGClass_DrawReport::PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) {
  // Adds a clickable area for each cell of the current page whose link has parameters. The boxes
  // come from PageCellBoxes and so match the drawn cells; the world converts them to device
  // coordinates.
  auto* items = QuarloDynCast<TGClass_LinkMapItems>(LinkMapItems);
  qint32 page = 1;
  if (!items || !CanDrawReport() || !CheckDrawReport(page)) return;
  for (const TReportLineBox& line : PageCellBoxes(page))
    for (const TReportCellBox& cellBox : line.Cells) {
      const TGClass_GReportCell* cell = FGraphicDrawReport->Line(line.Line)->Cell(cellBox.Cell);
      const TGClass_QLLinkParams* link = cell->QLLinkParams();
      if (!link || link->URLParams().isEmpty()) continue;
      TGClass_LinkMapItem* item = items->AddItem();
      const TIntRect& b = cellBox.Box;
      item->SetRectangle(World.ConWX(b.Left), World.ConWY(b.Top), World.ConWX(b.Right), World.ConWY(b.Bottom));
      item->SetQuarloServiceAction(link->QuarloServiceAction());
      item->SetURLParams(link->URLParams());
      item->SetHREFMacro(link->HREFMacro());
      item->SetHintText(cell->CellText());
      item->SetClientJumpPageNumber(quint16(link->ClientJumpPageNumber));
    }
}

// The table as text for the portal, one row per line, with the list separator of the current
// format settings between the cells.
QString TGClass_DrawReport::PORTAL_RenderText() {
  if (!FGraphicDrawReport) return {};
  TStringList lines;
  FGraphicDrawReport->GetContentSeparated(lines, FormatSettings().ListSeparator, false);
  QStringList out;
  for (int i = 0; i < lines.Count(); ++i) out << lines[i];
  return out.join(QStringLiteral("\r\n"));
}

// Builds the legend anew from the columns, for basic reports alone; other kinds end up with an
// empty legend because the old items are freed first.
void TGClass_DrawReport::LEGEND_FinalCalculation() {
  if (!FLegendItems) FLegendItems = TGClass_LegendItems::CreateRoot();
  FLegendItems->FreeAll();
  TGClass_Report* r = Report();
  if (!r || !r->IsBasic() || !r->ReportCols()) return;
  for (TGClass_ReportCol* c : r->ReportCols()->Columns()) {
    const TGClass_ReportColParams* p = c->ColParams();
    const TGClass_ReportColLegendText* legend = c->ReportColLegendText();
    if (!p) continue;
    // A column marked empty is left out unless its legend text is set to show in any case.
    if (p->IsEmptyColumn && !(legend && legend->ShowAlways())) continue;
    // The legend shows plain text, so an RTF title is reduced to its text. Columns without a title
    // get no entry.
    const QString title = p->UseRTFColumnTitle() ? RTFToPlainText(p->ColumnTitleRTF(), true) : p->ColumnTitle();
    if (title.isEmpty()) continue;
    TGClass_LegendItem* item = FLegendItems->AddItem(legend ? legend->LegendText() : QString(), legit_NotSpecified);
    if (TGClass_SymbolText* symbol = item->AddSymbolText(title)) symbol->SetUseRTFText(false);
  }
}

// Offers the group and the list of the report's list comparison as macro values 40 and 41. Values
// that are already there are kept, so the first one to set them wins.
void TGClass_DrawReport::INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) {
  TGClass_Report* r = Report();
  TGClass_ListComparisonBase* base = r && r->IsListComparison() && r->ListComparison() ? r->ListComparison()->Base() : nullptr;
  if (!base) return;
  const auto add = [&](qint32 AID, const QString& AValue) {
    if (!CalcVars.HasValue(AID)) CalcVars.Insert(new TLTO_CalculatedLocTypeVar(AID, AValue));
  };
  add(40, base->ListGroup());
  add(41, base->Listname());
}

// --- quick view ----------------------------------------------------------------------------------

namespace {

// The quick-view configurations a report handles, by class identifier (their classes belong
// to the document library above).
constexpr quint16 kQVCListComparison = 450, kQVCMesProgram = 1070, kQVCSelectionSelElement = 500;

bool IsConfig(const TG_Quarlo* AConfig, quint16 AClassID) {
  return AConfig && AConfig->QuarloClassRegGUID() == AClassID;
}

}  // namespace

// Collects the selectors that quick views may change. With null, or with something other than a
// string list, it just answers whether there are any, as QView_IAmQVClassHandler asks.
bool TGClass_DrawReport::QView_HasQVSelectors(TG_Quarlo* List) {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  if (!d) return false;
  auto* names = QuarloDynCast<TGClass_StringList>(List);
  TStringList found;
  TStringList* target = names ? &found : nullptr;
  // Both parts are asked in statements of their own; joined by || the table selection would be
  // skipped as soon as the pre-selection answered true, and its selector would be missing from the
  // list.
  const bool pre = d->PreSelection() && d->PreSelection()->HasQVSelectors(target);
  const bool table = d->TableSelection() && d->TableSelection()->HasQVSelector(target);
  TGClass_QVSelectorList::AddFound(List, found);
  return pre || table;
}

bool TGClass_DrawReport::QView_SelectorParamChange(const QString& SelectorName, const QString& SelectorParam) {
  TGClass_Report* r = Report();
  TGClass_ReportDataSource* d = r ? r->ReportDataSource() : nullptr;
  if (!d) return false;
  // Here too both parts are called before the results are joined, because a selector of the same
  // name can exist in both and then both have to take the new value.
  const bool pre = d->PreSelection() && d->PreSelection()->HasChangedQVSelectors(SelectorName, SelectorParam);
  const bool table = d->TableSelection() && d->TableSelection()->HasChangedQVSelector(SelectorName, SelectorParam);
  return pre || table;
}

// Returns this element if its report can take the given configuration and null if not: list
// comparisons need a report of that kind, measurement programs one that names a program, and
// selections at least one selector open to quick views.
TG_Quarlo* TGClass_DrawReport::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  TGClass_Report* r = Report();
  if (!r) return nullptr;
  if (IsConfig(Config, kQVCListComparison)) return r->IsListComparison() ? this : nullptr;
  if (IsConfig(Config, kQVCMesProgram)) {
    QString type, program;
    bool select = false;
    return r->GetMesProgram(type, program, select) ? this : nullptr;
  }
  if (IsConfig(Config, kQVCSelectionSelElement)) return QView_HasQVSelectors(nullptr) ? this : nullptr;
  return nullptr;
}

// Puts the report's current values into the configuration before it is shown. The text properties
// 1 and 2 are set by number, because the classes are not known here; QView_DoPropChange reads the
// same two numbers back.
bool TGClass_DrawReport::QView_PrepareConfigClass(TG_Quarlo* Config) {
  TGClass_Report* r = Report();
  if (!r) return false;
  if (IsConfig(Config, kQVCListComparison)) {
    if (TGClass_ListComparisonBase* l = r->ListComparison() ? r->ListComparison()->Base() : nullptr) {
      // The frame offers the groups and lists of this data type.
      if (auto* qv = dynamic_cast<IQuarloQVReportSelector*>(Config)) qv->QVC_SetRuntimeDataType(l->DataType());
      Config->SetPVString(1, l->ListGroup());
      Config->SetPVString(2, l->Listname());
    }
    // The configuration counts as handled even if the report has no comparison to take values
    // from; its properties are then left as they are.
    return true;
  }
  if (IsConfig(Config, kQVCMesProgram)) {
    QString type, program;
    bool select = false;
    r->GetMesProgram(type, program, select);
    Config->SetPVString(1, type);
    Config->SetPVString(2, program);
    if (auto* qv = dynamic_cast<IQuarloQVReportSelector*>(Config)) qv->QVC_SetWithDataTypeSelect(select);
    return true;
  }
  return false;
}

// Takes over the values chosen in the quick view and generates the table again. For a measurement
// program this depends on SetMesProgram returning true; a list comparison is generated again in
// every case.
void TGClass_DrawReport::QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) {
  (void)TheAction;
  TGClass_Report* r = Report();
  if (!r) return;
  if (IsConfig(Config, kQVCListComparison)) {
    if (TGClass_ListComparisonBase* l = r->ListComparison() ? r->ListComparison()->Base() : nullptr) {
      l->SetListGroup(Config->GetPVString(1));
      l->SetListname(Config->GetPVString(2));
    }
    CreateElementPicturesCalcDrawDC();
  } else if (IsConfig(Config, kQVCMesProgram)) {
    if (r->SetMesProgram(Config->GetPVString(1), Config->GetPVString(2))) CreateElementPicturesCalcDrawDC();
  }
}

// --- pick lists and parameter trees --------------------------------------------------------------

namespace {

// A macro that can be chosen and the number of the resource text that explains it.
struct TGrainMacro {
  const char* Macro;
  quint16 Caption;
};
// A heading of the parameter tree with its image number and the macros listed below it.
struct TGrainMacroGroup {
  quint16 Caption;
  qint32 Image;
  QList<TGrainMacro> Macros;
};

// Built on the first call and then kept. The same sieve macros are listed under two headings, so
// they are written once and a change to them shows in both places.
const QList<TGrainMacroGroup>& GrainMacroGroups() {
  static const QList<TGrainMacro> sieve{{"%GRAINWetMassF", 5313},    {"%GRAINWaterPercent", 5314},
                                        {"%GRAINSampleMassF", 4801}, {"%GRAINDryMassF", 5798},
                                        {"%GRAINRemainderF", 4803},  {"%GRAINLossF", 4804},
                                        {"%GRAINLargestGrainFPre", 4805}};
  static const QList<TGrainMacroGroup> groups{
      {3308,
       307,
       {{"%GRAININDICATORS", 5404}, {"%GRAINKeyName", 5412},      {"%GRAIN_U", 5405},
        {"%GRAIN_C", 5411},         {"%GRAINKf_Beyer", 5406},     {"%GRAINKf_BeyerLagerung", 8378},
        {"%GRAINKf_Hazen", 5407},   {"%GRAINKf_Seelheim", 5409},  {"%GRAINKf_USBR", 5408},
        {"%GRAINExNr", 5319},       {"%GRAINExType", 5321},       {"%GRAINExPerson", 5322},
        {"%GRAINAccDate", 5323},    {"%GRAINExDate", 5324},       {"%GRAINComment", 1825},
        {"%GRAINSoilType", 1822},   {"%GRAINd10", 5391},          {"%GRAINd30", 5392},
        {"%GRAINd50", 5602},        {"%GRAINd60", 5393},          {"%GRAINd90", 5603}}},
      {5695, 288, sieve},
      {5413, 288, sieve},
      {5427,
       290,
       {{"%GRAINAreometerName", 5780},         {"%GRAINAreometerVolume", 5787},
        {"%GRAINAreometerSquare", 5789},       {"%GRAINAreometerLengthBody", 5790},
        {"%GRAINAreometerLengthScale", 5786},  {"%GRAINAreometerDiffBodyScale", 5307},
        {"%GRAINAreometerConst", 5783},        {"%GRAINDispersion", 5797},
        {"%GRAINDryMassA", 4813},              {"%GRAINMuA", 5470},
        {"%GRAINDensity", 4817}}},
      {5674,
       379,
       {{"%GRAINDg", 5678}, {"%GRAINFg", 5679}, {"%GRAINDs", 5680}, {"%GRAINKorngrp", 5681}, {"%GRAINDIN18196", 9245}}},
  };
  return groups;
}

}  // namespace

QString TGClass_DrawReport::TabList_GetInfoHint(qint32 PropID) {
  (void)PropID;
  return ResStr(2715);
}

namespace {

// Image numbers that the entries of the pick list are added with.
constexpr qint32 PR_TreeLine = 1, PR_SondSerie = 9, PR_Borehole = 23, PR_Piezo = 81, PR_Query = 90, PR_SingleInv = 98,
                 PR_DatTypes = 122;

// "(" + the message + ")" as an item of the pick list.
void AddBracketItem(TStrings& AList, quint16 AMessage, qint32 AImage) {
  TG_Quarlo::TabList_AddListItem(AList, u'(' + ResStr(AMessage) + u')', AImage);
}

// The data types of the measurement description (list option 3: complex search, each entry
// already an image number, a tab and the text, as the table list takes it).
void AddDataTypes(TGClass_MeasurementDescription* ADescription, TStrings& AList) {
  // The entries are added as they are, without TabList_AddListItem, because they already bring
  // their image number along.
  if (!ADescription) return;
  QStringList types;
  ADescription->GUI_BuildDataTypesList(QString(), types, 3);
  for (const QString& t : types) AList.Add(t);
}

}  // namespace

// Fills the pick list for one property: the class of the changed part, and for some classes the
// property number, decide which groups are offered. The lambdas below each add one group; their
// order in a branch is the order in the list. Groups that need the object or the measurement
// description are left out if that is missing.
void TGClass_DrawReport::TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) {
  TGClass_Report* r = Report();
  if (!r || !PropQuarlo) return;
  TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetObject());
  TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  // The names go through a list of their own, since the object fills a TStringList, and are then
  // appended to the pick list.
  const auto tablesOf = [&](std::initializer_list<int> ATypes) {
    if (!object) return;
    TStringList names;
    object->TABLES_AddTableNamesImages(names, TabSetOf(ATypes));
    List.AddStrings(names);
  };
  // The measurement routes: samples, filters, location, then the measuring points.
  const auto measurementRoutes = [&] {
    // Offers a route only if the object has a table of this type and its investigation type is
    // known. The entry shows the display name with the route in brackets, such as "[->SMPREP]";
    // the description types of the samples follow under the same name.
    const auto route = [&](qint32 ATableType, const char* ARoute) {
      if (!object || !description) return;
      TGClass_TableStructure* s = object->TABLES_FindDataStructure(ATableType, false);
      const QString invType = s ? s->Description()->Tab_InvestigationType() : QString();
      TGClass_MeasurementInvType* t = description->GetInvTypes() ? description->GetInvTypes()->FindInvType(invType)
                                                                  : nullptr;
      if (!t) return;
      const QString name = t->DisplayNameCLDefault();
      TabList_AddListItem(List, QStringLiteral("-}  ") + name + QStringLiteral(" [") + QLatin1String(ARoute) + u']',
                          PR_SingleInv);
      object->UGL_AddDescriptionTypesListToSamples(List, QStringLiteral("-}  ") + name);
    };
    route(9, "->SMPREP");
    route(object ? object->WELL_GetFILTabType() : 8, "->FILREP");
    route(1, "->LOCREP");
    if (description)
      TabList_AddListItem(List, QStringLiteral("-}  ") + ResStr(1038) + QStringLiteral(" [->INVREP]"), PR_SingleInv);
  };
  const auto queryRoute = [&] {
    TabList_AddListItem(List, ResStr(5884) + QStringLiteral(" [->UTQREP]"), PR_Query);
    TStringList queries;
    DATA_AddQueryDataSources(queries);
    List.AddStrings(queries);
  };
  // The tables of the object in a fixed order, where the types within one pair of braces are
  // offered together. An object with a table of type 6 also gets nine numbered entries,
  // "[ABRT0001]" to "[ABRT0009]".
  const auto objectTables = [&] {
    if (!object) return;
    tablesOf({18});
    object->LAYERS_AddTableNamesLV(List, true);
    for (const auto& set : std::initializer_list<std::initializer_list<int>>{
             {1}, {9}, {8, 31}, {3, 26}, {4, 27}, {5, 28}, {6, 29}, {7, 30}, {15, 32}})
      tablesOf(set);
    // The piezometers of an object type with a table of type 6.
    if (object->TABLES_FindDataStructure(6, false))
      for (int i = 1; i <= 9; ++i)
        TabList_AddListItem(List,
                            ResStr(3248) + u' ' + QString::number(i) + QStringLiteral(" [ABRT") +
                                QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')) + u']',
                            PR_Piezo);
    tablesOf({16});
    tablesOf({10});
    object->DATASEQ_AddTableNamesLV(List);
    // The summary over the data sequences is offered to basic reports alone.
    if (r->IsBasic()) TabList_AddListItem(List, ResStr(4363) + QStringLiteral(" [%DSSUMTAB]"), PR_SondSerie);
    tablesOf({22});
    object->HNM_AddTableNamesLV(List);
    tablesOf({12});
    tablesOf({13});
    tablesOf({14});
    object->DYNMESDATA_AddTableNames(List);
  };
  if (QuarloDynCast<TGClass_ReportDataSource>(PropQuarlo)) {
    // This property names the query that supplies the object identifiers, so nothing but queries
    // is offered.
    if (PropID == 12) {
      TStringList queries;
      DATA_AddQueryDataSources(queries);
      List.AddStrings(queries);
    } else if (r->IsBasic()) {
      AddBracketItem(List, 1038, PR_Borehole);
      objectTables();
      measurementRoutes();
      queryRoute();
    } else {
      AddBracketItem(List, 3343, PR_TreeLine);
      measurementRoutes();
      // Statistics can also be calculated over tables of the object, so these are added to the
      // routes of the measurements.
      if (r->IsReportStatistic()) objectTables();
      queryRoute();
    }
  } else if (QuarloDynCast<TGClass_ReportStat>(PropQuarlo)) {
    AddBracketItem(List, 3343, PR_TreeLine);
    AddDataTypes(description, List);
  } else if (QuarloDynCast<TGClass_Selector>(PropQuarlo)) {
    AddBracketItem(List, 3325, PR_DatTypes);
    AddDataTypes(description, List);
    // Selectors can also work on layers if the report allows it, so the layer tables follow the
    // data types.
    if (r->CanUseLayerSelections() && object) {
      if (List.Count() == 0) AddBracketItem(List, 3343, PR_TreeLine);
      object->LAYERS_AddTableNamesLV(List, true);
    }
  } else if (QuarloDynCast<TGClass_ListComparison>(PropQuarlo) || PropQuarlo->QuarloClassRegGUID() == 730) {
    if (description) {
      AddBracketItem(List, 3343, PR_TreeLine);
      AddDataTypes(description, List);
    }
  } else if (PropQuarlo->QuarloClassRegGUID() == 524) {  // a quick setting of a link
    // The layout named in the link decides which quick settings exist, so the portal code fills
    // the list.
    PORTAL_AddLayoutQVCNames(*this, PropQuarlo, List);
  } else if (PropQuarlo->QuarloClassRegGUID() == 450) {
    if (PropID == 1) {
      AddBracketItem(List, 3343, PR_TreeLine);
      measurementRoutes();
      queryRoute();
    } else if (PropID == 2 && description) {
      AddBracketItem(List, 3343, PR_TreeLine);
      AddDataTypes(description, List);
    }
  }
}

void TGClass_DrawReport::AddFinalDescParameters(TGClass_QuarloTree* ATree, quint32 AAddTableOptions,
                                                bool AAddStammOverMes, bool AAppendStammTabDesc) {
  // Adds the fields that the report's data source offers to the tree. The type of the source table
  // picks the way: the summary of sequences, general data, dynamic measurements, data sequences or
  // an ordinary table. The general data follow after the others only if the caller asks for them.
  TGClass_Report* r = Report();
  TGClass_ObjectTypeDefinitions* defs = DATA_GetObjectTypeDefinitions();
  if (!ATree || !r || !defs) return;
  const QString ltp = INFO_GetLTPDesc();
  const TLTO_BuildFieldListOptions generalOptions = AAppendStammTabDesc ? 2054u : 6u;
  const auto generalData = [&] {
    defs->BuildObjectTypeParameters(ATree, nullptr, ltp, QString(), -1, -1, generalOptions);
  };
  // Used by every way except that of the general data themselves, where they are the whole
  // content.
  const auto generalDataWhenAsked = [&] {
    if (AAddStammOverMes) generalData();
  };
  // Adds the fields of the object type's first table of the given type, and nothing if it has
  // none.
  const auto firstTableFields = [&](qint32 ATableType) {
    const QString desc = defs->FindObjectTypeDataStructureDesc(ltp, ATableType, false, 0);
    if (!desc.isEmpty()) defs->BuildObjectTypeParameters(ATree, nullptr, ltp, desc, -1, -1, 2049u);
  };
  if (r->IsDataSequenceSummaryReport()) {
    if (TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetElementOrDBQuarloObject())) {
      TGClass_QuarloTreeNode* node =
          ATree->AddNameDescriptorNode(nullptr, ResStr(4363), QStringLiteral("%DSSUMTAB"), 9, nullptr);
      // A temporary summary table for the graphic's unit system, freed on leaving.
      TQuarloPtr<TGClass_Table> summary = object->DATASEQ_CreateSummaryTable(false, INFO_UnitSystem());
      if (summary && summary->TableStructure())
        summary->TableStructure()->FieldDefs()->AddFieldNamesToTree<TGClass_TreeNodeDatas>(ATree, node, 0, QString());
    }
    generalDataWhenAsked();
    return;
  }
  const QString text = r->DataSourceText();
  const QString finalDesc = GetFinalLogDataSourceDesc(text);
  // Type 1, the general data, is the answer for a source that no structure is found for. The
  // prefixes are looked at first, since those sources are named by their sequence or measurement
  // and not by a table.
  qint32 tableType = 1;
  if (text.startsWith(QLatin1String(">DS:")))
    tableType = 11;
  else if (text.startsWith(QLatin1String(">DYM:")))
    tableType = 37;
  else if (const TGClass_TableStructure* s = defs->FindObjectTypeDataStructure(ltp, finalDesc))
    tableType = s->TableType();
  switch (tableType) {
    case 1:
      generalData();
      return;
    case 37:
      if (TGClass_QuarloObject* object = QuarloObjectOf(DATA_GetElementOrDBQuarloObject()))
        object->DYNMESDATA_BuildParameters(ATree, nullptr, AAddTableOptions, finalDesc);
      generalDataWhenAsked();
      return;
    case 11:
      if (TGClass_TableStructure* s = defs->FindObjectTypeDataStructure(ltp, 11, false, 0)) {
        // Without a configured system library there is no catalogue to load.
        if (!SystemLibraryFolder().isEmpty()) defs->LoadDataSequenceTypes();
        if (defs->HasObjectTypeDataSequenceTypes(ltp))
          defs->BuildDataSequenceParameters(*ATree, r->GetReportDataSourceSequenceName(), ltp, INFO_UnitSystem(), s);
        else
          defs->BuildObjectTypeParameters(ATree, nullptr, ltp, s->StructureDescriptor(), -1, -1, 1u);
      }
      generalDataWhenAsked();
      return;
    default:
      break;
  }
  // Both limits stay at -1 unless the table type sets them; types 2 and 19 set both, types 8, 31
  // and 9 just the first.
  qint32 vType1 = -1, vType2 = -1;
  if (tableType == 2 || tableType == 19) {
    vType1 = 1;
    vType2 = 2;
  } else if (tableType == 8 || tableType == 31) {
    vType1 = 12;
  } else if (tableType == 9) {
    vType1 = 4;
  }
  defs->BuildObjectTypeParameters(ATree, nullptr, ltp, finalDesc, vType1, vType2, AAddTableOptions | 1u);
  // Two table types bring a companion table whose fields can be used as well: 18 for type 19, and
  // 22 for type 23.
  if (tableType == 19) firstTableFields(18);
  if (tableType == 23) firstTableFields(22);
  generalDataWhenAsked();
}

bool TGClass_DrawReport::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                            QString& InfoHint) {
  // Fills the tree of parameters that can be inserted into a text or condition of the given part.
  // The part's class decides which groups are added; the lambdas prepare the groups for the
  // current data source. The hint is set before the checks, and the answer is true in any case,
  // even for an empty tree.
  InfoHint = ResStr(2715);
  TGClass_Report* r = Report();
  if (!Tree || !r || !PropQuarlo || !DATA_GetElementOrDBQuarloObject()) return true;
  const bool query = r->IsReportQuery();
  const QString text = r->DataSourceText();
  // The groups differ between callers by option bits: 18432 is 16384 + 2048, 3072 is 2048 + 1024,
  // and 16896 is 16384 + 512.
  const auto queryFields = [&](quint32 AOptions) { AddQueryTemplateStructures(text, Tree, AOptions); };
  const auto invParams = [&](quint32 AOptions) { BuildInvTypeParameters(Tree, GetDataSourceInvType(), AOptions); };
  constexpr quint32 kBits9_14_20 = (1u << 9) | (1u << 14) | (1u << 20);
  constexpr quint32 kBits11_14_20 = (1u << 11) | (1u << 14) | (1u << 20);
  // The investigation type of a lab report's line texts is offered on its own.
  const bool belowLaborLineText = QuarloDynCast<TGClass_ReportLaborLineText>(PropQuarlo) ||
                                  PropQuarlo->GetParentClass(TGClass_ReportLaborLineText::StaticClass());
  // Tells whether a statistic works on tables of the object, in which case the table's fields are
  // offered and not those of the measurements.
  const bool onTable = r->ReportDataSource() && r->ReportDataSource()->IsReportBaseAndQueryStatistic();
  const auto sourceFields = [&](bool AAddStammOverMes, bool AAppendStammTabDesc) {
    AddFinalDescParameters(Tree, AAddStammOverMes ? 32832u : 0u, AAddStammOverMes, AAppendStammTabDesc);
  };
  // The report parameters (both flags the same).
  const auto reportParameters = [&](bool AAddStammOverMes) {
    const quint32 tableOptions = AAddStammOverMes ? 32832u : 0u;
    // A statistic merged over the objects has no single record, so the fields of the source are
    // left out and just the statistical values are offered.
    const bool merged = IsMergeAllMFrameObjectsStatistic();
    if (query) {
      if (r->IsListComparison()) {
        queryFields(3072);
        if (r->ListComparison()) r->ListComparison()->BuildListComparisonParameters(Tree);
      } else if (r->IsReportStatistic()) {
        if (!merged) queryFields(3072);
        TGClass_ReportStat::BuildReportStatParameters(Tree);
      } else if (r->IsLaborReport()) {
        queryFields(18432);
        if (r->ReportLabor()) r->ReportLabor()->AddLaborParameters(Tree);
      } else {
        queryFields(18432);
      }
      return;
    }
    if (!r->IsMessReport()) {
      sourceFields(AAddStammOverMes, AAddStammOverMes);
      return;
    }
    if (r->IsListComparison()) {
      invParams(tableOptions | 288);
      if (r->ListComparison()) r->ListComparison()->BuildListComparisonParameters(Tree);
    } else if (r->IsReportStatistic()) {
      if (!merged) {
        if (onTable)
          sourceFields(AAddStammOverMes, AAddStammOverMes);
        else
          invParams(tableOptions | 32);
      }
      TGClass_ReportStat::BuildReportStatParameters(Tree);
    } else if (r->IsLaborReport()) {
      // The texts of the lab lines get the fields with the option sum 480, which is 256 + 128 + 64
      // + 32; the other parts of a lab report get 96, which is 64 + 32, and in addition the lab
      // parameters and the comparison lists.
      if (belowLaborLineText) {
        invParams(480);
      } else {
        invParams(96);
        if (r->ReportLabor()) r->ReportLabor()->AddLaborParameters(Tree);
        if (TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject())
          if (system->GetDataTypes()) system->GetDataTypes()->COMPLISTS_BuildParameters(Tree);
      }
    } else if (r->IsPlausiReport()) {
      invParams(tableOptions | 416);
      if (r->PlausiCalculator()) r->PlausiCalculator()->BuildPlausiCalculatorParameters(Tree);
    } else {
      invParams(tableOptions | 416);
    }
  };
  // The object type's parameters offered to the link texts (value type 3, option 8).
  const auto objectTypeParameters = [&] {
    if (TGClass_ObjectTypeDefinitions* defs = DATA_GetObjectTypeDefinitions())
      defs->BuildObjectTypeParameters(Tree, nullptr, INFO_GetLTPDesc(), QString(), 3, -1, 8u);
  };
  // The classes are told apart by cast where that is possible and by their registered number
  // otherwise. The first match ends the search, so a more special class must stand before a
  // general one.
  const quint16 id = PropQuarlo->QuarloClassRegGUID();
  if (QuarloDynCast<TGClass_TextParams>(PropQuarlo)) {
    reportParameters(true);
    // The line number is calculated by the report itself and belongs to no source, so it gets a
    // heading of its own.
    TGClass_QuarloTreeNode* node = Tree->AddNameDescriptorNode(nullptr, ResStr(3308), QStringLiteral("CALCPARS"), 46, nullptr);
    Tree->AddNameDescriptorNode(node, ResStr(4662), QStringLiteral("%ROWNUMBER"), 110, nullptr);
  } else if (auto* design = QuarloDynCast<TGClass_GReportCellDesign>(PropQuarlo)) {
    // A design with a condition type other than 0 offers its own cell parameters; without one it
    // can use the report's parameters, here without the general data.
    if (design->CellConditionType() != 0)
      design->BuildCellTextParameters(Tree);
    else
      reportParameters(false);
  } else if (QuarloDynCast<TGClass_ReportGrainConfigMain>(PropQuarlo)) {
    for (const TGrainMacroGroup& g : GrainMacroGroups()) {
      TGClass_QuarloTreeNode* node =
          Tree->AddNameDescriptorNode(nullptr, ResStr(g.Caption), QStringLiteral("CALCPARS"), g.Image, nullptr);
      for (const TGrainMacro& m : g.Macros)
        Tree->AddNameDescriptorNode(node, ResStr(m.Caption), QString::fromLatin1(m.Macro), 274, nullptr);
    }
  } else if (auto* selector = QuarloDynCast<TGClass_Selector>(PropQuarlo)) {
    // The selected object is read first because both steps below need it: the fields of the
    // source, and the parameters of the object type that are added for selections other than by
    // data type.
    const QString selection = selector->SelectionObject();
    TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
    if (query)
      queryFields(18432);
    else if (!r->IsMessReport())
      sourceFields(false, false);
    else if (description)
      description->GUI_BuildSelectorParameters(Tree, nullptr, selection);
    // Runs in addition to the chain above, not instead of it. If the object type has a structure
    // for ground descriptions, the name of the selection is translated for it first.
    if (!selector->IsDataTypeSelection())
      if (TGClass_ObjectTypeDefinitions* defs = DATA_GetObjectTypeDefinitions())
        defs->BuildObjectTypeParameters(Tree, nullptr, INFO_GetLTPDesc(),
                                        defs->GroundDescription_HasObjectStructure()
                                            ? defs->GroundDescription_GetSelection(selection)
                                            : selection,
                                        -1, -1, 1u);
  } else if (id == 338) {  // the table selection
    if (query)
      queryFields(18432);
    else if (r->IsMessReport())
      invParams(416);
    else
      sourceFields(false, true);
  } else if (id == 354) {  // a list-comparison parameter
    TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
    if (query) {
      queryFields(kBits9_14_20);
    } else if (description && r->ListComparison() && r->ListComparison()->Base()) {
      // The comparison's own data type supplies the fields; if it is not known in the measurement
      // description, the tree stays empty.
      if (TGClass_MeasurementDataType* type =
              description->DATATYPE_COMPLEX_FindDataType(r->ListComparison()->Base()->DataType()))
        type->BuildParameters(Tree, nullptr, QString(), (1u << 14) | (1u << 20));
    }
  } else if (id == 359) {  // a statistic parameter
    if (query)
      queryFields(onTable ? kBits11_14_20 : kBits9_14_20);
    else if (onTable)
      sourceFields(false, false);
    else
      invParams(128);
  } else if (id == 505) {  // a lab-report line parameter
    if (query)
      queryFields(16896);
    else
      invParams(384);
  } else if (id == 431) {  // the year statistic
    invParams(128);
  } else if (id == 662) {  // a plausibility rule
    sourceFields(true, true);
    invParams(416);
  } else if (auto* link = QuarloDynCast<TGClass_QLConditionLink>(PropQuarlo)) {
    // A link that depends on a record can use the report's parameters; the other kinds of
    // condition look at the text of the cell.
    if (link->ConditionLinkType() == tcl_recordcondition)
      reportParameters(false);
    else
      link->BuildCellTextParameters(Tree);
  } else if (id == 497 || id == 998) {  // a link to a portal page or portal data: the layouts
    reportParameters(false);
    PORTAL_AddPortalInformation(*this, Tree, 1);
  } else if (id == 521) {  // a link to a portal report: the layout lists, or the list's reports
    reportParameters(false);
    // The property number tells the two levels apart: 1 lists the layouts, and any other number
    // lists the reports of the list already chosen in the link.
    if (PropID == 1)
      PORTAL_AddPortalInformation(*this, Tree, 2);
    else if (auto* report = QuarloDynCast<TGClass_QLGetPortalReport>(PropQuarlo))
      report->AddReportNames(Tree);
  } else if (id == 610) {  // an object identifier of a link
    reportParameters(false);
    objectTypeParameters();
  } else if (id == 496) {  // a query of a link: the queries of its destination layout
    PORTAL_AddLayoutQueryNames(*this, PropQuarlo, Tree);
  } else if (id == 494 || id == 522) {  // a parameter of a link's query or quick setting
    // Here the parameters of the object type stand first and those of the report follow; for an
    // object identifier the order is the other way round.
    objectTypeParameters();
    reportParameters(false);
  } else if (id == 584 || id == 498 || id == 862) {  // a web address, the link, a document
    reportParameters(false);
  }
  return true;
}

void TGClass_DrawReport::GetMesProgramParameterNames(const QString& ADatType, const QString& AMesProgName,
                                                     QStringList& AList, bool AWithKeys) {
  // Lists the parameter names of a data type or, if a program is named, of that measurement
  // program. The list is cleared first, so an unknown or empty type gives an empty list and not
  // the old content. The choice with or without keys applies to the data type alone.
  AList.clear();
  if (ADatType.isEmpty()) return;
  if (!AMesProgName.isEmpty()) {
    if (TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject())
      system->DATATYPE_COMPLEX_GetMesProgramFields(ADatType, AMesProgName, AList);
    // A named program ends the search even if it gives no fields; the full list of the data type
    // is not used as a substitute.
    return;
  }
  TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  const TGClass_MeasurementDataType* type = description ? description->DATATYPE_COMPLEX_FindDataType(ADatType) : nullptr;
  if (!type) return;
  TQuarloPtr<TGClass_FieldDefs> fields = TGClass_FieldDefs::CreateRoot();
  type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, AWithKeys ? dtfltp_UserParameters : dtfltp_ParametersOnly);
  for (int i = 0; i < fields->Count(); ++i) AList << fields->GetFieldName(i);
}
