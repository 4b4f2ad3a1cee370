// The smaller links of a location object: pumping-test table lists, unit conversion, the
// shared structures of the definitions cache, copies into other object types, the
// geotechnical analysis module, ground descriptions, dynamic measurement data, the
// location registry, the tree node, the class data of tables and measuring-point fields.
#include <QPainter>
#include <QRect>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/TG_QuarloTree.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ClassPreviewOptions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "objects/TG_QuarloObject.h"

namespace {

QString DisplayNameDescOf(const TGClass_QuarloObject& AObject, const TGClass_Table* ATable) {
  TGClass_TableStructure* structure = AObject.TableStructureOf(ATable);
  return structure ? structure->Description()->DisplayNameDesc() : SafeTableDescriptor(*ATable);
}

QString ListViewLine(qint32 AImageIndex, const QString& ACaption) {
  return QString::number(AImageIndex) + u'\t' + ACaption;
}

bool IsPlainFieldName(const QString& AName) {
  if (AName.isEmpty() || AName.size() > 64) return false;
  for (const QChar c : AName)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_') return false;
  return !AName.front().isDigit();
}

}  // namespace

// --- pumping tests --------------------------------------------------------------------------

void TGClass_QuarloObject::HNM_AddTableNames(TStrings& List) const {
  const QList<TGClass_Table*> tables = CATTABS_CategorieTables(CatT_Pumpingtest);
  if (tables.isEmpty()) return;
  List.BeginUpdate();
  try {
    for (const TGClass_Table* table : tables) List.Add(DisplayNameDescOf(*this, table));
  } catch (...) {
    List.EndUpdate();
    throw;
  }
  List.EndUpdate();
}

void TGClass_QuarloObject::HNM_AddTableNamesLV(TStrings& List) const {
  TStringList names;
  names.SetSorted(true);
  names.SetDuplicates(dupAccept);
  HNM_AddTableNames(names);
  for (int i = 0; i < names.Count(); ++i) List.Add(ListViewLine(44, names[i]));
}

// --- unit systems -----------------------------------------------------------------------------

void TGClass_QuarloObject::UNITSYSTEM_ConvertValues(const QString& AUnitSystem) {
  if (AUnitSystem.isEmpty()) return;
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables())) {
    TG_Quarlo* data = table->TableClassData();
    if (!data) {
      table->UNITSYSTEM_ConvertValues(AUnitSystem, 0);
    } else if (auto* ground = dynamic_cast<IQuarloObjectGroundDescription*>(data)) {
      ground->UGL_UnitSystemConvert(AUnitSystem);
    }
  }
}

void TGClass_QuarloObject::UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem) {
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(-1))
    structure->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables()))
    if (TGClass_TableStructure* structure = TableStructureOf(table))
      structure->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
}

void TGClass_QuarloObject::CacheDataTableStructures() {
  QList<TGClass_Table*> tables = ItemsOf<TGClass_Table>(DataTables()).ToList();
  for (TCategorieTableType kind : {CatT_Piezometer, CatT_DataSequence, CatT_LayerDescription, CatT_Pumpingtest})
    tables += CATTABS_CategorieTables(kind);
  for (TGClass_Table* table : tables) {
    const QString descriptor = table->StructureDescriptor();
    if (!descriptor.isEmpty() && FindCachedDataStructure(descriptor)) {
      table->SetDataDescriptor(descriptor);
      table->ClearTableStructureInstance();
    } else {
      table->SetDataDescriptor(QString());
    }
  }
}

void TGClass_QuarloObject::IMPORT_AssignObjectTypeVersions(TGClass_QuarloObject* ADestinationObject,
                                                           const TGClass_ObjectTypeDefinitions* ADestinationDefinitions,
                                                           bool ClearSourceTableData) {
  if (!ADestinationObject) return;
  ADestinationObject->RUNTIME_InitialisationNewInProject(Params()->ProjectGUID(), ProjectID(), ObjectID(),
                                                         ADestinationDefinitions, ObjectDescriptor());
  ADestinationObject->TABLES_AssignMapObjectType(this, ClearSourceTableData);
  ADestinationObject->RUNTIME_PrepareTempTables();
}

// --- the geotechnical analysis module ---------------------------------------------------------

bool TGClass_QuarloObject::KELVOR_IsResultObject() {
  const QString type = ObjectDescriptor();
  bool result = false;
  for (const char* t : {"Q1GRACTN", "Q1GRANLY", "Q1GRPANL", "Q1GRGRM"})
    if (SameText(type, QString::fromLatin1(t))) result = true;
  return result && GENDATA_GetFieldContentInteger(QStringLiteral("OBJECTOPT")) == 2;
}

void TGClass_QuarloObject::KELVOR_SetCoords(const TGClass_Table* SourceTable) {
  if (!SourceTable || SourceTable->RecordCount() == 0) return;
  TGClass_TableStructure* structure = TableStructureOf(SourceTable);
  if (!structure) return;
  const TGClass_FieldDefs* fields = structure->FieldDefs();
  const TGClass_Record* record = SourceTable->GetRecord(0);
  for (int i = 0; i < fields->Count(); ++i) {
    const TGClass_FieldDef* field = fields->Field(i);
    if (field->MesParamLastValueDefault())
      GENDATA_SetFieldContent(field->Field_Name(), record->GetValue(i), true, false);
  }
}

QString TGClass_QuarloObject::KELVOR_ConfigVersion() const {
  TGClass_Table* table = GENDATA_GetQuarloClassTable();
  return table ? table->TableClassData()->GObjectClassData_GetVersion() : QString();
}

// --- ground descriptions ----------------------------------------------------------------------

IQuarloObjectGroundDescription* TGClass_QuarloObject::UGL_GroundDescription() const {
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables()))
    if (auto* ground = dynamic_cast<IQuarloObjectGroundDescription*>(table->TableClassData())) return ground;
  return nullptr;
}

bool TGClass_QuarloObject::UGL_Borehole_InvalidConfigFile() const {
  IQuarloObjectGroundDescription* ground = UGL_GroundDescription();
  return ground && ground->UGL_InvalidConfigFile();
}

void TGClass_QuarloObject::UGL_AddDescriptionTypesListToSamples(TStrings& AList, const QString& AMesKennung) const {
  if (IQuarloObjectGroundDescription* ground = UGL_GroundDescription())
    ground->UGL_GetDescriptionTypesAsListSamples(AList, AMesKennung);
}

// --- dynamic measurement data -----------------------------------------------------------------

TGClass_DynamicMeasurementData* TGClass_QuarloObject::DYNMESDATA_Data() const {
  TGClass_Table* table = TABLES_FindTableByType(37);
  return table ? dynamic_cast<TGClass_DynamicMeasurementData*>(table->TableClassData()) : nullptr;
}

void TGClass_QuarloObject::DYNMESDATA_BuildParameters(TGClass_QuarloTree* Tree, TGClass_QuarloTreeNode* ParentNode,
                                                      TLTO_BuildFieldListOptions BuildFieldListOptions,
                                                      const QString& DataTableDesc) const {
  constexpr TLTO_BuildFieldListOptions DynForXY = 1u << 13;
  TGClass_DynamicMeasurementData* data = DYNMESDATA_Data();
  if (!data || !Tree) return;
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(data->DynTables())) {
    const QString descriptor = SafeTableDescriptor(*table);
    const QString marked = QStringLiteral(">DYM:") + descriptor;
    if (!DataTableDesc.isEmpty() && !SameText(marked, DataTableDesc)) continue;
    TGClass_QuarloTreeNode* node = Tree->AddNameDescriptorNode(ParentNode, table->DisplayName(), descriptor, 71, table);
    if (TGClass_TableStructure* structure = table->TableStructureInstance())
      structure->FieldDefs()->AddFieldNamesToTree<TGClass_TreeNodeDatas>(
          Tree, node, BuildFieldListOptions, (BuildFieldListOptions & DynForXY) ? marked : QString());
  }
}

void TGClass_QuarloObject::DYNMESDATA_AddTableNames(TStrings& List) const {
  TGClass_DynamicMeasurementData* data = DYNMESDATA_Data();
  if (!data) return;
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(data->DynTables()))
    List.Add(ListViewLine(71, table->DisplayName() + QStringLiteral(" [>DYM:") + SafeTableDescriptor(*table) + u']'));
}

TGClass_Table* TGClass_QuarloObject::DYNMESDATA_FindTable(const QString& DataTableDesc) const {
  TGClass_DynamicMeasurementData* data = DYNMESDATA_Data();
  if (!data) return nullptr;
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(data->DynTables()))
    if (SameText(QStringLiteral(">DYM:") + SafeTableDescriptor(*table), DataTableDesc)) return table;
  return nullptr;
}

// --- the location registry and the tree --------------------------------------------------------

QVariant TGClass_QuarloObject::LOCREG_GetFieldContent(const QString& AField_Name) const {
  IQuarloObjectDatabase* database = GetDatabase();
  if (!database) return QVariant();
  // The name becomes part of the query text: only a field of the registry's structure.
  if (!IsPlainFieldName(AField_Name) || !database->LocRegHasField(AField_Name))
    throw EQuarloError::CreateStr(
        QStringLiteral("The location registry has no field \"%1\".").arg(AField_Name.left(64)));
  return database->SelectSingleValue(QStringLiteral("LOC_LOCREG"), AField_Name,
                                     QStringLiteral("PRJ_ID = ? AND LOCID = ?"),
                                     {ProjectID(), qint64(ObjectID())});
}

void TGClass_QuarloObject::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildNode(DataTables(), nullptr); }

// --- class data of tables ----------------------------------------------------------------------

TG_Quarlo* TGClass_QuarloObject::TABLES_FindLayerDataClass(const QString& ADataSource) const {
  TGClass_Table* table = TABLES_FindTable(ADataSource);
  QString qualifier;
  if (!table) {
    const qsizetype colon = ADataSource.indexOf(u':');
    if (colon <= 0 || colon == ADataSource.size() - 1) return nullptr;
    table = TABLES_FindTable(ADataSource.left(colon));
    qualifier = ADataSource.mid(colon + 1);
    if (!table) return nullptr;
  }
  TGClass_TableStructure* structure = TableStructureOf(table);
  if (structure && structure->Description()->IsClassData()) {
    TG_Quarlo* data = table->TableClassData();
    if (auto* ground = dynamic_cast<IQuarloObjectGroundDescription*>(data)) return ground->UGL_FindBorehole(qualifier);
    if (dynamic_cast<IQuarloGroundDescriptionBorehole*>(data)) return data;
    return nullptr;
  }
  return qualifier.isEmpty() ? table : nullptr;
}

void TGClass_QuarloObject::TABLES_AddQuarloDrawClasses(TStrings& List) const {
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables())) {
    TG_Quarlo* data = table->TableClassData();
    if (!data || !data->HasClassEditPreview()) continue;
    TG_Quarlo::TabList_AddListItem(List, DisplayNameDescOf(*this, table), data->GetImageIndex());
  }
}

bool TGClass_QuarloObject::TABLES_DrawQuarloClass(const QString& Source, QPainter* DrawDC,
                                                  const QRect& DestinationRectangle) const {
  TGClass_Table* table = TABLES_FindTable(Source);
  TG_Quarlo* data = table ? table->TableClassData() : nullptr;
  if (!data || !data->HasClassEditPreview()) return false;
  // Mode value 2: the graphic form.
  data->DrawClassEditPreview(DrawDC, DestinationRectangle, TTG_ClassPreviewOptions{tgcpro_Graphic});
  return true;
}

QString TGClass_QuarloObject::TABLES_GetINVTabFieldNames(qint32 InvTabType, QStringList& List,
                                                         TLTO_BuildFieldListOptions BuildFieldListOptions,
                                                         int StartField) const {
  QString result;
  if (InvTabType == 1) {
    TLTO_TabSet tabs;
    tabs.set(1);
    QuarloObjectDefinitions()->GetFieldNamesExt(ObjectDescriptor(), tabs, List, BuildFieldListOptions, -1);
  } else if (InvTabType == 8 || InvTabType == 9 || InvTabType == 31) {
    TGClass_TableStructure* structure = TABLES_FindDataStructure(InvTabType, false);
    if (!structure) return result;
    QuarloObjectDefinitions()->GetFieldNamesExt(structure->StructureDescriptor(), List, BuildFieldListOptions,
                                                InvTabType == 31 ? 2 : StartField);
    const int sign = structure->FieldDefs()->GetFirstPrimarySignField();
    if (sign >= 0) result = structure->FieldDefs()->GetFieldLongName(sign);
  }
  return result;
}
