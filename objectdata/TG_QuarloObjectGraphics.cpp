// The object graphics service: project information and class data of a loaded object.
#include "objectdata/TG_QuarloObjectGraphics.h"

#include "base/StoredDates.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"

namespace {

// Puts the data of an object's project into the loaded object, once as prefixed general-data
// fields and once as a one-record table for drawing. The general-data path takes the project from
// the projects cache, adds missing field definitions to the general structure, writes the values
// through the object and lastly hands the structure to the loaded table. The drawing path prepares
// the tables' class data first, then asks the database for the project, adds the project structure
// and refills its table. Both paths return quietly when no project is found.
constexpr quint16 QX_Project = 2084;
constexpr quint16 QX_ProjectDetails = 10097;
constexpr qint64 ProjectFieldLength = 254;
constexpr quint16 ProjectTableType = 16;
constexpr int LastMessageLanguage = 12;

// Cuts one colon at most, so "A::" becomes "A:". AddProjectField uses it for the captions per
// language.
QString WithoutColon(QString AText) {
  if (AText.endsWith(u':')) AText.chop(1);
  return AText;
}

// One "%Project_" field of the general data: added once, written every time.
void AddProjectField(TGClass_QuarloObject& AObject, TGClass_TableStructure& AGeneral, const QString& ASuffix,
                     const QString& ACaption, quint16 AMessage, const QString& AValue) {
  const QString name = QStringLiteral("%Project_") + ASuffix;
  TGClass_FieldDefs* fields = AGeneral.FieldDefs();
  if (fields->FindFieldIndex(name) < 0) {
    QString project = ResStr(QX_Project);
    // The default caption joins its two texts with a colon, as in "A: B", while the captions per
    // language further down are joined without one, as in "A B".
    if (!project.endsWith(u':')) project += u':';
    TGClass_FieldDef* f =
        fields->AddTextFieldDef(name, ProjectFieldLength, project + u' ' + (AMessage ? ResStr(AMessage) : ACaption));
    if (ASuffix == QLatin1String("PRJ_GEOPOS")) f->SetField_Dic(QStringLiteral("Q1GEOZON"));
    // Message number 0 marks a field whose caption is given as plain text, and such a field gets
    // no captions per language. A language without a text is passed over, so no caption consisting
    // of the project word alone is stored.
    if (AMessage)
      for (int l = 1; l <= LastMessageLanguage; ++l) {
        const auto language = TResourceLanguage(l);
        const QString text = ResStrLang(AMessage, language);
        if (!text.isEmpty())
          f->Field_LongLocalizeStrings()->SetString(language, WithoutColon(ResStrLang(QX_Project, language)) + u' ' + text);
      }
  }
  AObject.GENDATA_SetFieldContent(name, AValue, true, false);
}

// The table uses the structure: its own copy when it uses another one.
void UseStructure(TGClass_QuarloObject& AObject, TGClass_TableStructure& AStructure) {
  // The structures are compared by address, so a table with a separate copy is assigned anew even
  // if its fields are equal. Without a loaded table there is nothing to align.
  TGClass_Table* table = AObject.TABLES_FindTable(AStructure.StructureDescriptor());
  if (table && AObject.TableStructureOf(table) != &AStructure) table->TableStructureInstance()->AssignClass(&AStructure);
}

}  // namespace

void TGClass_QuarloObjectGraphics::GENDATA_AddProjectInfo(TGClass_QuarloObject& AQuarloObject,
                                                          TGClass_Database& ADatabase) {
  const TGClass_DatabaseProject* project = ADatabase.GetDatabaseProjectsCache()->FindProject(AQuarloObject.ProjectID());
  if (!project) return;
  // The fields go into the general data structure of the object's own definitions: an object
  // that reads the common copy of its type takes its own copy before the structure is found.
  AQuarloObject.QuarloObjectDefinitions();
  TGClass_TableStructure* general = AQuarloObject.TABLES_FindGenDataStructure();
  if (!general) return;
  const TGClass_ProjectParams* params = project->ProjectParams();
  // The caption stays empty because the calls through this helper pass a message number other than
  // 0, which supplies the text.
  const auto add = [&](const char* ASuffix, quint16 AMessage, const QString& AValue) {
    AddProjectField(AQuarloObject, *general, QLatin1String(ASuffix), QString(), AMessage, AValue);
  };
  add("PRJ_ID", 2050, params->GetPrjID());
  add("PRJ_NAME", 2051, params->PrjName());
  add("PRJ_ALIAS", 2052, params->PrjAlias());
  add("PRJ_USER", 2048, params->PrjAuthor());
  add("PRJ_DATE", 2053, DateToStoredText(params->PrjCreateDate()));
  if (const TGClass_TableStructure* manager = ADatabase.DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("PRJMGR"))) {
    const TGClass_StringList* enhanced = params->GetEnhancedProjectParams();
    // A parameter the list does not hold ends this step; the fields added before it stay.
    try {
      const TGClass_FieldDefs* fields = manager->FieldDefs();
      if (fields->HasExtendPrMgr_BraskE()) {
        const struct {
          const char* Suffix;
          quint16 Message;
        } extended[] = {{"PRJ_REPORT", 3362}, {"PRJ_TITLE", 7742}, {"PRJ_CLIENT", 7743}, {"PRJ_GEOPOS", 7744}};
        // The position in this array is also the position in the parameter list, so reordering the
        // entries would put values under the wrong names.
        for (int i = 0; i < 4; ++i) add(extended[i].Suffix, extended[i].Message, enhanced->GetString(i));
      } else {
        const int path = fields->FindFieldIndex(QStringLiteral("PRJ_PATH"));
        // String 0 of the list belongs to the field right after PRJ_PATH: with that field at 6,
        // field 7 takes string 0 and field 8 takes string 1.
        for (int i = path + 1; i < fields->Count(); ++i) {
          const QString name = fields->Field(i)->Field_Name();
          AddProjectField(AQuarloObject, *general, name, name, 0, enhanced->GetString(i - path - 1));
        }
      }
    } catch (const std::out_of_range&) {
    }
  }
  // Comes after the last definition is added, and is also reached when a short parameter list
  // ended the step above.
  UseStructure(AQuarloObject, *general);
}

void TGClass_QuarloObjectGraphics::CLASSDATA_PrepareForGraphic(TGClass_QuarloObject& AQuarloObject,
                                                               TGClass_Database& ADatabase, const QString& AUnitSystem) {
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(AQuarloObject.DataTables()))
    if (!table->EmptyTableClassData()) table->TableClassData()->GObjectClassData_PrepareForGraphic(&ADatabase, AUnitSystem);
  // Serves as a search key that carries just the project ID; the values written below come from
  // the project that is found.
  TQuarloPtr<TGClass_ProjectParams> wanted = TGClass_ProjectParams::CreateRoot();
  wanted->SetPrjID(AQuarloObject.ProjectID());
  const TGClass_DatabaseProject* project = ADatabase.PROJECT_Needed(wanted.get());
  // From here on a return leaves the class data prepared but the project table missing or
  // unfilled.
  if (!project) return;
  const TGClass_ProjectParams* params = project->ProjectParams();
  const bool extended = ADatabase.HasBRASKEProjectManager();
  const QString descriptor = extended ? QStringLiteral("PRJMGR_BraskE") : QStringLiteral("PRJMGR");
  TGClass_TableStructure* structure = AQuarloObject.OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      descriptor, ResStr(QX_ProjectDetails), ProjectTableType, quint16(AQuarloObject.GetLanguageID()), 0);
  if (!structure) return;
  if (const TGClass_TableStructure* system = SharedSystemStructures().GetSystemStructure(descriptor))
    structure->FieldDefs()->AppendFields(*system->FieldDefs());
  TGClass_Table* table = AQuarloObject.TABLES_TableNeeded(descriptor);
  if (!table) return;
  // Made anew each time, so that preparing an object twice gives one project record.
  table->ClearRecords();
  TGClass_Record* record = table->AppendRecord();
  // Looks fields up by name and skips a missing one, so the same calls fit both project
  // structures.
  const auto set = [&](const char* AField, const QString& AValue) {
    const int index = table->FindFieldIndex(QLatin1String(AField));
    if (index >= 0) record->SetValue(index, AValue);
  };
  set("PRJ_ID", AQuarloObject.ProjectID());
  set("PRJ_NAME", params->PrjName());
  set("PRJ_ALIAS", params->PrjAlias());
  set("PRJ_OPT", QString::number(params->PrjOptions()));
  set("PRJ_USER", params->PrjAuthor());
  if (const int date = table->FindFieldIndex(QStringLiteral("PRJ_DATE")); date >= 0)
    record->SetValueDate(date, params->PrjCreateDate());
  if (!extended) return;
  const TGClass_StringList* enhanced = params->GetEnhancedProjectParams();
  const char* fields[] = {"PRJ_REPORT", "PRJ_TITLE", "PRJ_CLIENT", "PRJ_GEOPOS", "PRJ_RQCLNT", "PRJ_RQCONT", "PRJ_RQLTP"};
  // The count is checked before each read, so a list of four strings fills the first four fields
  // and leaves the other three unset.
  for (int i = 0; i < 7 && i < enhanced->Count(); ++i) set(fields[i], enhanced->GetString(i));
}
