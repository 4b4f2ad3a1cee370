/*
 * Sets up the axes, grid, heading and layout of a data sequence: start values for new children,
 * display names, help IDs, tree nodes and font pasting. The InitProperties methods first note
 * which child is still missing, then let InitDeclaredProperties run, and only then adjust that
 * child, so that settings being loaded are not overwritten. Tick lines carry both a tick length
 * and a DefaultLength; the value and depth axes set the first only on new children and the second
 * in AfterInitClass.
 */
#include "graphics/dataseq/TG_DataSeqAxes.h"

#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/primitives/TG_FontClipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr int kDepthScaleGraphicID = 226;
constexpr int kValueAxisID = 125;
constexpr int kDepthAxisID = 122;

// True when the child neither exists nor is announced by the loader. It must be asked before
// InitDeclaredProperties, because once the child object exists the answer is false. The ident is
// narrowed to quint8 for the loader, so it has to stay within 0 to 255; the callers here pass 2, 3
// or 4.
bool IsNewChild(const TG_Quarlo& Owner, int Ident) {
  return !Owner.GetChildObject(Ident) && !Owner.LoaderHasClass(quint8(Ident));
}
}  // namespace

void TGClass_TickLine::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // A general value; the value and depth axes put their own per-side values in its place through
  // SetDefaultTickLengths.
  DefaultLength = 10;
}

QString TGClass_TickLine::GetUserClassName() {
  if (HasAsParent(kDepthScaleGraphicID)) return ResStr(Ident() == 4 ? 3056 : 3057);
  return ResStr(1467);
}

void TGClass_Axis::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool newHelpTick = IsNewChild(*this, 3);
  InitDeclaredProperties();
  // Only a new help tick starts at length 0; one that comes from the loader keeps its length.
  if (newHelpTick && HelpTick()) HelpTick()->SetTickLength(0);
}

QString TGClass_Axis::GetUserClassName() {
  if (HasAsParent(kValueAxisID)) return ResStr(Ident() == 1 ? 3038 : 3039);
  if (HasAsParent(kDepthAxisID)) return ResStr(Ident() == 1 ? 3040 : 3041);
  return ResStr(3058);
}

// Sets the tick lengths themselves to 0, not DefaultLength, so callers must restrict it to a newly
// created AxisGraphic or a user's lengths would be lost.
void TGClass_AxisGraphic::ClearBottomRightTicks() {
  if (TGClass_Axis* axis = BottomRight()) {
    if (axis->MainTick()) axis->MainTick()->SetTickLength(0);
    if (axis->HelpTick()) axis->HelpTick()->SetTickLength(0);
  }
}

// Gives the top/left main tick 10 and the other three ticks 0. It touches only DefaultLength, so
// it can run for loaded axes as well.
void TGClass_AxisGraphic::SetDefaultTickLengths() {
  const auto set = [](TGClass_Axis* Axis, quint8 Main, quint8 Help) {
    if (!Axis) return;
    if (Axis->MainTick()) Axis->MainTick()->DefaultLength = Main;
    if (Axis->HelpTick()) Axis->HelpTick()->DefaultLength = Help;
  };
  set(TopLeft(), 10, 0);
  set(BottomRight(), 0, 0);
}

void TGClass_ValueAxis::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool newLines = IsNewChild(*this, 4);
  InitDeclaredProperties();
  if (newLines && Darstellung()) Darstellung()->ClearBottomRightTicks();
}

void TGClass_ValueAxis::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Darstellung()) Darstellung()->SetDefaultTickLengths();
}

QString TGClass_ValueAxis::GetUserClassName() { return ResStr(3063); }

void TGClass_ValueAxis::TreeViewUI_CreateChildNodes() {
  const auto* seq = dynamic_cast<const TGClass_DataSeq*>(GetParentClass(TGClass_DataSeq::StaticClass()));
  if (!seq) return;
  const TGClass_DataSeqSeriesOptions* options = seq->DrawSeries() ? seq->DrawSeries()->SeriesOptions() : nullptr;
  const bool sideBySide = options && options->ArangeHorizontal();
  const bool eachSerie = options && options->ParameterAxisEachSerie();
  // Side by side, UseMasterSkala alone decides and ParameterAxisEachSerie is ignored; otherwise
  // the scale appears unless each serie has its own axis. With ArangeHorizontal on and
  // UseMasterSkala off there is no scale node; without options both flags are false and it is
  // shown.
  if (Skala() && (sideBySide ? UseMasterSkala() : !eachSerie)) TreeViewUI_AddChildClass(Skala());
  if (Beschriftung()) TreeViewUI_AddChildClass(Beschriftung());
  // Both axis sides are added directly, without a node for the AxisGraphic that holds them.
  if (TGClass_AxisGraphic* lines = Darstellung()) {
    if (lines->TopLeft()) TreeViewUI_AddChildClass(lines->TopLeft());
    if (lines->BottomRight()) TreeViewUI_AddChildClass(lines->BottomRight());
  }
}

QString TGClass_DepthAxisParams::GetUserClassName() { return ResStr(1281); }
QString TGClass_DepthAxisText::GetUserClassName() { return ResStr(1118); }
void TGClass_DepthAxisText::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  AddFontPasteClipboardInfo(ClipboardClass, ClipboardInfo);
}
void TGClass_DepthAxisText::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  // Passes true as the last argument, where the heading passes false to keep its simple
  // parameters.
  PasteFontOrClass(*this, Schriftart(), ClipClass, InsertOption, true);
}

void TGClass_DepthAxis::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool newLines = IsNewChild(*this, 3);
  InitDeclaredProperties();
  if (newLines && Darstellung()) Darstellung()->ClearBottomRightTicks();
}

void TGClass_DepthAxis::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Darstellung()) Darstellung()->SetDefaultTickLengths();
}

QString TGClass_DepthAxis::GetUserClassName() { return ResStr(3043); }

void TGClass_DepthAxis::TreeViewUI_CreateChildNodes() {
  if (Skala()) TreeViewUI_AddChildClass(Skala());
  if (Beschriftung()) TreeViewUI_AddChildClass(Beschriftung());
  if (TGClass_AxisGraphic* lines = Darstellung()) {
    if (lines->TopLeft()) TreeViewUI_AddChildClass(lines->TopLeft());
    if (lines->BottomRight()) TreeViewUI_AddChildClass(lines->BottomRight());
  }
}

QString TGClass_DataSeqGridLines::GetUserClassName() { return ResStr(Ident() == 3 ? 3097 : 3098); }

QString TGClass_DataSeqGrid::GetUserClassName() { return ResStr(1274); }

void TGClass_DataSeqGrid::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1630);
  if (GridHor()) GridHor()->SetHelpClassID(1632);
  if (GridVer()) GridVer()->SetHelpClassID(1633);
  if (Begrenzungslinie()) Begrenzungslinie()->SetHelpClassID(1634);
}

void TGClass_DataSeqCaption::InitProperties() {
  TG_Quarlo::InitProperties();
  // Noted beforehand so that the centring below reaches only a new font and a loaded alignment
  // survives.
  const bool newFont = IsNewChild(*this, 2);
  InitDeclaredProperties();
  // Windows TA_CENTER: centred at the top.
  if (newFont && Schriftart()) Schriftart()->SetTextAlign(6);
}

QString TGClass_DataSeqCaption::GetUserClassName() { return ResStr(3171); }
void TGClass_DataSeqCaption::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  AddFontPasteClipboardInfo(ClipboardClass, ClipboardInfo);
}
// The heading keeps the simple parameters of the pasted font.
void TGClass_DataSeqCaption::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  PasteFontOrClass(*this, Schriftart(), ClipClass, InsertOption, false);
}

QString TGClass_DataSeqLayout::GetUserClassName() { return ResStr(3167); }

void TGClass_DataSeqLayout::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1609);
  // The layout reaches down into the nested fill itself. Each level is tested before going deeper:
  // without a sign its SignDefs and Colors are skipped, yet the outline still gets its ID.
  if (TGClass_SignOutLine* fill = BackFill()) {
    fill->SetHelpClassID(1626);
    if (TGClass_GraphicSign* sign = fill->Sign()) {
      sign->SetHelpClassID(1618);
      if (sign->SignDefs()) sign->SignDefs()->SetHelpClassID(1620);
      if (sign->Colors()) sign->Colors()->SetHelpClassID(1622);
    }
    if (fill->OutLine()) fill->OutLine()->SetHelpClassID(1624);
  }
  if (SeqCaption()) SeqCaption()->SetHelpClassID(1628);
}
