/*
 * Supplies the parts a report cell is made of: conditional designs kept in a collection, the
 * graphic design and link parameters a cell may carry, and the rules for lines between cells. A
 * cell creates its design and link parameters on demand, and a conditional design reaches it by
 * handing its font and background to the cell's own design. Link colour and lab flags are run-time
 * state, reset by InitRuntime and passed on by AssignRuntime. The free functions on cell types and
 * lab flags keep no state.
 */
#include "graphics/reportmodel/TG_ReportCells.h"

#include "base/Codes.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// A background made new draws no outline.
void ClearOutline(TGClass_SignOutLine* Background) {
  if (Background && Background->OutLine()) Background->OutLine()->SetStyle(0);
}

}  // namespace

void ReportListCollectionInfo(TCollectionOptions& CollectionOptions) {
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
  // A minimum of zero allows the list to be empty.
  CollectionOptions.MinItemCount = 0;
}

// New means that no object is in place and the loader holds none for this number. It must be asked
// before InitDeclaredProperties(), since a child that exists by then would no longer count as new.
// Ident is narrowed to eight bits for the loader, so it has to stay within 0 to 255.
bool IsNewReportChild(const TG_Quarlo& Owner, int Ident) {
  return !Owner.GetChildObject(Ident) && !Owner.LoaderHasClass(quint8(Ident));
}

// Does nothing if the background, its sign or the sign definitions are missing. An empty key
// reloads the library already named; any other key replaces that name first and remains even if
// loading throws.
void LoadSignOutLineSignLib(TGClass_SignOutLine* ABackground, const QString& AKey) {
  TGClass_MergedSign* defs = ABackground && ABackground->Sign() ? ABackground->Sign()->SignDefs() : nullptr;
  if (!defs) return;
  if (!AKey.isEmpty()) defs->SetSignTab(AKey);
  try {
    if (TSGN_SgnReg* reg = SignRegistry()) reg->LoadSignLib(defs->SignTab(), true);
  } catch (const std::exception&) {
    // a missing sign library leaves the fill empty
  }
}

// rpct_SimpleLeft belongs here in spite of its name: it has the right line and lacks the bottom
// one. rpct_Simple and rpct_Picture have both.
bool CellTypeHasRightLine(TGReportCellType AType) {
  return AType == rpct_Simple || AType == rpct_SimpleLeft || AType == rpct_Picture;
}

bool CellTypeHasBottomLine(TGReportCellType AType) {
  return AType == rpct_Simple || AType == rpct_SimpleBottom || AType == rpct_SimpleBottomWide || AType == rpct_Picture;
}

// The last column is left out whatever its type: with four columns, indexes 0 to 2 can draw the
// line and 3 cannot. A single column draws none.
bool CellDrawsRightLine(TGReportCellType AType, int ACol, int ColCount) {
  return ACol < ColCount - 1 && CellTypeHasRightLine(AType);
}

// Only two types have a counterpart without the line. rpct_SimpleBottomWide and rpct_Picture come
// back unchanged, so CellTypeHasBottomLine() is still true for them.
TGReportCellType CellTypeWithoutBottomLine(TGReportCellType AType) {
  if (AType == rpct_Simple) return rpct_SimpleLeft;
  if (AType == rpct_SimpleBottom) return rpct_Line;
  return AType;
}

// Reverses CellTypeWithoutBottomLine() for its two pairs. A type that already has the line is
// returned as it is, so a second call changes nothing.
TGReportCellType CellTypeWithBottomLine(TGReportCellType AType) {
  if (AType == rpct_SimpleLeft) return rpct_Simple;
  if (AType == rpct_Line) return rpct_SimpleBottom;
  return AType;
}

bool IsLaborCellFlagDynCaption(TGReportLaborCellFlag AFlag) {
  return AFlag == grcf_ReportLaborDynCaptionFixed || AFlag == grcf_ReportLaborDynCaptionRemove;
}

// Overlaps with IsLaborCellFlagDynCaption(): grcf_ReportLaborDynCaptionRemove satisfies both,
// while the fixed caption satisfies only the other.
bool IsLaborCellFlagRemove(TGReportLaborCellFlag AFlag) {
  return AFlag == grcf_ReportLaborTextLineRemove || AFlag == grcf_ReportLaborNewPageRemove ||
         AFlag == grcf_ReportLaborDynCaptionRemove;
}

// --- cell design ---------------------------------------------------------------------------

void TGClass_GReportCellDesign::InitProperties() {
  TG_Quarlo::InitProperties();
  // Taken before the properties are declared, because the question cannot be answered afterwards.
  // A stored background keeps the outline it was saved with.
  const bool newBackground = IsNewReportChild(*this, 6);
  InitDeclaredProperties();
  if (newBackground) ClearOutline(BackGround());
}

void TGClass_GReportCellDesign::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(771);
  // Font, sign and outline are general classes, so each gets the help number that fits its use
  // inside a cell design.
  if (Font()) Font()->SetHelpClassID(854);
  if (TGClass_SignOutLine* bg = BackGround()) {
    if (TGClass_GraphicSign* sign = bg->Sign()) {
      sign->SetHelpClassID(842);
      if (sign->SignDefs()) sign->SignDefs()->SetHelpClassID(844);
      if (sign->Colors()) sign->Colors()->SetHelpClassID(846);
    }
    if (bg->OutLine()) bg->OutLine()->SetHelpClassID(848);
  }
}

// With SortID 3 and the name "Total" the result is "3.) Total". Without a name the shortened
// condition takes its place, and with neither only "3.) " remains, including the blank.
QString TGClass_GReportCellDesign::GetUserClassName() {
  QString name = QString::number(SortID) + QStringLiteral(".) ");
  if (!CellDesignName().isEmpty())
    name += CellDesignName();
  else if (!Condition().isEmpty())
    name += Ellipsis(Condition(), 15);
  return name;
}

void TGClass_GReportCellDesign::TreeViewUI_CreateChildNodes() {
  if (Font()) TreeViewUI_AddChildClass(Font());
  // Sign and outline are added directly, so the background itself does not appear as a level in
  // the tree.
  if (TGClass_SignOutLine* bg = BackGround()) {
    if (bg->Sign()) TreeViewUI_AddChildClass(bg->Sign());
    if (bg->OutLine()) TreeViewUI_AddChildClass(bg->OutLine());
  }
}

void TGClass_GReportCellDesign::BuildCellTextParameters(TGClass_QuarloTree* Tree) const {
  if (!Tree) return;
  TGClass_QuarloTreeNode* node = Tree->AddNameDescriptorNode(nullptr, ResStr(3308), QStringLiteral("CALCPARS"), 46, nullptr);
  // Goes below the heading node made just before, which is why the order of the two calls matters.
  Tree->AddNameDescriptorNode(node, ResStr(3439), QStringLiteral("%CELLTEXT"), 110, nullptr);
}

// --- cell designs ----------------------------------------------------------------------------

QList<TGClass_GReportCellDesign*> TGClass_GReportCellDesigns::Designs() const {
  // The list is returned by value, so adding to or removing from it leaves the collection itself
  // unchanged.
  return ItemsOf<TGClass_GReportCellDesign>(this).ToList();
}

TGClass_GReportCellDesign* TGClass_GReportCellDesigns::AddDesign() { return AddItemOf<TGClass_GReportCellDesign>(this); }

void TGClass_GReportCellDesigns::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(771);
}

QString TGClass_GReportCellDesigns::GetUserClassName() { return ResStr(3442); }

void TGClass_GReportCellDesigns::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ReportListCollectionInfo(CollectionOptions);
}

// Only record conditions are searched for field names; designs with another condition type are
// passed over.
void TGClass_GReportCellDesigns::AddQueryFieldNames(QStringList& List) const {
  for (TGClass_GReportCellDesign* design : Designs())
    if (design->CellConditionType() == tcd_recordcondition) ListDollarMacroTables(design->Condition(), List);
}

void TGClass_GReportCellDesigns::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  for (TGClass_GReportCellDesign* design : Designs()) LoadSignOutLineSignLib(design->BackGround(), ChangeQUARDEF);
}

// --- graphic cell design ----------------------------------------------------------------------

void TGClass_GraphicCellDesign::InitProperties() {
  TG_Quarlo::InitProperties();
  // Same order as in TGClass_GReportCellDesign, but here the background is property 3 instead of
  // 6.
  const bool newBackground = IsNewReportChild(*this, 3);
  InitDeclaredProperties();
  if (newBackground) ClearOutline(BackGround());
}

// Takes over font and background only, so the cell keeps its own width. A part is assigned only if
// both sides have it; otherwise the cell's present one stays.
void TGClass_GraphicCellDesign::AssignFromConditionCellDesign(TGClass_GReportCellDesign* ConditionCellDesign) {
  if (!ConditionCellDesign) return;
  if (Font() && ConditionCellDesign->Font()) Font()->AssignClass(ConditionCellDesign->Font());
  if (BackGround() && ConditionCellDesign->BackGround()) BackGround()->AssignClass(ConditionCellDesign->BackGround());
}

// --- cell ---------------------------------------------------------------------------------------

void TGClass_GReportCell::InitRuntime() {
  TG_Quarlo::InitRuntime();
  HasTrueLink = false;
  TrueLinkColor = 0;
  LaborCellFlag = grcf_ReportLaborParameterLine;
  RepeatDynCaption = false;
}

// A source of another class leaves these four fields as they are. A new run-time field needs a
// line here as well as a start value in InitRuntime().
void TGClass_GReportCell::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* cell = QuarloDynCast<TGClass_GReportCell>(Source)) {
    HasTrueLink = cell->HasTrueLink;
    TrueLinkColor = cell->TrueLinkColor;
    LaborCellFlag = cell->LaborCellFlag;
    RepeatDynCaption = cell->RepeatDynCaption;
  }
}

// Creates the design in property 3 on the first call and returns the same object afterwards. The
// second CellDesign() call is needed to fetch what was just created.
TGClass_GraphicCellDesign* TGClass_GReportCell::CellDesignNeeded() {
  if (!CellDesign()) InitQuarloClass(TGClass_GraphicCellDesign::StaticClass(), 3);
  return CellDesign();
}

TGClass_QLLinkParams* TGClass_GReportCell::QLLinkParamsNeeded() {
  if (!QLLinkParams()) InitQuarloClass(TGClass_QLLinkParams::StaticClass(), 4);
  return QLLinkParams();
}

// Pointers obtained earlier from QLLinkParamsNeeded() must not be used after this; its next call
// creates a fresh object.
void TGClass_GReportCell::RemoveQLLinkParams() {
  if (QLLinkParams()) FreeObject(4);
}

// The cell's text serves as the document's identifier, and the project is derived from it. INVID
// has to be filled first because the next two lines read it. The word "DATABASE", in any letter
// case, overrides the derived project with "DBDEF".
void TGClass_GReportCell::GetDocumentLink(QString& ProjectID, QString& INVID) const {
  INVID = CellText();
  ProjectID = InvidProjectID(INVID);
  if (INVID.compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0) ProjectID = QStringLiteral("DBDEF");
}

// --- cells ----------------------------------------------------------------------------------------

TGClass_GReportCell* TGClass_GReportCells::Cell(int Index) const { return ItemAs<TGClass_GReportCell>(this, Index); }

TGClass_GReportCell* TGClass_GReportCells::AddCell() { return AddItemOf<TGClass_GReportCell>(this); }

TGClass_GReportCell* TGClass_GReportCells::AddDesignCell(qint32 AWide, const QString& AText, quint8 HorAlign,
                                                         quint8 VerAlign) {
  TGClass_GReportCell* cell = AddCell();
  cell->SetCellText(AText);
  TGClass_GraphicCellDesign* design = cell->CellDesignNeeded();
  // The width is cut to 16 bits, so AWide must lie within 0 to 65535: 65536 would become 0 and -1
  // would become 65535.
  design->SetCellWide(quint16(AWide));
  // The alignment is kept in the font, so without one both alignment arguments have no effect.
  if (TGClass_Font* font = design->Font()) {
    font->SetSpecialHorAlign(HorAlign);
    font->SetSpecialVerAlign(VerAlign);
  }
  return cell;
}
