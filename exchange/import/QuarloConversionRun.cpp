/*
 * Converts listed objects one after the other and either stores the results or, in a dry run, only
 * describes them. Both Run overloads end in the same loop: the query-result form first gathers
 * project and location ids and passes them on. In the loop an object is loaded from Source,
 * converted in memory, and then reported by ReportTables or added to Destination. Source,
 * Destination and Conversion must be set beforehand; Report, Stored and Cancelled carry the
 * outcome.
 */
#include "exchange/import/QuarloConversionRun.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "exchange/import/QuarloObjectConversion.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_Tables.h"
#include "project/TG_Database.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// One line per table with records: descriptor, record count and the fields that hold a
// value in any record, in field order (record keys left out).
void ReportTables(TGClass_QuarloObject& AObject, QStringList& AReport) {
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(AObject.DataTables())) {
    if (table->RecordCount() == 0) continue;
    TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
    QStringList filled;
    // The break leaves only the record loop, so a field is named once, at its first filled record,
    // and the search goes on with the next field.
    for (int f = 2; f < fields->Count(); ++f)
      for (int r = 0; r < table->RecordCount(); ++r)
        if (!table->GetRecord(r)->GetValue(f).isEmpty()) {
          filled << fields->GetFieldName(f);
          break;
        }
    AReport << ResStrFmt(QX_DryRunTable,
                         {SafeTableDescriptor(*table), qint32(table->RecordCount()), filled.join(QStringLiteral(", "))});
  }
}

}  // namespace

void TQuarloConversionRun::Run(const QList<std::pair<QString, qint32>>& AObjects) {
  Report.clear();
  Stored.clear();
  Cancelled = false;
  // With one of the three pointers unset the run ends silently: empty report, nothing stored,
  // Cancelled false.
  if (!Source || !Destination || !Conversion) return;
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  // Done once for the whole list, and only when objects will be stored.
  if (!DryRun)
    Destination->OBJECT_PrepareLinkedObjectTypes(TargetObjectType, nullptr, DestinationProjectID, 0, TLTO_TabSet(),
                                                 TLTO_TabSet());
  for (const auto& [projectID, objectID] : AObjects) {
    if (ActionCancelRequested) {
      Cancelled = true;
      break;
    }
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(Source);
    // Stands in for the long name until the load succeeds, so a failed load can still be reported:
    // project "P1" and object 17 give "P1/17".
    QString name = projectID + u'/' + QString::number(objectID);
    TQuarloPtr<TGClass_QuarloObject> converted = TGClass_QuarloObject::Database_Create(Destination);
    QStringList lines;
    // Stays false when the load or the conversion throws, so exceptions and refusals share the
    // branch below.
    bool accepted = false;
    try {
      access->OBJECT_LoadData(*Source, *object, projectID, objectID);
      name = object->GENDATA_GetLongName();
      converted->RUNTIME_Initialisation(projectID, quint32(objectID), Destination->ObjectTypeDefinitions(),
                                        TargetObjectType);
      converted->Params()->SetProjectGUID(Destination->GetProjectGUIDByPrjID(DestinationProjectID));
      accepted = Conversion->ConvertToSEP3(*object, *converted, PlainObjectConversion, lines, Statistic);
    } catch (const EQuarloError& e) {
      lines << e.Message();
    } catch (const std::exception& e) {
      lines << QString::fromUtf8(e.what());
    }
    if (DryRun) Report << ResStrFmt(QX_DryRunObject, {name});
    Report << lines;
    if (!accepted) {
      if (ActionCancelRequested) Cancelled = true;
      // The last line serves as the reason; after an exception that is its message, since the
      // handlers append it last.
      Report << ResStrFmt(QX_ConversionNotStored, {name, lines.isEmpty() ? QString() : lines.last()});
      if (Cancelled) break;
      continue;
    }
    if (DryRun) {
      ReportTables(*converted, Report);
      continue;
    }
    try {
      const QString project = access->OBJECT_Add(Source, *Destination, *converted, DestinationProjectID,
                                                 ObjectOption_RemoveLink, FormulaOption(trecfcopt_ObjectTable),
                                                 {object->ObjectDescriptor()});
      // The number is read after the add, together with the project id the add returned.
      Stored << std::pair{project, qint32(converted->ObjectID())};
      Report << ResStrFmt(QX_ConversionStored, {name});
    } catch (const EQuarloError& e) {
      Report << ResStrFmt(QX_ConversionNotStored, {name, e.Message()});
    }
  }
}

void TQuarloConversionRun::Run(const TGClass_GQResult& AResult) {
  QList<std::pair<QString, qint32>> objects;
  const TGClass_GQResultObjects* listed = AResult.Objects();
  for (int i = 0; i < listed->Count(); ++i) {
    const TGClass_GQResultObject* o = listed->Object(i);
    if (o->ObjectType() == tmofot_location) objects.append({o->PRJID(), o->LocationID()});
  }
  Run(objects);
}
