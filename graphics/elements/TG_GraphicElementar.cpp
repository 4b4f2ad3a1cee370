/*
 * Supplies the default behaviour that page elements share: style bits, extent, layer questions and
 * access to the document around them. The surroundings are not stored: Graphic and Group search
 * the owner chain on each call, and a missing owner becomes a neutral answer such as false,
 * nullptr or page 1. Position data lives in the basic parameters (child 1); ExtR and the refresh
 * rectangle are derived from it, so SetExtention has to run after those parameters change.
 * InitRuntime resets run-time state, and AfterInitClass checks the stored position and computes
 * the extent.
 */
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/Quarlo.LoadedPageUnits.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesPrograms.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "base/Quarlo.Text.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
// In 1/100 cm this is 21 x 29.7 cm, an A4 sheet upright; it stands in when there is no page or the
// page has no parameters.
constexpr qint32 kNoPageFX = 2100;
constexpr qint32 kNoPageFY = 2970;
constexpr int kSingleObjectFrameClassID = 137;
constexpr int kMultiObjectFrameClassID = 321;
}  // namespace

// --- overridden operations ----------------------------------------------------------------

void TGClass_GraphicElementar::InitRuntime() {
  // The inherited operation is not run.
  WasVertMoved = false;
  // ExtR and the screen cursors are not reset here; ExtR is renewed when AfterInitClass runs
  // SetExtention.
  IsMaster = false;
  CalcOK = false;
  HasSelectorContent = false;
  CalcError = 0;
  FScreenBuffer.reset();
  FKeptSignOutline.reset();
  // This copies the default as it is now. SelectionColor later compares the copy with the current
  // options to choose the colour of a fixed element.
  FSelectionColor = GraphicOptions().DefaultSelectionColor;
}

void TGClass_GraphicElementar::FreeRuntime() {
  FScreenBuffer.reset();
  FKeptSignOutline.reset();
  TG_Quarlo::FreeRuntime();
}

// A stored position or base point beyond the page range, or a size or minimum size beyond
// twice that, is a damaged document: it is refused before the extent is computed from it, and
// so is an extent beyond the page range (what a group or the next save would take as its
// position; a made element holds zeros).
void TGClass_GraphicElementar::AfterInitClass() {
  const TGClass_GraphicBasic* b = GetBasic();
  if (b) {
    CheckLoadedPageUnits({b->XPos(), b->YPos(), b->BasePX(), b->BasePY()});
    // Sizes get the wider limit because an element may reach from one end of the page range to the
    // other.
    CheckLoadedPageUnits({b->XWide(), b->YWide(), b->MinXWide(), b->MinYWide()}, MostStoredPageSize);
  }
  SetExtention();
  // The checks above do not cover the sum: a position and a width that each pass can still add up
  // to a right edge beyond the page range.
  if (b) CheckLoadedPageUnits({ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom});
}

void TGClass_GraphicElementar::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

bool TGClass_GraphicElementar::CollectionCompareItemID(QString& ID) {
  // The identifier is the name of the kind, so two elements of the same kind give the same one.
  ID = GetUserClassName();
  return true;
}

TG_QuarloClass TGClass_GraphicElementar::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (ReferenzType == this) return TGClass_GraphicElementar::StaticClass();
  return TGHint_DblClickSelect::StaticClass();
}

// --- IQuarloGraphicElementar ----------------------------------------------------------------

QString TGClass_GraphicElementar::GetGraphicParamUIName(const QString& AGraphicParam) {
  if (AGraphicParam.isEmpty()) return {};
  if (TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription())
    return description->COMPLEX_GetUIGraphicParamName(AGraphicParam);
  return u'[' + AGraphicParam + u']';
}

TG_QuarloClass TGClass_GraphicElementar::GetPositionFrameClass() { return TGFrame_BasicRectPos::StaticClass(); }

void TGClass_GraphicElementar::INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* CalcVars) {
  // The enclosing group adds its values first, then the graphic adds the page values; either
  // source is skipped when absent.
  if (IQuarloGraphicGroup* group = Group()) group->INFO_AppendMacroParameters(CalcVars);
  if (IQuarloGraphic* graphic = Graphic()) graphic->GetPageMacroValues(CalcVars);
}

void TGClass_GraphicElementar::GetDataTypeFieldNames(const QString& ADescriptor, TG_Quarlo* AMesProgram,
                                                     TStringList& Strings, bool AWithKeys) {
  // Clearing comes first so that the early returns below leave an empty list and not the names of
  // an earlier call.
  Strings.Clear();
  if (ADescriptor.isEmpty()) return;
  TGClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  TGClass_MeasurementDataType* dataType = description ? description->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
  // The data type must exist even when a program is passed: with an unknown descriptor the
  // program's fields are not listed either.
  if (!dataType) return;
  QStringList names;
  if (const auto* program = QuarloDynCast<TGClass_MesProgram>(AMesProgram))
    program->GetFields(names);
  else
    dataType->FIELDDEFS_GetFieldNames(
        names, LtoBit(lbtvo_FieldNames) | (AWithKeys ? LtoBit(lbtvo_NumberFieldsOnly) : TLTO_BuildFieldListOptions(0)));
  for (const QString& name : names) Strings.Add(name);
}

TG_Quarlo* TGClass_GraphicElementar::GetLayoutListPictureByName(const QString& PictureName) {
  // The layout list lies above the elements: its pictures (class 206, its child 2) are known
  // here by their registered classes, each entry by its name (property 1) and its picture
  // (class 147, child 2); the first entry of that name, A to Z case ignored, answers.
  constexpr quint16 kLayoutListPictures = 206, kPicture = 147;
  TG_Quarlo* list = INFO_GetPictureLayoutList();
  const TG_QuarloClass picturesClass = QuarloClassRegistry().GetQuarloClass(kLayoutListPictures);
  const TG_QuarloClass pictureClass = QuarloClassRegistry().GetQuarloClass(kPicture);
  // The list is opened only when both classes are registered and a name is given, so an empty name
  // cannot match an entry that has no name.
  TG_Quarlo* pictures = list && picturesClass && pictureClass && !PictureName.isEmpty() ? list->GetChildObject(2) : nullptr;
  if (!pictures || !pictures->InheritsFrom(picturesClass)) return nullptr;
  for (TG_Object* item : pictures->Items()) {
    TG_Quarlo* entry = item ? item->AsQuarlo() : nullptr;
    if (!entry || !SameText(entry->GetPVString(1), PictureName)) continue;
    TG_Quarlo* picture = entry->GetChildObject(2);
    // The first entry with the name decides. If its picture is missing or of another class the
    // answer is nullptr, and later entries of the same name are not tried.
    return picture && picture->InheritsFrom(pictureClass) ? picture : nullptr;
  }
  return nullptr;
}

bool TGClass_GraphicElementar::PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) {
  TGClass_GraphicPage* page = GetGraphicPage();
  // On false the caller's PageInformation keeps what it held before.
  if (!page) return false;
  PageInformation = page->PageInformation;
  return true;
}

// --- style bits -----------------------------------------------------------------------------

quint16 TGClass_GraphicElementar::GetStyle() const {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic ? basic->Style() : 0;
}

void TGClass_GraphicElementar::AddStyle(quint16 AStyle) {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetStyle(basic->Style() | AStyle);
}

void TGClass_GraphicElementar::RemoveStyle(quint16 AStyle) {
  // The mask has eight bits, so bits above 255 are lost too: style 0x0123 without 0x20 is 0x0123 &
  // 0xDF = 0x0003. AddStyle, in contrast, leaves the other bits as they are.
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetStyle(basic->Style() & quint16(255 - (AStyle & 0xFF)));
}

void TGClass_GraphicElementar::SetFixedVertical(bool AValue) {
  if (AValue)
    RemoveStyle(gs_MoveV | gs_ScaleV);
  else
    AddStyle(gs_MoveV | gs_ScaleV);
  CheckStyle();
}

void TGClass_GraphicElementar::SetFixedHorizontal(bool AValue) {
  if (AValue)
    RemoveStyle(gs_MoveH | gs_ScaleH);
  else
    AddStyle(gs_MoveH | gs_ScaleH);
  CheckStyle();
}

void TGClass_GraphicElementar::SetBasicProperties(qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide,
                                                  quint8 ALayer) {
  // Here the last two fields carry width and height, not edges as in ExtR. An element at (100,
  // 200) sized 50 x 30 is passed as {100, 200, 50, 30}, while its ExtR becomes {100, 200, 150,
  // 230}.
  SetElementRectangle(TIntRect{AXPos, AYPos, AXWide, AYWide});
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetLayer(ALayer);
  AddStyle(gs_Fixed);
}

// Only the two standard colours have a fixed variant; another colour given through
// SetSelectionColor shows unchanged on a fixed element. The default colour is tested first, so it
// wins should both options hold the same value.
TColorRef TGClass_GraphicElementar::SelectionColor() const {
  if (!IsFixed()) return FSelectionColor;
  const TGraphicOptions& options = GraphicOptions();
  if (FSelectionColor == options.DefaultSelectionColor) return options.FixedSelectionColor;
  if (FSelectionColor == options.SelectionColor2) return options.SelectionColor3;
  return FSelectionColor;
}

// --- context operations ---------------------------------------------------------------------

IQuarloGraphic* TGClass_GraphicElementar::Graphic() const {
  IQuarloGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic : nullptr;
}

IQuarloGraphicGroup* TGClass_GraphicElementar::Group() const {
  IQuarloGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) ? group : nullptr;
}

quint8 TGClass_GraphicElementar::BasicLayer() const {
  const TGClass_GraphicBasic* basic = GetBasic();
  // Without basic parameters the layer reads as 0, and the layer questions below are then asked
  // for layer 0.
  return basic ? basic->Layer() : 0;
}

TGClass_GraphicPage* TGClass_GraphicElementar::GetGraphicPage() const {
  IQuarloGraphic* graphic = Graphic();
  // Both steps may fail: there may be no graphic, or the graphic may have no prepared page. The
  // page queries below therefore test the result before using it.
  return graphic ? graphic->GetPreparedGraphicPage() : nullptr;
}

qint32 TGClass_GraphicElementar::GetGraphActPage() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  return page ? page->PageInformation.CurrentPage : 1;
}

qint32 TGClass_GraphicElementar::GetGraphMaxPage() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  return page ? page->PageInformation.PageCount : 1;
}

qint32 TGClass_GraphicElementar::GetGraphPageFX() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_PageParams* params = page ? page->GetPageParams() : nullptr;
  return params ? params->GetPageSizeX() : kNoPageFX;
}

qint32 TGClass_GraphicElementar::GetGraphPageFY() const {
  const TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_PageParams* params = page ? page->GetPageParams() : nullptr;
  return params ? params->GetPageSizeY() : kNoPageFY;
}

QString TGClass_GraphicElementar::GetLayerName(qint32& LayerNumber) const {
  // The number is filled in before the graphic is looked up, so the caller gets it even when the
  // name comes back empty.
  LayerNumber = BasicLayer();
  IQuarloGraphic* graphic = Graphic();
  return graphic ? graphic->LAYER_GetName(LayerNumber) : QString();
}

qint32 TGClass_GraphicElementar::GetGraphLayerNumber(const QString& AName) const {
  IQuarloGraphic* graphic = Graphic();
  // An element's layer is an unsigned byte, so -1 cannot be mistaken for the layer of an element.
  return graphic ? graphic->LAYER_NumberByName(AName) : -1;
}

// This and the following layer questions pass the element's own layer number to the graphic.
// Outside a graphic they answer false, so a detached element counts as neither visible nor
// editable.
bool TGClass_GraphicElementar::ElementInVisibleLayer() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->LAYER_IsVisible(BasicLayer());
}
bool TGClass_GraphicElementar::ElementInSectionObjectLayer() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->LAYER_IsSectionObjectLayer(BasicLayer());
}
bool TGClass_GraphicElementar::ElementInSitePlanLayer() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->LAYER_IsSitePlanLayer(BasicLayer());
}
bool TGClass_GraphicElementar::ElementInEmbeddedLayoutLayer() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->LAYER_IsEmbeddedLayoutLayer(BasicLayer());
}
bool TGClass_GraphicElementar::ElementInUserLayer() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->LAYER_IsUserLayer(BasicLayer());
}
bool TGClass_GraphicElementar::ElementInWorkLayer() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->LAYER_IsEditable(BasicLayer());
}
bool TGClass_GraphicElementar::ElementLayerOnOutput(TQL_DestType ADestination) const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->LAYER_IsVisibleOnOutput(BasicLayer(), ADestination);
}
bool TGClass_GraphicElementar::AllLayerEnabled() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->LAYER_AllEnabled();
}

bool TGClass_GraphicElementar::ElementHasVisibleChilds() {
  // The test is for the interface on the element itself, not on an owner: an element that is no
  // group has no children to look at.
  if (!dynamic_cast<IQuarloGraphicGroup*>(this)) return false;
  bool visible = false;
  ProcessClass(TGClass_GraphicElementar::StaticClass(), [&](TG_Quarlo* q) {
    // The element itself is left out because the walk may reach it as well. The callback returns
    // nothing and so cannot end the walk; once a visible element is found, the remaining ones skip
    // the layer test.
    if (q != this && !visible) visible = QuarloCast<TGClass_GraphicElementar>(q)->ElementInVisibleLayer();
  });
  return visible;
}

bool TGClass_GraphicElementar::IsInLayout() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->GetIsLayout();
}
bool TGClass_GraphicElementar::PortalEnabled() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->GetPortalEnabled();
}
bool TGClass_GraphicElementar::InPrimaryCalc() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic && graphic->IsInFirstCalculation();
}
void TGClass_GraphicElementar::SetGraphBad() const {
  // It can be const because the change is marked on the graphic, not on the element.
  if (IQuarloGraphic* graphic = Graphic()) graphic->SetGraphicChanged();
}
QString TGClass_GraphicElementar::INFO_UnitSystem() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic ? graphic->GetUnitSystemName() : QString();
}

void TGClass_GraphicElementar::INFO_AddGraphicException(const std::exception& E) const {
  IQuarloGraphic* graphic = Graphic();
  // The messages are collected in the graphic, so without one there is nowhere to put them and the
  // text is not built at all.
  if (!graphic) return;
  QStringList lines;
  ErrorLinesToStrings(E, lines);
  TStringList list;
  for (const QString& line : lines) list.Add(line);
  graphic->AddExceptionMessages(list);
}

TG_Quarlo* TGClass_GraphicElementar::INFO_GetPictureLayoutList() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic ? graphic->GetLayoutList() : nullptr;
}

QString TGClass_GraphicElementar::GetGraphFullFileName() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic ? graphic->GraphicFileName() : QString();
}

// A layout of a layout list (class 202) has the list's file as its source.
QString TGClass_GraphicElementar::GetGraphSourceFileName() const {
  // The list is searched for first because a layout inside one also has a graphic, whose file name
  // would otherwise be the answer.
  if (TG_Quarlo* list = GetParentClass(202)) return list->GetClassFileName();
  return GetGraphFullFileName();
}

QString TGClass_GraphicElementar::GetGraphSourceFolder() const { return ExtractFilePath(GetGraphSourceFileName()); }

bool TGClass_GraphicElementar::INFO_IsPartOfSFrame() const { return HasAsParent(kSingleObjectFrameClassID); }
bool TGClass_GraphicElementar::INFO_IsPartOfMFrame() const { return HasAsParent(kMultiObjectFrameClassID); }

bool TGClass_GraphicElementar::GroupINFO_ExtRectangle(TIntRect& ARectangle) const {
  IQuarloGraphicGroup* group = Group();
  // ARectangle is left untouched when there is no group, so it may be read only after a true
  // answer.
  return group && group->INFO_ExtRectangle(ARectangle);
}

TGClass_GraphicElementar* TGClass_GraphicElementar::GroupFIND_ElementByIdent(quint16 AIdent,
                                                                             const QString& ALayerName) const {
  IQuarloGraphicGroup* group = Group();
  return group ? group->FIND_ElementByIdent(AIdent, ALayerName) : nullptr;
}

void TGClass_GraphicElementar::FrameCALC_ChildUpdated(TGClass_GraphicElementar* AChild, TQL_PUType AUpdateType) const {
  if (IQuarloGraphicGroup* group = Group()) group->CALC_ChildUpdated(AChild, AUpdateType);
}

void TGClass_GraphicElementar::EDIT_Explose(bool AValue) const {
  if (IQuarloGraphicGroup* group = Group()) group->EDIT_FrameExplose(AValue);
}

// --- virtual operations ---------------------------------------------------------------------

TGClass_GraphicBasic* TGClass_GraphicElementar::GetBasic() const { return ChildAs<TGClass_GraphicBasic>(this, 1); }

TG_Quarlo* TGClass_GraphicElementar::GraphicProperties() const { return GetChildObject(2); }

void TGClass_GraphicElementar::SetElementRectangle(const TIntRect& AValue) {
  // The order matters: SetExtention reads the basic parameters, so they have to hold the new
  // rectangle first, and the world values follow from the same parameters.
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetElementRectangle(AValue);
  SetExtention();
  CalcWorldCoord();
}

void TGClass_GraphicElementar::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  // The whole structure is reset first so that texts from an earlier problem do not stay beside
  // the new message number.
  ProblemInfo = TQL_ProblemInfo();
  ProblemInfo.ProblemMsg = 1180;
  ProblemInfo.SolutionMsg = 0;
}

TIntRect TGClass_GraphicElementar::CalculateScreenRefreshRectangle() {
  // The base refreshes exactly the extent. The operation is virtual, so a kind can store and
  // return another rectangle; SetExtention calls it each time ExtR changes.
  ScreenRefreshRectangle = ExtR;
  return ScreenRefreshRectangle;
}

void TGClass_GraphicElementar::SetExtention() {
  const TGClass_GraphicBasic* basic = GetBasic();
  // Without basic parameters ExtR and the refresh rectangle keep their previous values.
  if (!basic) return;
  ExtR = TIntRect{basic->XPos(), basic->YPos(), basic->XRight(), basic->YBottom()};
  CalculateScreenRefreshRectangle();
}

void TGClass_GraphicElementar::GetMinXY(qint32& AMinX, qint32& AMinY) {
  const TGClass_GraphicBasic* basic = GetBasic();
  // A minimum of -1 tells missing basic parameters apart from a stored minimum of 0.
  AMinX = basic ? basic->MinXWide() : -1;
  AMinY = basic ? basic->MinYWide() : -1;
}

bool TGClass_GraphicElementar::GetMinElWide(qint32, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  ObjXWide = 0;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return false;
}

bool TGClass_GraphicElementar::GetMinElWide(qint32& ObjYBeg, qint32& ObjYEnd) {
  qint32 xWide = 0;
  // The short form asks the virtual one with -1 for the user width and drops the object width, so
  // a kind needs to override only the four-argument form.
  return GetMinElWide(-1, xWide, ObjYBeg, ObjYEnd);
}

void TGClass_GraphicElementar::POSITION_GetAxisLenghts(qint32& XAxisLength, qint32& YAxisLength) {
  XAxisLength = 0;
  YAxisLength = 0;
}

// Nothing is stored, in line with the base answer that the axis lengths cannot be changed and read
// as 0.
void TGClass_GraphicElementar::POSITION_SetAxisLenghts(qint32, qint32) {}

void TGClass_GraphicElementar::GetRightInfo(TGClass_GraphicPage*, const QPoint&, TQL_RightInfo& RightInfo) {
  RightInfo = TQL_RightInfo();
}

void TGClass_GraphicElementar::ChangeLayer(quint8 NewLayer, bool OnlyIfSelected) {
  TGClass_GraphicBasic* basic = GetBasic();
  // The selection state sits in the basic parameters, so an element without them has neither a
  // selection nor a layer to change.
  if (!basic || (OnlyIfSelected && !basic->Selected())) return;
  basic->SetLayer(NewLayer);
}

void TGClass_GraphicElementar::SetParams() {
  // The flag drops before the pictures go, so CalcOKAndHasPict answers false until a calculation
  // has succeeded with the new pictures. Clearing comes before creating so that old and new
  // pictures do not mix.
  CalcOK = false;
  ClearElementPictures();
  CreateElementPictures();
}

void TGClass_GraphicElementar::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = 0;
  Maecht = 0;
}

qint32 TGClass_GraphicElementar::CALC_GetPageCount() {
  const TFlexPages* pages = CALC_GetFlexPages();
  // No flexible pages means the element is not spread over several pages, which counts as one
  // page.
  return pages ? pages->PageCount : 1;
}

TFlexPages* TGClass_GraphicElementar::CALC_GetFlexPages() {
  // The question is passed to the enclosing group, as in the next three operations. The search
  // looks at owners and not at the element itself, so a frame that holds these values answers
  // through its own override.
  IQuarloGraphicGroup* group = Group();
  return group ? group->CALC_GetFlexPages() : nullptr;
}

TG_Quarlo* TGClass_GraphicElementar::CALC_GetQuarloObjectGraphics() {
  IQuarloGraphicGroup* group = Group();
  return group ? group->CALC_GetQuarloObjectGraphics() : nullptr;
}

void TGClass_GraphicElementar::CALC_CreateAllPictures() {
  if (IQuarloGraphicGroup* group = Group()) group->CALC_CreateAllPictures();
}

TGClass_ScaleParams* TGClass_GraphicElementar::INFO_GetScaleParams() {
  IQuarloGraphicGroup* group = Group();
  return group ? group->INFO_GetScaleParams() : nullptr;
}

// These operations do nothing in the base, so callers can invoke them on an element of whatever
// kind without asking first whether it takes part.
void TGClass_GraphicElementar::QView_AddElementReferences(TG_Quarlo*, TG_Quarlo*, TG_Quarlo*) {}
void TGClass_GraphicElementar::QView_DoPropChange(TG_Quarlo*, qint32) {}
bool TGClass_GraphicElementar::QView_SelectorParamChange(const QString&, const QString&) { return false; }
void TGClass_GraphicElementar::PORTAL_GetLinkMap(const TWO_System&, TG_Quarlo*) {}
void TGClass_GraphicElementar::LEGEND_AddItems(qint32, TG_Quarlo*) {}
void TGClass_GraphicElementar::CalculateLegend(qint32, TG_Quarlo*) {}

// The attribute record comes with the element attributes; the base has none to clear.
void TGClass_GraphicElementar::ATTRIBUTES_Clear() {
  if (auto* a = QuarloDynCast<TGClass_GraphicElementAttributes>(GetAttributes())) a->ClearRecord();
}

TG_Quarlo* TGClass_GraphicElementar::ATTRIBUTES_GraphicAttributes() const {
  IQuarloGraphic* graphic = Graphic();
  return graphic ? graphic->GetGraphicAttributesIntf() : nullptr;
}

bool TGClass_GraphicElementar::ATTRIBUTES_Defined() const {
  // The graphic hands out its attribute definitions as a plain TG_Quarlo, so the cast decides
  // whether they can be asked; a missing or different object counts as not defined.
  auto* a = QuarloDynCast<TGClass_GraphicAttributes>(ATTRIBUTES_GraphicAttributes());
  return a && a->Defined();
}

void TGClass_GraphicElementar::ATTRIBUTES_CheckType() {
  auto* a = QuarloDynCast<TGClass_GraphicElementAttributes>(GetAttributes());
  // AttributeType starts at 0, so it has to be set before this runs on a record whose values are
  // to be kept; otherwise the mismatch clears them.
  if (!a || a->AttributeType == ATTRIBUTES_GetType()) return;
  // The old values belong to the table structure of the old kind and cannot stay under the new
  // one. When an open polyline (2) is closed (1), the record is emptied and the type becomes 1; a
  // second call then finds them equal and changes nothing.
  a->ClearRecord();
  a->AttributeType = ATTRIBUTES_GetType();
}

// The list is left as it is, and the two map operations below answer false to say that no map was
// taken over or refreshed.
void TGClass_GraphicElementar::DATA_HandleFrameQueryNames(const QString&, const QString&, TStringList&) {}
bool TGClass_GraphicElementar::EGIS_AssignMap(TG_Quarlo*, qint32) { return false; }
bool TGClass_GraphicElementar::EGIS_RefreshMap(TG_Quarlo*, const QString&, bool) { return false; }
