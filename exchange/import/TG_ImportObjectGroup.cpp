// The object-group import: the field links, the statement over the location registry (and
// the linked general-data table), the match of every source row and the group it fills.
#include "exchange/import/TG_ImportObjectGroup.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_TypesAndConsts.h"
#include "exchange/import/TG_GMesImport.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_TableStructure.h"

#include <QHash>

namespace {
// Field names of the link table. EnsureLinkStructure creates them in this order, long name, short
// name, data source, and compares against them to recognise a table that already has the
// structure.
const QString kLong = QStringLiteral("$%OBJECTLINKLONG");
const QString kShort = QStringLiteral("$%OBJECTLINKSHORT");
const QString kSource = QStringLiteral("$%OBJECTLINKSOURCE");
const QString kState = QStringLiteral("IMPOBJECTGROUPSTATE");
// The link items are read and written by these positions, not by name, so they must stay in step
// with the order in which EnsureLinkStructure adds the fields.
constexpr int kLongField = 0, kShortField = 1, kSourceField = 2;
constexpr quint16 QX_GroupDataSource = 3141;
constexpr quint16 QX_State = 5990;
constexpr quint16 QX_SearchExisting = 1041;
constexpr quint16 QX_RecordOf = 3293;
constexpr quint16 QX_ImportFile = 7584;
constexpr quint16 QX_GroupCreated = 4509;
constexpr quint16 QX_FoundCount = 4517;
constexpr quint16 QX_NotFoundCount = 4520;

// A match item whose two values match only as equal texts: a case-sensitive text or an
// integer. Rows that match agree on the values of every such item, so these values can key a
// hash of the candidates; the other items are still compared by the record match.
bool MatchesEqualTextsOnly(const TRecordMatchItem& AItem) {
  switch (AItem.DestFieldType) {
    case quardft_Text:
    case quardft_Memo:
      // Ignoring case, "Ab" may match "AB", yet the two give different keys. Such an item in the
      // key would lose that candidate before the record match sees it.
      return AItem.MatchCaseSensitive;
    case quardft_Int:
      return true;
    default:
      return false;
  }
}

// The values of AIndexes of ARecord as one key, each value after its length.
QString MatchKey(const TGClass_Record& ARecord, const QList<int>& AIndexes) {
  // The length keeps neighbouring values apart: "ab" and "c" give "2:ab1:c", while "a" and "bc"
  // give "1:a2:bc". Plain joining would make both "abc".
  QString key;
  for (const int i : AIndexes) {
    const QString value = ARecord.GetValue(i);
    key += QString::number(value.size()) + u':' + value;
  }
  return key;
}

QString WithColon(quint16 AIdent) {
  QString text = ResStr(AIdent);
  if (!text.endsWith(u':')) text += u':';
  return text;
}
bool Same(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }
}  // namespace

QString TGClass_ImportObjectGroupDataSource::DefaultImportGroupDateFormat() { return DefaultImportDateFormat(); }

// --- object link

void TGClass_ImportObjectGroupObjectLink::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FTableFields.reset();
  DataSourceItems.clear();
  EnsureLinkStructure();
}

// Only the field definitions are released here, before the base class tears down.
void TGClass_ImportObjectGroupObjectLink::FreeRuntime() {
  FTableFields.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_ImportObjectGroupObjectLink::EnsureLinkStructure() {
  // An object made for a copy has no link table yet: the copy brings it with its structure.
  TGClass_TableStructure* structure = LinkItems() ? LinkItems()->TableStructure() : nullptr;
  if (!structure || !structure->FieldDefs() || !structure->Description()) return;
  TGClass_FieldDefs* defs = structure->FieldDefs();
  // All three fields must sit at their fixed positions. If one is missing or has moved, the
  // definitions are cleared and built anew; otherwise the call changes nothing, which lets AddLink
  // call it each time.
  if (defs->FindFieldIndex(kLong) == kLongField && defs->FindFieldIndex(kShort) == kShortField &&
      defs->FindFieldIndex(kSource) == kSourceField)
    return;
  defs->Clear();
  structure->Description()->SetTab_Desc(QStringLiteral("GROUPIMPORTOBJECTLINK"));
  defs->AddTextFieldDef(kLong, 128, ResStr(3050));
  defs->AddTextFieldDef(kShort, 15, ResStr(3470));
  defs->AddTextFieldDef(kSource, 255, ResStr(QX_GroupDataSource));
}

// Sets the fields a link may point to, leaving out the names listed below regardless of case. With
// a null argument no fields remain: IsValidLink then rejects every link and AutoLink adds none.
void TGClass_ImportObjectGroupObjectLink::SetupTableFields(const TGClass_FieldDefs* ATableFields) {
  FTableFields.reset();
  if (!ATableFields) return;
  FTableFields = TGClass_FieldDefs::CreateRoot();
  for (int i = 0; i < ATableFields->Count(); ++i) {
    const QString name = ATableFields->GetFieldName(i);
    bool skipped = false;
    for (const char* s : {"RECID", "LOCTYPE", "PHYSFILE", "OPT_PARAM", "LOCKINFO", "EPSG"})
      skipped = skipped || Same(name, QLatin1String(s));
    if (!skipped) FTableFields->AppendFields(*ATableFields, i, i, 0);
  }
}

bool TGClass_ImportObjectGroupObjectLink::HasParameter(const QString& AParameter) const {
  for (int i = 0; i < LinkItems()->RecordCount(); ++i)
    if (Same(LinkItems()->GetRecord(i)->GetValue(kShortField), AParameter)) return true;
  return false;
}

bool TGClass_ImportObjectGroupObjectLink::HasParameterDataSource(const QString& AParameterDataSource) const {
  for (int i = 0; i < LinkItems()->RecordCount(); ++i)
    if (Same(LinkItems()->GetRecord(i)->GetValue(kSourceField), AParameterDataSource)) return true;
  return false;
}

// Looks from the source side to the table field, GetDataSourceFieldName the other way round. The
// first link that fits wins, and an empty text means that there is none.
QString TGClass_ImportObjectGroupObjectLink::GetTableFieldName(const QString& AParameterDataSource) const {
  for (int i = 0; i < LinkItems()->RecordCount(); ++i)
    if (Same(LinkItems()->GetRecord(i)->GetValue(kSourceField), AParameterDataSource))
      return LinkItems()->GetRecord(i)->GetValue(kShortField);
  return {};
}

QString TGClass_ImportObjectGroupObjectLink::GetDataSourceFieldName(const QString& AFieldName) const {
  for (int i = 0; i < LinkItems()->RecordCount(); ++i)
    if (Same(LinkItems()->GetRecord(i)->GetValue(kShortField), AFieldName))
      return LinkItems()->GetRecord(i)->GetValue(kSourceField);
  return {};
}

// Appends without looking for an existing link of the same field or source; a caller that wants
// unique links checks first, as AutoLink does.
void TGClass_ImportObjectGroupObjectLink::AddLink(const TGClass_FieldDef& AFieldDef, const QString& AParameterDataSource) {
  EnsureLinkStructure();
  TGClass_Record* r = LinkItems()->AppendRecord();
  r->SetValue(kLongField, AFieldDef.Field_Long());
  r->SetValue(kShortField, AFieldDef.Field_Name());
  r->SetValue(kSourceField, AParameterDataSource);
}

// For a destination known by one text only, which serves as both long and short name. IsValidLink
// looks up the short name, so the text has to be a field name for the link to count.
void TGClass_ImportObjectGroupObjectLink::AddLink(const QString& AParameterDestination,
                                                  const QString& AParameterDataSource) {
  EnsureLinkStructure();
  TGClass_Record* r = LinkItems()->AppendRecord();
  r->SetValue(kLongField, AParameterDestination);
  r->SetValue(kShortField, AParameterDestination);
  r->SetValue(kSourceField, AParameterDataSource);
}

// A link is valid when its field is among the table fields and its source among DataSourceItems.
// Both therefore have to be filled before DeleteInvalid or BuildImportData runs, or links are
// deleted or passed over.
bool TGClass_ImportObjectGroupObjectLink::IsValidLink(const TGClass_Record& ALink) const {
  if (!FTableFields || FTableFields->FindFieldIndex(ALink.GetValue(kShortField)) < 0) return false;
  return DataSourceItems.contains(ALink.GetValue(kSourceField), Qt::CaseInsensitive);
}

// Links each free field to the first free source that equals its short or long name, ignoring
// case. Existing links stay. If two fields have the long name "Depth" and there is one source
// "depth", the earlier field gets it and the later one stays unlinked. Returns whether a link was
// added.
bool TGClass_ImportObjectGroupObjectLink::AutoLink() {
  if (!FTableFields) return false;
  bool added = false;
  for (int f = 0; f < FTableFields->Count(); ++f) {
    const TGClass_FieldDef* field = FTableFields->Field(f);
    if (HasParameter(field->Field_Name())) continue;
    for (const QString& source : DataSourceItems) {
      if (HasParameterDataSource(source)) continue;
      if (Same(source, field->Field_Name()) || Same(source, field->Field_Long())) {
        AddLink(*field, source);
        added = true;
        break;
      }
    }
  }
  return added;
}

bool TGClass_ImportObjectGroupObjectLink::DeleteInvalid() {
  bool deleted = false;
  // Runs from the end because a deletion shifts the records behind it; going forward, the record
  // after a deleted one would be skipped.
  for (int i = LinkItems()->RecordCount() - 1; i >= 0; --i)
    if (!IsValidLink(*LinkItems()->GetRecord(i))) {
      LinkItems()->DeleteRecord(i);
      deleted = true;
    }
  return deleted;
}

// --- root

void TGClass_ImportObjectGroup::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FImportData = TGClass_Table::CreateRoot();
  ImportProtocol.clear();
  StateFieldIndex = -1;
  ObjectsFounded = false;
  FQueryFieldCount = 0;
}

void TGClass_ImportObjectGroup::FreeRuntime() {
  // The list holds plain pointers to items created with new in BuildImportData, so they are freed
  // explicitly, here and before each rebuild.
  FRecordMatchItems.FreeAll();
  FImportData.reset();
  TG_Quarlo::FreeRuntime();
}

TSTMIdf TGClass_ImportObjectGroup::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"QUARLO-IMPORTOBJECTGROUPCFG");
}

// Reads the candidate objects into a local table, then writes to ImportData one row per match of a
// source row, or a single row with the state "none". ExecuteImportData works from these rows
// alone.
void TGClass_ImportObjectGroup::BuildImportData(TGClass_Database& ADatabase, const TGClass_Table* AImportTable,
                                                const QString& AProjectID) {
  // The pointer is kept for ExecuteImportData, so the database has to outlive that call. The old
  // result is dropped before the check for a null import table, which thus leaves an empty
  // ImportData.
  FDatabase = &ADatabase;
  FImportData = TGClass_Table::CreateRoot();
  FRecordMatchItems.FreeAll();
  StateFieldIndex = -1;
  ObjectsFounded = false;
  if (!AImportTable) return;
  TGClass_ImportObjectGroupObjectLink* link = ObjectLink();
  TQXODatabase& db = *ADatabase.QXODatabase();
  const QString desc = link->TableDesc().isEmpty() ? QStringLiteral("LOCREG") : link->TableDesc();
  // Table and field names become part of the statement's text, where no parameter can stand for
  // them, so they go through this check first. The project id is a value and is bound instead.
  CheckSQLIdentifier(desc);
  const bool registryOnly = Same(desc, QLatin1String("LOCREG"));
  const QString registry = db.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString linked = db.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + desc);
  // The columns: the registry's keys and name, then each valid link's field once.
  QStringList columns, names;
  TQuarloPtr<TGClass_Table> local = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* localDefs = local->TableStructure()->FieldDefs();
  // These three always come first: ExecuteImportData reads project, location number and name from
  // columns 0, 1 and 2.
  for (const char* f : {"PRJ_ID", "LOCID", "LONGNAME"}) {
    columns << registry + u'.' + QLatin1String(f);
    names << QLatin1String(f);
    localDefs->AddTextFieldDef(QLatin1String(f), 255, QLatin1String(f));
  }
  for (int i = 0; i < link->LinkItems()->RecordCount(); ++i) {
    const TGClass_Record& item = *link->LinkItems()->GetRecord(i);
    if (!link->IsValidLink(item)) continue;
    const QString field = item.GetValue(kShortField);
    // A link to LONGNAME, say, adds no second column, as the field is selected already. It still
    // gets its own match item further down, which finds the field by name.
    if (names.contains(field, Qt::CaseInsensitive)) continue;
    CheckSQLIdentifier(field);
    columns << (registryOnly ? registry : linked) + u'.' + field;
    names << field;
    const int index = link->TableFields()->FindFieldIndex(field);
    localDefs->AppendFields(*link->TableFields(), index, index, 0);
  }
  // With a linked table the inner join drops registry objects that have no row there, so those can
  // never match. An empty project id leaves out the condition and searches all projects.
  QString sql = QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ");
  if (registryOnly)
    sql += registry;
  else
    sql += QStringLiteral("%1 INNER JOIN %2 ON (%1.LOCID = %2.LOCID) AND (%1.PRJ_ID = %2.PRJ_ID)").arg(linked, registry);
  QVariantList values;
  if (!AProjectID.isEmpty()) {
    sql += QStringLiteral(" WHERE ") + registry + QStringLiteral(".PRJ_ID = ?");
    values << AProjectID;
  }
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(db, sql, values);
  for (const QVariantList& row : rows.Rows) {
    TGClass_Record* r = local->AppendRecord();
    for (int c = 0; c < row.size() && c < localDefs->Count(); ++c) r->SetValue(c, row[c].isNull() ? QString() : row[c].toString());
  }
  // The match items and the columns of ImportData.
  TGClass_FieldDefs* outDefs = FImportData->TableStructure()->FieldDefs();
  outDefs->AppendFields(*localDefs, 0);
  // ImportData holds the query's fields, then one source column per match item, then the state.
  // With links to LONGNAME and one further field, the query has fields 0 to 3, the source values
  // are in 4 and 5 and the state is in 6.
  FQueryFieldCount = localDefs->Count();
  const TGClass_FieldDefs* sourceDefs = AImportTable->TableStructure()->FieldDefs();
  for (int i = 0; i < link->LinkItems()->RecordCount(); ++i) {
    const TGClass_Record& item = *link->LinkItems()->GetRecord(i);
    if (!link->IsValidLink(item)) continue;
    const int sourceIndex = sourceDefs->FindFieldIndex(item.GetValue(kSourceField));
    const int destIndex = localDefs->FindFieldIndex(item.GetValue(kShortField));
    if (sourceIndex < 0 || destIndex < 0) continue;
    auto* match = new TRecordMatchItem{sourceIndex, destIndex, localDefs->Field(destIndex)->FieldType(),
                                       Options()->MatchCaseSensitive()};
    FRecordMatchItems.Add(match);
    outDefs->AppendFields(*sourceDefs, sourceIndex, sourceIndex, 0);
    TGClass_FieldDef* copy = outDefs->Field(outDefs->Count() - 1);
    copy->SetField_Long(WithColon(QX_GroupDataSource) + u' ' + sourceDefs->Field(sourceIndex)->Field_Long());
  }
  outDefs->AddTextFieldDef(kState, 5, ResStr(QX_State));
  StateFieldIndex = outDefs->Count() - 1;
  // Matching: the candidates of a source row are the rows with its values of the items that
  // match equal texts only (a hash on them, rows in their order); without such an item every
  // row is a candidate. Each candidate is checked by the record match.
  QList<int> keySourceIndexes, keyDestIndexes;
  for (const TRecordMatchItem* item : FRecordMatchItems.List())
    if (MatchesEqualTextsOnly(*item)) {
      keySourceIndexes << item->SourceValueIndex;
      keyDestIndexes << item->DestValueIndex;
    }
  QHash<QString, QList<int>> candidatesByKey;
  // Row numbers are added in ascending order, so keyed and unkeyed matching both yield the matches
  // in the order of the query.
  if (!keyDestIndexes.isEmpty())
    for (int d = 0; d < local->RecordCount(); ++d) candidatesByKey[MatchKey(*local->GetRecord(d), keyDestIndexes)] << d;
  QList<int> everyRow;
  if (keyDestIndexes.isEmpty() && FRecordMatchItems.Count() > 0)
    for (int d = 0; d < local->RecordCount(); ++d) everyRow << d;
  const QList<int> none;
  const int count = AImportTable->RecordCount();
  TProgressScope progress(QX_SearchExisting, count);
  // A cancel ends the search but keeps the rows found so far; source rows not reached have no row
  // in ImportData at all.
  for (int s = 0; s < count && !ActionCancelRequested; ++s) {
    TProgressScope::Step(ResStr(QX_SearchExisting) + u'\n' + ResStrFmt(QX_RecordOf, {s + 1, count}));
    const TGClass_Record& source = *AImportTable->GetRecord(s);
    auto appendSourceValues = [&](TGClass_Record& ARow) {
      for (qsizetype m = 0; m < FRecordMatchItems.Count(); ++m)
        ARow.SetValue(FQueryFieldCount + int(m), source.GetValue(FRecordMatchItems[m]->SourceValueIndex));
    };
    TGClass_Record* previous = nullptr;
    int matches = 0;
    const QList<int>& candidates =
        keySourceIndexes.isEmpty() ? everyRow : candidatesByKey.value(MatchKey(source, keySourceIndexes), none);
    // Without match items nothing is compared, and every source row ends up with the state "none".
    if (FRecordMatchItems.Count() > 0)
      for (const int d : candidates) {
        const TGClass_Record& row = *local->GetRecord(d);
        if (!row.RecordMatch(source, FRecordMatchItems)) continue;
        TGClass_Record* out = FImportData->AppendRecord();
        for (int c = 0; c < FQueryFieldCount; ++c) out->SetValue(c, row.GetValue(c));
        appendSourceValues(*out);
        ObjectsFounded = true;
        ++matches;
        // The first match is entered as "one" before a second is known, so the second corrects it.
        // With three matches, the second turns the first into "several", and the second and third
        // are entered as "several" at once.
        if (matches == 2 && previous) previous->SetValue(StateFieldIndex, QString::number(ImportObjectGroupState_Several));
        out->SetValue(StateFieldIndex,
                      QString::number(matches == 1 ? ImportObjectGroupState_One : ImportObjectGroupState_Several));
        previous = out;
      }
    if (matches == 0) {
      TGClass_Record* out = FImportData->AppendRecord();
      appendSourceValues(*out);
      out->SetValue(StateFieldIndex, QString::number(ImportObjectGroupState_None));
    }
  }
}

// Adds the object of each matched row to the group, including every match of an ambiguous source
// row, and writes the protocol with both counts.
void TGClass_ImportObjectGroup::ExecuteImportData(const QString& AImportFileName, TGClass_GQResult& AResultGroup,
                                                  const QString& AGroupName) {
  ImportProtocol.clear();
  ImportProtocol << WithColon(QX_ImportFile) << QString() << AImportFileName << QString();
  int found = 0, notFound = 0;
  TGClass_GQResultObjects* objects = AResultGroup.Objects();
  for (int i = 0; FImportData && i < FImportData->RecordCount(); ++i) {
    const TGClass_Record& row = *FImportData->GetRecord(i);
    if (row.GetValue(StateFieldIndex).toInt() == ImportObjectGroupState_None) {
      ++notFound;
      continue;
    }
    const QString project = row.GetValue(0);
    bool ok = false;
    const qint32 location = row.GetValue(1).toInt(&ok);
    // An object already in the group is passed over and counted in neither number. The found count
    // is thus objects added, while the other counts source rows: two source rows that match the
    // same object give one found and none missing.
    if (!ok || objects->FindLocationObject(project, location)) continue;
    if (FDatabase)
      if (TGClass_ProjectParams* params = FDatabase->ProjectList()->FindProjectParams(project))
        AResultGroup.CheckAddProject(params);
    objects->AddLocationObject(project, location, row.GetValue(2));
    ++found;
  }
  ImportProtocol << WithColon(QX_GroupCreated) << QString() << AGroupName << QString()
                 << ResStrFmt(QX_FoundCount, {found}) << QString() << ResStrFmt(QX_NotFoundCount, {notFound});
}
