/*
 * Gives the parameter classes of a column log their behaviour: start styles for new lines, help
 * ids, the nodes of the parameter tree, and the arithmetic that places document pictures on a
 * page. The tree follows the settings, so a group that the current type or switch does not use
 * gets no node. Sub-layer settings are kept per family, and one configuration type selects the
 * family that the common getters read. The picture methods share a TADCPicLogInfo record that ties
 * pixel rows to depths. They work in depth units, image pixels and page units, and FitVertical has
 * to fill the rectangle's top and bottom before FitHorizontal derives a width from them.
 */
#include "graphics/columns/log/TG_LogParams.h"

#include <QImage>
#include <cmath>

#include "base/Ext_math.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/ColumnSupport.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "base/EXT_EXC.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "queries/TG_SVQ_LayerQuery.h"

namespace {

// Pairs an object type code with its sub-layer family. Several codes may share one family, so a
// code gives one type, but a type does not lead back to a single code.
struct TConfigCode {
  const char* Code;
  TSubLayerConfigType Type;
  bool Offered;  // in the selection list
};

// In the order of the selection list; the codes accepted but not offered at the end.
constexpr TConfigCode kConfigCodes[] = {
    {"ABDBHLUG", slcft_ravo, true},     {"ALGBRLP", slcft_ravo, true},       {"BOBISBAY", slcft_bisbay, true},
    {"Q1BORLOG", slcft_q1, true},       {"Q3BORLOG", slcft_q3, true},        {"MEBORLOG", slcft_me, true},
    {"R1BORLOG", slcft_r1, true},       {"Z1BORLOG", slcft_z1, true},        {"RIVAZUZO", slcft_rivazuzo, true},
    {"ENISOBOR", slcft_ENISO, true},    {"ENISO002", slcft_ENISO002, true},  {"OENB4400", slcft_OENB4400, true},
    {"GSANHA", slcft_sep3, true},       {"ABDBSEP3", slcft_sep3, true},      {"GTBORLOG", slcft_q1, false},
    {"UGBORLOG", slcft_q1, false},
};

// A round to the nearest integer, halves to even; 0 for what is no such integer.
qint32 RoundEven(double V) { return PageUnitsOrZero(V); }

// Sets the start style of a line child that the loader did not supply. A loaded line keeps its
// stored style, and a child that is missing or no line is passed over.
void SetNewLineStyle(TG_Quarlo& AOwner, bool AWasNew, int AIdent, quint8 AStyle) {
  if (!AWasNew) return;
  if (auto* line = QuarloDynCast<TGClass_Line>(AOwner.GetChildObject(AIdent))) line->SetStyle(AStyle);
}

}  // namespace

// The numbers belong to the query engine and are not the enumerator order: 3 is left out, so a new
// operation type needs its own case here.
qint32 LayerQueryEngineOperation(TLayerQueryOperationType AType) {
  switch (AType) {
    case dloglct_classification: return 0;
    case dloglct_generalisation: return 1;
    case dloglct_profiletype: return 2;
    case dloglct_geothermic: return 4;
  }
  // Reached only by a value outside the four cases, which then counts as a classification.
  return 0;
}

TSubLayerConfigType SubLayerConfigTypeOfCode(const QString& ACode) {
  // Compares without regard to case and also looks at codes that are not offered, so "gtborlog"
  // still gives slcft_q1.
  for (const TConfigCode& c : kConfigCodes)
    if (ACode.compare(QLatin1String(c.Code), Qt::CaseInsensitive) == 0) return c.Type;
  return slcft_empty;
}

// ---- data source and layer query

QString TGClass_LogLayerSingleQuery::GetUserClassName() { return ResStr(4567); }

QString TGClass_LogLayerQueryOperation::GetUserClassName() { return ResStr(3145); }

// An operation other than the geothermic one goes through PrepareFromConfig with no input
// properties before it is stored. The parameters of a geothermic operation are left as they are,
// since they belong to its current configuration.
void TGClass_LogLayerQueryOperation::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  if (OperationType() != dloglct_geothermic && OperationParams())
    OperationParams()->PrepareFromConfig(nullptr, nullptr, QString(), tipvpo_RemoveNotUsed);
}

QString TGClass_LogLayerQueryOperation::GetOperationFileName() const { return ReplaceRootMacro(OperationFile()); }

// Brings the operation's parameters in line with the input properties that the geothermic entry
// OperationID of the query file declares. Each early return (no registry, no query, no such entry)
// leaves the parameters as they were, so a file that cannot be loaded at the moment does not cost
// the user the entered values.
void TGClass_LogLayerQueryOperation::PrepareOperationParams() {
  if (OperationType() != dloglct_geothermic) return;
  TSVQ_LayerQueries* registry = GlobalLayerQueries();
  if (!registry) return;
  TGClass_SVQ_LayerQuery* query = nullptr;
  try {
    query = registry->LoadLayerQuery(GetOperationFileName(), true);
  } catch (const EQuarloError&) {
    return;  // the log reports its own classification error
  }
  if (!query) return;
  const TGClass_SVQ_Geothermic* geothermic = query->FindGeothermic(OperationID());
  if (!geothermic) return;
  OperationParams()->PrepareFromConfig(geothermic->InputProperties(), nullptr, QString(), tipvpo_RemoveNotUsed);
}

void TGClass_LogLayerQueryOperation::TreeViewUI_CreateChildNodes() {
  if (OperationType() != dloglct_geothermic) return;
  // Comes before the nodes are added, so that the parameter node is built from the input
  // properties of the operation chosen now.
  PrepareOperationParams();
  TreeViewUI_AddChildClass(OperationParams());
  TreeViewUI_AddChildClass(GeothermicOptions());
}

QString TGClass_LogLayerQuery::GetUserClassName() { return ResStr(2789); }

void TGClass_LogLayerQuery::TreeViewUI_CreateChildNodes() {
  // The cast gives both branches of the conditional the same pointer type; without it the two
  // unrelated child classes would not compile here.
  TreeViewUI_AddChildClass(LayerQueryType() == dloglqt_singlequery ? static_cast<TG_Quarlo*>(LayerSingleQuery())
                                                                   : LayerQueryOperation());
}

void TGClass_LogDataSource::TreeViewUI_CreateChildNodes() {
  if (SignSourceType() == dlogsst_query) TreeViewUI_AddChildClass(LayerQuery());
}

void TGClass_MainLayers::TreeViewUI_CreateChildNodes() {
  if (!DrawMainLayers()) return;
  TreeViewUI_AddChildClass(LayerSign());
  TreeViewUI_AddChildClass(LayerSignLevel());
  TreeViewUI_AddChildClass(LayerBorders());
}

void TGClass_LogDataSource::InitHelp() {
  SetHelpClassID(3036);
  LayerQuery()->SetHelpClassID(3142);
  LayerQuery()->LayerQueryOperation()->SetHelpClassID(3143);
  LayerQuery()->LayerSingleQuery()->SetHelpClassID(3145);
  LayerQuery()->LayerSingleQuery()->QuerySign()->SetHelpClassID(3147);
}

QString TGClass_LogDataSource::GetUserClassName() { return ResStr(3141); }

// ---- main layers

QString TGClass_LayerSign::GetUserClassName() { return ResStr(3133); }
QString TGClass_LayerSignLevel::GetUserClassName() { return ResStr(3140); }
QString TGClass_LayerBorders::GetUserClassName() { return ResStr(1030); }

void TGClass_MainLayers::InitHelp() {
  SetHelpClassID(3049);
  LayerSign()->SetHelpClassID(3120);
  LayerSignLevel()->SetHelpClassID(3122);
  LayerBorders()->SetHelpClassID(3126);
}

QString TGClass_MainLayers::GetUserClassName() { return ResStr(3131); }

// ---- sub-layer families

void TGClass_SubLayersAreaBase::InitAreaProperties(quint8 ASidesStyle, quint8 ABoundariesStyle,
                                                   const std::function<void()>& ADeclare) {
  TG_Quarlo::InitProperties();
  // The loader is asked for child 3 first, and the styles follow after ADeclare, because the
  // borders have to exist by then. AreaLayerBorders() is used without a null check, so ADeclare
  // must declare child 3 as a TGClass_LayerBorders.
  const bool bordersNew = !LoaderHasClass(3);
  ADeclare();
  if (bordersNew) {
    // Child 1 of the borders takes the boundaries style and child 2 the sides style, the reverse
    // of the order of the two parameters.
    SetNewLineStyle(*AreaLayerBorders(), true, 1, ABoundariesStyle);
    SetNewLineStyle(*AreaLayerBorders(), true, 2, ASidesStyle);
  }
}

// Reads the child by its number, because the base class has no typed accessor of the derived
// families. Derived classes must therefore keep the sign level at 2 and the borders at 3; a child
// of another class gives nullptr.
TGClass_LayerSignLevel* TGClass_SubLayersAreaBase::AreaSignLevel() const {
  return QuarloDynCast<TGClass_LayerSignLevel>(GetChildObject(2));
}

TGClass_LayerBorders* TGClass_SubLayersAreaBase::AreaLayerBorders() const {
  return QuarloDynCast<TGClass_LayerBorders>(GetChildObject(3));
}

QString TGClass_SubLayersAreaBase::GetUserClassName() { return ResStr(3194); }

void TGClass_SubLayersSymbolsBase::InitSymbolProperties(const std::function<void()>& ADeclare) {
  TG_Quarlo::InitProperties();
  // Child 2 is the outline here, as in SymbolsSignOutLine(). Only an outline that was not loaded
  // is prepared, otherwise stored outline settings would be overwritten.
  const bool outlineNew = !LoaderHasClass(2);
  ADeclare();
  if (outlineNew) SymbolsSignOutLine()->PrepareSymbolSignOutLine();
}

TGClass_SignOutLine* TGClass_SubLayersSymbolsBase::SymbolsSignOutLine() const {
  return QuarloDynCast<TGClass_SignOutLine>(GetChildObject(2));
}

QString TGClass_SubLayersSymbolsBase::GetUserClassName() { return ResStr(3193); }

void TGClass_SubLayersSymbolsBase::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(SymbolsSignOutLine()); }

QString TGClass_SubLayersBISBAYParams::GetUserClassName() { return ResStr(3219); }

void TGClass_SubLayersBISBAYLines::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool new1 = !LoaderHasClass(1), new2 = !LoaderHasClass(2), new3 = !LoaderHasClass(3);
  InitDeclaredProperties();
  SetNewLineStyle(*this, new1, 1, 3);
  SetNewLineStyle(*this, new2, 2, 0);
  SetNewLineStyle(*this, new3, 3, 3);
}

QString TGClass_SubLayersBISBAYLines::GetUserClassName() { return ResStr(1164); }
QString TGClass_SubLayersBISBAY::GetUserClassName() { return ResStr(3219); }
QString TGClass_SubLayersQ1InterbeddingParams::GetUserClassName() { return ResStr(5866); }

void TGClass_SubLayersQ1InterbeddingLines::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool new1 = !LoaderHasClass(1);
  InitDeclaredProperties();
  SetNewLineStyle(*this, new1, 1, 3);
}

QString TGClass_SubLayersQ1InterbeddingLines::GetUserClassName() { return ResStr(1164); }
QString TGClass_SubLayersQ1Interbedding::GetUserClassName() { return ResStr(5866); }

void TGClass_SubLayers::InitHelp() {
  SetHelpClassID(3051);
  // The casts to the common base are needed because the elements of a braced list in a range loop
  // must have one type. BISBAY is not in the list as it has ids of its own.
  for (TG_Quarlo* family : {static_cast<TG_Quarlo*>(SubLayersRAVO()), static_cast<TG_Quarlo*>(SubLayersQ1()),
                            static_cast<TG_Quarlo*>(SubLayersQ3()), static_cast<TG_Quarlo*>(SubLayersR1()),
                            static_cast<TG_Quarlo*>(SubLayersZ1())})
    family->SetHelpClassID(3051);
  SubLayersBISBAY()->SetHelpClassID(4173);
  SubLayersBISBAY()->SubLayersBISBAYLines()->SetHelpClassID(4175);
  for (TGClass_SubLayersAreaBase* area :
       {static_cast<TGClass_SubLayersAreaBase*>(SubLayersRAVO()->SubLayersRAVOLayers()),
        static_cast<TGClass_SubLayersAreaBase*>(SubLayersQ1()->SubLayersQ1Layers()),
        static_cast<TGClass_SubLayersAreaBase*>(SubLayersQ3()->SubLayersQ3Layers()),
        static_cast<TGClass_SubLayersAreaBase*>(SubLayersR1()->SubLayersR1Layers()),
        static_cast<TGClass_SubLayersAreaBase*>(SubLayersZ1()->SubLayersZ1Layers())}) {
    area->SetHelpClassID(3129);
    area->AreaSignLevel()->SetHelpClassID(3136);
    area->AreaLayerBorders()->SetHelpClassID(3138);
  }
  // Only these two families have a symbol column; the same two are the ones that Symbols() can
  // return.
  for (TGClass_SubLayersSymbolsBase* symbols :
       {static_cast<TGClass_SubLayersSymbolsBase*>(SubLayersRAVO()->SubLayersRAVOSymbols()),
        static_cast<TGClass_SubLayersSymbolsBase*>(SubLayersZ1()->SubLayersZ1Symbols())}) {
    symbols->SetHelpClassID(3128);
    symbols->SymbolsSignOutLine()->SetHelpClassID(3130);
  }
  SubLayersQ1()->SubLayersQ1Interbedding()->SetHelpClassID(5422);
  SubLayersQ1()->SubLayersQ1Interbedding()->SubLayersQ1InterbeddingLines()->SetHelpClassID(5424);
}

QString TGClass_SubLayers::GetUserClassName() { return ResStr(5866) + QStringLiteral(" / ") + ResStr(3150); }

void TGClass_SubLayers::TreeViewUI_CreateChildNodes() {
  const bool drawn = DrawSubLayers();
  // The cases must choose the same families as AreaColumn() and Symbols(), otherwise the tree
  // would offer settings that the getters do not read.
  switch (ConfigType()) {
    case slcft_empty: return;
    case slcft_ravo:
      if (!drawn) return;
      TreeViewUI_AddChildClass(SubLayersRAVO()->SubLayersRAVOSymbols());
      TreeViewUI_AddChildClass(SubLayersRAVO()->SubLayersRAVOLayers());
      return;
    case slcft_bisbay:
      if (drawn) TreeViewUI_AddChildClass(SubLayersBISBAY());
      return;
    case slcft_q1:
      // The interbedding node does not depend on DrawSubLayers, so it can be edited while the
      // sub-layers are switched off.
      TreeViewUI_AddChildClass(SubLayersQ1()->SubLayersQ1Interbedding());
      if (drawn) TreeViewUI_AddChildClass(SubLayersQ1()->SubLayersQ1Layers());
      return;
    case slcft_q3:
    case slcft_me:
      if (drawn) TreeViewUI_AddChildClass(SubLayersQ3()->SubLayersQ3Layers());
      return;
    case slcft_r1:
      if (drawn) TreeViewUI_AddChildClass(SubLayersR1()->SubLayersR1Layers());
      return;
    // The remaining types (Z1, RIVAZUZO, the ENISO and OENB4400 types and sep3) share the Z1
    // settings.
    default:
      if (!drawn) return;
      TreeViewUI_AddChildClass(SubLayersZ1()->SubLayersZ1Symbols());
      TreeViewUI_AddChildClass(SubLayersZ1()->SubLayersZ1Layers());
      return;
  }
}

// The area settings of the family in use; nullptr without a configuration and for BISBAY, which
// has no area column of this kind. Types not named fall to the Z1 family.
TGClass_SubLayersAreaBase* TGClass_SubLayers::AreaColumn() const {
  switch (ConfigType()) {
    case slcft_empty:
    case slcft_bisbay: return nullptr;
    case slcft_ravo: return SubLayersRAVO()->SubLayersRAVOLayers();
    case slcft_q1: return SubLayersQ1()->SubLayersQ1Layers();
    case slcft_q3:
    case slcft_me: return SubLayersQ3()->SubLayersQ3Layers();
    case slcft_r1: return SubLayersR1()->SubLayersR1Layers();
    default: return SubLayersZ1()->SubLayersZ1Layers();
  }
}

// Unlike AreaColumn(), this names each type that uses the Z1 settings and gives nullptr by
// default. A new type that shares them has to be added here, or it gets an area column but no
// symbols.
TGClass_SubLayersSymbolsBase* TGClass_SubLayers::Symbols() const {
  switch (ConfigType()) {
    case slcft_ravo: return SubLayersRAVO()->SubLayersRAVOSymbols();
    case slcft_z1:
    case slcft_rivazuzo:
    case slcft_ENISO:
    case slcft_sep3:
    case slcft_OENB4400:
    case slcft_ENISO002: return SubLayersZ1()->SubLayersZ1Symbols();
    default: return nullptr;
  }
}

// This getter and those below hide the family from the caller: a family without the column answers
// false, 0 or nullptr. DrawSubLayers is not part of the answer.
bool TGClass_SubLayers::GetDrawAreaComponents() const { return AreaColumn() && AreaColumn()->AreaDrawLayers(); }
qint32 TGClass_SubLayers::GetAreaXOffset() const { return AreaColumn() ? AreaColumn()->AreaXOffset() : 0; }
TGClass_LayerBorders* TGClass_SubLayers::GetAreaLayerBorders() const {
  return AreaColumn() ? AreaColumn()->AreaLayerBorders() : nullptr;
}
bool TGClass_SubLayers::GetDrawSymbolComponents() const { return Symbols() && Symbols()->SymbolsDrawn(); }
TGClass_SignOutLine* TGClass_SubLayers::GetSymbolSignOutLine() const {
  return Symbols() ? Symbols()->SymbolsSignOutLine() : nullptr;
}
qint32 TGClass_SubLayers::GetSymbolXOffset() const { return Symbols() ? Symbols()->SymbolXOffset() : 0; }
qint32 TGClass_SubLayers::GetSymbolXWide() const { return Symbols() ? Symbols()->SymbolXWide() : 0; }
qint32 TGClass_SubLayers::GetSymbolYWide() const { return Symbols() ? Symbols()->SymbolYWide() : 0; }

qint32 TGClass_SubLayers::GetConfigTypeList(TStringList& AList) const {
  AList.BeginUpdate();
  // The line for no configuration; it is there even when no object type definitions are available.
  AList.Add(QString());
  qint32 index = 0;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  for (const TConfigCode& c : kConfigCodes) {
    if (!c.Offered || !definitions) continue;
    const TGClass_ObjectType* type = definitions->FindObjectType(QLatin1String(c.Code), false);
    // A code whose object type is not defined gets no line, so line numbers cannot be derived from
    // the position in kConfigCodes.
    if (!type) continue;
    const int line = AList.Add(type->GetDisplayNameCLDefault() + QStringLiteral(" [") + type->Descriptor() +
                               QStringLiteral("]"));
    if (c.Type == ConfigType()) index = line;
  }
  AList.EndUpdate();
  return index;
}

// ---- column and graphic options

QString TGClass_LogLayers::GetUserClassName() { return ResStr(3130); }

void TGClass_LogLayers::TreeViewUI_CreateChildNodes() {
  if (!DrawLayers()) return;
  TreeViewUI_AddChildClass(MainLayers());
  TreeViewUI_AddChildClass(SubLayers());
}
QString TGClass_LogBorhole::GetUserClassName() { return ResStr(3128); }
QString TGClass_LogPlasticity::GetUserClassName() { return ResStr(3155); }
QString TGClass_LogLines::GetUserClassName() { return ResStr(3153); }
QString TGClass_LogFilters::GetUserClassName() { return ResStr(1288); }
QString TGClass_LogSpecialElements::GetUserClassName() { return ResStr(3156); }

void TGClass_LogTable::InitHelp() {
  SetHelpClassID(3045);
  Boundaries()->SetHelpClassID(3264);
  Sides()->SetHelpClassID(3266);
  Ticks()->SetHelpClassID(3270);
  SignOutLine()->SetHelpClassID(3273);
}

QString TGClass_LogTable::GetUserClassName() { return ResStr(3129); }

void TGClass_LogTable::TreeViewUI_CreateChildNodes() {
  // Only the table type draws with boundaries, sides and ticks; the other types offer just the
  // outline.
  if (TableType() == dlogtt_table) {
    TreeViewUI_AddChildClass(Boundaries());
    TreeViewUI_AddChildClass(Sides());
    TreeViewUI_AddChildClass(Ticks());
  } else {
    TreeViewUI_AddChildClass(SignOutLine());
  }
}

void TGClass_LogGraphic::InitHelp() {
  SetHelpClassID(3039);
  LogLayers()->SetHelpClassID(3043);
  LogSpecialElements()->SetHelpClassID(3047);
  LogSpecialElements()->LogPlasticity()->SetHelpClassID(3172);
  LogSpecialElements()->LogLines()->SetHelpClassID(3275);
  LogSpecialElements()->LogFilters()->SetHelpClassID(3277);
}

QString TGClass_LogGraphic::GetUserClassName() { return ResStr(1152); }

void TGClass_LogGraphic::TreeViewUI_CreateChildNodes() {
  if (DrawType() == dlogdt_table) {
    TreeViewUI_AddChildClass(LogTable());
    return;
  }
  TreeViewUI_AddChildClass(LogLayers());
  TreeViewUI_AddChildClass(LogSpecialElements());
}

// ---- texts

void TGClass_LogTextMacro::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Property 2 holds the stored macro text, and the localized strings hold it per language; here
  // the two are brought together after loading.
  AdoptStoredMacro(GetPVString(2), *TextMacro_LocalizeStrings());
}

QString TGClass_LogTextMacro::GetUserClassName() { return ResStr(1142); }

QString TGClass_LogTextMacro::GetTextMacro() const {
  return LocalizedMacro(GetPVString(2), *TextMacro_LocalizeStrings());
}

// Writes both places, the stored property and the entry of the user's language. If only one were
// set, GetTextMacro(), which is given both, could work with an outdated text.
void TGClass_LogTextMacro::SetTextMacro(const QString& AValue) {
  SetPVString(2, AValue);
  TextMacro_LocalizeStrings()->SetString(UserLanguage, AValue);
}

// Builds the option bits for the macro evaluation. Bit 1 is set in either case, 2 is added for
// ignored backslashes and 256 for ignored unknown fields: both switches on give 3 + 256 = 259,
// both off give 1.
quint32 TGClass_LogTextMacro::MacroOptions() const {
  return (IgnoreBackSlashInDBFields() ? 3u : 1u) | (IgnoreUnknownFields() ? 256u : 0u);
}

void TGClass_LogText::InitHelp() {
  SetHelpClassID(3041);
  LogTextOptions()->TextTicks()->SetHelpClassID(3041);
  LogTextMacro()->SetHelpClassID(3286);
  Schriftart()->SetHelpClassID(3288);
}

void TGClass_LogText::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LogTextMacro* macro = LogTextMacro();
  // Kept for the comparison below, because CheckCyrillicProperty may rewrite property 2 of the
  // macro in place.
  const QString before = macro->GetPVString(2);
  Schriftart()->CheckCyrillicProperty(macro, 2);
  // The language copy the macro took of the stored text follows its decoding.
  const QString after = macro->GetPVString(2);
  TGClass_LocalizeStrings* languages = macro->TextMacro_LocalizeStrings();
  // The entry is replaced only if it is the sole one and still equals the text before decoding.
  // With several languages, or a differing entry, the strings are left alone, as they are no plain
  // copy of the property.
  if (after != before && languages->Count() == 1 && languages->GetString(UserLanguage) == before)
    languages->SetString(UserLanguage, after);
}

QString TGClass_LogText::GetUserClassName() { return ResStr(1118); }

void TGClass_LogText::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(LogTextMacro());
  TreeViewUI_AddChildClass(Schriftart());
  // The ticks belong to LogTextOptions but are added directly below the text node; the options get
  // no node of their own here.
  TreeViewUI_AddChildClass(LogTextOptions()->TextTicks());
}

// ---- document pictures

void TGClass_LogBoreholeDocumentsHeader::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Pixel is a run-time value: it starts at 0 and reaches a copy only through AssignRuntime.
  Pixel = 0;
}

void TGClass_LogBoreholeDocumentsHeader::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_LogBoreholeDocumentsHeader>(Source)) Pixel = s->Pixel;
}

QString TGClass_LogBoreholeDocumentsHeader::GetUserClassName() { return ResStr(5355); }

void TGClass_LogBoreholeDocuments::InitRuntime() {
  TG_Quarlo::InitRuntime();
  MaxCutLeft = 0;
}

void TGClass_LogBoreholeDocuments::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // A source of another class leaves MaxCutLeft as it is.
  if (auto* s = QuarloDynCast<TGClass_LogBoreholeDocuments>(Source)) MaxCutLeft = s->MaxCutLeft;
}

QString TGClass_LogBoreholeDocuments::GetUserClassName() { return ResStr(5309); }

void TGClass_LogBoreholeDocuments::InitHelp() {
  SetHelpClassID(6816);
  if (TGClass_SignOutLine* frame = SignOutLine())
    if (TG_Quarlo* line = frame->OutLine()) line->SetHelpClassID(7078);
  LogBoreholeDocumentsHeader()->SetHelpClassID(6826);
}

void TGClass_LogBoreholeDocuments::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(LogBoreholeDocumentsHeader());
  if (TGClass_SignOutLine* frame = SignOutLine())
    if (TG_Quarlo* line = frame->OutLine()) TreeViewUI_AddChildClass(line);
}

// Finds the pixel columns of the image to show. The record's own range counts if it starts inside
// the image and is not empty, otherwise the full width does. With ImageWidth 1000, PixLeft 100 and
// PixRight 0 the range is 100 to 1000; DisplayStatic with PosLeft 50 and PosRight 30 narrows it to
// 150 to 970.
void TGClass_LogBoreholeDocuments::GetLeftRight(TADCPicLogInfo& AInfo, qint32& Left, qint32& Right,
                                                qint32 ImageWidth) const {
  Left = Right = 0;
  // 0 stands for the right edge of the image. The value is written back, so the caller's record
  // holds the real width afterwards.
  if (AInfo.PixRight == 0) AInfo.PixRight = ImageWidth;
  if (AInfo.PixLeft < ImageWidth && AInfo.PixRight - AInfo.PixLeft > 0) {
    Left = AInfo.PixLeft;
    Right = AInfo.PixRight;
  } else {
    Left = 0;
    Right = ImageWidth;
  }
  // The cut is applied on both sides or not at all: if nothing would remain between them, the
  // range stays uncut.
  if (DisplayStatic() && PosLeft() + Left < Right - PosRight()) {
    Left += PosLeft();
    Right -= PosRight();
  }
}

// Sets Left and Right from the height already in Rect. Ratio is height by width: a height of 600
// at ratio 3 needs 200, which in a MainWidth of 500 gives 150 to 350 centred, 300 to 500 at the
// right and 0 to 200 at the left.
void TGClass_LogBoreholeDocuments::FitHorizontal(TIntRect& Rect, qint32 MainWidth, qint32 TempWidth,
                                                 double Ratio) const {
  // A ratio of 0 or below, or one that is no finite number, cannot give a width, so the whole
  // MainWidth is taken and no division by zero occurs.
  const double needed = Ratio > 0 && std::isfinite(Ratio) ? (Rect.Bottom - Rect.Top) / Ratio : double(MainWidth);
  if (MaxWidthScale() || MainWidth < TempWidth) {
    Rect.Left = 0;
    Rect.Right = MainWidth;
    return;
  }
  switch (Align()) {
    case Center: {
      const qint32 middle = RoundEven(MainWidth / 2.0);
      // Half the width is limited to the middle, which keeps Left from going below 0.
      const qint32 half = std::min(RoundEven(needed / 2), middle);
      Rect.Left = middle - half;
      Rect.Right = middle + half;
      break;
    }
    case RightUpper:
      Rect.Right = MainWidth;
      // The need is limited to MainWidth before rounding, because RoundEven gives 0 for a value
      // beyond the integer range and a very large need would then end as an empty width.
      Rect.Left = std::max(0, MainWidth - RoundEven(std::min(needed, double(MainWidth))));
      break;
    default:
      Rect.Left = 0;
      Rect.Right = std::min(RoundEven(std::min(needed, double(MainWidth))), MainWidth);
      break;
  }
}

void TGClass_LogBoreholeDocuments::FitVertical(TIntRect& Rect, const TADCPicLogInfo& AInfo, qint32 MainHeight,
                                               double BegPage, double EndPage) {
  // Written as a negated comparison so that depths that are no numbers are refused along with an
  // empty or reversed page range. Rect keeps its values then.
  if (!(EndPage - BegPage > 0)) return;
  // Page units per depth unit. A MainHeight of 1000 for the depths 10 to 20 gives 100, so a
  // picture over 12 to 15 lies at 200 to 500.
  const double s = MainHeight / (EndPage - BegPage);
  Rect.Top = RoundEven(s * (AInfo.OverFrom - BegPage));
  Rect.Bottom = RoundEven(s * (AInfo.OverTo - BegPage));
}

// Finds the image rows that show the depths OverFrom to OverTo, by linear interpolation between
// the calibrated top and bottom. With H 2000, PixTop and PixBottom 0 and depths 10 to 20 there are
// 200 rows per unit, so 12 to 15 gives rows 400 to 1000. False means there is nothing to draw.
bool TGClass_LogBoreholeDocuments::SourceRows(const TADCPicLogInfo& AInfo, qint32 H, qint32& Y1, qint32& Y2) {
  // A PixBottom of 0 stands for the last row of the image. AInfo is constant here, so the
  // replacement stays local.
  const qint32 bottom = AInfo.PixBottom == 0 ? H : AInfo.PixBottom;
  const double span = AInfo.DepthBottom - AInfo.DepthTop;
  if (!(span > 0)) return false;
  const double f = (bottom - AInfo.PixTop) / span;
  const double y1 = AInfo.PixTop + f * (AInfo.OverFrom - AInfo.DepthTop);
  // Starts from the rounded first row, so that its fraction does not change the number of rows.
  // With y1 = 10.4 and a length of 5.3 the end is 15 and 5 rows result; from the unrounded start
  // it would be 16 and 6 rows.
  const double y2 = std::nearbyint(y1) + f * (AInfo.OverTo - AInfo.OverFrom);
  // The limit of 1e9 keeps both values well inside qint32. Y1 and Y2 are not written in this case.
  if (!std::isfinite(y1) || !std::isfinite(y2) || std::abs(y2) > 1e9 || std::abs(y1) > 1e9) return false;
  Y1 = RoundEven(y1);
  Y2 = RoundEven(y2);
  // A range that shrinks to less than one row is refused, although Y1 and Y2 are already set.
  return Y2 - Y1 >= 1;
}

// The pixel size of an image for the whole page range at the resolution of the document. With H
// 2000, PixTop 0, depths 10 to 20, a page range of 20 and 800 used columns it is 800 by 4000, if
// the pixel limit allows it. AInfo is not constant because GetLeftRight may fill in PixRight.
bool TGClass_LogBoreholeDocuments::PageImageSize(TADCPicLogInfo& AInfo, qint32 W, qint32 H, double BegPage,
                                                 double EndPage, qint32& AWidth, qint32& AHeight) const {
  AWidth = AHeight = 0;
  const double span = AInfo.DepthBottom - AInfo.DepthTop;
  if (!(span > 0) || !(EndPage - BegPage > 0) || W <= 0) return false;
  qint32 left = 0, right = 0;
  GetLeftRight(AInfo, left, right, W);
  const double f = (H - AInfo.PixTop) / span;
  const double h = f * (EndPage - BegPage);
  const double w = right - left;
  if (!(h >= 1) || !(w >= 1) || !std::isfinite(h)) return false;
  // The product is formed in double, so it cannot overflow before it is compared with the limit;
  // the second test keeps the height within qint32.
  if (std::nearbyint(h) * w <= kMaxPageImagePixels && h < 2e9) {
    AWidth = qint32(w);
    AHeight = RoundEven(h);
    return true;
  }
  // Above the limit the size is scaled down at the proportion d, rows per column. Height = sqrt(d
  // * limit) and width = height / d multiply to about the limit: if it were 1000000, h 4000 and W
  // 1000 would give d = 4, a height of 2000 and a width of 500.
  const double d = std::nearbyint(std::min(h, 1e15)) / W;
  AHeight = RoundEven(std::sqrt(d * kMaxPageImagePixels));
  // A very tall, narrow page could round to a width of 0, so one column is kept.
  AWidth = std::max(1, RoundEven(AHeight / d));
  return AHeight > 0;
}

// ---- the root

void TGClass_Log::InitHelp() {
  // The four ids below are the same ones that the groups set in their own InitHelp, so a changed
  // number has to be entered in both places.
  SetHelpClassID(2468);
  LogDataSource()->SetHelpClassID(3036);
  LogGraphic()->SetHelpClassID(3039);
  LogText()->SetHelpClassID(3041);
  LogBoreholeDocuments()->SetHelpClassID(6816);
}

QString TGClass_Log::GetUserClassName() { return ResStr(2494); }

void TGClass_Log::TreeViewUI_CreateChildNodes() {
  // The scale parameters belong to the element that holds the log, not to this object, and are
  // shown as the first node. Without such an element or scale the tree starts with the data
  // source.
  if (auto* element = QuarloDynCast<TGClass_GraphicElementar>(GetParentGraphicElementar()))
    if (TGClass_ScaleParams* scale = element->INFO_GetScaleParams()) {
      scale->SetHelpClassID(3035);
      TreeViewUI_AddChildClass(scale);
    }
  TreeViewUI_AddChildClass(LogDataSource());
  // A log built from documents uses neither fill patterns nor layer texts, so the picture settings
  // take the place of both groups.
  if (LogDataSource()->BuildFromDocuments()) {
    TreeViewUI_AddChildClass(LogBoreholeDocuments());
  } else {
    TreeViewUI_AddChildClass(LogGraphic());
    TreeViewUI_AddChildClass(LogText());
  }
}

void TGClass_Log::LoadSgnSymTabs() {
  try {
    const TGClass_TranslationTypes* types = TranslationTypesInstance();
    if (!types) return;
    QString sign, symbol;
    // Gives the names of the two libraries for the standard LogTRC of the column.
    types->GetSignSymbTables(LogGraphic()->LogLayers()->LogTRC(), sign, symbol);
    // An empty name or a missing registry skips that library only. An exception while the signs
    // load also skips the symbols, since both calls share one try block.
    if (TSGN_SgnReg* signs = SignRegistry(); signs && !sign.isEmpty()) signs->LoadSignLib(sign, true);
    if (TSGN_SymReg* symbols = SymbolRegistry(); symbols && !symbol.isEmpty()) symbols->LoadSymbolLib(symbol, true);
  } catch (...) {
    // The log draws with what the registries hold.
  }
}
