/*
 * Connects data files with objects in two ways, both reading through an import filter whose file
 * name is set anew for each file. The first creates an object per file, fills it completely in
 * memory, stores it and then enters it in the group, which needs the stored object's number. The
 * second runs over the objects of a query, looks up a file for each by name and collects three
 * lists on the way, which become the protocol after the loop.
 */
#include "methods/TG_QueryMethod_ImportDataSequences.h"

#include <QDir>
#include <QFileInfo>

#include "base/Quarlo.Progress.h"
#include "methods/QueryMethodObjectLoop.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_DataSeqImportFilter.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/TG_Database.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FormulaOptions.h"

namespace {
constexpr quint16 MsgNewCaption = 2586;     // "Import data sequences"
constexpr quint16 MsgUpdateCaption = 4143;  // "Import general data"
constexpr quint16 MsgFound = 4076;
constexpr quint16 MsgNotFound = 4091;
constexpr quint16 MsgUnlinked = 4093;
constexpr int MaxObjectNameLength = 40;

// Adds the colon only when the resource text does not already end with one.
QString WithColon(quint16 AMsg) {
  QString text = ResStr(AMsg);
  if (!text.endsWith(u':')) text += u':';
  return text;
}
}  // namespace

int TGClass_QueryMethod_ImportDataSequences::ExecuteImportNewObjects(TGClass_Database& ADatabase,
                                                                     TGClass_GQQuery* AResultGroup,
                                                                     const QStringList& AFiles,
                                                                     const QString& ADestinationProjectID,
                                                                     const QString& AObjectTypeDesc,
                                                                     TGClass_DataSeqImportFilter& ADataSeqImportFilter) {
  TProgressScope progress(MsgNewCaption, int(AFiles.size()) + 1, qxaOpt_AllowCancel);
  QString projectID = ADestinationProjectID;
  if (projectID.isEmpty()) ADatabase.STRUCTURE_PrepareDatabase();
  ADatabase.OBJECT_PrepareLinkedObjectTypes(AObjectTypeDesc, nullptr, projectID, 0, {}, {});
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  access->LOCDEF_GetDefaults(ADatabase, AObjectTypeDesc, projectID);
  const TFormulaCalculationOptions formulaOptions =
      FormulaOption(trecfcopt_ObjectTable) | FormulaOption(trecfcopt_ObjectEdit);
  int stored = 0;
  for (const QString& file : AFiles) {
    TProgressScope::Step(QDir::toNativeSeparators(file));
    // After a cancel the remaining files are passed over without creating anything; the objects
    // stored so far stay counted and are returned.
    if (ActionCancelRequested) continue;
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
    // The project is looked up in each round because the store further down may have replaced
    // projectID.
    object->RUNTIME_InitialisationNewInProject(ADatabase.GetProjectGUIDByPrjID(projectID), projectID, quint32(-1),
                                               ADatabase.ObjectTypeDefinitions(), AObjectTypeDesc);
    object->GENDATA_SetDefaults(ADatabase.ObjectTypeDefinitions());
    // Only the last extension is removed, so "well.01.dat" gives "well.01"; the cut to the maximum
    // length comes after that.
    const QString name = QFileInfo(file).completeBaseName().left(MaxObjectNameLength);
    object->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), name, true, false);
    object->GENDATA_SetFieldContent(QStringLiteral("SHORTNAME"), name, true, false);
    // The caller's filter is reused with its other settings unchanged; afterwards it still holds
    // the name of the last file read.
    ADataSeqImportFilter.ImportFileName = file;
    object->DATASEQ_Import(&ADataSeqImportFilter);
    // One transaction per object: a failure leaves nothing of this object.
    projectID = access->OBJECT_Add(nullptr, ADatabase, *object, projectID, 0, formulaOptions, {});
    ++stored;
    // A null group is allowed: the objects are then stored without being listed.
    if (AResultGroup)
      QUERY_CheckAddGroupLocationObject(ADatabase, AResultGroup, projectID, qint32(object->ObjectID()),
                                        object->GENDATA_GetLongName());
  }
  return stored;
}

int TGClass_QueryMethod_ImportDataSequences::ExecuteUpdateObjects(TGClass_Database& ADatabase,
                                                                  TGClass_GQQuery& AGQQuery, const QStringList& AFiles,
                                                                  TGClass_DataSeqImportFilter* ADataSeqImportFilter,
                                                                  QStringList& AProtokoll,
                                                                  const QString& AObjectLinkFieldName) {
  // Starts with all files and shrinks with each match, so what is left at the end was matched by
  // no object.
  QStringList found, notFound, unlinked = AFiles;
  QStringList names;
  // Runs parallel to AFiles: the index of a matching name is also the index of its file.
  for (const QString& f : AFiles) names << QFileInfo(f).completeBaseName();
  const TLTO_TabSet tabs = ADataSeqImportFilter ? TabSetOf({1, 10, 11}) : TabSetOf({1});
  int updated = 0;
  RunQueryMethodObjectLoop(ADatabase, AGQQuery, MsgUpdateCaption, tabs, false, [&](TQueryMethodStep& AStep) {
    TGClass_QuarloObject& object = AStep.Object;
    const QString value = object.GENDATA_GetFieldContent(AObjectLinkFieldName);
    QString file;
    // The first match wins. Of two files with the same base name in different folders, the second
    // is never chosen and stays in the unlinked list. A file is not used up by a match, so two
    // objects with the same field value both get it.
    for (qsizetype n = 0; n < names.size(); ++n)
      if (names[n].compare(value, Qt::CaseInsensitive) == 0) {
        file = AFiles[n];
        break;
      }
    // Must come before the return below, so that a run without a filter also reports the linked
    // files correctly.
    if (!file.isEmpty()) unlinked.removeAll(file);
    const QString line =
        AStep.Result.VisName() + QStringLiteral("; ") + AObjectLinkFieldName + QStringLiteral(": ") + value;
    (file.isEmpty() ? notFound : found) << line;
    // Leaves the step after the protocol line has been recorded: an object without a file, or a
    // run without a filter, is reported but neither changed, saved nor counted.
    if (file.isEmpty() || !ADataSeqImportFilter) return;
    ADataSeqImportFilter->ImportFileName = file;
    object.DATASEQ_Import(ADataSeqImportFilter);
    AStep.Access.OBJECT_SaveData(ADatabase, object, 0);
    ++updated;
  });
  const QString rule(60, u'_');
  // Each list follows its own heading; the extra blank line before the rule is added only when the
  // list has entries.
  AProtokoll << WithColon(MsgFound) << QString() << found;
  if (!found.isEmpty()) AProtokoll << QString();
  AProtokoll << rule << QString() << WithColon(MsgNotFound) << QString() << notFound;
  if (!notFound.isEmpty()) AProtokoll << QString();
  AProtokoll << rule << QString() << WithColon(MsgUnlinked) << QString();
  // Listed without folder but with extension, unlike the names used for matching.
  for (const QString& f : unlinked) AProtokoll << QFileInfo(f).fileName();
  return updated;
}
