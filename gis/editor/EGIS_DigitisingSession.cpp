/*
 * Carries a digitising run from the chosen map to the stored object. The session hands its map's
 * database to the serializer and turns the values read from the map into "FIELD=value" lines.
 * PrepareGeneralData creates the object with such lines before the geometry is stored, and
 * SaveFinal adds the geometry later. In between, FObjectStored and FDataSaved decide whether the
 * destructor deletes the object again.
 */
#include "gis/editor/EGIS_DigitisingSession.h"

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objects/Quarlo.ObjectLoadSave.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr TPJO_SaveLOCOptions kSaveOptions = SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History);

TGClass_Table* TableOfStructure(const TGClass_QuarloObject* AObject, const TGClass_TableStructure* AStructure) {
  if (!AObject || !AStructure) return nullptr;
  return AObject->TABLES_FindTable(AStructure->StructureDescriptor());
}

}  // namespace

// Without a "=" the whole line is the name and the value is empty; "A=b=c" gives "A" and "b=c".
// AName must not be the string passed as ALine, which is read again after AName is written.
void DigiSplitLine(const QString& ALine, QString& AName, QString& AValue) {
  const qsizetype eq = ALine.indexOf(u'=');
  AName = eq < 0 ? ALine : ALine.left(eq);
  AValue = eq < 0 ? QString() : ALine.mid(eq + 1);
}

void DigiSplitLayerField(const QString& AValue, QString& ALayer, QString& AField) {
  const qsizetype dot = AValue.indexOf(u'.');
  ALayer = dot < 0 ? QString() : AValue.left(dot);
  AField = dot < 0 ? QString() : AValue.mid(dot + 1);
}

// --- the serializer ------------------------------------------------------------------------

TQuarloObjectSerialize::TQuarloObjectSerialize() : FDBDataObject(TGClass_DBData_Object::CreateRoot()) {}

TQuarloObjectSerialize::~TQuarloObjectSerialize() {
  if (!FObjectStored || FDataSaved) return;
  try {
    RemoveObject();
  } catch (...) {
    // A destructor cannot report: the host removes the object itself (RemoveObject) when it
    // wants to see the failure.
  }
}

void TQuarloObjectSerialize::PrepareGeneralData() {
  if (FAssignedLOCID != -1) return;
  if (!Database) return;
  // OBJECT_New gets a copy because it may change the project id. AssignedPRJID takes the new id
  // only if it differs in more than case: "p1" returned for "P1" keeps "P1".
  QString project = AssignedPRJID;
  FAssignedLOCID = FDBDataObject->OBJECT_New(*Database, OTDescriptor, project);
  // Set directly after OBJECT_New, so that a failure before the try block below is covered too:
  // the destructor then removes the object.
  FObjectStored = true;
  if (project.compare(AssignedPRJID, Qt::CaseInsensitive) != 0) AssignedPRJID = project;
  FQuarloObject = TGClass_QuarloObject::Database_Create(Database);
  try {
    const QString guid = Database->PROJECT_ProjectGUID(AssignedPRJID);
    FQuarloObject->RUNTIME_InitialisationNewInProject(guid, AssignedPRJID, 0, Database->ObjectTypeDefinitions(),
                                                      OTDescriptor);
    if (ValueReplaceList)
      FDBDataObject->OBJECT_ReplaceObjectGeneralData(*Database, AssignedPRJID, FAssignedLOCID, *ValueReplaceList);
    FDBDataObject->OBJECT_SaveData(*Database, *FQuarloObject, kSaveOptions);
    FDBDataObject->OBJECT_LoadData(*Database, *FQuarloObject, AssignedPRJID, FAssignedLOCID);
  } catch (...) {
    // The error that matters is the one raised: a failing removal does not hide it.
    try {
      RemoveObject();
    } catch (...) {
    }
    throw;
  }
}

void TQuarloObjectSerialize::SaveFinal(const QString& AWKTString) {
  TGClass_Table* table = TableOfStructure(FQuarloObject.get(), GeometryTableStructure);
  if (!table) return;
  if (table->RecordCount() == 1) {
    TGClass_Record* record = table->GetRecord(0);
    record->SetRecordState(trst_update);
    const int field = GeometryTableStructure->FieldDefs()->FindFieldIndex(QStringLiteral("GEOWKT"));
    if (field >= 0) record->SetValue(field, AWKTString);
    table->TableData()->WasUpdateC = true;
  }
  FDBDataObject->OBJECT_SaveData(*Database, *FQuarloObject, kSaveOptions);
  // Set only after the save: if that throws, the flag stays false and the destructor still removes
  // the object.
  FDataSaved = true;
}

void TQuarloObjectSerialize::RemoveObject() {
  // Only the object made here: never an id it did not create (-1 before OBJECT_New).
  if (!Database || !FObjectStored) return;
  FDBDataObject->OBJECT_Delete(*Database, AssignedPRJID, FAssignedLOCID, 0);
  // Cleared after the deletion, so a deletion that throws is tried once more by the destructor.
  FObjectStored = false;
}

TGClass_Record* TQuarloObjectSerialize::GENDATA_Record() const {
  TGClass_Table* table = TableOfStructure(FQuarloObject.get(), GeneralDataTableStructure);
  return table && table->RecordCount() > 0 ? table->GetRecord(0) : nullptr;
}

// --- the session ---------------------------------------------------------------------------

void TGeometryEditorSessionVariables::SetQuarloMap(TGClass_EGIS_Map* AMap) {
  // Must be set before PrepareGeneralData, which does nothing without a database.
  FQuarloMap = AMap;
  FSerialize.Database = AMap ? AMap->Database() : nullptr;
}

TSupportedGeometries TGeometryEditorSessionVariables::SupportedGeometries() const {
  const TGClass_TableStructure* s = GeometryTableStructure();
  if (!s || !s->Description() || !s->Description()->Tab_ExtOptions()) return 0;
  return s->Description()->Tab_ExtOptions()->GetSupportedGeometries();
}

void TGeometryEditorSessionVariables::SaveFieldMappings(const QStringList& AList) {
  FieldMappings = AList;
  RegWriteNumberedList(DigiRegistryKey, DigiFieldMappingSection, QStringLiteral("FLD"), FieldMappings);
}

void TGeometryEditorSessionVariables::InitFieldMappingsFromRegistry() {
  QStringList lines;
  RegReadNumberedList(DigiRegistryKey, DigiFieldMappingSection, QStringLiteral("FLD"), lines, DigiMaxFieldMappings);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString name, value;
    DigiSplitLine(lines[i], name, value);
    // Both tests are needed: "Depth [DEPTH]" has a field name but no "=", and "Depth=wells.[z]"
    // has its brackets only in the value. The line reported counts from 0 like the stored names,
    // so a damaged "FLD2" is reported as 2.
    if (!lines[i].contains(u'=') || ExtractLastBracketed(name, u'[', u']').trimmed().isEmpty())
      throw EQuarloError::CreateResFmt(QX_FieldMappingDamaged, {qint32(i)});
  }
  FieldMappings = lines;
}

void TGeometryEditorSessionVariables::GetReplaceList(QStringList& AList) const {
  // Keeps one line for each key, whatever its case, so the last value wins. The "=" in the prefix
  // stops "EPSG" from matching a line "EPSG2=5".
  auto setValue = [&AList](const QString& key, const QString& value) {
    const QString prefix = key + u'=';
    for (QString& line : AList)
      if (line.startsWith(prefix, Qt::CaseInsensitive)) {
        line = prefix + value;
        return;
      }
    AList.append(prefix + value);
  };
  for (const QString& line : FieldValues) {
    QString name, value;
    DigiSplitLine(line, name, value);
    if (value.isEmpty() || value.contains(u';')) continue;
    // "Depth [DEPTH] =12.5" becomes "DEPTH=12.5".
    setValue(ExtractLastBracketed(name, u'[', u']'), value);
  }
  const TGISViewer* view = FQuarloMap ? FQuarloMap->GISView() : nullptr;
  // Comes last so that the viewer's code replaces a mapped EPSG value; without a map or viewer it
  // is 0.
  setValue(QStringLiteral("EPSG"), QString::number(view ? view->EPSG() : 0));
}
