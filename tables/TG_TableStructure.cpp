/*
 * Derives the behaviour of one database table from its description and field definitions: its
 * depth columns, read order, validation rules, input masks, image and tree nodes. The numeric
 * table type makes the first choice in many of these answers, refined by the descriptor or by the
 * presence of certain columns. Column positions are looked up by name on demand, and -1 stands for
 * no such column. The list class finds structures by descriptor or display name and runs changes
 * over its members. Run-time state such as the checked flag, the saved PRJ_ID index and the local
 * formulas lives beside the description and is set up, copied and freed by the three runtime
 * methods.
 */
#include "tables/TG_TableStructure.h"

#include <algorithm>
#include <initializer_list>

#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "platform/Variant.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_TableParts.h"

namespace {
// Text numbers handed to ResStr, which supplies the wording shown to the user.
constexpr quint16 QX_Tables = 1946;
constexpr quint16 QX_Table = 1173;

bool OneOf(quint16 AType, std::initializer_list<quint16> ATypes) {
  return std::find(ATypes.begin(), ATypes.end(), AType) != ATypes.end();
}
// Compares through SameText, so the case of the letters A to Z does not matter.
bool NameOneOf(const QString& AName, std::initializer_list<const char*> ANames) {
  for (const char* n : ANames)
    if (SameText(AName, QString::fromLatin1(n))) return true;
  return false;
}

// A single missing column makes the answer false, and the search stops there.
bool HasAllFields(const TGClass_FieldDefs* AFields, std::initializer_list<const char*> ANames) {
  for (const char* n : ANames)
    if (!AFields->HasField(QString::fromLatin1(n))) return false;
  return true;
}

// Copies a run-time member: none in the source frees ours; ours present takes the content;
// otherwise a copy of the source's object, owned by AOwner.
template <class T>
void AssignRuntimeMember(TQuarloPtr<T>& ADestination, const TQuarloPtr<T>& ASource, TG_Quarlo* AOwner) {
  if (!ASource) {
    ADestination.reset();
  } else if (ADestination) {
    ADestination->AssignClass(ASource.get());
  } else {
    // The new object is created with AOwner first and filled afterwards, so the copy belongs to
    // the destination structure and not to the owner of the source.
    ADestination = T::CreateRuntime(AOwner);
    ADestination->AssignClass(ASource.get());
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------
QString TGClass_TableStructure::StructureDescriptor() const { return Description()->Tab_Desc(); }
quint16 TGClass_TableStructure::TableType() const { return Description()->Tab_Type(); }
bool TGClass_TableStructure::LayerHasComponents() const { return Description()->LayerHasComponents(); }
// Gives the position of the first field with this name, or -1. With the fields RECID, DEPTH and
// LAYERID, a search for "depth" returns 1.
int TGClass_TableStructure::FieldIndexOf(const char* AName) const {
  // The name is compared as it stands (SameText's A to Z rule), without a text made of it.
  const QLatin1StringView name(AName);
  const TGClass_FieldDefs* fields = FieldDefs();
  for (int i = 0; i < fields->Count(); ++i) {
    const QString n = fields->Field(i)->Field_Name();
    // Equal length is settled first, because the loop below indexes both names with the same k and
    // tests only the length of n.
    if (n.size() != name.size()) continue;
    // Folds only a to z by subtracting 32, so 'd' (100) becomes 'D' (68). Letters outside that
    // range, such as umlauts, must match exactly.
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    qsizetype k = 0;
    while (k < n.size() && upper(n[k].unicode()) == upper(char16_t(uchar(name[k].toLatin1())))) ++k;
    // k reaches the full length only if no character differed.
    if (k == n.size()) return i;
  }
  return -1;
}

// Finds the column with the upper end of a depth range. Types 2, 19 and 40 have one only when
// layers have components; types 11 and 16 have an end column in GetDepthToFldNr but none here. The
// result is also -1 when the type is known but the column is absent.
int TGClass_TableStructure::GetDepthFromFldNr() const {
  const quint16 t = TableType();
  if (OneOf(t, {2, 19, 40})) return LayerHasComponents() ? FieldIndexOf("DEPTHFROM") : -1;
  if (OneOf(t, {4, 27})) return FieldIndexOf("BLBEG");
  if (OneOf(t, {5, 28})) return FieldIndexOf("VFBEG");
  if (OneOf(t, {6, 7, 29, 30})) return FieldIndexOf("ELBEG");
  if (OneOf(t, {8, 9, 31})) return FieldIndexOf("INVZBEG");
  if (OneOf(t, {15, 32})) return FieldIndexOf("SPBEG");
  return -1;
}
// Counterpart of GetDepthFromFldNr for the lower end. For types 2, 19 and 40 the column name
// itself changes: DEPTHTO with layer components, DEPTH without. CalcBreakProz uses the position as
// the point after which it starts to look at fields.
int TGClass_TableStructure::GetDepthToFldNr() const {
  const quint16 t = TableType();
  if (OneOf(t, {2, 19, 40})) return FieldIndexOf(LayerHasComponents() ? "DEPTHTO" : "DEPTH");
  if (OneOf(t, {4, 27})) return FieldIndexOf("BLEND");
  if (OneOf(t, {5, 28})) return FieldIndexOf("VFEND");
  if (OneOf(t, {6, 7, 29, 30})) return FieldIndexOf("ELEND");
  if (OneOf(t, {8, 9, 31})) return FieldIndexOf("INVZEND");
  if (t == 11) return FieldIndexOf("DEPTH");
  if (OneOf(t, {15, 32})) return FieldIndexOf("SPEND");
  if (t == 16) return FieldIndexOf("GWTIEFEA");
  return -1;
}
TGClass_FieldDef* TGClass_TableStructure::GetDepthToFld() const { return FieldDefs()->Field(GetDepthToFldNr()); }
// Unlike the index lookups, this returns the field definition itself, and null for types without a
// width column.
TGClass_FieldDef* TGClass_TableStructure::GetWidthFld() const {
  const quint16 t = TableType();
  if (OneOf(t, {4, 27})) return FieldDefs()->FindFieldDef(QStringLiteral("BLWIDE"));
  if (OneOf(t, {6, 7, 29, 30})) return FieldDefs()->FindFieldDef(QStringLiteral("ELWIDE"));
  return nullptr;
}
int TGClass_TableStructure::GetDepthLayerIDFld() const {
  return LayerHasComponents() ? FieldIndexOf("LAYERID") : -1;
}
int TGClass_TableStructure::GetDepthLayerCntFld() const {
  return LayerHasComponents() ? FieldIndexOf("LAYERCNTR") : -1;
}
// The PLOTLAYER column counts only for these four descriptors. In a table with another descriptor
// the answer is -1 even if a column of that name exists.
int TGClass_TableStructure::GetPlotLayerFld() const {
  return NameOneOf(StructureDescriptor(), {"Q1SRCLAS", "Q3SRCLAS", "R1SRCLAS", "MESRCLAS"}) ? FieldIndexOf("PLOTLAYER")
                                                                                           : -1;
}
// For type 1 the answer is a fixed 0 and no column is looked up. For types 6, 8 and 9 it is the
// position of INVID, or -1 if the column is missing.
int TGClass_TableStructure::ShouldCreateINVID() const {
  const quint16 t = TableType();
  if (t == 1) return 0;
  if (OneOf(t, {6, 8, 9})) return FieldIndexOf("INVID");
  return -1;
}
// Prefers GEOLDESC and falls back to DESCRIPT. For types 2, 17 and 19 GDescName is filled with
// DESCRIPT even when that column is missing too, so the return value, not the name, tells whether
// a column was found. For other types the name is empty.
int TGClass_TableStructure::GenerateDescriptionGetInfo(QString& GDescName) const {
  GDescName.clear();
  if (!OneOf(TableType(), {2, 17, 19})) return -1;
  const int geolDesc = FieldIndexOf("GEOLDESC");
  if (geolDesc >= 0) {
    GDescName = QStringLiteral("GEOLDESC");
    return geolDesc;
  }
  GDescName = QStringLiteral("DESCRIPT");
  return FieldIndexOf("DESCRIPT");
}

// Builds the sort key as column names separated by commas, leading column first. The names are
// fixed by type and are not checked against the field definitions; an empty text means that no
// order is given for the type.
QString TGClass_TableStructure::GetDatabaseReadSortFieldName() const {
  const quint16 t = TableType();
  switch (t) {
    case 2: return LayerHasComponents() ? QStringLiteral("DEPTHTO,LAYERID,LAYERCNTR") : QStringLiteral("DEPTH");
    case 11: return QStringLiteral("DEPTH");
    case 4:
    case 27: return QStringLiteral("BLBEG");
    case 5:
    case 28: return QStringLiteral("VFBEG");
    case 6:
    case 7:
    case 29:
    case 30: return QStringLiteral("ELBEG");
    case 8:
    case 31: return QStringLiteral("INVZBEG");
    case 9: return QStringLiteral("INVZEND");
    case 15:
    case 32: return QStringLiteral("SPBEG");
    case 18:
    case 26: return QStringLiteral("INTV");
    case 19:
      return LayerHasComponents() ? QStringLiteral("INTV,DEPTHTO,LAYERID,LAYERCNTR") : QStringLiteral("DEPTH");
    case 23:
      // Index 4 is the fifth field, hence the test for more than four. A table of type 23 with
      // four fields or fewer sorts by SUBID.
      if (FieldDefs()->Count() > 4) return FieldDefs()->GetFieldName(4);
      return QStringLiteral("SUBID");
    case 22: return QStringLiteral("SUBID");
    default: return {};
  }
}

// Recognises the report by its columns alone, some of which carry a prefix before a colon. Type
// and descriptor play no part, so the answer stays true after SetSEPDIN4022Report has changed
// both.
bool TGClass_TableStructure::IsSEPDIN4022Report() const {
  return HasAllFields(FieldDefs(), {"QUARLO_LOC_SSGPROBE:PUNT", "QUARLO_LOC_SSGPROBE:PCOMM", "ROWNUMBERS",
                                    "QUARLO_LOC_SSGSVGEO:PETRO", "QUARLO_LOC_SSGSVGEO:BEMERK", "DEPTHFROM"});
}
// Turns a recognised report into an ordinary type 2 layer table with the SEP1 mark. The field
// definitions are left alone, which is why GetSEPDefWB still has to shift the positions of such a
// table.
void TGClass_TableStructure::SetSEPDIN4022Report() {
  if (!IsSEPDIN4022Report()) return;
  Description()->SetTab_Desc(QStringLiteral("SSGSVGEO"));
  Description()->SetIsSEP1Compatible(true);
  Description()->SetTab_Type(2);
}
// An index of -1 asks about the table as a whole, and for a DIN 4022 report the index is ignored
// as well. Otherwise the position decides: in a table with the SEP1 mark, type 2 accepts positions
// up to 12 and type 19 accepts 8 to 17.
bool TGClass_TableStructure::IsSEPCompatible(int FieldIndex) const {
  const quint16 t = TableType();
  const bool sep1 = Description()->IsSEP1Compatible();
  if (FieldIndex == -1 || IsSEPDIN4022Report()) return (t == 2 || t == 19) && sep1;
  if (t == 2) return sep1 && FieldIndex <= 12;
  if (t == 19) return sep1 && FieldIndex >= 8 && FieldIndex <= 17;
  return false;
}
// Maps a column position to a number from 1 to 9, with 2 as the answer for positions outside the
// mapped ranges. In a type 2 table position 3 gives 1, position 9 gives 6 and position 8, which
// lies in the gap, gives 2.
int TGClass_TableStructure::GetSEPDefWB(int FieldIndex) const {
  int i = FieldIndex;
  // The report has its layer columns 16 places further on, so position 19 is treated as 3 and
  // gives 1 in a type 2 table.
  if (IsSEPDIN4022Report()) i -= 16;
  int result = 2;
  const quint16 t = TableType();
  if (t == 2) {
    if (i >= 3 && i <= 7) result = i - 2;
    else if (i >= 9 && i <= 12) result = i - 3;
  } else if (t == 19 && LayerHasComponents()) {
    // With layer components the same numbering starts at position 8 instead of 4: position 8 gives
    // 1 and position 14 gives 6. Without them, below, positions 4 and 10 give these numbers.
    if (i >= 8 && i <= 12) result = i - 7;
    else if (i >= 14 && i <= 17) result = i - 8;
  } else if (t == 19) {
    if (i >= 4 && i <= 8) result = i - 3;
    else if (i >= 10 && i <= 13) result = i - 4;
  }
  return result >= 1 && result <= 9 ? result : 2;
}

// Flag is a bit number, not a mask: with an option value of 8, flag 3 is set and flag 2 is not.
// Flag 4 holds for Q1GRWAER whatever its stored options say.
bool TGClass_TableStructure::HasTableOption(int Flag) const {
  if (Flag == 4 && SameText(StructureDescriptor(), u"Q1GRWAER")) return true;
  // The range test stands before the shift because shifting by a negative count, or by the full
  // width of the value, is undefined in C++.
  return Flag >= 0 && Flag < 32 && ((Description()->Tab_Opt() >> Flag) & 1u);
}
bool TGClass_TableStructure::IsMainGeneralDataTable() const {
  return TableType() == 1 && FieldDefs()->HasField(QStringLiteral("LONGNAME"));
}
bool TGClass_TableStructure::HasDEFTable() const { return TableType() == 1 && !Description()->IsClassData(); }
// All three columns are needed, since the coordinates are accepted only together with the EPSG
// column.
bool TGClass_TableStructure::IsGeometryPanelViable() const {
  return TableType() == 1 && HasAllFields(FieldDefs(), {"XCOORD", "YCOORD", "EPSG"});
}
// Pairs a kind of input mask with the table types it can serve. A type may fit several kinds: type
// 2 takes the layer mask and, with components, the sublayer mask too. Types that appear in no
// case, such as 1 or 27, accept none.
bool TGClass_TableStructure::CanUseMask(TQuarloMaskType AMaskType) const {
  const quint16 t = TableType();
  switch (AMaskType) {
    case gmaskt_GeneralDataWellDesign: return t == 3 || t == 26;
    case gmaskt_GeneralDataLayerData: return t == 18;
    case gmaskt_GeneralDataDataSequence: return t == 10;
    case gmaskt_GeneralDataPumpTest: return t == 22;
    case gmaskt_LayerData: return t == 2 || t == 19;
    case gmaskt_SubLayerData: return (t == 2 || t == 19) && LayerHasComponents();
    case gmaskt_FilterData: return t == 8 || t == 31;
    case gmaskt_GridData: return OneOf(t, {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 23});
    case gmaskt_GraphicAttributes: return t == 25;
    case gmaskt_Documents: return t == 33;
    case gmaskt_GeneralData:
    case gmaskt_SearchAndReplace: return false;
  }
  // Reached only by a value that matches no case label.
  return false;
}
// Looks through the owning list for another structure with the same descriptor, exact case
// included. A structure that is not in such a list has nothing to collide with and gets false.
bool TGClass_TableStructure::DescriptorDuplicate() {
  auto* list = QuarloDynCast<TGClass_TableStructures>(ParentQuarlo);
  if (!list) return false;
  const QString desc = StructureDescriptor();
  for (TGClass_TableStructure* other : ItemsOf<TGClass_TableStructure>(list))
    if (other != this && other->StructureDescriptor() == desc) return true;
  return false;
}
// Switching on new records by scan is not enough: the configured code field must also exist in
// this table.
bool TGClass_TableStructure::HasCodeScanSupport() const {
  const TGClass_CodeScanConfig* config = CodeScanConfig();
  return config->NewRecord() && FieldDefs()->HasField(config->NewRecordCodeField());
}
// Looks at the stored formulas and then at the local ones, which may not have been created yet;
// hence the null test.
bool TGClass_TableStructure::FieldDef_HasFormula(const QString& AField_Name) const {
  return CalcFormulas()->HasFieldDestination(AField_Name) ||
         (LocVarFormulas && LocVarFormulas->HasFieldDestination(AField_Name));
}
// Creates the local formulas on first need. Further calls keep the existing object and its
// content, so it can be called before each use.
void TGClass_TableStructure::LocVarFormulasNeeded() {
  if (!LocVarFormulas) LocVarFormulas = TGClass_CalcFormulas::CreateRuntime(this);
}

// Keeps the physical position of PRJ_ID so that RestoreFieldPrjIDIndex can put it back. Without
// that column nothing is stored and the earlier value stays.
void TGClass_TableStructure::SaveFieldPrjIDIndex() {
  if (const TGClass_FieldDef* f = FieldDefs()->FindFieldDef(QStringLiteral("PRJ_ID")))
    PhysicalIndexFieldPRJ_ID = f->PhysicalIndex;
}
// Needs an earlier save: before one, the stored value is the -1 from InitRuntime, and that would
// be written to the field.
void TGClass_TableStructure::RestoreFieldPrjIDIndex() {
  if (TGClass_FieldDef* f = FieldDefs()->FindFieldDef(QStringLiteral("PRJ_ID")))
    f->PhysicalIndex = PhysicalIndexFieldPRJ_ID;
}
qint32 TGClass_TableStructure::FieldRECIDPhysicalIndex() const {
  const TGClass_FieldDef* f = FieldDefs()->FindFieldDef(QStringLiteral("RECID"));
  return f ? f->PhysicalIndex : -1;
}

// The index is stored even if the field does not exist. In that case the other members keep what
// the caller had in them, so ValidInfo should arrive in a defined state.
void TGClass_TableStructure::PrepareValidationInfo(int FieldIndex, TTG_ValidInfo& ValidInfo) const {
  ValidInfo.InFieldIndex = FieldIndex;
  const TGClass_FieldDef* f = FieldDefs()->Field(FieldIndex);
  if (!f) return;
  ValidInfo.InFieldLongName = f->Field_LocalizedLong();
  ValidInfo.InFieldMaxLen = f->Field_Len();
  ValidInfo.InFieldDictionary = f->Field_Dic();
  ValidInfo.InFieldLayerSEP1 = IsSEPCompatible(FieldIndex);
  // GetSEPDefWB returns 2 for unmapped columns as well, so this number says nothing by itself; the
  // flag set just before tells whether the column counts as SEP1.
  ValidInfo.InFieldLayerSEP1Dict = GetSEPDefWB(FieldIndex);
}

// Adds rules that depend on the table on top of those the field prepares for itself. It only
// switches settings on; nothing set by the field is taken back here.
void TGClass_TableStructure::PrepareFieldValidationOptions(TGClass_FieldDef* AFieldDef) const {
  if (!AFieldDef) return;
  // Must run before ValidateOptions is read, as it prepares the object the pointer refers to. If
  // there is still none, no table rule applies.
  AFieldDef->PrepareValidationOptions();
  TGClass_FieldValidate* v = AFieldDef->ValidateOptions.get();
  if (!v) return;
  const quint16 t = TableType();
  const QString name = AFieldDef->Field_Name();
  const QString desc = StructureDescriptor();
  if (!Description()->AllowEdit()) v->SetValidateFieldIsReadOnly(true);
  if ((t == 5 && SameText(name, u"VFCODE")) || ((t == 6 || t == 7) && SameText(name, u"ELCODE")))
    v->SetValidateImmediateChangeEvent(true);
  // In types 12 and 14 these columns hold a link: they are required and validated as a link, yet
  // cannot be typed into.
  if ((t == 12 || t == 14) && NameOneOf(name, {"INVIDT", "LNKINVIDT"})) {
    AFieldDef->SetIsRequired(true);
    v->SetValidateType(VLinkV);
    v->SetValidateFieldIsReadOnly(true);
  }
  if (NameOneOf(desc, {"DABOSCHV", "DABOHYDI", "DABOINGI"}) && NameOneOf(name, {"HBS1", "ABFOLGE"}))
    v->SetValidateImmediateChangeEvent(true);
  if (SameText(desc, u"ABDBSEP3") && NameOneOf(name, {"GEMEINDESL", "PROJEKTSL", "AUFGEBSL", "BFIRMASL"}))
    v->SetValidateImmediateChangeEvent(true);
  // WDMETHOD matches in any case, while the WLM and WLR prefixes must be in capitals because
  // startsWith is case-sensitive by default.
  if (SameText(desc, u"Q1BORLOG") &&
      (SameText(name, u"WDMETHOD") || name.startsWith(QLatin1String("WLM")) || name.startsWith(QLatin1String("WLR"))))
    v->SetValidateImmediateChangeEvent(true);
}
// Although const, this changes the field definitions, which are reached through a pointer.
void TGClass_TableStructure::PrepareValidationOptions() const {
  for (int i = 0; i < FieldDefs()->Count(); ++i) PrepareFieldValidationOptions(FieldDefs()->Field(i));
}

// Rebuilds the list from nothing, so a repeated call does not add items twice. Columns whose name
// is not in MesValueExtensionTypes get no item.
void TGClass_TableStructure::PrepareMesValueExtensionItems(TMesValueExtensionItems& MesValueExtensionItems) const {
  MesValueExtensionItems.FreeAll();
  for (int i = 0; i < FieldDefs()->Count(); ++i) {
    const QString name = FieldDefs()->GetFieldName(i);
    for (const TMesValueExtensionType& row : MesValueExtensionTypes) {
      if (!SameText(name, QString::fromLatin1(row.ColumnName))) continue;
      auto* item = new TMesValueExtensionItem;
      item->MVExt_Value = row.Value;
      item->MVExt_Read = row.Read;
      // The position refers to the current order of the field definitions; the list has to be
      // prepared again after fields are added, removed or moved.
      item->MVExt_Index = i;
      MesValueExtensionItems.Add(item);
      // The first matching row wins, which gives at most one item for a column.
      break;
    }
  }
}

// Null has several causes: no such field, a field without a dictionary name, no registration, or
// whatever the registration returns for the name. Callers have to test for it, as CalcBreakProz
// does.
TGClass_Dictionary* TGClass_TableStructure::GetFieldDictionary(int FldIndex) const {
  const TGClass_FieldDef* f = FieldDefs()->Field(FldIndex);
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!f || f->Field_Dic().isEmpty() || !registration) return nullptr;
  return registration->GetDictionaryByDescriptor(f->Field_Dic());
}
TGClass_Dictionary* TGClass_TableStructure::GetFieldDictionary(const QString& FldName) const {
  return GetFieldDictionary(FieldDefs()->FindFieldIndex(FldName));
}
// Without a dictionary registration nothing can be classified, and the answer is false.
bool TGClass_TableStructure::HasDictionarySEP3() const {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return false;
  for (int i = 0; i < FieldDefs()->Count(); ++i) {
    const QString dic = FieldDefs()->Field(i)->Field_Dic();
    if (!dic.isEmpty() && registration->IsSEP3Dictionary(dic)) return true;
  }
  return false;
}
// Takes the largest break percentage among the dictionaries of the fields used for signs, but
// never less than 60. Dictionaries with 50 and 75 give 75; one with 50 alone gives 60.
int TGClass_TableStructure::CalcBreakProz(int WhatSignUse) const {
  int result = 60;
  QList<int> kinds;
  // Zero asks for kinds 1 to 3 together and 1 to 3 for that kind alone. Any other value leaves the
  // list empty, so the result stays 60.
  if (WhatSignUse == 0) kinds = {1, 2, 3};
  else if (WhatSignUse >= 1 && WhatSignUse <= 3) kinds = {WhatSignUse};
  // Only fields after the lower depth column are considered: with that column at position 4 the
  // search starts at 5. Without one, -1 + 1 starts it at 0.
  const int start = std::max(0, GetDepthToFldNr() + 1);
  for (int kind : kinds) {
    for (int i = start; i < FieldDefs()->Count(); ++i) {
      const TGClass_FieldDef* f = FieldDefs()->Field(i);
      if (!f->IsDicField() || !f->UseForSign(kind)) continue;
      if (const TGClass_Dictionary* dictionary = GetFieldDictionary(i))
        result = std::max(result, dictionary->PARAMS_GetBreakProzent());
    }
  }
  return result;
}

void TGClass_TableStructure::UnitSystemChanged() {
  for (int i = 0; i < FieldDefs()->Count(); ++i) FieldDefs()->Field(i)->UnitSystemChanged();
}
void TGClass_TableStructure::UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem) {
  for (int i = 0; i < FieldDefs()->Count(); ++i) FieldDefs()->Field(i)->UnitConvertPrepareGraphic(AUnitSystem);
}
// Affects only tables with an SNDVALUE column; others are left unchanged.
void TGClass_TableStructure::SNDDATA_SetUnit(const QString& AUnitSymbol) {
  if (TGClass_FieldDef* f = FieldDefs()->FindFieldDef(QStringLiteral("SNDVALUE"))) f->SetField_Unit(AUnitSymbol);
}

// Sets the start values after the base class has done its part. Only the input mask reference is
// created at once; the field definition members and the local formulas are not created here.
void TGClass_TableStructure::InitRuntime() {
  TG_Quarlo::InitRuntime();
  StructurePhysicalChecked = false;
  PhysicalIndexFieldPRJ_ID = -1;
  InputMasksRef = TGClass_InputMasksRef::CreateRuntime(this);
}
// Releases the own members before the base class cleans up, the reverse of the order in
// InitRuntime.
void TGClass_TableStructure::FreeRuntime() {
  DefaultTableFieldDefs.reset();
  HistoryTableFieldDefs.reset();
  ClassTableFieldDefs.reset();
  LocVarFormulas.reset();
  InputMasksRef.reset();
  TG_Quarlo::FreeRuntime();
}
// Copies the run-time state that the base class does not know. InputMasksRef is left out, so this
// structure keeps its own reference. A source of another class contributes only the base part.
void TGClass_TableStructure::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* src = QuarloDynCast<TGClass_TableStructure>(Source);
  if (!src) return;
  StructurePhysicalChecked = src->StructurePhysicalChecked;
  PhysicalIndexFieldPRJ_ID = src->PhysicalIndexFieldPRJ_ID;
  AssignRuntimeMember(DefaultTableFieldDefs, src->DefaultTableFieldDefs, this);
  AssignRuntimeMember(HistoryTableFieldDefs, src->HistoryTableFieldDefs, this);
  AssignRuntimeMember(ClassTableFieldDefs, src->ClassTableFieldDefs, this);
  AssignRuntimeMember(LocVarFormulas, src->LocVarFormulas, this);
}

// Under the definitions holder the descriptor is appended to tell similar names apart: "Layers"
// with descriptor ABC becomes "Layers[ABC]".
QString TGClass_TableStructure::GetUserClassName() {
  QString name = Description()->DisplayNameCLDefault();
  if (HasAsParent(kObjectTypeDefinitionsHolderClassID)) name += u'[' + StructureDescriptor() + u']';
  return name;
}
// The table type decides first. The descriptor is consulted only for types without an image of
// their own, so LOCREG gives 34 for type 17 but does not override the 8 of type 10. The last
// resort is 132.
qint32 TGClass_TableStructure::GetImageIndex() {
  const quint16 t = TableType();
  if (OneOf(t, {1, 16, 18})) return 34;
  if (OneOf(t, {2, 19})) return 23;
  if (OneOf(t, {3, 4, 5, 6, 7, 15, 26, 27, 28, 29, 30, 32})) return 83;
  if (OneOf(t, {8, 31})) return 41;
  if (t == 9) return 77;
  if (t == 10) return 8;
  if (t == 11) return 9;
  if (OneOf(t, {12, 13, 14})) return 112;
  if (t == 22) return 43;
  if (t == 23) return 44;
  if (t == 33) return 157;
  if (t == 34) return 150;
  if (t == 36) return 111;
  const QString desc = StructureDescriptor();
  if (NameOneOf(desc, {"LOCREG", "FILREG", "PRBREG"})) return 34;
  if (NameOneOf(desc, {"QLQLAYER", "QLQEXEC", "QLQDESC"})) return 23;
  if (NameOneOf(desc, {"ADCALIAS", "ADCDATA", "ADCDESC", "ADCLINK", "ADCSTRUC"})) return 157;
  return 132;
}
qint32 TGClass_TableStructure::GetLanguageID() { return Description()->Tab_Language(); }
QString TGClass_TableStructure::GetClassKey() { return StructureDescriptor(); }
void TGClass_TableStructure::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("StructureDescriptor") << QStringLiteral("Description") << QStringLiteral("FieldDefs")
        << QStringLiteral("Plausibilities") << QStringLiteral("CalcFormulas");
}
TVariant TGClass_TableStructure::GetSortValue() { return TVariant(Description()->DisplayNameCLDefault()); }
// Items are identified by descriptor, whereas GetSortValue orders them by display name; changing
// the display name moves an item without changing its identity.
bool TGClass_TableStructure::CollectionCompareItemID(QString& ID) {
  ID = StructureDescriptor();
  return true;
}
// Child nodes appear only below a definitions holder or an object type. In other trees the
// structure adds none here.
void TGClass_TableStructure::TreeViewUI_CreateChildNodes() {
  if (!HasAsParent(kObjectTypeDefinitionsHolderClassID) && !HasAsParent(kObjectTypeClassID)) return;
  // Plain nodes: the display names, the field definitions and the input masks referring here.
  TreeViewUI_AddChildNode(Description()->DisplayName_LocalizeStrings(), nullptr);
  TreeViewUI_AddChildNode(FieldDefs(), nullptr);
  TreeViewUI_AddChildNode(InputMasksRef.get(), nullptr);
  // Child classes with their own children.
  TreeViewUI_AddChildClass(Plausibilities());
  TreeViewUI_AddChildClass(CalcFormulas());
  TreeViewUI_AddChildClass(FieldDependencyDefs());
  TreeViewUI_AddChildClass(CodeScanConfig());
  // The main table options are offered only where both the type and the main table mark agree.
  if (TableType() == 1 && Description()->IsMainTab())
    TreeViewUI_AddChildClass(Description()->Tab_ExtOptions()->TableExtOption_MainTab());
}
// A structure whose list has an owner gets the usual frame. If the list stands alone, or there is
// no list, the frame for units is shown.
TG_QuarloClass TGClass_TableStructure::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (ParentQuarlo && ParentQuarlo->ParentQuarlo) return TG_Quarlo::GetFrameClass(ReferenzType);
  return TGFrame_TableStructureUnits::StaticClass();
}

namespace {
inline constexpr quint16 QX_DataFields = 1119;  // "Data fields"
inline constexpr qint32 kFieldsRootImage = 275;
inline constexpr qint32 kFieldImage = 274;
}  // namespace

// Adds one root node and below it the fields in their defined order. With AMacroInDollar the
// inserted text is wrapped, so DEPTH becomes $DEPTH$ while the node still shows DEPTH.
void TGClass_TableStructure::AddFieldDefsParams(TGClass_QuarloTree* ATree, bool AMacroInDollar) {
  if (!ATree) return;
  TGClass_QuarloTreeNode* root = ATree->AddNameDescriptorNode(nullptr, ResStr(QX_DataFields), QString(),
                                                              kFieldsRootImage, nullptr);
  for (TGClass_FieldDef* field : ItemsOf<TGClass_FieldDef>(FieldDefs())) {
    const QString name = field->Field_Name();
    ATree->AddNameDescriptorNode(root, name, AMacroInDollar ? u'$' + name + u'$' : name, kFieldImage, field);
  }
}

void TGClass_TableStructure::AddFieldDefsParams(TGClass_QuarloTree* ATree,
                                                TLTO_BuildFieldListOptions ABuildFieldListOptions) {
  if (!ATree) return;
  TGClass_QuarloTreeNode* root = ATree->AddNameDescriptorNode(nullptr, ResStr(QX_DataFields), QString(),
                                                              kFieldsRootImage, nullptr);
  // The entries are collected outside the tree, sorted, and only then attached below the root, so
  // the tree receives them in their final order.
  auto items = TGClass_TreeNodeDatas::CreateRoot();
  FieldDefs()->GetFieldNamesExt(*items, ABuildFieldListOptions, QString(), -1, -1, kFieldsRootImage);
  items->SortUp(true);
  items->AddToTree(ATree, root);
}

// Offers the fields with no list options set and clears the hint. The result is true even without
// a tree, in which case nothing is added.
bool TGClass_TableStructure::BuildParameterTree(TG_Quarlo*, qint32, TGClass_QuarloTree* Tree, QString& InfoHint) {
  InfoHint.clear();
  AddFieldDefsParams(Tree, TLTO_BuildFieldListOptions(0));
  return true;
}

// ---------------------------------------------------------------------------------------
TGClass_TableStructure* TGClass_TableStructures::Structure(int Index) const {
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_TableStructure>(this, Index) : nullptr;
}
// The structure is already in the list when it receives its descriptor. Whether that descriptor is
// in use is not checked here; DescriptorDuplicate answers that.
TGClass_TableStructure* TGClass_TableStructures::AddTableStructure(const QString& ADescriptor) {
  TGClass_TableStructure* s = AddItemOf<TGClass_TableStructure>(this);
  s->Description()->SetTab_Desc(ADescriptor);
  return s;
}
TGClass_TableStructure* TGClass_TableStructures::AppendCopy(const TGClass_TableStructure& Structure) {
  // The cast only satisfies the parameter type of the copying method, which takes a pointer to a
  // non-const object.
  return QuarloCast<TGClass_TableStructure>(AddClassCopyToCollection(const_cast<TGClass_TableStructure*>(&Structure)));
}
// Returns the first match regardless of letter case, or null. The checked flag and
// InsertStructures rely on this lookup, so with equal descriptors they reach only the first
// structure.
TGClass_TableStructure* TGClass_TableStructures::TableStructureByDescriptor(const QString& ADescriptor) const {
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(this))
    if (SameText(s->StructureDescriptor(), ADescriptor)) return s;
  return nullptr;
}
TGClass_TableStructure* TGClass_TableStructures::TableStructureByName(const QString& AName) const {
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(this))
    if (SameText(s->Description()->DisplayNameCLDefault(), AName)) return s;
  return nullptr;
}
// False covers two situations: the structure is unknown, or it has not been marked by
// SetStructureFlag.
bool TGClass_TableStructures::StructureChecked(const QString& StructureName) const {
  const TGClass_TableStructure* s = TableStructureByDescriptor(StructureName);
  return s && s->StructurePhysicalChecked;
}
bool TGClass_TableStructures::SetStructureFlag(const QString& StructureName) {
  TGClass_TableStructure* s = TableStructureByDescriptor(StructureName);
  if (!s) return false;
  s->StructurePhysicalChecked = true;
  return true;
}
// Removes every structure with this descriptor, not just the first. Going from the end keeps the
// positions still to be visited valid when an item is freed.
void TGClass_TableStructures::DeleteTableStructure(const QString& StructureName) {
  for (int i = Count() - 1; i >= 0; --i)
    if (TGClass_TableStructure* s = Structure(i); s && SameText(s->StructureDescriptor(), StructureName)) FreeI(s);
}
// Adds neither structures nor fields: it overwrites the definitions of fields that exist on both
// sides. If the source has A and B and the structure here has B and C, only B changes.
void TGClass_TableStructures::InsertStructures(const TGClass_TableStructures& ATableStructures) {
  for (TGClass_TableStructure* source : ItemsOf<TGClass_TableStructure>(&ATableStructures)) {
    TGClass_TableStructure* here = TableStructureByDescriptor(source->StructureDescriptor());
    if (!here) continue;
    const TGClass_FieldDefs* from = source->FieldDefs();
    for (int i = 0; i < from->Count(); ++i)
      if (TGClass_FieldDef* f = here->FieldDefs()->FindFieldDef(from->GetFieldName(i))) f->AssignClass(from->Field(i));
  }
}
void TGClass_TableStructures::ConvertDynamicUnitToUCSSystem() {
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(this)) {
    s->FieldDefs()->ConvertDynamicUnitToUCSSystem();
    s->CalcFormulas()->RemoveFPSFormulas();
  }
}
void TGClass_TableStructures::Internal_AddDisplayUnitsToMeter() {
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(this)) s->FieldDefs()->Internal_AddDisplayUnitsToMeter();
}
// Writes a heading only for tables with findings. The field definitions append their lines first,
// and the heading is then put in front of them.
void TGClass_TableStructures::DetectUnknownUnitSymbols(QStringList& AProtokoll) const {
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(this)) {
    // Remembers where the lines of this table will begin. If the list holds three entries and the
    // table adds two, the heading goes in at index 3 and the findings move to 4 and 5.
    const qsizetype before = AProtokoll.size();
    if (s->FieldDefs()->DetectUnknownUnitSymbols(AProtokoll) <= 0) continue;
    QString table = ResStr(QX_Table);
    // The text may already end in a colon, so one is added only if it is missing.
    if (!table.endsWith(u':')) table += u':';
    const QString crlf = QStringLiteral("\r\n");
    AProtokoll.insert(before, crlf + QString(80, u'_') + crlf + table + crlf + s->StructureDescriptor() + crlf);
  }
}
// Empties the rules, formulas, dependencies and scan settings so that they do not enter a
// comparison. This alters the structures themselves, so call it on a list whose content may be
// lost.
void TGClass_TableStructures::PrepareForDBCompare() {
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(this)) {
    s->Plausibilities()->FreeAll();
    s->CalcFormulas()->FreeAll();
    s->FieldDependencyDefs()->FreeAll();
    s->CodeScanConfig()->ResetSettings();
    s->FieldDefs()->PrepareForDBCompare();
  }
}

QString TGClass_TableStructures::GetUserClassName() { return ResStr(QX_Tables); }
void TGClass_TableStructures::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  // The list cannot be copied to the clipboard.
  ClipboardInfo = TTG_ClipboardInfo();
}
void TGClass_TableStructures::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_TableStructure::StaticClass();
  CollectionOptions.CollectionFrameOption = tcfb_SearchPanel;
}
// Passes the decision to the definitions object further up. Without one, ItemRemoved keeps the
// value it came with.
void TGClass_TableStructures::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  if (TG_Quarlo* owner = GetParentClass(kObjectTypeDefinitionsClassID)) owner->BeforeDeleteCollectionItem(Item, ItemRemoved);
}
void TGClass_TableStructures::TreeViewUI_CreateChildNodes() {
  // The owners whose trees show the structures as they are: the definitions holder, the object
  // type and the compared object type.
  constexpr int kDefinitionsHolderClassID = 1256, kObjectTypeClassID = 818, kCompareObjectTypeClassID = 1532;
  // A list without an owner serves the unit view: only tables with convertible fields appear, and
  // below them only the fields that have a unit.
  if (!ParentQuarlo)
    for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(this)) {
      if (!s->FieldDefs()->HasFieldUnitConvert()) continue;
      TreeViewUI_AddChildNode(s, nullptr);
      for (int i = 0; i < s->FieldDefs()->Count(); ++i)
        if (TGClass_FieldDef* f = s->FieldDefs()->Field(i); f->HasUnit()) TreeViewUI_AddChildNode(f, s);
    }
  // In a comparison the tables appear with their full set of fields, whether or not they have
  // units. This test is separate from the one above, not an alternative to it.
  if (Compare_HasCompareInfo(this))
    for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(this)) {
      TreeViewUI_AddChildNode(s, nullptr);
      for (int i = 0; i < s->FieldDefs()->Count(); ++i) TreeViewUI_AddChildNode(s->FieldDefs()->Field(i), s);
    }
  if (GetParentClass(kDefinitionsHolderClassID) || GetParentClass(kObjectTypeClassID) ||
      GetParentClass(kCompareObjectTypeClassID))
    TG_Quarlo::TreeViewUI_CreateChildNodes();
}
// The reverse of the structure's own choice: a list with an owner gets the collection frame, and a
// list standing alone uses the inherited one.
TG_QuarloClass TGClass_TableStructures::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (ParentQuarlo) return TGFrame_TableStructuresCollection::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}
