// The documents of a project database: the four document tables, aliases, storage rules,
// reading, folder trees, adding, updating, moving and deleting, the document nodes of the
// object manager, and the lookups of preparation and display.
//
// Every value of a condition is bound; ADC_ID and object numbers are integers. Each write
// of several rows (add: data row, bytes, link row, description row and the tree; update of
// the bytes; move; delete) runs in one transaction of its own, or in a savepoint inside the
// caller's; a failure leaves every row and byte as before.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.Zip.h"
#include "base/SysFormat.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDatabase.h"

namespace {

// The logical table names carry no schema prefix; DOCUMENTS_Table adds it for the SQL text. The
// structures of the same tables are looked up under the shorter descriptors without "ADC_", for
// example "ADCDATA" for ADC_ADCDATA.
const QString kADCDATA = QStringLiteral("ADC_ADCDATA");
const QString kADCLINK = QStringLiteral("ADC_ADCLINK");
const QString kADCSTRUC = QStringLiteral("ADC_ADCSTRUC");
const QString kADCALIAS = QStringLiteral("ADC_ADCALIAS");
// Total number of tries DOCUMENTS_AddDocumentRows makes to get a free ADC_ID: after a key
// collision on tries 1 to 4 it starts again, and a collision on the fifth is thrown to the caller.
constexpr int kIdAttempts = 5;

// Binds an empty text as a string-typed null, so the column receives NULL. Reading it back with
// toString gives an empty string again, so callers do not need to tell the two apart.
QVariant TextValue(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

// A unique-key violation of one of the servers (SQLite, PostgreSQL 23505, MariaDB 1062).
bool IsUniqueKeyViolation(const std::exception& e) {
  // Works on the text lines of the error because the exception type does not tell a key collision
  // from other database errors. The answer decides whether DOCUMENTS_AddDocumentRows tries another
  // number, so a wrong "true" would repeat a write that cannot succeed.
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  for (const QString& line : lines) {
    if (line.contains(QLatin1String("UNIQUE constraint failed")) || line.contains(QLatin1String("duplicate key")) ||
        line.contains(QLatin1String("Duplicate entry")))
      return true;
    for (const char* code : {"813: ", "613: ", "5bd1: ", "426: ", "632: "})
      if (line.startsWith(QLatin1String(code))) return true;
  }
  return false;
}

// Joins the separately stored date and time columns. The date may arrive as a real date, as ISO
// text or as dd.MM.yyyy text, tried in that order. An unreadable date gives 0, which
// DOCUMENTS_HandleDocumentData takes as "no date". A time that does not read as hh:mm becomes
// midnight, while the date is kept.
TDateTime DateAndTime(const QVariant& ADate, const QVariant& ATime) {
  QDate d = ADate.toDate();
  if (!d.isValid()) d = QDate::fromString(ADate.toString().left(10), Qt::ISODate);
  if (!d.isValid()) d = QDate::fromString(ADate.toString().left(10), QStringLiteral("dd.MM.yyyy"));
  if (!d.isValid()) return 0;
  QTime t = QTime::fromString(ATime.toString(), QStringLiteral("hh:mm"));
  if (!t.isValid()) t = QTime(0, 0);
  return QDateTimeToDateTime(QDateTime(d, t));
}

}  // namespace

// --- the write scope

void TGClass_Database::DOCUMENTS_InWriteScope(const std::function<void()>& AWork) {
  // Without an open transaction the work gets its own one; inside a transaction it gets a
  // savepoint, so the caller's earlier writes survive a failure here. Scopes may nest: an inner
  // one finds the transaction open and takes the savepoint branch.
  TQXOBASDatabase& link = Link();
  if (!link.InTransaction()) {
    link.QXO_BeginTransaction();
    try {
      AWork();
    } catch (...) {
      // An error of the rollback itself is swallowed so that the caller receives the exception
      // that made the work fail. DOCUMENTS_AddDocumentRows depends on this, as it looks for a key
      // collision in that exception.
      try {
        link.QXO_RollbackTransaction();
      } catch (...) {
      }
      throw;
    }
    link.QXO_CommitTransaction();
    return;
  }
  // The counter gives nested scopes different names. With a shared name, a rollback of the outer
  // scope could stop at the savepoint of the inner one.
  const QString sp = QStringLiteral("QUARLO_ADC_SP%1").arg(++FDocumentSavepoint);
  link.QXO_FDC_ExecuteScalar(QStringLiteral("SAVEPOINT ") + sp);
  try {
    AWork();
  } catch (...) {
    try {
      link.QXO_FDC_ExecuteScalar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
    } catch (...) {
    }
    throw;
  }
  // Oracle has no RELEASE SAVEPOINT statement; there the savepoint simply ends with the
  // transaction.
  if (link.ProviderType() != ProviderType_Oracle) link.QXO_FDC_ExecuteScalar(QStringLiteral("RELEASE SAVEPOINT ") + sp);
}

// Runs one statement with its values bound in the order of the question marks. The hook sees the
// SQL first, so a hook that throws keeps the statement from running and, inside a write scope,
// takes the whole scope back.
void TGClass_Database::DOCUMENTS_ExecBound(const QString& ASQL, const QVariantList& AValues) {
  if (FDocumentStatementHook) FDocumentStatementHook(ASQL);
  OBJECT_ExecBound(ASQL, AValues);
}

TGClass_Database::TBoundRows TGClass_Database::DOCUMENTS_SelectBound(const QString& ASQL, const QVariantList& AValues) {
  return SelectBound(Link(), ASQL, AValues);
}

// Gives the name to put into SQL text. Calls such as GetFreeID and TableDB_RecordActionExecute are
// given the name from QXO_GetPrefixTabName instead, so the two forms should not be swapped.
QString TGClass_Database::DOCUMENTS_Table(const QString& ALogicalName) const {
  return Link().QXO_GetSchemaPrefixTabName(ALogicalName);
}

// --- settings and rules

TGClass_DatabaseSettingsDocuments* TGClass_Database::DOCUMENTS_GetObjectTypeDefs() const {
  // Returns nullptr when there is no connection object or it has no settings. The pointer belongs
  // to the settings, and callers test it before use.
  if (!FQXODatabase) return nullptr;
  TGClass_DatabaseSettings* settings = FQXODatabase->DatabaseSettings();
  return settings ? settings->DocumentSettings() : nullptr;
}

// Missing settings count as disabled, so a true result also guarantees that
// DOCUMENTS_GetObjectTypeDefs returns an object. DOCUMENTS_AllowOnNode relies on that when it uses
// the pointer without a test.
bool TGClass_Database::DOCUMENTS_CanUse() const {
  TGClass_DatabaseSettingsDocuments* docs = DOCUMENTS_GetObjectTypeDefs();
  return docs && docs->Enabled();
}

// Fills the storage rules for one document type. With documents disabled just CanAdd and
// FavouredLink are set, and the other fields keep what the caller put in; a caller that reads them
// must preset them, as DOCUMENTS_MaxDocumentSize does.
void TGClass_Database::DOCUMENTS_GetTypeInfo(const QString& AType, TADCAddObjectInfo& AddInfo) const {
  AddInfo.CanAdd = false;
  AddInfo.FavouredLink = false;
  TGClass_DatabaseSettingsDocuments* docs = DOCUMENTS_GetObjectTypeDefs();
  if (!docs || !docs->Enabled()) return;
  TGClass_DatabaseSettingsDocType* entry = nullptr;
  // The extension must match exactly, and the first matching entry decides; later entries of the
  // same extension have no effect.
  for (TGClass_DatabaseSettingsDocType* t : docs->GetDatabaseSettingsDocTypes()->DocTypes())
    if (t->DocExtension() == AType) {
      entry = t;
      break;
    }
  // A configured type takes its rules from the entry alone, without falling back to the defaults
  // below. An entry that permits neither the database nor a link gives CanAdd false. Zip option,
  // descriptors and editing are taken over just when the entry itself can add.
  if (entry) {
    AddInfo.CanStoreInDB = entry->AllowStoreDB();
    AddInfo.CanStoreLink = entry->AllowStoreLink();
    AddInfo.MaxDBSize = qint32(entry->MaxDBSize());
    AddInfo.CanAdd = AddInfo.CanStoreInDB || AddInfo.CanStoreLink;
    if (entry->CanAdd()) {
      AddInfo.ZipOption = entry->GetZipType();
      AddInfo.Descriptors = entry->PossibleDescriptors();
      AddInfo.EditDocument = entry->GetAllowEdit();
    }
    return;
  }
  // Defaults for a type without an entry. MaxDBSize counts kilobytes: DOCUMENTS_UpdateDocumentData
  // multiplies it by 1024, so 4096 allows 4194304 bytes.
  AddInfo.CanAdd = AddInfo.CanStoreInDB = AddInfo.CanStoreLink = AddInfo.EditDocument = true;
  AddInfo.ZipOption = zo_Userdefined;
  AddInfo.Descriptors.clear();
  AddInfo.MaxDBSize = 4096;
  // These types deviate from the defaults: SHP can be linked but not stored in the database, and
  // the four types below may be stored either way with the link preferred.
  if (SameText(AType, u"SHP")) AddInfo.CanStoreInDB = false;
  for (const char* t : {"ECW", "IMG", "DNG", "CSV"})
    if (SameText(AType, QString::fromLatin1(t))) AddInfo.FavouredLink = true;
}

// The limit is in kilobytes, and 0 means no limit. The preset survives when DOCUMENTS_GetTypeInfo
// returns early.
qint32 TGClass_Database::DOCUMENTS_MaxDocumentSize(const QString& AType) const {
  TADCAddObjectInfo info;
  info.MaxDBSize = 0;  // documents disabled: no limit
  DOCUMENTS_GetTypeInfo(AType, info);
  return info.MaxDBSize;
}

// The list belongs to the settings and may be nullptr; DOCUMENTS_InitializeDocumentStructure hands
// it on as it is.
TStringList* TGClass_Database::DOCUMENTS_GetDefaultTree(TADC_TreeEntryType LinkType) const {
  TGClass_DatabaseSettingsDocuments* docs = DOCUMENTS_GetObjectTypeDefs();
  return docs ? docs->GetDefTree(LinkType) : nullptr;
}

// --- tables

void TGClass_Database::DOCUMENTS_CheckOrCreateDatabaseTables(TDDLAction DDLAction) {
  // The work is done once per database object. Later calls return here whatever action they ask
  // for, until DOCUMENTS_CheckTables clears the flag after a failure.
  if (FHasDocumentTables) return;
  // When creation is allowed, an empty database first gets its system tables, before the four
  // document tables are prepared.
  if (DDLAction == tddl_CheckOrCreate && INFO_IsEmptyDatabase()) STRUCTURE_CheckSystemTables(true);
  STRUCTURE_PrepareSystemTableSet(DDLAction, {{"ADC_ADCDATA", "ADCDATA", "ADCDATASYSEXTSTR"},
                                              {"ADC_ADCLINK", "ADCLINK"},
                                              {"ADC_ADCSTRUC", "ADCSTRUC"},
                                              {"ADC_ADCALIAS", "ADCALIAS"}});
  // Reached when the table set was prepared without an exception. The aliases are read after the
  // flag is set; if that reading throws while the database is being opened, DOCUMENTS_CheckTables
  // clears the flag again.
  FHasDocumentTables = true;
  DOCUMENTS_GetAliasNames();
}

// The check made on opening. It uses tddl_Check, not the creating action, and turns a failure into
// "no document tables" so that opening goes on.
void TGClass_Database::DOCUMENTS_CheckTables(bool IsEmptyOneTableDB) {
  if (IsEmptyOneTableDB) return;
  try {
    DOCUMENTS_CheckOrCreateDatabaseTables(tddl_Check);
  } catch (const std::exception&) {
    FHasDocumentTables = false;  // a database without document tables opens without them
  }
}

// Tells whether the loaded database structures know the table of that descriptor. Most document
// methods ask this first and return without an error when it is false, so a database without
// document tables behaves like one without documents.
bool TGClass_Database::DOCUMENTS_HasStructure(const QString& ADescriptor) const {
  return FDatabaseStructures && FDatabaseStructures->TableStructureByDescriptor(ADescriptor) != nullptr;
}

// The QUARLOGUID column is optional. Selecting and writing both ask here, so a table without the
// column can be used with one value less per row.
bool TGClass_Database::DOCUMENTS_HasGUIDColumn() const {
  const TGClass_TableStructure* s = FDatabaseStructures ? FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("ADCDATA")) : nullptr;
  return s && s->FieldDefs()->FindFieldDef(QStringLiteral("QUARLOGUID"));
}

// --- aliases

void TGClass_Database::DOCUMENTS_GetAliasNames() {
  // Builds a fresh list, which destroys the old one. Pointers obtained earlier from
  // DocumentAliasNames or from its entries are no longer valid after this call.
  FDocumentAliasNames = std::make_unique<TADCAliasNames>();
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  if (!TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCALIAS"), *table)) return;
  DOCUMENTS_ReadAliasNames(*table);
  for (int row = 0; row < table->RecordCount(); ++row) {
    const TGClass_Record* rec = table->GetRecord(row);
    // A column position beyond the table's structure reads as empty text. This lets a table
    // without the later folder columns be used, with those settings left empty.
    const auto column = [&](int APos) { return APos < table->TableStructureInstance()->FieldDefs()->Count() ? rec->GetValue(APos) : QString(); };
    const QString name = column(1), text = column(2);
    // An entry without a name or a text is left out. An empty text would otherwise delete the
    // alias from file names during expansion.
    if (name.isEmpty() || text.isEmpty()) continue;
    TADCAliasName* a = FDocumentAliasNames->Add();
    // The table holds the bare name and the list holds it between dollar signs: MAPS in the table
    // is $MAPS$ in file names. DOCUMENTS_AddAliasNames strips the signs again before it writes.
    a->Alias = u'$' + name + u'$';
    QString param = text;
    // The root macro in the text stands for the program's data folder. Trailing separators of the
    // folder are cut, so a macro followed by a separator does not produce two in a row.
    const int at = param.indexOf(kRootMacro, 0, Qt::CaseInsensitive);
    if (at >= 0) {
      QString folder = ProgramDataFolder();
      while (folder.endsWith(u'/') || folder.endsWith(u'\\')) folder.chop(1);
      param.replace(kRootMacro, folder, Qt::CaseInsensitive);
    }
    a->Param = param;
    a->RemoveFolders = column(3);
    a->RemoveFoldersD = column(4);
    a->RemoveFoldersP = column(5);
    a->RemoveFoldersO = column(6);
    a->RemoveFoldersM = column(7);
  }
  // A file database gets an alias for its own folder. It has no row in the alias table and its
  // value belongs to this database, which is why DOCUMENTS_AddAliasNames does not copy it.
  if (Link().QXO_IsFileDataBase(QString())) {
    TADCAliasName* a = FDocumentAliasNames->Add();
    a->Alias = QStringLiteral("$%DBROOT$");
    a->Param = DBRootFolder();
    a->RemoveFolders = QStringLiteral("0");
  }
}

// The order by ALIAS_ID fixes the order of the alias list, and the list order decides which alias
// is replaced first in file names.
void TGClass_Database::DOCUMENTS_ReadAliasNames(TGClass_Table& AliasTab) {
  TableDB_ReadTableContent(Link(), QStringLiteral("SELECT * FROM ") + DOCUMENTS_Table(kADCALIAS) + QStringLiteral(" ORDER BY ALIAS_ID"),
                           AliasTab, rtcoo(rtcoo_ExpandStructure));
}

// Makes an empty list on first use, so callers get a valid pointer even before any aliases were
// read. The list stays owned by the database.
TADCAliasNames* TGClass_Database::DocumentAliasNames() {
  if (!FDocumentAliasNames) FDocumentAliasNames = std::make_unique<TADCAliasNames>();
  return FDocumentAliasNames.get();
}

// Expands aliases to real paths. With $MAPS$ set to /data/maps, "$MAPS$/a.shp" becomes
// "/data/maps/a.shp". The aliases are applied one after the other to the growing result, so a path
// that itself contains a later alias is expanded too. An unknown alias stays in the text.
QString TGClass_Database::DOCUMENTS_GetDocumentFileName(const QString& AFileName) {
  QString s = AFileName;
  TADCAliasNames* aliases = DocumentAliasNames();
  for (int i = 0; i < aliases->Count(); ++i)
    s.replace(aliases->Items(i)->Alias, aliases->Items(i)->Param, Qt::CaseInsensitive);
  return s;
}

// The reverse of DOCUMENTS_GetDocumentFileName, used before a file name is stored. Entries with an
// empty path are passed over, because replacing an empty text would insert the alias before every
// character. If several paths match, the earlier alias wins: its replacement changes the text that
// the later ones search.
QString TGClass_Database::DOCUMENTS_GetAliasFileName(const QString& AFileName) {
  QString s = AFileName;
  TADCAliasNames* aliases = DocumentAliasNames();
  for (int i = 0; i < aliases->Count(); ++i)
    if (!aliases->Items(i)->Param.isEmpty())
      s.replace(aliases->Items(i)->Param, aliases->Items(i)->Alias, Qt::CaseInsensitive);
  return s;
}

// Takes over aliases of another database, in memory and as rows. Nothing happens when the other
// list is empty or this database has no alias table.
void TGClass_Database::DOCUMENTS_AddAliasNames(const TADCAliasNames& AliasNames) {
  if (AliasNames.Count() == 0 || !DOCUMENTS_HasStructure(QStringLiteral("ADCALIAS"))) return;
  TADCAliasNames* own = DocumentAliasNames();
  for (int i = 0; i < AliasNames.Count(); ++i) {
    const TADCAliasName* a = AliasNames.Items(i);
    // An alias already known here keeps its own path, even if the other database uses a different
    // one.
    if (own->HasAlias(a->Alias) || a->Alias == u"$%DBROOT$") continue;
    TADCAliasName* copy = own->Add();
    copy->Alias = a->Alias;
    copy->Param = a->Param;
    const qint32 id = Link().GetFreeID(TQXODatabase::QXO_GetPrefixTabName(kADCALIAS), QStringLiteral("ALIAS_ID"));
    // The name is stored without its dollar signs: "$MAPS$" has 6 characters, and mid(1, 4) leaves
    // "MAPS". The text is the path with the root macro already expanded, as the list holds it.
    DOCUMENTS_ExecBound(QStringLiteral("INSERT INTO ") + DOCUMENTS_Table(kADCALIAS) +
                            QStringLiteral(" (ALIAS_ID, ALIAS_NAME, ALIAS_TEXT) VALUES (?, ?, ?)"),
                        {id, a->Alias.mid(1, a->Alias.size() - 2), a->Param});
  }
}

// --- folder trees

void TGClass_Database::DOCUMENTS_HandleStructure(TExeCmdAction CmdAction, TGClass_DocumentsOfObject& ADocumentsOfObject) {
  // Reads or writes the folder tree of one object, kept as a single class stream in STRUCDEF and
  // found by project and INVID together. NewDocTree on the tree means that no row exists yet, and
  // it decides between INSERT and UPDATE.
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCSTRUC"))) return;
  TGClass_DocumentStructure* tree = ADocumentsOfObject.GetDocumentStructure();
  const QString table = DOCUMENTS_Table(kADCSTRUC);
  const QVariantList key{ADocumentsOfObject.PRJID, ADocumentsOfObject.INVID};
  auto writeTree = [&](bool AInsert) {
    TQuarloStream stream;
    tree->SaveQuarloClassToStream(stream);
    // The stream comes first and the two keys after it, which fits the order of the marks in both
    // the INSERT and the UPDATE. A changed column order in either statement must be changed here
    // as well.
    QVariantList values{stream.Bytes()};
    values << key;
    if (AInsert)
      DOCUMENTS_ExecBound(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (STRUCDEF, PRJ_ID, INVID) VALUES (?, ?, ?)"),
                          values);
    else
      DOCUMENTS_ExecBound(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET STRUCDEF = ? WHERE PRJ_ID = ? AND INVID = ?"),
                          values);
  };
  switch (CmdAction) {
    case tecmd_insert:
      writeTree(true);
      tree->NewDocTree = false;
      break;
    // Callers may ask for an update without knowing whether a row exists: a new tree is inserted
    // and then counts as stored. The flag is cleared as soon as the statement has run, so a caller
    // whose transaction is rolled back later must set it back before it tries again.
    case tecmd_update:
      if (tree->NewDocTree) {
        writeTree(true);
        tree->NewDocTree = false;
      } else {
        writeTree(false);
      }
      break;
    case tecmd_delete:
      DOCUMENTS_ExecBound(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PRJ_ID = ? AND INVID = ?"), key);
      break;
    // The tree starts empty and marked as new, and the mark goes away when a row is found. With no
    // row, or with a failed query, the next update therefore inserts.
    case tecmd_select: {
      tree->ResetProperties();
      tree->NewDocTree = true;
      try {
        const TBoundRows rows =
            DOCUMENTS_SelectBound(QStringLiteral("SELECT STRUCDEF FROM ") + table + QStringLiteral(" WHERE PRJ_ID = ? AND INVID = ?"), key);
        if (rows.Rows.isEmpty()) break;
        tree->NewDocTree = false;
        TQuarloStream stream(rows.Rows.first().value(0).toByteArray());
        // A stored stream that cannot be loaded gives an empty tree, but NewDocTree stays false
        // because the row exists. The next save then updates that row instead of inserting a
        // second one for the same key.
        try {
          tree->LoadQuarloClassFromStream(stream);
        } catch (const std::exception&) {
          tree->ResetProperties();
        }
      } catch (const std::exception&) {
        // A tree that cannot be read stays as it is.
      }
      break;
    }
  }
}

// --- reading

void TGClass_Database::DOCUMENTS_ReadDocumentData(TGClass_DocumentItem& ADocumentItem, bool DoUnZip) {
  // Loads the bytes of one document into the item and replaces what it held. With DoUnZip a
  // compressed document is unpacked in memory; without it the bytes stay exactly as stored, which
  // the check in DOCUMENTS_WriteDocumentData and the copying need.
  try {
    ADocumentItem.ADC_DATA = std::make_unique<TQuarloStream>();
    const QString sql = QStringLiteral("SELECT ADC_DATA FROM ") + DOCUMENTS_Table(kADCDATA) +
                        QStringLiteral(" WHERE (ADC_ID = ") + QString::number(ADocumentItem.ADC_ID()) + u')';
    // A missing row is an error, and so is an empty blob whose recorded size is not 0. An empty
    // blob with recorded size 0 is accepted as an empty document.
    const bool found = Link().QXO_GetBlobData(sql, *ADocumentItem.ADC_DATA);
    if (!found || (ADocumentItem.ADC_DATA->Size() == 0 && ADocumentItem.ADC_SIZE() != 0))
      throw EQuarloError::CreateRes(2886);
    ADocumentItem.ADC_DATA->SetPosition(0);
    if (DoUnZip && ADocumentItem.DataCompressed()) ADocumentItem.UnZip(false);
  } catch (const std::exception& e) {
    // The item is left without data rather than with partial bytes, and the error goes on with the
    // document's name and number added.
    ADocumentItem.ADC_DATA.reset();
    ReRaiseWithDetailRes(e, 2, 2859, {ADocumentItem.ADC_NAME(), ADocumentItem.ADC_ID()}, EC_QXO_Error);
  }
}

// The order of this list is a contract with DOCUMENTS_DocumentItemFromRow, which reads the values
// by position 0 to 8. QUARLOGUID must stay last because it may be missing. The prefix is needed in
// joins, where ADC_ID exists in both tables.
QString TGClass_Database::DOCUMENTS_DataColumns(const QString& APrefix) const {
  QStringList cols{QStringLiteral("ADC_ID"),   QStringLiteral("ADC_TYPE"), QStringLiteral("ADC_DESC"),
                   QStringLiteral("ADC_OPT"),  QStringLiteral("ADC_NAME"), QStringLiteral("ADC_FILE"),
                   QStringLiteral("ADC_DATE"), QStringLiteral("ADC_TIME"), QStringLiteral("ADC_SIZE")};
  if (DOCUMENTS_HasGUIDColumn()) cols << QStringLiteral("QUARLOGUID");
  if (!APrefix.isEmpty())
    for (QString& c : cols) c = APrefix + u'.' + c;
  return cols.join(QStringLiteral(", "));
}

void TGClass_Database::DOCUMENTS_DocumentItemFromRow(TGClass_DocumentItem& AItem, const QVariantList& ARow,
                                                     const QString& AProjectID, const QString& AINVID) {
  // Fills the item from a row selected with DOCUMENTS_DataColumns. Positions 6 and 7 are date and
  // time and become one value. The link keys come from the caller, since the data table does not
  // hold them; empty texts are passed when they are not known.
  AItem.SetADC_ID(ARow.value(0).toInt());
  AItem.SetADC_TYPE(ARow.value(1).toString());
  AItem.SetADC_DESC(ARow.value(2).toString());
  AItem.SetADC_OPT(ARow.value(3).toInt());
  AItem.SetADC_NAME(ARow.value(4).toString());
  AItem.SetADC_FILE(ARow.value(5).toString());
  AItem.SetADC_DATETIME(DateAndTime(ARow.value(6), ARow.value(7)));
  AItem.SetADC_SIZE(ARow.value(8).toInt());
  // The tenth value is there just when the table has the QUARLOGUID column; otherwise the item's
  // identifier is not touched.
  if (ARow.size() > 9) AItem.SetADC_GUID(ARow.value(9).toString());
  AItem.SetADCLink_DatabaseName(DatabaseName());
  AItem.SetADCLink_PRJID(AProjectID);
  AItem.SetADCLink_INVID(AINVID);
}

void TGClass_Database::DOCUMENTS_ReadADCDataByIDs(TGClass_Table& DestTable) {
  // The columns of the table's structure; the blob stays empty (a row's bytes are read only
  // by DOCUMENTS_ReadDocumentData, never with a list of rows).
  QStringList columns;
  // The blob column is selected as NULL under its own name, so that the columns still match the
  // table's structure by position while no document bytes are transferred.
  const TGClass_FieldDefs* fields = DestTable.TableStructureInstance()->FieldDefs();
  for (int i = 0; i < fields->Count(); ++i) {
    const QString name = fields->Field(i)->Field_Name();
    columns << (SameText(name, u"ADC_DATA") ? QStringLiteral("NULL AS ADC_DATA") : name);
  }
  QString sql = QStringLiteral("SELECT ") + (columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "))) +
                QStringLiteral(" FROM ") + DOCUMENTS_Table(kADCDATA);
  // Records already in the table are the parameter rows: each one's identifier is bound.
  if (DestTable.RecordCount() > 0) sql += QStringLiteral(" WHERE ADC_ID = :P0");
  // The content of the table on entry selects the rows: records that are present ask for their
  // identifiers, and an empty table reads the whole data table.
  // DOCUMENTS_GetLinkedDocumentFileNames uses the second case on purpose.
  TableDB_ReadTableContent(Link(), sql + QStringLiteral(" ORDER BY ADC_ID"), DestTable, 0);
}

void TGClass_Database::DOCUMENTS_ReadADCData(TGClass_Table& ADCDataTable, const QList<qint32>& AIDList) {
  // This return is essential. With no identifiers the table would stay empty, and
  // DOCUMENTS_ReadADCDataByIDs would then read every document instead of none.
  // DOCUMENTS_DeleteDocumentsOfObject deletes what it gets from here.
  if (AIDList.isEmpty()) return;
  // Each identifier goes into position 0 of a new record, so ADC_ID must be the first field of the
  // table's structure.
  for (qint32 id : AIDList) ADCDataTable.AppendRecord()->SetValueInt(0, id);
  DOCUMENTS_ReadADCDataByIDs(ADCDataTable);
}

// Reads one document without its bytes and hands ownership to the caller. Without a data table the
// result is an empty pointer, while an unknown number throws; callers have to handle both. The
// link keys of the item stay empty.
TQuarloPtr<TGClass_DocumentItem> TGClass_Database::DOCUMENTS_ReadDocumentItem(qint32 ADC_ID) {
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCDATA"))) return {};
  const TBoundRows rows = DOCUMENTS_SelectBound(
      QStringLiteral("SELECT ") + DOCUMENTS_DataColumns(QString()) + QStringLiteral(" FROM ") + DOCUMENTS_Table(kADCDATA) +
          QStringLiteral(" WHERE ADC_ID = ?"),
      {ADC_ID});
  // A row without a type counts as no document, here as well as in the methods that read lists.
  // Here it is an error; the list readers pass over it.
  if (rows.Rows.isEmpty() || rows.Rows.first().value(1).toString().isEmpty())
    throw EQuarloError::CreateResFmt(2132, {ADC_ID});
  TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
  DOCUMENTS_DocumentItemFromRow(*item, rows.Rows.first(), QString(), QString());
  return item;
}

// Appends the documents in the order of the identifier list. Unknown identifiers are passed over
// without an error, unlike in DOCUMENTS_ReadDocumentItem, and an identifier given twice gives two
// items.
void TGClass_Database::DOCUMENTS_ReadDocumentItems(const QList<qint32>& AIDList, TGClass_DocumentItems& ADocumentItems) {
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCDATA"))) return;
  for (qint32 id : AIDList) {
    const TBoundRows rows = DOCUMENTS_SelectBound(QStringLiteral("SELECT ") + DOCUMENTS_DataColumns(QString()) +
                                                      QStringLiteral(" FROM ") + DOCUMENTS_Table(kADCDATA) +
                                                      QStringLiteral(" WHERE ADC_ID = ?"),
                                                  {id});
    for (const QVariantList& r : rows.Rows)
      if (!r.value(1).toString().isEmpty()) DOCUMENTS_DocumentItemFromRow(*ADocumentItems.AddItem(), r, QString(), QString());
  }
}

// Reads the documents linked to one object by joining data and link rows on ADC_ID. Items are
// appended to those already in the collection, so calling this twice on the same object doubles
// them.
void TGClass_Database::DOCUMENTS_ReadDocumentItemsOfObject(TGClass_DocumentsOfObject& DocumentsOfObject) {
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCDATA"))) return;
  const QString a = DOCUMENTS_Table(kADCDATA), l = DOCUMENTS_Table(kADCLINK);
  const TBoundRows rows = DOCUMENTS_SelectBound(
      QStringLiteral("SELECT ") + DOCUMENTS_DataColumns(a) + QStringLiteral(" FROM ") + a + QStringLiteral(" INNER JOIN ") + l +
          QStringLiteral(" ON ") + a + QStringLiteral(".ADC_ID = ") + l + QStringLiteral(".ADC_ID WHERE (") + l +
          QStringLiteral(".PRJ_ID = ?) AND (") + l + QStringLiteral(".INVID = ?) ORDER BY ") + a + QStringLiteral(".ADC_ID"),
      {DocumentsOfObject.PRJID, DocumentsOfObject.INVID});
  for (const QVariantList& r : rows.Rows)
    if (!r.value(1).toString().isEmpty())
      DOCUMENTS_DocumentItemFromRow(*DocumentsOfObject.GetDocumentItems()->AddItem(), r, DocumentsOfObject.PRJID,
                                    DocumentsOfObject.INVID);
}

void TGClass_Database::DOCUMENTS_InitializeDocumentStructure(TGClass_DocumentsOfObject& DocumentsOfObject) {
  DocumentsOfObject.CheckDocumentStructure(DocumentAliasNames(), DOCUMENTS_GetDefaultTree(DocumentsOfObject.LinkType));
}

// The stored tree and the items are read first, so that the final step works on both together with
// the aliases and the default tree.
void TGClass_Database::DOCUMENTS_ReadDocumentsOfObject(TGClass_DocumentsOfObject& DocumentsOfObject) {
  DOCUMENTS_HandleStructure(tecmd_select, DocumentsOfObject);
  DOCUMENTS_ReadDocumentItemsOfObject(DocumentsOfObject);
  DOCUMENTS_InitializeDocumentStructure(DocumentsOfObject);
}

// Loads the row that holds the extra fields of the document's object type, kept in a table of its
// own named after the structure. It returns without a change when the type has no such structure.
void TGClass_Database::DOCUMENTS_LoadDocumentDescription(TGClass_DocumentItem& ADocumentItem) {
  TGClass_ObjectTypeDefinitions* otd = ObjectTypeDefinitions();
  if (!otd) return;
  const QString d = otd->FindObjectTypeDataStructureDesc(ADocumentItem.ADC_DESC(), 33, false, 0);
  if (d.isEmpty() || !otd->HasDefinitionsCoreStructure(d)) return;
  // The table of this object type may not exist yet, so it is brought in before the SELECT that
  // would otherwise fail.
  OBJECTTYPE_CheckObjectTypeADCTables(ADocumentItem.ADC_DESC());
  TGClass_TableStructure* s = otd->FindDefinitionsCoreStructure(d);
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  table->TableStructureInstance()->AssignClass(s);
  TableDB_ReadTableContent(Link(),
                           QStringLiteral("SELECT * FROM ") + DOCUMENTS_Table(QStringLiteral("ADC_") + d) +
                               QStringLiteral(" WHERE ADC_ID = ") + QString::number(ADocumentItem.ADC_ID()),
                           *table, rtcoo(rtcoo_AllowAlternateOrder));
  if (!ADocumentItem.ADC_DESCRecord) ADocumentItem.ADC_DESCRecord = TGClass_Record::CreateRoot();
  // Without a stored row the record just gets the document's number in field 0, so that
  // ADC_DESCRecord is there for the caller in both cases.
  if (TGClass_Record* first = table->GetRecord(0))
    ADocumentItem.ADC_DESCRecord->AssignClass(first);
  else
    ADocumentItem.ADC_DESCRecord->SetValueInt(0, ADocumentItem.ADC_ID());
}

// Collects document numbers from the link table in ascending order and returns how many there are.
// The condition goes into the SQL as it stands, so it must be built by code, with any outside
// value passed through AValues. The list is emptied even when there are no document tables.
int TGClass_Database::DOCUMENTS_ReadDocumentIDs(const QString& ACondition, const QVariantList& AValues,
                                                QList<qint32>& AValueList) {
  AValueList.clear();
  if (!FHasDocumentTables) return 0;
  const TBoundRows rows = DOCUMENTS_SelectBound(QStringLiteral("SELECT ADC_ID FROM ") + DOCUMENTS_Table(kADCLINK) +
                                                    QStringLiteral(" WHERE ") + ACondition + QStringLiteral(" ORDER BY ADC_ID"),
                                                AValues);
  for (const QVariantList& r : rows.Rows) AValueList.append(r.value(0).toInt());
  return int(AValueList.size());
}

// --- writing

void TGClass_Database::DOCUMENTS_HandleDocumentData(TExeCmdAction CmdAction, TGClass_DocumentItem& ADocumentItem,
                                                    bool AddData) {
  // Inserts, updates or deletes the data row, without the blob. AddData tells how the document is
  // kept: true for bytes in the database, false for a link to a file.
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCDATA"))) return;
  const QString table = DOCUMENTS_Table(kADCDATA);
  if (CmdAction == tecmd_delete) {
    DOCUMENTS_ExecBound(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ADC_ID = ?"), {ADocumentItem.ADC_ID()});
    return;
  }
  // Columns and values are built side by side and must grow together in the same order, because
  // both statements below pair them by position.
  QStringList cols{QStringLiteral("ADC_TYPE"), QStringLiteral("ADC_DESC"), QStringLiteral("ADC_OPT"),
                   QStringLiteral("ADC_NAME")};
  QVariantList values{TextValue(ADocumentItem.ADC_TYPE()), TextValue(ADocumentItem.ADC_DESC()), ADocumentItem.ADC_OPT(),
                      TextValue(ADocumentItem.ADC_NAME())};
  // A document without a date leaves both columns out of the statement, so an update keeps the
  // date already stored.
  if (ADocumentItem.ADC_DATETIME() != 0) {
    const QDateTime dt = DateTimeToQDateTime(ADocumentItem.ADC_DATETIME());
    cols << QStringLiteral("ADC_DATE") << QStringLiteral("ADC_TIME");
    // The time is stored as hh:mm, the form DateAndTime expects. Seconds are lost: 14:35:50 comes
    // back as 14:35.
    values << dt.date() << dt.time().toString(QStringLiteral("hh:mm"));
  }
  cols << QStringLiteral("ADC_SIZE");
  // A stored document records its size, which must equal the length of the bytes written. A linked
  // one records size 0 and its file name; ADC_FILE is not written for stored documents.
  if (AddData) {
    values << ADocumentItem.ADC_SIZE();
  } else {
    values << 0;
    cols << QStringLiteral("ADC_FILE");
    values << TextValue(ADocumentItem.ADC_FILE());
  }
  if (DOCUMENTS_HasGUIDColumn()) {
    // A document without an identifier gets a new one, which is also kept in the item. An existing
    // identifier is written unchanged, so copying into the same database has to clear it first.
    if (ADocumentItem.ADC_GUID().isEmpty()) ADocumentItem.SetADC_GUID(NewGuidText());
    cols << QStringLiteral("QUARLOGUID");
    values << ADocumentItem.ADC_GUID();
  }
  if (CmdAction == tecmd_insert) {
    // The number goes to the front of both lists for the INSERT. In the UPDATE below it is
    // appended to the values instead, because its mark stands last, in the WHERE part.
    cols.prepend(QStringLiteral("ADC_ID"));
    values.prepend(ADocumentItem.ADC_ID());
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    DOCUMENTS_ExecBound(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
                        values);
  } else {
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    values << ADocumentItem.ADC_ID();
    DOCUMENTS_ExecBound(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE ADC_ID = ?"),
                        values);
  }
}

// Writes the bytes of the item into its data row and reads them back to compare. The row must
// already exist, and ADC_SIZE must hold the length of the bytes as stored, that is after any
// compression.
void TGClass_Database::DOCUMENTS_WriteDocumentData(TGClass_DocumentItem& ADocumentItem) {
  const TGClass_TableStructure* s = FDatabaseStructures ? FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("ADCDATA")) : nullptr;
  if (!s || !s->FieldDefs()->FindFieldDef(QStringLiteral("ADC_DATA"))) return;
  try {
    if (!ADocumentItem.ADC_DATA) ADocumentItem.ADC_DATA = std::make_unique<TQuarloStream>();
    // A separate copy is needed because the check below replaces ADC_DATA with what it read from
    // the database.
    const QByteArray written = ADocumentItem.ADC_DATA->Bytes();
    if (FDocumentStatementHook) FDocumentStatementHook(QStringLiteral("BLOB ADC_DATA"));
    // MySQL and MariaDB drop the connection for a statement above their packet limit: such
    // a blob is refused before it is sent.
    if (Link().ProviderType() == ProviderType_MySQL) {
      // 65536 bytes are kept free for the rest of the statement. With a limit of 1048576 a blob of
      // 983040 bytes still passes, and one byte more is refused. A limit of 0 or less switches
      // this check off.
      const qint64 packet = Link().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT @@max_allowed_packet")).toLongLong();
      if (packet > 0 && written.size() + 65536 > packet) throw EQuarloError::CreateRes(2872);
    }
    ADocumentItem.ADC_DATA->SetPosition(0);
    Link().QXO_PutBlobData(DOCUMENTS_Table(kADCDATA), QStringLiteral("ADC_DATA"),
                           QStringLiteral("(ADC_ID = ") + QString::number(ADocumentItem.ADC_ID()) + u')', ftBlob,
                           *ADocumentItem.ADC_DATA);
    // The read-back finds data that the server cut or changed without an error. It reads without
    // unpacking, so stored form is compared with stored form. On any failure the item gets back
    // the bytes it was meant to write.
    try {
      DOCUMENTS_ReadDocumentData(ADocumentItem, false);
      if (ADocumentItem.ADC_DATA->Size() != ADocumentItem.ADC_SIZE() || ADocumentItem.ADC_DATA->Bytes() != written)
        throw EQuarloError::CreateRes(2872);
    } catch (...) {
      ADocumentItem.ADC_DATA = std::make_unique<TQuarloStream>(written);
      throw;
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, 2873, {ADocumentItem.ADC_NAME(), ADocumentItem.ADC_ID()}, EC_QXO_Error);
  }
}

// Writes the row that ties a document to a project and INVID. Delete and update find it by the
// document number alone, so they affect every link row of that document; any command other than
// insert and delete is treated as an update.
void TGClass_Database::DOCUMENTS_HandleDocumentLink(TExeCmdAction CmdAction, TGClass_DocumentItem& ADocumentItem) {
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCLINK"))) return;
  const QString table = DOCUMENTS_Table(kADCLINK);
  switch (CmdAction) {
    case tecmd_delete:
      DOCUMENTS_ExecBound(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ADC_ID = ?"), {ADocumentItem.ADC_ID()});
      return;
    case tecmd_insert:
      DOCUMENTS_ExecBound(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ADC_ID, PRJ_ID, INVID) VALUES (?, ?, ?)"),
                          {ADocumentItem.ADC_ID(), ADocumentItem.ADCLink_PRJID(), ADocumentItem.ADCLink_INVID()});
      break;
    default:
      DOCUMENTS_ExecBound(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET PRJ_ID = ?, INVID = ? WHERE ADC_ID = ?"),
                          {ADocumentItem.ADCLink_PRJID(), ADocumentItem.ADCLink_INVID(), ADocumentItem.ADC_ID()});
      break;
  }
  // Tells the object details that this INVID now has documents. Deletion has returned before this
  // point, since a deleted link must not add anything.
  if (FObjectDetailsDocuments) FObjectDetailsDocuments->CheckAddINVID(ADocumentItem.ADCLink_INVID());
}

// Writes the row of extra fields in the table of the document's object type. Documents without
// such a type or structure have no row, and the call does nothing. A deletion needs ADC_DESC in
// the item too, because it names the table.
void TGClass_Database::DOCUMENTS_HandleDescription(TExeCmdAction CmdAction, TGClass_DocumentItem& ADocumentItem) {
  TGClass_ObjectTypeDefinitions* otd = ObjectTypeDefinitions();
  if (!otd || ADocumentItem.ADC_DESC().isEmpty()) return;
  const QString d = otd->FindObjectTypeDataStructureDesc(ADocumentItem.ADC_DESC(), 33, false, 0);
  TGClass_TableStructure* s = d.isEmpty() ? nullptr : otd->FindDefinitionsCoreStructure(d);
  if (!s) return;
  OBJECTTYPE_CheckObjectTypeADCTables(ADocumentItem.ADC_DESC());
  if (!ADocumentItem.ADC_DESCRecord) ADocumentItem.ADC_DESCRecord = TGClass_Record::CreateRoot();
  TGClass_Record& rec = *ADocumentItem.ADC_DESCRecord;
  // The number is set on every call, as the item may have received a new one since the record was
  // loaded, for example when it is copied.
  rec.SetValueInt(0, ADocumentItem.ADC_ID());
  // When depth information is attached to the item, it overwrites fields 2 and 3 of the record,
  // top before bottom.
  if (ADocumentItem.ADC_DepthInfo) {
    rec.SetValueReal(2, ADocumentItem.ADC_DepthInfo->DepthTop);
    rec.SetValueReal(3, ADocumentItem.ADC_DepthInfo->DepthBottom);
  }
  if (FDocumentStatementHook) FDocumentStatementHook(QStringLiteral("DESCRIPTION"));
  TableDB_RecordActionExecute(Link(), CmdAction, &rec, TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("ADC_") + d),
                              QStringLiteral("ADC_ID"), *s->FieldDefs(), -1, false);
}

void TGClass_Database::DOCUMENTS_AddDocument(TGClass_DocumentItem& ADocumentItem, bool AddData) {
  DOCUMENTS_AddDocumentRows(ADocumentItem, AddData, {});
}

void TGClass_Database::DOCUMENTS_AddDocumentRows(TGClass_DocumentItem& ADocumentItem, bool AddData,
                                                 const std::function<void()>& AAlsoInTransaction) {
  // Kept so that a failed attempt leaves the item with the number it came with.
  const qint32 oldID = ADocumentItem.ADC_ID();
  // The description tables are brought in before the rows' transaction: MySQL and MariaDB
  // end a transaction at any table creation.
  if (TGClass_ObjectTypeDefinitions* otd = ObjectTypeDefinitions(); otd && !ADocumentItem.ADC_DESC().isEmpty()) {
    const QString d = otd->FindObjectTypeDataStructureDesc(ADocumentItem.ADC_DESC(), 33, false, 0);
    if (!d.isEmpty() && otd->FindDefinitionsCoreStructure(d)) OBJECTTYPE_CheckObjectTypeADCTables(ADocumentItem.ADC_DESC());
  }
  // Each round is a complete write scope. The number is the highest one plus 1, so two writers can
  // pick the same: both read 41 and try 42, one fails on the unique key, and its next round reads
  // 42 and takes 43.
  for (int attempt = 1;; ++attempt) {
    try {
      DOCUMENTS_InWriteScope([&] {
        const TBoundRows max =
            DOCUMENTS_SelectBound(QStringLiteral("SELECT MAX(ADC_ID) FROM ") + DOCUMENTS_Table(kADCDATA), {});
        // MAX over an empty table gives NULL, so the first document gets number 1.
        const qint32 id = max.Rows.isEmpty() || max.Rows.first().value(0).isNull() ? 1 : max.Rows.first().value(0).toInt() + 1;
        ADocumentItem.SetADC_ID(id);
        if (FDocumentBeforeInsertHook) FDocumentBeforeInsertHook(id);
        // The data row comes first because the bytes are then written into that existing row. The
        // number must be set in the item before, since each of the calls takes it from there.
        DOCUMENTS_HandleDocumentData(tecmd_insert, ADocumentItem, AddData);
        if (AddData) DOCUMENTS_WriteDocumentData(ADocumentItem);
        DOCUMENTS_HandleDocumentLink(tecmd_insert, ADocumentItem);
        DOCUMENTS_HandleDescription(tecmd_insert, ADocumentItem);
        // The extra work shares the transaction and runs again in every round. It must first undo
        // what an earlier round left in memory, because the rollback restores nothing but the
        // database.
        if (AAlsoInTransaction) AAlsoInTransaction();
      });
      return;
    } catch (const std::exception& e) {
      ADocumentItem.SetADC_ID(oldID);
      // A key collision is the one error worth repeating. The scope has already been rolled back
      // here, so the next round starts from the state before the call.
      if (attempt < kIdAttempts && IsUniqueKeyViolation(e)) continue;
      throw;
    }
  }
}

void TGClass_Database::DOCUMENTS_AddPhoto(TGClass_DocumentsOfObject& ADocumentsOfObject,
                                          TGClass_DocumentStructureNode* ParentFolder, const QString& PhotoName,
                                          const TQuarloStream& PhotoData) {
  // The item joins the object's collection before anything is written; the handler at the end
  // removes it again if the photo cannot be stored.
  TGClass_DocumentItem* item = ADocumentsOfObject.GetDocumentItems()->AddItem();
  try {
    item->SetADC_TYPE(QStringLiteral("JPG"));
    item->SetADC_NAME(PhotoName);
    item->SetADC_DATETIME(Now());
    item->SetADCLink_DatabaseName(DatabaseName());
    item->SetADCLink_PRJID(ADocumentsOfObject.PRJID);
    item->SetADCLink_INVID(ADocumentsOfObject.INVID);
    item->SetADC_DESC(QStringLiteral("AD_FOTO"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(PhotoData.Bytes());
    // The size must be set before the rows are written, because DOCUMENTS_WriteDocumentData
    // compares the bytes it reads back with it.
    item->SetADC_SIZE(qint32(item->ADC_DATA->Size()));
    TGClass_DocumentStructure* tree = ADocumentsOfObject.GetDocumentStructure();
    TGClass_DocumentStructureNode* parent = ParentFolder ? ParentFolder : tree->GetRootNode();
    TGClass_DocumentStructureNode* node = nullptr;
    const bool wasNew = tree->NewDocTree;
    DOCUMENTS_AddDocumentRows(*item, true, [&] {
      // Clears up after an earlier round: its tree node carries a number that was not kept, and
      // the rolled back INSERT of the tree had already cleared NewDocTree. Without the reset, the
      // next round would update a tree row that does not exist.
      if (node) parent->GetChildNodes()->FreeCollectionItem(node);
      tree->NewDocTree = wasNew;
      node = tree->AddDocument(parent, item->ADC_ID());
      DOCUMENTS_HandleStructure(tecmd_update, ADocumentsOfObject);
    });
  } catch (...) {
    ADocumentsOfObject.GetDocumentItems()->FreeCollectionItem(item);
    throw;
  }
}

TQuarloPtr<TGClass_DocumentItem> TGClass_Database::DOCUMENTS_InsertLink(TGClass_DocumentsOfObject& AParentFolder,
                                                                        const QString& AInputName,
                                                                        const QString& ADocDescriptor, bool IsWebLink) {
  // The object type of the document must be known before any row is written; an unknown one is an
  // error.
  if (!ObjectTypeDefinitions() || !ObjectTypeDefinitions()->HasObjectType(ADocDescriptor, false))
    throw EQuarloError::CreateResFmt(8522, {ADocDescriptor});
  TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
  if (IsWebLink) {
    item->SetADC_TYPE(QStringLiteral("URL"));
    item->SetADC_FILE(AInputName);
    item->SetADC_NAME(AInputName);
    item->SetADC_DATETIME(Now());
  } else {
    const QFileInfo info(AInputName);
    // The type is the part after the last dot, so "a.tar.gz" gives "gz". A name without a dot
    // gives an empty type.
    item->SetADC_TYPE(info.fileName().contains(u'.') ? info.suffix() : QString());
    // The stored name uses aliases in place of known folders, so it still resolves after an alias
    // is pointed at another folder. DOCUMENTS_GetDocumentFileName turns it back into a path.
    item->SetADC_FILE(DOCUMENTS_GetAliasFileName(AInputName));
    item->SetADC_NAME(info.fileName());
    item->SetADC_DATETIME(info.exists() ? QDateTimeToDateTime(info.lastModified()) : Now());
  }
  item->SetADCLink_DatabaseName(DatabaseName());
  // These two fixed keys mark a document of the database itself. DOCUMENTS_ReadChildLinkKeys
  // leaves DBDEF out of the projects, and DOCUMENTS_ScopeCondition finds such documents by
  // DATABASE.
  item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  item->SetADCLink_INVID(QStringLiteral("DATABASE"));
  item->SetADC_DESC(ADocDescriptor);
  DOCUMENTS_AddDocumentRows(*item, false, [&] {
    // The tree is read anew in each round, inside the transaction. This also drops a node left in
    // memory by a failed round, so no separate clean-up as in DOCUMENTS_AddPhoto is needed.
    DOCUMENTS_HandleStructure(tecmd_select, AParentFolder);
    TGClass_DocumentStructure* tree = AParentFolder.GetDocumentStructure();
    TGClass_DocumentStructureNode* folder = tree->FindFolder(ResStr(8161));
    // The folder is found by its resource text and made at the first link. The item's number is
    // already set when this code runs, so the node can refer to it.
    if (!folder) folder = tree->AddPath(ResStr(8161), AdcTet_Unknown, nullptr, AdcNode_User, nullptr);
    tree->AddDocument(folder, item->ADC_ID());
    DOCUMENTS_HandleStructure(tecmd_update, AParentFolder);
  });
  return item;
}

bool TGClass_Database::DOCUMENTS_AskSaveAsFile(TGClass_DocumentItem& ADocumentItem, const TQuarloStream& NewData,
                                               quint16 AMessage) {
  // Offers a file as a way out when the data cannot go into the database. "No" returns true and
  // gives up the data, "Cancel" or a closed file dialog returns false, and a saved file returns
  // true.
  const int answer = AskMessage(ResStr(AMessage) + u' ' + ResStr(2888), ResStr(1732),
                                MsgDlgButtons({mbYes, mbNo, mbCancel}), mbYes, mtConfirmation);
  if (answer == mrNo) return true;
  if (answer != mrYes) return false;
  TFileDialogRequest request;
  request.Filters = QStringList{ADocumentItem.GetFileSaveFilter()};
  request.FileName = MakeValidFileName(ADocumentItem.GetZipName());
  if (!QuarloDialogs().SaveFileName(request)) return false;
  NewData.SaveToFile(request.FileName);
  return true;
}

bool TGClass_Database::DOCUMENTS_UpdateDocumentData(TGClass_DocumentItem& ADocumentItem, const TQuarloStream& NewData,
                                                    TDateTime NewDate) {
  // NewData is the plain content. If the document is kept compressed, the copy is packed here, so
  // a caller must not pass bytes that are packed already.
  QByteArray stored = NewData.Bytes();
  if (ADocumentItem.DataCompressed()) ZipStreamInPlace(stored, ADocumentItem.GetZipName());
  // Kilobytes to bytes in 64 bits; in 32 bits the product would overflow from 2097152 KB on. The
  // limit is compared with the packed size, so a large document that compresses well still fits.
  const qint64 limit = qint64(DOCUMENTS_MaxDocumentSize(ADocumentItem.ADC_TYPE())) * 1024;
  if (limit > 0 && stored.size() > limit) return DOCUMENTS_AskSaveAsFile(ADocumentItem, NewData, 2887);
  const TDateTime oldDate = ADocumentItem.ADC_DATETIME();
  const qint32 oldSize = ADocumentItem.ADC_SIZE();
  // The old bytes, size and date are kept as copies, because the scope changes the item before it
  // is known whether the rows can be written.
  std::unique_ptr<TQuarloStream> oldData;
  if (ADocumentItem.ADC_DATA) oldData = std::make_unique<TQuarloStream>(ADocumentItem.ADC_DATA->Bytes());
  try {
    // Size and date are set before the writes, which take them from the item. The bytes and the
    // data row change together or not at all.
    DOCUMENTS_InWriteScope([&] {
      ADocumentItem.ADC_DATA = std::make_unique<TQuarloStream>(stored);
      ADocumentItem.SetADC_SIZE(qint32(stored.size()));
      ADocumentItem.SetADC_DATETIME(NewDate);
      DOCUMENTS_WriteDocumentData(ADocumentItem);
      DOCUMENTS_HandleDocumentData(tecmd_update, ADocumentItem, true);
    });
    // After a successful write the item holds the packed bytes; it gets the plain content again,
    // so that it can be used without unpacking.
    if (ADocumentItem.DataCompressed()) ADocumentItem.ADC_DATA = std::make_unique<TQuarloStream>(NewData.Bytes());
    return true;
  } catch (const std::exception&) {
    // The transaction took the rows back; the item gets its old bytes, size and date.
    ADocumentItem.ADC_DATA = std::move(oldData);
    ADocumentItem.SetADC_SIZE(oldSize);
    ADocumentItem.SetADC_DATETIME(oldDate);
    // The result is the user's answer here. True from this method therefore does not prove that
    // the rows were written: it also comes back after "No" or after saving to a file.
    return DOCUMENTS_AskSaveAsFile(ADocumentItem, NewData, 2889);
  }
}

void TGClass_Database::DOCUMENTS_ChangeDocumentsLinks(const QList<qint32>& ADocumentIDList,
                                                      TGClass_DocumentsOfObject& SourceDocumentsOfObject,
                                                      TGClass_DocumentsOfObject& DestDocumentsOfObject) {
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCLINK"))) return;
  // Numbers that the source object does not hold are passed over. The items are collected first,
  // since moving them later changes the source collection.
  QList<TGClass_DocumentItem*> moved;
  for (qint32 id : ADocumentIDList)
    if (TGClass_DocumentItem* item = SourceDocumentsOfObject.FindADCObjectByID(id)) moved << item;
  if (moved.isEmpty()) return;
  // All links change in one scope, and the collections in memory follow after it. If the scope
  // throws, the items are still with the source, in agreement with the rows. The stored folder
  // trees are not touched here.
  DOCUMENTS_InWriteScope([&] {
    for (TGClass_DocumentItem* item : moved)
      DOCUMENTS_ExecBound(QStringLiteral("UPDATE ") + DOCUMENTS_Table(kADCLINK) + QStringLiteral(" SET PRJ_ID = ?, INVID = ? WHERE ADC_ID = ?"),
                          {DestDocumentsOfObject.PRJID, DestDocumentsOfObject.INVID, item->ADC_ID()});
  });
  for (TGClass_DocumentItem* item : moved)
    DestDocumentsOfObject.GetDocumentItems()->MoveCollectionItemFrom(SourceDocumentsOfObject.GetDocumentItems(), item);
  if (FObjectDetailsDocuments) {
    // The source loses its mark just when its last document has gone.
    if (SourceDocumentsOfObject.Items().isEmpty()) FObjectDetailsDocuments->DeleteINVID(SourceDocumentsOfObject.INVID);
    FObjectDetailsDocuments->CheckAddINVID(DestDocumentsOfObject.INVID);
  }
}

void TGClass_Database::DOCUMENTS_DeleteDocument(TGClass_DocumentItem& ADocumentItem) {
  // The rows that depend on the document go first and its data row last. The item needs at least
  // ADC_ID and ADC_DESC. The folder tree is not changed here.
  DOCUMENTS_InWriteScope([&] {
    DOCUMENTS_HandleDescription(tecmd_delete, ADocumentItem);
    DOCUMENTS_HandleDocumentLink(tecmd_delete, ADocumentItem);
    DOCUMENTS_HandleDocumentData(tecmd_delete, ADocumentItem, false);
  });
}

void TGClass_Database::DOCUMENTS_DeleteDocumentsOfObject(const QString& AProjectID, qint32 AObjectID) {
  if (!FHasDocumentTables) return;
  QString condition;
  QVariantList values;
  // -1 takes the whole project with all its objects; any other value takes one object through the
  // pattern of its INVID. The same condition is used for the link table and the tree table, as
  // both have the columns PRJ_ID and INVID.
  if (AObjectID == -1) {
    condition = QStringLiteral("(PRJ_ID = ?)");
    values << AProjectID;
  } else {
    condition = QStringLiteral("INVID LIKE ?");
    values << INFO_LocationINVIDPattern(AProjectID, AObjectID);
  }
  QList<qint32> ids;
  DOCUMENTS_ReadDocumentIDs(condition, values, ids);
  DOCUMENTS_InWriteScope([&] {
    if (!ids.isEmpty()) {
      TQuarloPtr<TGClass_Table> data = TGClass_Table::CreateRoot();
      if (!TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCDATA"), *data)) return;
      DOCUMENTS_ReadADCData(*data, ids);
      const TGClass_FieldDefs* fields = data->TableStructureInstance()->FieldDefs();
      const int idPos = fields->FindFieldIndex(QStringLiteral("ADC_ID")), descPos = fields->FindFieldIndex(QStringLiteral("ADC_DESC"));
      // Starts with every linked number and loses those that have a data row. With links 3, 5 and
      // 8 and data rows 3 and 8, number 5 is left over, and just its link row is deleted below.
      QList<qint32> orphans = ids;
      for (int row = 0; row < data->RecordCount(); ++row) {
        // A temporary item with number and description type is enough for
        // DOCUMENTS_DeleteDocument; the bytes are not read. Its own write scope becomes a
        // savepoint inside this one.
        TQuarloPtr<TGClass_DocumentItem> scratch = TGClass_DocumentItem::CreateRoot();
        scratch->SetADC_ID(data->GetRecord(row)->GetValueInt(idPos));
        scratch->SetADC_DESC(data->GetRecord(row)->GetValue(descPos));
        orphans.removeAll(scratch->ADC_ID());
        DOCUMENTS_DeleteDocument(*scratch);
      }
      // A link row whose data row is missing goes as well.
      for (qint32 id : orphans) {
        TQuarloPtr<TGClass_DocumentItem> scratch = TGClass_DocumentItem::CreateRoot();
        scratch->SetADC_ID(id);
        DOCUMENTS_HandleDocumentLink(tecmd_delete, *scratch);
      }
    }
    if (DOCUMENTS_HasStructure(QStringLiteral("ADCSTRUC")))
      DOCUMENTS_ExecBound(QStringLiteral("DELETE FROM ") + DOCUMENTS_Table(kADCSTRUC) + QStringLiteral(" WHERE ") + condition, values);
  });
  // The details are told after the rows are gone, so a failed deletion leaves them as they were.
  if (FObjectDetailsDocuments) {
    if (AObjectID == -1)
      FObjectDetailsDocuments->DeleteProject(AProjectID);
    else
      FObjectDetailsDocuments->DeleteObject(AProjectID, AObjectID);
  }
}

// --- nodes of the object manager

bool TGClass_Database::DOCUMENTS_AllowOnNode(TADCObjectNode Node) const {
  if (!DOCUMENTS_CanUse()) return false;
  // The settings hold one bit per kind of node: node 2 is tested with 1 << 2 = 4. Values from 8 on
  // are refused.
  return Node < 8 && (DOCUMENTS_GetObjectTypeDefs()->GetObjectNodes() & (1u << Node)) != 0;
}

bool TGClass_Database::DOCUMENTS_ShowDocumentsOnNode(TADCObjectNode Node) {
  return INFO_DetailsInObjectManager() && DOCUMENTS_AllowOnNode(Node) && ObjectTypeDefinitions() &&
         ObjectTypeDefinitions()->HasADCTypes();
}

bool TGClass_Database::DOCUMENTS_CheckDocumentRefresh() {
  return DOCUMENTS_CanUse() && ObjectTypeDefinitions() && ObjectTypeDefinitions()->HasADCTypes() &&
         INFO_DetailsInObjectManager();
}

// Lists the keys below a node that have documents, leaving out the node's own. An unsupported kind
// of parent returns before the list is emptied, so the caller's content stays.
void TGClass_Database::DOCUMENTS_ReadChildLinkKeys(TADC_TreeEntryType ParentType, const QString& AProjectID,
                                                   qint32 AObjectID, QStringList& AValueList) {
  QString sql;
  QVariantList values;
  const QString l = DOCUMENTS_Table(kADCLINK);
  switch (ParentType) {
    case AdcTet_Database:
      sql = QStringLiteral("SELECT DISTINCT PRJ_ID FROM ") + l + QStringLiteral(" WHERE PRJ_ID <> ? ORDER BY PRJ_ID");
      values << QStringLiteral("DBDEF");
      break;
    case AdcTet_Project:
      sql = QStringLiteral("SELECT DISTINCT INVID FROM ") + l + QStringLiteral(" WHERE (PRJ_ID = ?) AND (INVID <> ?) ORDER BY INVID");
      values << AProjectID << QStringLiteral("PROJECT");
      break;
    case AdcTet_Location:
      sql = QStringLiteral("SELECT DISTINCT INVID FROM ") + l +
            QStringLiteral(" WHERE (INVID LIKE ?) AND ( NOT (INVID LIKE ?)) ORDER BY INVID");
      // The first pattern takes the keys of the object, and the second removes the object's own.
      // For project ABC123 and object 7 the latter is "ABC1230007___000", where each underscore
      // stands for any one character in LIKE.
      values << INFO_LocationINVIDPattern(AProjectID, AObjectID)
             << AProjectID + QStringLiteral("%1").arg(AObjectID, 4, 10, QChar(u'0')) + QStringLiteral("___000");
      break;
    default: return;
  }
  AValueList.clear();
  for (const QVariantList& r : DOCUMENTS_SelectBound(sql, values).Rows) AValueList << r.value(0).toString();
}

// Replaces the content of the list with the children that have documents, each with a display name
// and a read-only mark. A child is read-only when its kind of node does not allow documents,
// whatever the parent's state.
void TGClass_Database::DOCUMENTS_GetChildDocumentsList(TADC_TreeEntryType ParentType, const QString& PRJID, qint32 LOCID,
                                                       bool ParentReadOnly, TGClass_DocumentLinks& ADocumentLinks) {
  for (TGClass_DocumentLink* l : ADocumentLinks.Links()) ADocumentLinks.FreeCollectionItem(l);
  QStringList keys;
  DOCUMENTS_ReadChildLinkKeys(ParentType, PRJID, LOCID, keys);
  if (keys.isEmpty()) return;
  if (ParentType == AdcTet_Database) {
    TQuarloPtr<TGClass_ProjectList> projects = TGClass_ProjectList::CreateRoot();
    PRJMAN_ReadProjectList(*projects, true, true);
    for (const QString& key : keys) {
      TGClass_DocumentLink* link = ADocumentLinks.AddLink();
      // The first 6 characters are taken as the project id. The id also serves as the name until
      // the project list supplies a better one.
      link->SetADC_PRJID(key.left(6));
      link->SetADC_INVID(QStringLiteral("PROJECT"));
      bool readOnly = DOCUMENTS_AllowOnNode(adcn_Project) ? ParentReadOnly : true;
      link->SetADC_NAME(link->ADC_PRJID());
      for (TGClass_ProjectParams* p : projects->Projects())
        if (SameText(p->PrjID(), link->ADC_PRJID())) {
          link->SetADC_NAME(p->PrjName());
          if (p->IsReadOnly()) readOnly = true;
          break;
        }
      link->SetADC_READONLY(readOnly);
    }
  } else if (ParentType == AdcTet_Project) {
    QStringList objects;
    // Keys of 16 characters or more (fewer for a project stored with a shorter id).
    const auto whole = [](const QString& AKey) { return AKey.size() >= InvidProjectLength(AKey) + 10; };
    for (const QString& key : keys) {
      if (!whole(key)) continue;
      bool ok = false;
      // A sub-number of 0 marks the key of the object itself. Such a key goes into the list
      // directly; other keys stand for something below the object.
      const int sub = InvidSubNumberText(key).toInt(&ok);
      if (ok && sub == 0) {
        objects << key;
        continue;
      }
      const QString object = InvidObjectPart(key);
      bool hasObject = false;
      for (const QString& k : keys)
        if (whole(k) && InvidObjectPart(k) == object && InvidSubNumberText(k).toInt() == 0) hasObject = true;
      if (!hasObject) objects << object + QStringLiteral("???000");
    }
    // Several keys below the same object give the same substitute, which must appear once.
    objects.removeDuplicates();
    objects.sort();
    for (const QString& e : objects) {
      TGClass_DocumentLink* link = ADocumentLinks.AddLink();
      link->SetADC_PRJID(PRJID);
      link->SetADC_INVID(e);
      const bool r = DOCUMENTS_AllowOnNode(adcn_Location) ? ParentReadOnly : true;
      const TBoundRows rows = DOCUMENTS_SelectBound(QStringLiteral("SELECT INVID, LONGNAME, OPT_PARAM FROM ") +
                                                        DOCUMENTS_Table(QStringLiteral("LOC_LOCREG")) +
                                                        QStringLiteral(" WHERE (PRJ_ID = ?) AND (LOCID = ?)"),
                                                    {PRJID, link->GetObjectID()});
      // Without a registry row the object is shown by its number, and a substitute key stays in
      // place. With a row, the registered INVID replaces it, and bit 1 of OPT_PARAM makes the
      // object read-only.
      if (rows.Rows.isEmpty()) {
        link->SetADC_NAME(QString::number(link->GetObjectID()));
        link->SetADC_READONLY(r);
      } else {
        link->SetADC_INVID(rows.Rows.first().value(0).toString());
        link->SetADC_NAME(rows.Rows.first().value(1).toString());
        link->SetADC_READONLY(r || (rows.Rows.first().value(2).toInt() & 1));
      }
    }
  } else if (ParentType == AdcTet_Location) {
    for (const QString& key : keys) {
      TGClass_DocumentLink* link = ADocumentLinks.AddLink();
      link->SetADC_PRJID(PRJID);
      link->SetADC_INVID(key);
      link->SetADC_READONLY(DOCUMENTS_AllowOnNode(adcn_Measurementpoint) ? ParentReadOnly : true);
      link->SetADC_NAME(key);
      // The display name from the registry of the key's record code.
      const qint32 reg = ObjectTypeDefinitions() ? ObjectTypeDefinitions()->GetRegisterType(link->GetINVType()) : 0;
      const QString table = reg == 1 ? QStringLiteral("LOC_FILREG") : reg == 2 ? QStringLiteral("LOC_PRBREG") : QStringLiteral("LOC_LOCREG");
      const QString column = reg == 1 || reg == 2 ? QStringLiteral("INVNAME") : QStringLiteral("LONGNAME");
      const TBoundRows names = DOCUMENTS_SelectBound(
          QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM ") + DOCUMENTS_Table(table) + QStringLiteral(" WHERE INVID = ?"),
          {key});
      if (!names.Rows.isEmpty() && !names.Rows.first().value(0).toString().isEmpty())
        link->SetADC_NAME(names.Rows.first().value(0).toString());
    }
  }
}

void TGClass_Database::DOCUMENTS_GetAllDocumentsList(TADC_TreeEntryType ParentType, const QString& PRJID, qint32 LOCID,
                                                     bool ParentReadOnly, TGClass_DocumentLinks& ADocumentLinks) {
  // Unlike DOCUMENTS_GetChildDocumentsList, this goes through the registries and the project list,
  // so children without documents are listed too. The old content is dropped first, and an
  // unsupported kind of parent leaves the list empty.
  for (TGClass_DocumentLink* l : ADocumentLinks.Links()) ADocumentLinks.FreeCollectionItem(l);
  auto add = [&](const QString& APrjID, const QString& AINVID, const QString& AName, bool AReadOnly) {
    TGClass_DocumentLink* link = ADocumentLinks.AddLink();
    link->SetADC_PRJID(APrjID);
    link->SetADC_INVID(AINVID);
    // A child without a name is shown by its INVID.
    link->SetADC_NAME(AName.isEmpty() ? AINVID : AName);
    link->SetADC_READONLY(AReadOnly);
  };
  switch (ParentType) {
    case AdcTet_Location: {
      const bool readOnly = DOCUMENTS_AllowOnNode(adcn_Measurementpoint) ? ParentReadOnly : true;
      const QString pattern = INFO_LocationINVIDPattern(PRJID, LOCID);
      for (const char* registry : {"LOC_PRBREG", "LOC_FILREG"}) {
        const TBoundRows rows = DOCUMENTS_SelectBound(QStringLiteral("SELECT INVID, INVNAME FROM ") +
                                                          DOCUMENTS_Table(QString::fromLatin1(registry)) +
                                                          QStringLiteral(" WHERE (INVID LIKE ?) ORDER BY INVID"),
                                                      {pattern});
        for (const QVariantList& r : rows.Rows) add(PRJID, r.value(0).toString(), r.value(1).toString(), readOnly);
      }
      break;
    }
    case AdcTet_Project: {
      const bool allowed = DOCUMENTS_AllowOnNode(adcn_Location);
      const TBoundRows rows = DOCUMENTS_SelectBound(QStringLiteral("SELECT INVID, LONGNAME, OPT_PARAM FROM ") +
                                                        DOCUMENTS_Table(QStringLiteral("LOC_LOCREG")) +
                                                        QStringLiteral(" WHERE (PRJ_ID = ?) ORDER BY INVID"),
                                                    {PRJID});
      for (const QVariantList& r : rows.Rows)
        add(PRJID, r.value(0).toString(), r.value(1).toString(), !allowed || ParentReadOnly || (r.value(2).toInt() & 1));
      break;
    }
    case AdcTet_Database: {
      const bool allowed = DOCUMENTS_AllowOnNode(adcn_Project);
      TQuarloPtr<TGClass_ProjectList> projects = TGClass_ProjectList::CreateRoot();
      PRJMAN_ReadProjectList(*projects, true, true);
      for (TGClass_ProjectParams* p : projects->Projects())
        add(p->PrjID(), QStringLiteral("PROJECT"), p->PrjName(), !allowed || ParentReadOnly || p->IsReadOnly());
      break;
    }
    default: break;
  }
}

void TGClass_Database::DOCUMENTS_CheckAlreadyInserted(TGClass_DocumentsOfObject* DocumentsOfObject,
                                                      const QStringList& AInList, QStringList& AResultList,
                                                      QStringList& AAlreadyInList) {
  // Splits file names into new ones and those the object already has. The two lists differ in
  // content: AResultList gets file names, AAlreadyInList the document numbers as text. Without an
  // object every name counts as new.
  AResultList.clear();
  AAlreadyInList.clear();
  for (const QString& n : AInList) {
    const qint32 id = DocumentsOfObject ? DOCUMENTS_CheckAlreadyInsertedFile(*DocumentsOfObject, n) : -1;
    if (id != -1)
      AAlreadyInList << QString::number(id);
    else
      AResultList << n;
  }
}

qint32 TGClass_Database::DOCUMENTS_CheckAlreadyInsertedFile(TGClass_DocumentsOfObject& DocumentsOfObject,
                                                            const QString& AFileName) {
  // The stored name is expanded first, because it may contain aliases while AFileName is a real
  // path. The comparison ignores case, and -1 means that no document refers to the file.
  for (TGClass_DocumentItem* item : DocumentsOfObject.Items())
    if (!item->GetStoredFileName().isEmpty() && SameText(DOCUMENTS_GetDocumentFileName(item->GetStoredFileName()), AFileName))
      return item->ADC_ID();
  return -1;
}

// --- lookups of display

qint32 TGClass_Database::DOCUMENTS_GetADCIDByMapName(const QString& AMapName) {
  // The name of a map must identify one document. None and several are separate errors, the second
  // with the number found, since taking any one of them could show the wrong map.
  const TBoundRows rows = DOCUMENTS_SelectBound(QStringLiteral("SELECT ADC_ID FROM ") + DOCUMENTS_Table(kADCDATA) +
                                                    QStringLiteral(" WHERE ADC_TYPE = ? AND ADC_NAME = ?"),
                                                {QStringLiteral("QGM"), AMapName});
  if (rows.Rows.isEmpty()) throw EQuarloError::CreateResFmt(1370, {AMapName});
  if (rows.Rows.size() > 1) throw EQuarloError::CreateResFmt(10143, {QString::number(rows.Rows.size()), AMapName});
  return rows.Rows.first().value(0).toInt();
}

void TGClass_Database::DOCUMENTS_GetLinkedDocumentFileNames(QStringList& FileList, bool ShortPath) {
  TQuarloPtr<TGClass_Table> data = TGClass_Table::CreateRoot();
  if (!TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCDATA"), *data)) return;
  // The table has a structure but no records, which makes this read all documents, without their
  // bytes.
  DOCUMENTS_ReadADCDataByIDs(*data);
  const TGClass_FieldDefs* fields = data->TableStructureInstance()->FieldDefs();
  const int typePos = fields->FindFieldIndex(QStringLiteral("ADC_TYPE")), filePos = fields->FindFieldIndex(QStringLiteral("ADC_FILE"));
  for (int row = 0; row < data->RecordCount(); ++row) {
    const QString type = data->GetRecord(row)->GetValue(typePos), file = data->GetRecord(row)->GetValue(filePos);
    // Pseudo types and documents without a file name do not stand for a linked file. The rest is
    // appended to the caller's list without duplicates, with aliases kept when ShortPath is set.
    if (IsADCPseudoType(type) || file.isEmpty()) continue;
    const QString name = ShortPath ? file : DOCUMENTS_GetDocumentFileName(file);
    if (!FileList.contains(name)) FileList << name;
  }
}

void TGClass_Database::DOCUMENTS_LoadBoreholeImageDescriptions(TGClass_DocumentItems& ADocumentItems,
                                                              const QString& AUnitSystem) {
  int i = 0;
  // The index advances just for an item that stays. After a removal the next item has moved to the
  // same position, and advancing would skip it.
  while (i < ADocumentItems.Count()) {
    TGClass_DocumentItem* item = ADocumentItems.Item(i);
    TGClass_TableStructure* s =
        ObjectTypeDefinitions() ? ObjectTypeDefinitions()->FindObjectTypeDataStructure(item->ADC_DESC(), 33, false, 0) : nullptr;
    // The depth fields may go by either of two names; the first is preferred, and -1 means that
    // neither exists. It must be called with a structure present, as the line that uses it checks.
    auto pos = [s](const char* a, const char* b) {
      int p = s->FieldDefs()->FindFieldIndex(QLatin1String(a));
      if (p < 0) p = s->FieldDefs()->FindFieldIndex(QLatin1String(b));
      return p;
    };
    const int top = s ? pos("DEPTHTOP", "DEPTHFROM") : -1, bottom = s ? pos("DEPTHBOT", "DEPTHTO") : -1;
    // An item whose type has no depth range cannot be placed as a borehole image and is removed
    // from the collection.
    if (!s || top < 0 || bottom < 0) {
      ADocumentItems.FreeCollectionItem(item);
      continue;
    }
    DOCUMENTS_LoadDocumentDescription(*item);
    item->ADC_PicLogInfo = std::make_unique<TADCPicLogInfo>();
    TGClass_Record* rec = item->ADC_DESCRecord.get();
    // A field missing from this object type reads as 0, so types with fewer picture fields can be
    // used.
    auto value = [&](const char* name) {
      const int p = s->FieldDefs()->FindFieldIndex(QLatin1String(name));
      return p < 0 || !rec ? 0 : rec->GetValueInt(p);
    };
    // Depths are stored in the basic unit; each is shown in the unit system by its own field.
    auto depth = [&](int APos) {
      const double v = rec ? rec->GetValueReal(APos) : 0;
      const TGClass_FieldDef* f = s->FieldDefs()->Field(APos);
      return AUnitSystem.isEmpty() || !f ? v : f->UnitConvertFromBasic(v, FieldUnitSystemUnit, AUnitSystem);
    };
    item->ADC_PicLogInfo->DepthTop = depth(top);
    item->ADC_PicLogInfo->DepthBottom = depth(bottom);
    item->ADC_PicLogInfo->Angle = value("ANGLE");
    item->ADC_PicLogInfo->PixHeaderTop = value("PIXHEADTOP");
    item->ADC_PicLogInfo->PixHeaderBottom = value("PIXHEADBOT");
    item->ADC_PicLogInfo->PixTop = value("PIXTOP");
    item->ADC_PicLogInfo->PixBottom = value("PIXBOTTOM");
    item->ADC_PicLogInfo->PixLeft = value("PIXLEFT");
    item->ADC_PicLogInfo->PixRight = value("PIXRIGHT");
    // Equal depths give a picture no height. This also removes items without a stored description,
    // whose two depths are both 0.
    if (item->ADC_PicLogInfo->DepthTop == item->ADC_PicLogInfo->DepthBottom) {
      ADocumentItems.FreeCollectionItem(item);
      continue;
    }
    ++i;
  }
}

// --- copying into another project or database

QString TGClass_Database::DOCUMENTS_ScopeCondition(const QString& AProjectID, qint32 AObjectID, QVariantList& AValues) const {
  // Chooses one of three scopes for copying. An empty project means the documents of the database
  // itself, and the object number is then ignored. With -1 it is just the project's own documents,
  // not those of its objects, unlike -1 in DOCUMENTS_DeleteDocumentsOfObject.
  if (AProjectID.isEmpty()) {
    AValues << QStringLiteral("DATABASE");
    return QStringLiteral("INVID = ?");
  }
  if (AObjectID == -1) {
    AValues << AProjectID << QStringLiteral("PROJECT");
    return QStringLiteral("(PRJ_ID = ?) AND (INVID = ?)");
  }
  AValues << INFO_LocationINVIDPattern(AProjectID, AObjectID);
  return QStringLiteral("INVID LIKE ?");
}

int TGClass_Database::DOCUMENTS_ReadDocumentLinks(const QString& AProjectID, qint32 AObjectID, TGClass_DocumentLinks& ALinks) {
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCLINK"))) return 0;
  QVariantList values;
  const QString condition = DOCUMENTS_ScopeCondition(AProjectID, AObjectID, values);
  const TBoundRows rows = DOCUMENTS_SelectBound(QStringLiteral("SELECT ADC_ID, PRJ_ID, INVID FROM ") + DOCUMENTS_Table(kADCLINK) +
                                                    QStringLiteral(" WHERE ") + condition + QStringLiteral(" ORDER BY ADC_ID"),
                                                values);
  // Links are appended to the list, and the result counts the rows of this call alone.
  for (const QVariantList& r : rows.Rows) {
    TGClass_DocumentLink* l = ALinks.AddLink();
    l->SetADC_ID(r.value(0).toInt());
    l->SetADC_PRJID(r.value(1).toString());
    l->SetADC_INVID(r.value(2).toString());
  }
  return int(rows.Rows.size());
}

void TGClass_Database::DOCUMENTS_ReadScopeDocuments(const QString& AProjectID, qint32 AObjectID, TGClass_DocumentLinks& ALinks,
                                                    QList<QVariantList>& ARows, TGClass_DocumentsOfObjects& AObjects,
                                                    bool AWithItems) {
  // Collects links, data rows and folder trees of a scope. The items are made on request: for the
  // destination of a synchronizing copy they are needed to compare documents, while the source
  // builds its items one by one as it copies.
  if (DOCUMENTS_ReadDocumentLinks(AProjectID, AObjectID, ALinks) == 0) return;
  for (TGClass_DocumentLink* l : ALinks.Links()) {
    const TBoundRows rows = DOCUMENTS_SelectBound(QStringLiteral("SELECT ") + DOCUMENTS_DataColumns(QString()) +
                                                      QStringLiteral(" FROM ") + DOCUMENTS_Table(kADCDATA) +
                                                      QStringLiteral(" WHERE ADC_ID = ?"),
                                                  {l->ADC_ID()});
    ARows << rows.Rows;
    if (TGClass_DocumentsOfObject* d = AObjects.AddDistinctADCObjects(l->ADC_PRJID(), l->ADC_INVID()))
      DOCUMENTS_HandleStructure(tecmd_select, *d);
  }
  if (!AWithItems) return;
  for (const QVariantList& r : ARows) {
    TGClass_DocumentLink* l = ALinks.FindLink(r.value(0).toInt());
    if (!l) continue;
    // The link tells which object a data row belongs to; a row without a link or object is left
    // out.
    if (TGClass_DocumentsOfObject* d = AObjects.FindADCObjects(l->ADC_PRJID(), l->ADC_INVID()))
      DOCUMENTS_DocumentItemFromRow(*d->GetDocumentItems()->AddItem(), r, l->ADC_PRJID(), l->ADC_INVID());
  }
}

void TGClass_Database::DOCUMENTS_CopyADCs(TGClass_Database& DestinationDatabase, const QString& SProjectID,
                                          const QString& DProjectID, qint32 SObjectID, qint32 DObjectID,
                                          TAddObjectOptions AOptions) {
  TGClass_Database& D = DestinationDatabase;
  // The progress window stops in every case; its maximum becomes the number of source rows
  // once they are read.
  std::optional<TProgressScope> progress(std::in_place, quint16(2968), 100);
  TProgressScope::Step(ResStr(2968));
  if (!DOCUMENTS_HasStructure(QStringLiteral("ADCDATA"))) return;
  // Source and destination may be the same database, for example when a project is copied.
  const bool same = &D == this;
  TQuarloPtr<TGClass_DocumentLinks> links = TGClass_DocumentLinks::CreateRoot();
  TQuarloPtr<TGClass_DocumentsOfObjects> sources = TGClass_DocumentsOfObjects::CreateRoot();
  TQuarloPtr<TGClass_DocumentLinksChangeInfo> change = TGClass_DocumentLinksChangeInfo::CreateRoot();
  change->SetDstDatabasename(D.DatabaseName());
  change->SetSrcProjectID(SProjectID);
  change->SetDstProjectID(DProjectID);
  change->SetSrcObjectID(SObjectID);
  change->SetDstObjectID(DObjectID);
  QList<QVariantList> rows;
  DOCUMENTS_ReadScopeDocuments(SProjectID, SObjectID, *links, rows, *sources, false);
  if (rows.isEmpty()) return;
  // The tables are made ready before the write scope opens, since creating a table can end a
  // transaction on some servers.
  D.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  if (!D.DOCUMENTS_HasStructure(QStringLiteral("ADCDATA"))) return;
  const bool sync = AOptions & DocumentOption_Synchronize;
  TQuarloPtr<TGClass_DocumentItems> items = TGClass_DocumentItems::CreateRoot();
  TQuarloPtr<TGClass_DocumentLinks> destLinks = TGClass_DocumentLinks::CreateRoot();
  TQuarloPtr<TGClass_DocumentsOfObjects> dests = TGClass_DocumentsOfObjects::CreateRoot();
  QList<QVariantList> destRows;
  // Without synchronizing, the destination is not read, and the source documents are added without
  // looking for existing ones.
  if (sync) D.DOCUMENTS_ReadScopeDocuments(DProjectID, DObjectID, *destLinks, destRows, *dests, true);
  int added = 0, updated = 0;
  QList<TGClass_DocumentItem*> touched;
  progress.reset();
  progress.emplace(quint16(2968), qint32(rows.size()) + 1);
  // The whole copy is one scope of the destination. The document methods called inside open scopes
  // of their own, which become savepoints, so an exception leaving this work takes back every
  // document copied so far.
  D.DOCUMENTS_InWriteScope([&] {
    for (const QVariantList& row : rows) {
      TGClass_DocumentLink* link = links->FindLink(row.value(0).toInt());
      if (!link) continue;
      TGClass_DocumentItem* item = items->AddItem();
      DOCUMENTS_DocumentItemFromRow(*item, row, link->ADC_PRJID(), link->ADC_INVID());
      // Inside one database the copy must not share the identifier of its source; an empty one
      // makes DOCUMENTS_HandleDocumentData create another. A copy into a different database keeps
      // it.
      if (same) item->SetADC_GUID(QString());
      TProgressScope::Step(item->ADC_NAME());
      bool add = true;
      TGClass_DocumentStructureNode* node = nullptr;
      // Reads description and bytes from the source database by the item's number. It must
      // therefore run before the item gets its number in the destination, which is why both paths
      // below call it first and change the number after.
      auto prepare = [&] {
        DOCUMENTS_LoadDocumentDescription(*item);
        if (item->StoredInDB()) {
          DOCUMENTS_ReadDocumentData(*item, false);
          // A prepared graphic can hold references to documents inside its own stream. It is
          // unpacked, loaded, changed and saved again, and packed once more if the document is
          // kept compressed.
          if (SameText(item->ADC_TYPE(), u"QGF")) {
            if (item->DataCompressed()) item->UnZip(false);
            TQuarloPtr<TG_Quarlo> graphic = SetPreparedDocumentFactoryCreate(ClassID_PreparedGraphic);
            item->ADC_DATA->SetPosition(0);
            graphic->LoadQuarloClassFromStream(*item->ADC_DATA);
            graphic->ChangeInternalDocumentLinks(change.get());
            item->ADC_DATA = std::make_unique<TQuarloStream>();
            graphic->SaveQuarloClassToStream(*item->ADC_DATA);
            item->SetADC_SIZE(qint32(item->ADC_DATA->Size()));
            if (item->DataCompressed()) item->ZipData();
          }
        }
        if (!DProjectID.isEmpty()) item->ChangeADCLink(DProjectID, DObjectID);
      };
      if (sync) {
        TGClass_DocumentsOfObject* src = sources->FindADCObjects(link->ADC_PRJID(), link->ADC_INVID());
        TGClass_DocumentsOfObject* dst =
            src ? dests->FindDestinationADCObjects(link->ADC_PRJID(), link->ADC_INVID(), DProjectID, DObjectID) : nullptr;
        if (src && dst) {
          const QString path = src->GetFullDocumentPath(item->ADC_ID());
          qint32 dstID = 0;
          bool newer = false;
          // The document is looked for under its full folder path in the destination. If it
          // exists, no new one is added; it is updated when the source is newer and updating was
          // asked for, and otherwise skipped.
          if (dst->HasDocument(path, *item, dstID, newer, false)) {
            add = false;
            if (newer && (AOptions & DocumentOption_Update)) {
              prepare();
              item->SetADC_ID(dstID);
              // DOCUMENTS_UpdateDocumentData expects plain content and packs it itself, so the
              // packed bytes of the source are unpacked first.
              TQuarloStream content(item->ADC_DATA ? item->ADC_DATA->Bytes() : QByteArray());
              if (item->DataCompressed()) {
                QByteArray bytes = content.Bytes();
                UnzipStreamInPlace(bytes);
                content = TQuarloStream(bytes);
              }
              D.DOCUMENTS_UpdateDocumentData(*item, content, item->ADC_DATETIME());
              item->UnLoadData();
              D.DOCUMENTS_HandleDescription(tecmd_update, *item);
              ++updated;
              touched << item;
              continue;
            }
          } else if ((AOptions & DocumentOption_AddNew) && !dst->GetDocumentStructure()->NewDocTree) {
            // The node is placed in the existing destination tree with the source number for now.
            // The final number is known after the rows are added and is then set through the kept
            // node pointer.
            node = dst->GetDocumentStructure()->AddDocument(dst->AddFullDocumentPath(path), item->ADC_ID());
          } else if (!(AOptions & DocumentOption_AddNew)) {
            continue;
          }
        } else if (!(AOptions & DocumentOption_AddNew)) {
          continue;
        }
      }
      if (!add) continue;
      prepare();
      if (D.ObjectTypeDefinitions() && !item->ADC_DESC().isEmpty() &&
          !D.ObjectTypeDefinitions()->HasObjectType(item->ADC_DESC(), false) && ObjectTypeDefinitions()) {
        D.OBJECTTYPE_Register(item->ADC_DESC(), ObjectTypeDefinitions(), 0, {}, {});
        D.OBJECTTYPE_CheckObjectTypeADCTables(item->ADC_DESC());
      }
      const QString old = QString::number(item->ADC_ID());
      D.DOCUMENTS_AddDocument(*item, item->StoredInDB());
      // Frees the bytes at once, so that a large copy does not hold all documents in memory.
      item->UnLoadData();
      // Records old and new number as text, for example "12=57". Trees and maps are later
      // rewritten with this map.
      change->GetADCIDMap()->AddString(old + u'=' + QString::number(item->ADC_ID()));
      if (node) node->SetDocumentID(item->ADC_ID());
      ++added;
      touched << item;
    }
    if (added == 0 && updated == 0) return;
    for (TGClass_DocumentsOfObject* q : sources->Entries()) {
      TGClass_DocumentsOfObject* dq = sync ? dests->FindDestinationADCObjects(q->PRJID, q->INVID, DProjectID, DObjectID) : nullptr;
      // With no stored tree at the destination, the source tree in memory is turned into the new
      // one: its keys and document numbers are changed, and NewDocTree makes the update insert a
      // row. An existing tree got its nodes during the loop and is saved just when something was
      // added.
      if (!dq || dq->GetDocumentStructure()->NewDocTree) {
        if (!DProjectID.isEmpty()) q->ChangeADCLink(DProjectID, DObjectID);
        q->GetDocumentStructure()->ChangeInternalDocumentLinks(change.get());
        q->GetDocumentStructure()->NewDocTree = true;
        D.DOCUMENTS_HandleStructure(tecmd_update, *q);
      } else if (added >= 1) {
        D.DOCUMENTS_HandleStructure(tecmd_update, *dq);
      }
    }
    // Maps see the whole identifier map: they are rewritten after every row is written.
    for (TGClass_DocumentItem* item : touched) {
      if (!item->IsEGISMap() || !item->StoredInDB()) continue;
      // By now the item carries its destination number, so the map is read from there. It is
      // unpacked for loading, and DOCUMENTS_UpdateDocumentData packs it again if needed.
      D.DOCUMENTS_ReadDocumentData(*item, true);
      TQuarloPtr<TG_Quarlo> map = SetPreparedDocumentFactoryCreate(ClassID_PreparedMap);
      item->ADC_DATA->SetPosition(0);
      map->LoadQuarloClassFromStream(*item->ADC_DATA);
      map->ChangeInternalDocumentLinks(change.get());
      TQuarloStream content;
      map->SaveQuarloClassToStream(content);
      D.DOCUMENTS_UpdateDocumentData(*item, content, item->ADC_DATETIME());
      item->UnLoadData();
    }
  });
  // Linked documents keep file names with aliases, so the destination needs those aliases to
  // resolve them.
  D.DOCUMENTS_AddAliasNames(*DocumentAliasNames());
}

void TGClass_Database::DOCUMENTS_CopyDataBaseADCs(TGClass_Database& DestinationDatabase) {
  // The empty project ids limit the copy to the documents of the database itself; those of
  // projects and objects are not included. Options 0 means no synchronizing, so a repeated call
  // adds the documents again.
  if (INFO_DataBaseHasADC() && DestinationDatabase.DOCUMENTS_CanUse())
    DOCUMENTS_CopyADCs(DestinationDatabase, QString(), QString(), -1, -1, 0);
}
