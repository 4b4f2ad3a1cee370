// The layer tables of a location object: which table holds the layer description, which
// record describes a depth, where a layer begins and ends, its components, records made
// on demand for editors, sign-level field names and default log macros.
#include <algorithm>

#include "objects/TG_QuarloObject.h"

namespace {
// The class of the ground description of an object's boreholes.
constexpr quint16 kObjectGroundDescriptionClass = 1270;

// Starting values beyond any real depth, so the first depth found replaces both.
// LAYERS_GetSubMinMax hands them back unchanged when it returns false.
constexpr double LayerMinStart = 1.7E38;
constexpr double LayerMaxStart = -1.7E38;

// Text that is not a whole number reads as 0: " 12 " gives 12, while "1.5" and an empty text give
// 0. A caller that must tell empty from 0 has to check beforehand.
qint32 TextToIntZero(const QString& AText) {
  bool ok = false;
  const qint32 value = AText.trimmed().toInt(&ok);
  return ok ? value : 0;
}

// A negative index, meaning the column does not exist, and an empty value both read as 0.0.
double ValueReal(const TGClass_Record* ARecord, int AField) {
  return AField < 0 || ARecord->GetValueEmpty(AField) ? 0.0 : ARecord->GetValueReal(AField);
}

}  // namespace

// Keeps the previous table as long as its structure is known, then prefers type 2 over type 19.
// Only structures are checked, so the chosen table may hold no data; LAYERS_AutoFindTable is the
// one that looks at contents.
QString TGClass_QuarloObject::LAYERS_FindTableDesc(const QString& APreviousTable) const {
  if (!APreviousTable.isEmpty() && TABLES_FindDataStructure(APreviousTable)) return APreviousTable;
  QString result = TABLES_FindDataStructureDesc(2, true);
  if (result.isEmpty()) result = TABLES_FindDataStructureDesc(19, true);
  return result;
}

// The order of the object type's structures decides when several can print the form.
QString TGClass_QuarloObject::LAYERS_GetDINFormDesc() const {
  for (TGClass_TableStructure* s : ObjectTypeDataStructures(-1)) {
    const qint32 type = s->TableType();
    if ((type == 2 || type == 19) && s->Description()->CanPrintDIN4022()) return s->StructureDescriptor();
  }
  return {};
}

bool TGClass_QuarloObject::LAYERS_IsDINFormularTabDesc(const QString& ADesc) const {
  TGClass_TableStructure* s = TABLES_FindDataStructure(ADesc);
  return s && s->Description()->CanPrintDIN4022();
}

QString TGClass_QuarloObject::LAYERS_GetSEPTabDesc() const {
  for (TGClass_TableStructure* s : ObjectTypeDataStructures(-1))
    if (s->IsSEPCompatible(-1)) return s->StructureDescriptor();
  return {};
}

// Collects all layer tables that hold data, in structure order. The first one flagged as main
// table wins, otherwise the first of all, and an empty string means that no layer table has data.
QString TGClass_QuarloObject::LAYERS_AutoFindTable() const {
  struct TCandidate {
    QString Descriptor;
    bool MainTab;
  };
  QList<TCandidate> candidates;
  // A table holding a ground description counts when its boreholes have layers, any other
  // when it has a record.
  const auto usable = [](const TGClass_Table* ATable, const TGClass_TableStructure*) {
    if (auto* ground = dynamic_cast<IQuarloObjectGroundDescription*>(ATable->TableClassData()))
      return ground->UGL_HasLayerData();
    return ATable->RecordCount() > 0;
  };
  for (TGClass_TableStructure* s : ObjectTypeDataStructures(-1)) {
    const qint32 type = s->TableType();
    if (type == 2) {
      if (TGClass_Table* t = TABLES_FindTable(s->StructureDescriptor()); t && usable(t, s))
        candidates.append({s->StructureDescriptor(), s->Description()->IsMainTab()});
    } else if (type == 19) {
      // A type 19 structure stands for several versions, so each version's table with data becomes
      // a candidate under its own descriptor. All of them share the main-table flag of the
      // structure.
      for (TGClass_Table* t : CATTABS_CategorieTables(CatT_LayerDescription))
        if (t && usable(t, s)) candidates.append({t->TableDescriptor(), s->Description()->IsMainTab()});
    }
  }
  for (const TCandidate& c : candidates)
    if (c.MainTab) return c.Descriptor;
  return candidates.isEmpty() ? QString() : candidates.first().Descriptor;
}

// Gathers names from three places: the object type's definitions, on request the description types
// of the ground description, and the object's own layer versions. The versions are written as
// display name followed by the descriptor in square brackets.
void TGClass_QuarloObject::LAYERS_AddTableNames(TStrings& AList, bool AAddUGLDescriptionTypes) const {
  TLTO_TabSet tabs;
  tabs.set(2);
  tabs.set(40);
  QuarloObjectDefinitions()->AddTableNames(ObjectDescriptor(), AList, tabs, 0);
  if (AAddUGLDescriptionTypes) {
    QString descriptor;
    if (auto* ground = dynamic_cast<IQuarloObjectGroundDescription*>(
            TABLES_FindTableClassData(kObjectGroundDescriptionClass, descriptor))) {
      QStringList types;
      ground->UGL_GetDescriptionTypesAsList(descriptor, types);
      for (const QString& t : types) AList.Add(t);
    }
  }
  AList.BeginUpdate();
  for (TGClass_Table* t : CATTABS_CategorieTables(CatT_LayerDescription)) {
    // The category list can contain null entries.
    if (!t) continue;
    QString source;
    AList.Add(TABLES_GetDisplayName(t, false, source) + u' ' + u'[' + t->TableDescriptor() + u']');
  }
  AList.EndUpdate();
}

// Sorting happens in a separate list so that entries already in AList keep their place. The prefix
// is added after sorting and is the same for every name.
void TGClass_QuarloObject::LAYERS_AddTableNamesLV(TStrings& AList, bool AAddUGLDescriptionTypes) const {
  TStringList names;
  LAYERS_AddTableNames(names, AAddUGLDescriptionTypes);
  names.Sort();
  for (int i = 0; i < names.Count(); ++i) AList.Add(QStringLiteral("23\t") + names.Strings(i));
}

// Both depths are set to 0 first, so an unknown table gives 0 to 0 rather than leftover values.
void TGClass_QuarloObject::LAYERS_GetLayerBegEnd(const QString& TableDescriptor, const TGClass_Record* LayerRecord,
                                                 double& DepthFrom, double& DepthTo) const {
  DepthFrom = 0;
  DepthTo = 0;
  if (TGClass_Table* t = TABLES_FindTable(TableDescriptor)) t->GetLayerTopBottom(LayerRecord, DepthFrom, DepthTo);
}

// Delivers the depths of a main layer and returns the text of its ExtFld column. An empty return
// does not mean failure: the depths are set even when ExtFld is empty or unknown.
QString TGClass_QuarloObject::LAYERS_GetMainFromTo(const TGClass_Table* Table, qint32 ActLayerId,
                                                   const QString& ExtFld, double& DepthFrom, double& DepthTo) const {
  DepthFrom = 0;
  DepthTo = 0;
  if (!Table) return {};
  TGClass_TableStructure* s = Table->GetTableStructure();
  const int idField = s->GetDepthLayerIDFld();
  const int cntField = s->GetDepthLayerCntFld();
  const int toField = s->GetDepthToFldNr();
  int index = -1;
  TGClass_Record* main = Table->FindMainRecord(ActLayerId, idField, cntField, index);
  if (!main) return {};
  DepthTo = ValueReal(main, toField);
  // The top is taken from the lower depth of the main layer before this one, not from a stored
  // upper depth. With layers ending at 1.5 and 4.0 the second runs from 1.5 to 4.0; if no earlier
  // layer is found the top stays 0.
  if (TGClass_Record* before = Table->FindRecord(index - 1, -1, idField, cntField))
    DepthFrom = ValueReal(before, toField);
  if (ExtFld.isEmpty()) return {};
  const int ext = s->FieldDefs()->FindFieldIndex(ExtFld);
  return ext < 0 ? QString() : main->GetValue(ext);
}

QString TGClass_QuarloObject::LAYERS_GetMainFromTo(const QString& TableDesc, qint32 ActLayerId,
                                                   const QString& ExtFld, double& DepthFrom, double& DepthTo) const {
  return LAYERS_GetMainFromTo(TABLES_FindTable(TableDesc), ActLayerId, ExtFld, DepthFrom, DepthTo);
}

// Finds the first layer whose range holds the depth; null when there is no table, no record or no
// match.
TGClass_Record* TGClass_QuarloObject::LAYERS_GetRecordByDepth(const QString& TabDesc, double ADepth) const {
  TGClass_Table* t = TABLES_FindTable(TabDesc);
  if (!t || t->RecordCount() == 0) return nullptr;
  TGClass_TableStructure* s = t->GetTableStructure();
  const bool components = s->LayerHasComponents();
  const int idField = s->GetDepthLayerIDFld();
  const int cntField = s->GetDepthLayerCntFld();
  const int count = t->GetTypeDependedRecordCount(-1);
  for (int i = 0; i < count; ++i) {
    // With components the loop index counts main layers and not table rows, so the record has to
    // be found through the ID and count columns.
    TGClass_Record* r = components ? t->FindRecord(i, -1, idField, cntField) : t->GetRecord(i);
    if (!r) continue;
    double top = 0, bottom = 0;
    t->GetLayerTopBottom(r, top, bottom);
    // The top is excluded and the bottom included, so a boundary belongs to the upper layer: 1.5
    // falls into 0 to 1.5, not into 1.5 to 3.
    if (top < ADepth && ADepth <= bottom) return r;
    // Depth 0 can never pass the test above in a layer that starts at 0, so it is accepted here.
    if (ADepth == 0 && top == 0) return r;
  }
  return nullptr;
}

// Lists each main layer followed, with WithSubs, by its components. Records are appended without
// clearing the list, so the returned size includes whatever the caller had in it.
int TGClass_QuarloObject::LAYERS_GetLayerRecordPointers(const QString& TabDesc, bool WithSubs,
                                                        QList<TGClass_Record*>& ResultRecords) const {
  TGClass_Table* t = TABLES_FindTable(TabDesc);
  if (!t) return 0;
  TGClass_TableStructure* s = t->GetTableStructure();
  if (s->LayerHasComponents()) {
    const int idField = s->GetDepthLayerIDFld();
    const int cntField = s->GetDepthLayerCntFld();
    const int count = t->GetTypeDependedRecordCount(-1);
    for (int i = 0; i < count; ++i) {
      TGClass_Record* main = t->FindRecord(i, -1, idField, cntField);
      if (!main) continue;
      ResultRecords.append(main);
      if (!WithSubs || idField < 0) continue;
      const QString id = main->GetValue(idField);
      // An empty ID would be read as 0 and would pull in the components of every record whose ID
      // is empty or not a number.
      if (id.isEmpty()) continue;
      const qint32 layer = TextToIntZero(id);
      for (int j = 0; j < t->RecordCount(); ++j) {
        TGClass_Record* r = t->GetRecord(j);
        // IDs are compared as numbers, so "7" and " 7" match. A count other than 0 marks a
        // component, which also keeps the main record from being added twice.
        if (TextToIntZero(r->GetValue(idField)) == layer && r->GetValueInt(cntField) != 0) ResultRecords.append(r);
      }
    }
  } else {
    // Without components each row is a layer of its own and WithSubs has no effect.
    for (int i = 0; i < t->RecordCount(); ++i) ResultRecords.append(t->GetRecord(i));
  }
  return static_cast<int>(ResultRecords.size());
}

// Unlike LAYERS_GetLayerRecordPointers this clears the list first, so the result is exactly the
// number of components found. A missing ID or count column gives an empty list.
int TGClass_QuarloObject::LAYERS_GetLayerComponents(const TGClass_Table* LayerTab, int LayerIDFld, qint32 LayerID,
                                                    int LayerCntFld, QList<TGClass_Record*>& Comps) {
  Comps.clear();
  if (!LayerTab || LayerIDFld < 0 || LayerCntFld < 0) return 0;
  for (int i = 0; i < LayerTab->RecordCount(); ++i) {
    TGClass_Record* r = LayerTab->GetRecord(i);
    if (r->GetValueInt(LayerIDFld) == LayerID && r->GetValueInt(LayerCntFld) != 0) Comps.append(r);
  }
  return static_cast<int>(Comps.size());
}

// Finds the depth span covered by the components of one layer; the main record is left out. Upper
// and lower depths both feed the minimum and the maximum, so components 1.0 to 1.2 and 1.5 with no
// lower depth give 1.0 to 1.5.
bool TGClass_QuarloObject::LAYERS_GetSubMinMax(const QString& TabDesc, qint32 ActLayerId, double& MinDepth,
                                               double& MaxDepth) const {
  MinDepth = LayerMinStart;
  MaxDepth = LayerMaxStart;
  TGClass_Table* t = TABLES_FindTable(TabDesc);
  if (!t) return false;
  TGClass_TableStructure* s = t->GetTableStructure();
  const int idField = s->GetDepthLayerIDFld();
  const int cntField = s->GetDepthLayerCntFld();
  if (idField < 0 || cntField < 0) return false;
  const int fields[2] = {s->GetDepthFromFldNr(), s->GetDepthToFldNr()};
  bool found = false;
  for (int i = 0; i < t->RecordCount(); ++i) {
    TGClass_Record* r = t->GetRecord(i);
    // The ID is tested for empty before it is read as a number, so a record without one belongs to
    // no layer.
    if (r->GetValueEmpty(idField) || r->GetValueInt(idField) != ActLayerId || r->GetValueInt(cntField) == 0) continue;
    for (const int f : fields) {
      if (f < 0 || r->GetValueEmpty(f)) continue;
      const double d = r->GetValueReal(f);
      MinDepth = std::min(MinDepth, d);
      MaxDepth = std::max(MaxDepth, d);
      found = true;
    }
  }
  return found;
}

// False only if the deepest layer ends above the end depth: 8 against 10 gives false, 10 or 12
// gives true. A maximum of 0 is taken as no depths to check, and LastLayerDepthChecked skips the
// comparison altogether.
bool TGClass_QuarloObject::LAYERS_CheckLastDepth(const QString& TabDesc) {
  if (LastLayerDepthChecked) return true;
  const double maxDepth = TABLES_GetMaxTableDepth(TabDesc);
  if (maxDepth == 0) return true;
  return !(maxDepth < GENDATA_GetEndDepth());
}

// Creates the record and passes on the group of the version it belongs to. Null means that the
// table made no record; when the column, the version or the register is missing, the record is
// returned without a group.
TGClass_Record* TGClass_QuarloObject::LAYERS_CreateLayerRecord(TGClass_Table* ATable, const QString& ATabDesc,
                                                               qint32 ALayerID, int APosition) {
  TGClass_Record* record = ATable->CreateLayerRecord(ALayerID, APosition);
  if (!record) return nullptr;
  const int group = ATable->GetTableStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  TGClass_TableStructure* reg = TABLES_FindDataStructure(18, false);
  if (group < 0 || !reg || reg->FieldDefs()->FindFieldIndex(QStringLiteral("INTGRUPPE")) < 0) return record;
  TGClass_Record* master = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, CATTABS_GetTableVersion(ATabDesc));
  if (!master) return record;
  TGClass_Table* regTable = CATTABS_FindMasterTable(CatT_LayerDescription);
  // The column is looked up again in the register table because its index there need not equal the
  // one in the layer table.
  const int regGroup = regTable ? regTable->GetTableStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("INTGRUPPE"))
                                : -1;
  if (regGroup >= 0) record->SetValue(group, master->GetValue(regGroup));
  return record;
}

// For tables with components, ARecordIndex counts within the layer ALayerID. True means that
// records were requested there, false that the table is missing or the index already exists and no
// insertion was asked for.
bool TGClass_QuarloObject::LAYERS_RecordNeeded(const QString& ATabDesc, int ARecordIndex, qint32 ALayerID,
                                               bool ADoInsert) {
  TGClass_Table* t = TABLES_TableNeeded(ATabDesc);
  if (!t) return false;
  TGClass_TableStructure* s = t->GetTableStructure();
  if (!s->LayerHasComponents()) return t->ObjectRecordNeeded(ARecordIndex, ADoInsert);
  const int n = t->GetTypeDependedRecordCount(ALayerID);
  if (ARecordIndex >= n) {
    // Fills the gap up to the wanted index: with 2 records and index 4, three are created so that
    // index 4 exists.
    for (int i = 0; i < ARecordIndex - n + 1; ++i) LAYERS_CreateLayerRecord(t, ATabDesc, ALayerID, -1);
    return true;
  }
  if (ADoInsert && ARecordIndex >= 0) {
    // The index within the layer has to be turned into a row of the whole table, since that is
    // where the new record is inserted. If no row is found, -1 is passed, as when records are
    // added at the end of the layer above.
    TGClass_Record* at = t->FindRecord(ARecordIndex, ALayerID, s->GetDepthLayerIDFld(), s->GetDepthLayerCntFld());
    int position = -1;
    if (at)
      for (int i = 0; i < t->RecordCount(); ++i)
        if (t->GetRecord(i) == at) position = i;
    LAYERS_CreateLayerRecord(t, ATabDesc, ALayerID, position);
    return true;
  }
  return false;
}

// With components the index is relative to LayerID, so the record is resolved first and deleted by
// pointer. Otherwise it is a plain row number, LayerID is ignored and an index out of range does
// nothing.
void TGClass_QuarloObject::LAYERS_DeleteRecord(const QString& TabDesc, int RecordIndex, qint32 LayerID) {
  TGClass_Table* t = TABLES_FindTable(TabDesc);
  if (!t) return;
  if (t->GetTableStructure()->LayerHasComponents()) {
    if (TGClass_Record* r = TABLES_GetRecord(TabDesc, RecordIndex, LayerID)) t->DeleteObjectRecord(r);
  } else if (RecordIndex >= 0 && RecordIndex < t->RecordCount()) {
    t->DeleteRecord(RecordIndex);
  }
}

// Returns long field names separated by carriage returns. WhatSignUse 0 covers levels 1 to 3 one
// after the other, so a field used on two levels appears twice.
QString TGClass_QuarloObject::LAYERS_GetSignLevelFieldNames(const QString& TabDesc, int WhatSignUse) const {
  TGClass_TableStructure* s = TABLES_FindDataStructure(TabDesc);
  if (!s) return {};
  QStringList names;
  // Only columns behind the lower depth count. With no such column the index is -1, so the search
  // starts at column 0.
  const int first = s->GetDepthToFldNr() + 1;
  const int fields = s->FieldDefs()->Count();
  const QList<int> levels = WhatSignUse == 0 ? QList<int>{1, 2, 3} : QList<int>{WhatSignUse};
  for (const int level : levels)
    for (int i = std::max(first, 0); i < fields; ++i) {
      TGClass_FieldDef* f = s->FieldDefs()->Field(i);
      if (f && !f->Field_Dic().isEmpty() && f->UseForSign(level)) names << f->Field_Long();
    }
  return names.join(u'\r');
}

// Tries sources in falling priority: the borehole's own macro, a variable of the object type, a
// fixed text and finally a macro built from the fields. WhatText selects the variable and the
// marker letter.
QString TGClass_QuarloObject::LAYERS_GetDefaultMacro(const QString& TableDesc, const QString& DataSourceDesc,
                                                     qint32 TranslateLanguage, int WhatText) {
  if (auto* borehole = dynamic_cast<IQuarloGroundDescriptionBorehole*>(TABLES_FindLayerDataClass(DataSourceDesc)))
    return borehole->UGL_GetDefaultMacro(TranslateLanguage);
  TGClass_TableStructure* s = TABLES_FindDataStructure(TableDesc);
  if (!s) return {};
  TGClass_ObjectTypeDefinitions* defs = QuarloObjectDefinitions();
  TGClass_ObjectTypeVars* vars = defs->FindObjectTypeVars(ObjectDescriptor());
  if (!vars) return {};
  if (TranslateLanguage != 0 && TranslateLanguage == TRC_GetDrvNumb(TableDesc)) TranslateLanguage = 0;
  // Appended after "@" to fields that have a dictionary, so a field PETRO becomes PETRO@R, PETRO@C
  // or PETRO@T.
  const QChar marker = WhatText == 0 ? u'R' : WhatText == 1 ? u'C' : u'T';
  const bool mainTab = s->Description()->IsMainTab();
  QString result;
  // Writes into result as a side effect, and a variable that is found but empty counts as missing.
  const auto variable = [&](qint32 AVarType) {
    return vars->FindDefaultMacro(TableDesc, mainTab, AVarType, TranslateLanguage, result) && !result.isEmpty();
  };
  TGClass_FieldDefs* fields = s->FieldDefs();
  const QString guid = QStringLiteral("QUARLOGUID");
  if (LAYERS_IsLayerTableType(s->TableType())) {
    const int d = s->GetDepthToFldNr();
    if (WhatText == 0) {
      if (variable(6)) return result;
      QString desc, name;
      if (d >= 0 && defs->GetObjectTypeVarInfoByTypeAndValue(ObjectDescriptor(), 1, QStringLiteral("1"), desc, name))
        return u'$' + fields->GetFieldName(d) + QStringLiteral("[ ]$$[ ]%") + desc + u'$';
    } else if (WhatText == 1) {
      if (variable(14)) return result;
    } else if (WhatText == 2) {
      // The fixed texts for these two tables come before the variable lookup, so a type 5 variable
      // has no effect on them.
      if (TableDesc.compare(QStringLiteral("GSASCHS3"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(
            "$DEPTHTO$  $STRAT[, ]$$PETRO$$[, ]GENESE$$[, ]FARBE$$[, ]ZUSATZ$$[, ]KALKGEH$$[, ]BESCHBG$$[, ]BESCHBV$$[, "
            "]GRUPPE$\u00a7\\ -$[ von ]DEPTHFROM[m]$$[ bis ]DEPTHTO[m]$ $SART$  $STRAT[, ]$$PETRO$$[, ]GENESE$$[, "
            "]FARBE$$[, ]ZUSATZ$$[, ]KALKGEH$$[, ]BESCHBG$$[, ]BESCHBV$$[, ]GRUPPE$\u00a7");
      if (TableDesc.compare(QStringLiteral("IBBSGRND"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(
            "$DEPTH$ $PARTTYPE[ ]$$DOMFRACT$$[, ]SECFRACT$$[, ]RDENSITY$$[, ]CONSIST$$[, ]CEMENT$$[, ]STRENGTH$$[, "
            "]STRUCPROP$$[, ]COLOUR$$[, ]ADDCOMP$");
      if (variable(5)) return result;
    }
    // A lookup that failed may have left text in result, so it is emptied before the macro is
    // built.
    result.clear();
    if (d < 0) return result;
    // Starts at the lower depth column. DEPTHTO, PETRO with a dictionary and COLOR give "$DEPTHTO[
    // ]$$[ ]PETRO@C$$[, ]COLOR$" for WhatText 1. Separators follow the column position, not the
    // number of fields already written.
    for (int i = d; i < fields->Count(); ++i) {
      TGClass_FieldDef* f = fields->Field(i);
      if (!f || f->Field_Name().compare(guid, Qt::CaseInsensitive) == 0) continue;
      result += u'$';
      if (i == d + 1) result += QStringLiteral("[ ]");
      else if (i > d + 1) result += QStringLiteral("[, ]");
      result += f->Field_Name();
      if (!f->Field_Dic().isEmpty()) result += u'@' + QString(marker);
      if (i == d) result += QStringLiteral("[ ]");
      result += u'$';
    }
    return result;
  }
  result.clear();
  // For tables that are not layer tables, WhatText 0 has no default macro.
  if (WhatText == 0) return result;
  // The first two columns are never part of the macro. Columns 2 and 3 named A and B, without
  // dictionaries, give "$A$$[, ]B$".
  for (int i = 2; i < fields->Count(); ++i) {
    TGClass_FieldDef* f = fields->Field(i);
    if (!f || f->Field_Name().compare(guid, Qt::CaseInsensitive) == 0) continue;
    result += u'$';
    if (i > 2) result += QStringLiteral("[, ]");
    result += f->Field_Name();
    if (!f->Field_Dic().isEmpty()) result += u'@' + QString(marker);
    result += u'$';
  }
  return result;
}
