// The layer-table services of a location object for other parts of the system: depth
// selection of pre-selected measurement data, ground units at depths, the preview of one
// layer scaled to a fixed height, search and replace of codes in one field, and link records.
#include <QSet>

#include "base/Quarlo.Text.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "ground/description/TG_UGL_Model.h"
#include "objects/TG_LayerDepthSelection.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_Selection.h"

namespace {

// LayerHeight in the unit: from "m" when the unit system converts, else unchanged.
double HeightInUnit(double AHeight, const QString& AUnit) {
  // A field without a unit takes the height as it is, in metres.
  if (AUnit.isEmpty()) return AHeight;
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  double converted = AHeight;
  if (units && units->IsConvertable(QStringLiteral("m"), AUnit) &&
      units->Convert(QStringLiteral("m"), AUnit, AHeight, converted))
    return converted;
  // The metre value also comes back when there is no unit system, when the unit cannot be
  // converted or when the conversion fails. A caller cannot tell this from a converted height.
  return AHeight;
}

// The ground descriptions of this system's own classes.
class TGroundDescriptionLayers : public IObjectGroundDescriptionLayers {
 public:
  bool HasLayerData(TG_Quarlo* AData) override {
    // A null pointer or an object of another class gives null from the cast, so the answer is
    // false and not an error. The other methods here treat foreign objects the same way.
    auto* ground = dynamic_cast<IQuarloObjectGroundDescription*>(AData);
    return ground && ground->UGL_HasLayerData();
  }
  bool IsBorehole(TG_Quarlo* ALayerData) override { return dynamic_cast<TGClass_UGL_Borehole*>(ALayerData); }
  bool CalculateLayerSelection(TG_Quarlo* ABorehole, double ABottomDepth, const QString& AExpression) override {
    auto* b = dynamic_cast<TGClass_UGL_Borehole*>(ABorehole);
    return b && b->CalulateLayerSelection(ABottomDepth, AExpression);
  }
  bool MainLayerGroundUnit(TG_Quarlo* ABorehole, double ADepth, QString& AGroundUnit) override {
    auto* b = dynamic_cast<TGClass_UGL_Borehole*>(ABorehole);
    const TGClass_UGL_Layer* layer = b ? b->LayerData()->FindMainLayerByDepth(ADepth) : nullptr;
    // AGroundUnit is written only on success; on false the caller still has its old text.
    if (!layer) return false;
    AGroundUnit = layer->GroundUnit();
    return true;
  }
  void AddLayersOfGroundUnit(TG_Quarlo* ABorehole, const QString& AGroundUnit, TGClass_Table* ADepthTable) override {
    auto* b = dynamic_cast<TGClass_UGL_Borehole*>(ABorehole);
    QList<QStringList> rows;
    if (!b || !ADepthTable || !b->LayerData()->FindAllLayerByGroundUnitName(AGroundUnit, rows)) return;
    for (const QStringList& row : rows) {
      TGClass_Record* r = ADepthTable->AppendRecord();
      // Values go over by position, row[0] into column 0 and so on, so the columns of ADepthTable
      // must stand in the order in which the rows are delivered.
      for (int i = 0; i < row.size(); ++i) r->SetValue(i, row[i]);
    }
  }
  // Looks at the first borehole only and takes the top of its first layer and the bottom of its
  // last one. This gives the full range only while the layers are kept in depth order. Without a
  // borehole or layers both outputs stay untouched.
  bool FirstBoreholeDepthRange(TG_Quarlo* AData, double& ATop, double& ABottom) override {
    auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(AData);
    const QList<TGClass_UGL_Borehole*> boreholes =
        ground ? ground->UGL_Boreholes()->Boreholes() : QList<TGClass_UGL_Borehole*>();
    const QList<TGClass_UGL_Layer*> layers = boreholes.isEmpty() ? QList<TGClass_UGL_Layer*>() : boreholes.first()->Layers();
    if (layers.isEmpty()) return false;
    ATop = layers.first()->Top();
    ABottom = layers.last()->Bottom();
    return true;
  }
  int SearchAndReplace(TG_Quarlo* ABorehole, const QString& AFieldName, const QString& ASearch,
                       const QString& AReplace) override {
    auto* b = dynamic_cast<TGClass_UGL_Borehole*>(ABorehole);
    return b ? b->SearchAndReplace(AFieldName, ASearch, AReplace) : 0;
  }
  void PreviewLayer(TG_Quarlo* ALayers, int ALayerIndex, TG_Quarlo* ADrawData, double ALayerHeight) override {
    auto* layers = dynamic_cast<TGClass_UGL_Layers*>(ALayers);
    // The source borehole is not passed in; it is reached as the parent of the layer collection,
    // so a collection without such a parent gives no preview.
    const TGClass_UGL_Borehole* source = layers ? ParentAs<TGClass_UGL_Borehole>(layers) : nullptr;
    auto* draw = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(ADrawData);
    if (!source || !draw || ALayerIndex < 0 || ALayerIndex >= layers->Count()) return;
    const TGClass_UGL_Layer* layer = layers->Layers().at(ALayerIndex);
    QList<TGClass_UGL_Borehole*> targets = draw->UGL_Boreholes()->Boreholes();
    // The first borehole of the draw data is used again if there is one; a new one is added only
    // when the collection is empty.
    TGClass_UGL_Borehole* target =
        targets.isEmpty() ? AddItemOf<TGClass_UGL_Borehole>(draw->UGL_Boreholes()) : targets.first();
    target->SetStandardID(source->UGL_StandardID());
    target->SetDescriptionTypeMacro(source->DescriptionTypeMacro());
    auto* copy = QuarloCast<TGClass_UGL_Layer>(
        target->LayerData()->UGL_Layers()->AddClassCopyToCollection(const_cast<TGClass_UGL_Layer*>(layer)));
    const TGClass_FieldDef* depth = target->FindDepthFieldDef(QStringLiteral("DEPTHTO"));
    const double height = HeightInUnit(ALayerHeight, depth ? depth->Field_Unit() : QString());
    copy->SetBottom(height);
    // Top and thickness come from the source layer, because the bottom of the copy has already
    // been overwritten with the preview height.
    const double top = layer->Top(), thickness = layer->Bottom() - layer->Top();
    // Maps the source top to 0 and the source bottom to the preview height. For a layer from 2 to
    // 4 and a height of 10, a sub-layer bound at 3 becomes (3 - 2) * 10 / 2 = 5. A layer of zero
    // thickness leaves out the division, and a bound at its top still gives 0.
    const auto scale = [&](double x) { return thickness == 0 ? (x - top) * height : (x - top) * height / thickness; };
    for (TGClass_UGL_SubLayer* sub : copy->SubLayers()) {
      // Only defined bounds are scaled, so an undefined bound does not turn into a depth.
      if (sub->TopDefined()) sub->SetTop(scale(sub->Top()));
      if (sub->BottomDefined()) sub->SetBottom(scale(sub->Bottom()));
    }
  }
};

TGroundDescriptionLayers& BuiltInGroundLayers() {
  // A function-local static is built on first use, so it exists when the initialiser of
  // g_groundLayers below asks for its address.
  static TGroundDescriptionLayers layers;
  return layers;
}

IObjectGroundDescriptionLayers* g_groundLayers = &BuiltInGroundLayers();

}  // namespace

void SetObjectGroundDescriptionLayers(IObjectGroundDescriptionLayers* ALayers) {
  // Null brings the built-in implementation back. The pointer is only borrowed: nothing here
  // deletes it, so a passed object must live as long as it is installed.
  g_groundLayers = ALayers ? ALayers : &BuiltInGroundLayers();
}
IObjectGroundDescriptionLayers* ObjectGroundDescriptionLayers() { return g_groundLayers; }

// Decides whether a selector works on depths. The result is the structure of the layer table to
// ask, or null if it is no depth selector; UsedTable then names that table, which may differ from
// the one in the selector. UsedTable means something only with a non-null result.
TGClass_TableStructure* TGClass_QuarloObject::LAYERS_IsDepthSelector(const TLayerDepthSelector& ASelector,
                                                                     QString& UsedTable) const {
  if (ASelector.Expression.isEmpty() || ASelector.IsDataTypeSelection || ASelector.ContainsHasAny) return nullptr;
  UsedTable = ASelector.SelectionObject;
  const QString ground = QuarloObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor();
  if (SameText(UsedTable, u"Q1SRCLAS")) {
    const TGClass_Table* t = TABLES_FindTable(QStringLiteral("Q1SRCLAS"));
    // A selector on this table stays there only if the table has records; otherwise the ground
    // description answers it. The branch below does the reverse: a selector on the ground
    // description without layer data goes over to "Q1SRCLAS".
    UsedTable = t && t->RecordCount() > 0 ? QStringLiteral("Q1SRCLAS") : ground;
  } else if (!ground.isEmpty() && UsedTable.startsWith(ground)) {
    const TGClass_Table* t = TABLES_FindTable(ground);
    TG_Quarlo* data = t ? t->TableClassData() : nullptr;
    UsedTable = data && g_groundLayers && g_groundLayers->HasLayerData(data) ? ground : QStringLiteral("Q1SRCLAS");
  }
  // UsedTable can be empty here, when the fallback was the ground description and no descriptor is
  // defined for it.
  TGClass_TableStructure* s = UsedTable.isEmpty() ? nullptr : TABLES_FindDataStructure(UsedTable);
  if (!s || !LAYERS_IsLayerTableType(s->TableType())) s = nullptr;
  // The class data resolve the full source name themselves. A selector on "Q1SRCLAS" that
  // went over to the ground description stays there.
  if (!ground.isEmpty() && UsedTable == ground && ASelector.SelectionObject.startsWith(ground))
    UsedTable = ASelector.SelectionObject;
  return s;
}

bool TGClass_QuarloObject::LAYERS_HasDepthSelection(const QList<TLayerDepthSelector>* PreSelection) const {
  if (!PreSelection) return false;
  QString used;
  for (const TLayerDepthSelector& s : *PreSelection)
    if (LAYERS_IsDepthSelector(s, used)) return true;
  return false;
}

// All depth selectors must accept BottomDepth; the first that does not ends the check with false.
// A null list, or one without depth selectors, accepts every depth.
bool TGClass_QuarloObject::LAYERS_CheckDepthSelection(const QList<TLayerDepthSelector>* PreSelection,
                                                      double BottomDepth) const {
  if (!PreSelection) return true;
  for (const TLayerDepthSelector& selector : *PreSelection) {
    QString used;
    TGClass_TableStructure* s = LAYERS_IsDepthSelector(selector, used);
    if (!s) continue;
    if (s->Description()->IsClassData()) {
      TG_Quarlo* data = TABLES_FindLayerDataClass(used);
      // Class data that are missing or are no borehole do not reject the depth. An ordinary table
      // is stricter: without a record at that depth the check below fails.
      if (data && g_groundLayers && g_groundLayers->IsBorehole(data) &&
          !g_groundLayers->CalculateLayerSelection(data, BottomDepth, selector.Expression))
        return false;
      continue;
    }
    const TGClass_Record* r = LAYERS_GetRecordByDepth(used, BottomDepth);
    if (!r || !RecordMatchesSelection(selector.Expression, r, s->FieldDefs())) return false;
  }
  return true;
}

void TGClass_QuarloObject::LAYERS_AddGroundUnitData(TGClass_Table* ADataTable, TGClass_Table* ADepthTable,
                                                    const QString& GroundUnitField) const {
  if (!ADataTable || !g_groundLayers) return;
  QString source = GroundUnitField;
  // The field may come as a macro with dollar signs around it: "$TAB.FIELD$" becomes "TAB.FIELD",
  // and the part before the first point, "TAB", names the table.
  if (source.startsWith(u'$')) source.remove(0, 1);
  if (source.endsWith(u'$')) source.chop(1);
  const QString tabDesc = source.section(u'.', 0, 0);
  const TGClass_Table* t = TABLES_FindTable(tabDesc);
  TG_Quarlo* borehole = t ? t->TableClassData() : nullptr;
  if (!borehole || !g_groundLayers->IsBorehole(borehole)) return;
  // Several depths can lie in the same ground unit; the set makes sure that the layers of a unit
  // go into ADepthTable once.
  QSet<QString> seen;
  for (int i = 0; i < ADataTable->RecordCount(); ++i) {
    TGClass_Record* r = ADataTable->GetRecord(i);
    bool ok = false;
    // Column 0 holds the depth and column 2 receives the ground unit. The text must be a number
    // with a decimal point: "2.5" is read, while an empty text or "2,5" skips the record.
    const double depth = r->GetValue(0).trimmed().toDouble(&ok);
    if (!ok) continue;
    QString unit;
    if (!g_groundLayers->MainLayerGroundUnit(borehole, depth, unit)) continue;
    r->SetValue(2, unit);
    if (ADepthTable && !seen.contains(unit)) {
      seen.insert(unit);
      g_groundLayers->AddLayersOfGroundUnit(borehole, unit, ADepthTable);
    }
  }
}

// Both outputs keep the caller's values when no depth range is found, so they need to be set
// before the call.
void TGClass_QuarloObject::LAYERS_UGL_GetMinMaxDepth(double& ATop, double& ABottom) const {
  if (!g_groundLayers) return;
  const QString ground = QuarloObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor();
  const TGClass_Table* t = ground.isEmpty() ? nullptr : TABLES_FindTable(ground);
  TG_Quarlo* data = t ? t->TableClassData() : nullptr;
  double top = 0, bottom = 0;
  if (data && g_groundLayers->FirstBoreholeDepthRange(data, top, bottom)) {
    ATop = top;
    ABottom = bottom;
  }
}

void TGClass_QuarloObject::LAYERS_LayerPreview_Change(const TGClass_QuarloObject* SourceQuarloObject,
                                                      const QString& DataTableDescriptor,
                                                      const QString& DrawTableDescriptor, TG_Quarlo* UGL_Layers,
                                                      int RecordIndex, double LayerHeight) {
  // Comes before the check of the source, so that a call without a source object clears the
  // earlier preview.
  DataTables()->FreeAll();
  if (!SourceQuarloObject) return;
  TGClass_Table* source = SourceQuarloObject->TABLES_FindTable(DataTableDescriptor);
  TGClass_TableStructure* s = TABLES_FindDataStructure(DataTableDescriptor);
  TGClass_Table* draw = TABLES_TableNeeded(DrawTableDescriptor);
  if (!source || !s || !draw) return;
  draw->ClearRecords();
  // With class data RecordIndex is the position in UGL_Layers, and the scaling is left to
  // PreviewLayer.
  if (s->Description()->IsClassData()) {
    if (UGL_Layers && g_groundLayers && draw->TableClassData())
      g_groundLayers->PreviewLayer(UGL_Layers, RecordIndex, draw->TableClassData(), LayerHeight);
    return;
  }
  // The field numbers are taken from the source structure and used on the copied records too, so
  // the draw table needs the same field order.
  TGClass_TableStructure* ss = SourceQuarloObject->TableStructureOf(source);
  if (!ss) return;
  const int idField = ss->GetDepthLayerIDFld();
  const int cntField = ss->GetDepthLayerCntFld();
  const int toField = ss->GetDepthToFldNr();
  const int fromField = ss->GetDepthFromFldNr();
  const bool components = ss->LayerHasComponents();
  TGClass_Record* main = components ? source->FindRecord(RecordIndex, -1, idField, cntField)
                                    : source->FindRecord(RecordIndex);
  if (!main || toField < 0) return;
  TGClass_Record* copy = draw->AddRecord(main);
  const TGClass_FieldDef* toDef = ss->FieldDefs()->Field(toField);
  copy->SetValueReal(toField, HeightInUnit(LayerHeight, toDef ? toDef->Field_Unit() : QString()), 2);
  if (!components) return;
  const qint32 layer = main->GetValueInt(idField);
  double top = 0, bottom = 0;
  // The depths are read from the source table because the copied main record already carries the
  // new bottom.
  SourceQuarloObject->LAYERS_GetMainFromTo(source, layer, QString(), top, bottom);
  // Without a positive thickness there is nothing to divide by; the preview then shows the main
  // record without its components.
  if (!(bottom - top > 0)) return;
  // The layer's top goes to 0 and its bottom to LayerHeight: for a layer from 1 to 3 and a height
  // of 10, a depth of 1.5 becomes 0.5 * 10 / 2 = 2.5.
  const auto scale = [&](double x) { return (x - top) * LayerHeight / (bottom - top); };
  const int count = source->GetTypeDependedRecordCount(layer);
  for (int i = 0; i < count; ++i) {
    TGClass_Record* c = SourceQuarloObject->TABLES_GetRecord(DataTableDescriptor, i, layer);
    if (!c) continue;
    TGClass_Record* cc = draw->AddRecord(c);
    // A field that the structure lacks has a negative number and is passed over; an empty depth
    // stays empty, as scaling it would write a number.
    for (int f : {fromField, toField})
      if (f >= 0 && !cc->GetValueEmpty(f)) cc->SetValueReal(f, scale(cc->GetValueReal(f)), 2);
  }
}

// Returns the number of replacements. WasReadOnly tells a refused edit from a search without a
// hit, since both return 0.
int TGClass_QuarloObject::TABLES_SearchAndReplace(const QString& ATab, const QString& FieldName,
                                                  const QString& ToSearch, const QString& ToReplace,
                                                  bool& WasReadOnly, bool WithWildCard) {
  WasReadOnly = false;
  const QString ground = QuarloObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor();
  // ATab may carry a suffix after the descriptor and a colon. The table is found by the bare
  // descriptor, while the search for the borehole below needs the full name.
  const bool groundSource = !ground.isEmpty() && ATab.startsWith(ground + u':');
  TGClass_Table* table = TABLES_FindTable(groundSource ? ground : ATab);
  if (!table) return 0;
  TGClass_TableStructure* s = TableStructureOf(table);
  if (!s) return 0;
  const int field = s->FieldDefs()->FindFieldIndex(FieldName);
  const TGClass_FieldDef* def = field >= 0 ? s->FieldDefs()->Field(field) : nullptr;
  if (!s->Description()->AllowEdit() || (def && def->IsReadOnlyField())) {
    WasReadOnly = true;
    return 0;
  }
  // Class data of a borehole are replaced by the ground layers, not record by record. An unknown
  // field name is turned away only after this branch, as the borehole resolves the name itself.
  if (TG_Quarlo* data = TABLES_FindLayerDataClass(ATab); data && g_groundLayers && g_groundLayers->IsBorehole(data)) {
    const int count = g_groundLayers->SearchAndReplace(data, FieldName, ToSearch, ToReplace);
    if (count > 0) table->TableData()->WasUpdateC = true;
    return count;
  }
  if (!def) return 0;
  const bool generalData = s->TableType() == 1;
  int count = 0;
  for (int i = 0; i < table->RecordCount(); ++i) {
    TGClass_Record* r = table->GetRecord(i);
    QString value = r->GetValue(field);
    // Lets a search for "*" fill empty fields: the value becomes the pattern, matches itself and
    // is then replaced. Without wildcards empty values are skipped.
    if (WithWildCard && value.isEmpty() && (ToSearch == u"*" || ToSearch == u"* *")) value = ToSearch;
    if (value.isEmpty()) continue;
    QString search = ToSearch;
    // On a match the whole value becomes the search text, so "a*" on "abc" searches for "abc".
    // Without a match ToSearch is looked for literally.
    if (WithWildCard && WildcardMatch(value, ToSearch, u'*', u'?', true)) search = value;
    QString replaced;
    if (TABLES_ReplaceCodes(s, field, value, search, ToReplace, replaced)) {
      r->SetValue(field, replaced);
      r->SetRecordState(trst_update);
      ++count;
    }
    if (generalData) TABLES_CheckSetLocRegUpdate(FieldName);
  }
  // Tables whose change is not judged by their record states (the well-design versions) are
  // saved only with the change flag; it is set for every table that got a replacement.
  if (count > 0) table->TableData()->WasUpdateC = true;
  return count;
}

// Appends one record per call, also when the same link already exists. The own INVID goes into
// columns 2 and 4, the two given ones into 3 and 5.
void TGClass_QuarloObject::TABLES_InsertLink(qint32 LnkType, const QString& AInv, const QString& AInvT) {
  TGClass_Table* table = TABLES_TableNeeded(LnkType);
  if (!table) return;
  TGClass_Record* r = table->AppendObjectRecord();
  const QString own = INVID_GetLocationINVID();
  r->SetValue(2, own);
  r->SetValue(3, AInv);
  r->SetValue(4, own);
  r->SetValue(5, AInvT);
}
