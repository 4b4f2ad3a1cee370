// Key lists of the XML transformation: entries, the stored-order and bisection look-ups, and
// the key-list database read into the run-time lists of the transform items.
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "database/QXO_TypesAndConsts.h"
#include "exchange/publication/TG_BoundStatement.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "gis/kit/GISKitAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

// ---------------------------------------------------------------------------------------
// Shared helpers

TGClass_XML_Document* OwningXMLDocument(const TG_Quarlo* AQuarlo) {
  // The walk starts at the parent, so a document passed in does not count as its own owner. The
  // nearest document up the chain wins; null input or a chain without a document gives null.
  for (TG_Quarlo* p = AQuarlo ? AQuarlo->ParentQuarlo : nullptr; p; p = p->ParentQuarlo)
    if (auto* d = QuarloDynCast<TGClass_XML_Document>(p)) return d;
  return nullptr;
}

namespace {
// Takes a whole code point, not a UTF-16 unit, so characters above 0xFFFF can be tested too. The
// gaps between the ranges matter: 0xD7 and 0xF7, for example, are signs and not letters.
bool NameStartChar(char32_t c) {
  return c == u':' || c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool NameChar(char32_t c) {
  return NameStartChar(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}
}  // namespace

bool IsValidXMLName(const QString& AName) {
  // The character check comes before the conversion below, so no unpaired surrogate reaches
  // toUcs4. A colon is a legal name character for NameStartChar, but here it may not stand at
  // either end: "a:b" passes, ":b" and "a:" fail.
  if (AName.isEmpty() || AName.startsWith(u':') || AName.endsWith(u':') || HasInvalidXMLChar(AName)) return false;
  const QList<uint> chars = AName.toUcs4();
  // The first character has the narrower rule: "a1" passes, "1a" does not.
  for (qsizetype i = 0; i < chars.size(); ++i)
    if (!(i == 0 ? NameStartChar(chars[i]) : NameChar(chars[i]))) return false;
  return true;
}

bool HasInvalidXMLChar(const QString& AText) {
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText[i];
    const ushort u = c.unicode();
    // Tab, line feed and carriage return are the only control characters below 0x20 that XML text
    // may hold.
    if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) return true;
    if (u == 0xFFFE || u == 0xFFFF) return true;
    // A high surrogate must be followed by its low half. The low half is then skipped, or the next
    // round would take it for a lone one and reject a valid pair.
    if (c.isHighSurrogate()) {
      if (i + 1 >= AText.size() || !AText[i + 1].isLowSurrogate()) return true;
      ++i;
    } else if (c.isLowSurrogate()) {
      return true;
    }
  }
  return false;
}

// Gives at most 12 significant digits with a point, whatever the user's locale is. Where 'g' turns
// to exponent form the number is written again in fixed form: 0.00001 gives "1e-05", then
// "0.000010000000", and after trimming "0.00001".
QString XMLNumberText(double AValue) {
  QString s = QLocale::c().toString(AValue, 'g', 12);
  if (s.contains(u'e')) s = QLocale::c().toString(AValue, 'f', 12);
  // Zeros are cut only behind a decimal point, so "100" keeps its zeros while "2.500" becomes
  // "2.5".
  if (s.contains(u'.') && !s.contains(u'e')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  // A tiny negative value such as -1e-13 loses all its digits in the fixed form, and only its sign
  // would be left.
  return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// AValue is overwritten even when the text is no number, so a caller must test the result before
// using it or relying on an earlier default.
bool XMLParseNumber(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = QLocale::c().toDouble(AText.trimmed(), &ok);
  return ok;
}

// Accepts whole decimal numbers within 32 bits, with blanks around them. "12.0", an empty text or
// an overflow gives false, and AValue is then 0.
bool XMLParseInteger(const QString& AText, qint32& AValue) {
  bool ok = false;
  AValue = AText.trimmed().toInt(&ok);
  return ok;
}

// ---------------------------------------------------------------------------------------
// Entries and lists

QString TGClass_XML_TransformNode::GetUserClassName() {
  // The substitute text appears only if both keys are empty; with one key the arrow still shows
  // which side is missing.
  if (SourceKey().isEmpty() && DestKey().isEmpty()) return ResStr(1042);
  return SourceKey() + QStringLiteral(" --> ") + DestKey();
}

// The list is ordered by this value, which is why FindByBisection can search with the bare source
// key.
TVariant TGClass_XML_TransformNode::GetSortValue() { return TVariant(SourceKey()); }

// The entry joins the list before its keys are set, and the list is not sorted again here. Whoever
// adds entries for a bisection look-up must sort afterwards, as PrepareRuntimeNodes does once at
// its end.
TGClass_XML_TransformNode* TGClass_XML_TransformNodes::AddTransformNode(const QString& ASourceKey,
                                                                       const QString& ADestKey) {
  auto* n = QuarloDynCast<TGClass_XML_TransformNode>(AddClassToCollection(TGClass_XML_TransformNode::StaticClass()));
  n->SetSourceKey(ASourceKey);
  n->SetDestKey(ADestKey);
  return n;
}

// Compares entry by entry in stored order, so it also works on an unsorted list, and the first of
// several equal keys wins. The comparison is exact, including case. An empty result can mean a
// missing key or an entry with an empty destination; FindByBisection tells the two apart.
QString TGClass_XML_TransformNodes::TryTransform(const QString& AInputKey) const {
  for (TG_Object* item : Items())
    if (auto* n = QuarloDynCast<TGClass_XML_TransformNode>(item))
      if (n->SourceKey() == AInputKey) return n->DestKey();
  return QString();
}

// Needs the list in source key order. On a miss ADestKey keeps the caller's value.
bool TGClass_XML_TransformNodes::FindByBisection(const QString& AKey, QString& ADestKey) {
  int index = -1;
  if (!Search(TVariant(AKey), index, false)) return false;
  auto* n = QuarloDynCast<TGClass_XML_TransformNode>(At(index));
  if (!n) return false;
  ADestKey = n->DestKey();
  return true;
}

void TGClass_XML_TransformNodes::InitNodesFromDB(const QString& AKeyListDescriptor, bool DoRaiseExceptions) {
  // Loads only into an empty list, so entries already present are kept and repeated calls cost
  // nothing. A load that brought no entries is tried again at the next call.
  if (ItemCount() > 0) return;
  TGClass_XML_Document* doc = OwningXMLDocument(this);
  if (!doc || !doc->KeyListConfig()) return;
  doc->KeyListConfig()->PrepareRuntimeNodes(*this, AKeyListDescriptor, DoRaiseExceptions);
}

void TGClass_XML_TransformNodes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_XML_TransformNode::StaticClass();
  auto* simple = QuarloDynCast<TGClass_XML_TransformItem_Simple>(ParentQuarlo);
  // A linked list is filled from the key-list database, where PrepareRuntimeNodes discards the
  // present entries first, so the edit buttons are hidden for it. Under any other parent the cast
  // gives null and all buttons are shown.
  const bool linked = simple && simple->ItemListType() == ilt_LinkedDBTable;
  CollectionOptions.CollectionFrameOption = linked ? TCollectionFrameOptions(tcfb_hidebuttons)
                                                   : TCollectionFrameOptions(tcfb_allbuttons | tcfb_SearchPanel);
}

QString TGClass_XML_TransformNodes::GetUserClassName() { return ResStr(3998); }

// ---------------------------------------------------------------------------------------
// The key-list database

QString TGClass_XML_KeyListConfig::GetUserClassName() { return ResStr(8284); }

// The connection pointer is only reset here, not released, so this must not run while a connection
// is held; FreeRuntime is what releases it.
void TGClass_XML_KeyListConfig::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FTableNames.clear();
  FMappingDB = nullptr;
  FMappingFile.clear();
  FQueryCount = 0;
}

void TGClass_XML_KeyListConfig::FreeRuntime() {
  // FMappingFile is set only after a successful open, so a non-empty name means there is something
  // to close. An error from closing is dropped so that the object is still deleted and the base
  // class still cleans up.
  if (FMappingDB && !FMappingFile.isEmpty()) {
    try {
      FMappingDB->QXO_CloseDataBase();
    } catch (...) {
    }
  }
  delete FMappingDB;
  FMappingDB = nullptr;
  TG_Quarlo::FreeRuntime();
}

namespace {
void OpenKeyListFile(TQXOBASDatabase& ADB, const QString& AFile) {
  ADB.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + AFile, QString(), true);
}

// An Access database (of either generation) by the format name in its first page.
bool IsAccessFile(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(20);
  // The format name starts at byte 4. A file that is too short or cannot be opened counts as not
  // Access, and the callers then treat it as SQLite.
  return head.size() == 20 && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}
}  // namespace

void TGClass_XML_KeyListConfig::ReadTableNames() {
  // Emptied first, so a missing file or a failed read does not leave the names of an earlier file.
  FTableNames.clear();
  const QString file = DBFileName();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  if (IsAccessFile(file)) {
    FTableNames = GISAccessTableNames(file);
    FTableNames.sort();
    return;
  }
  // A connection just for this listing; FMappingDB is not used here.
  TQXOBASDatabase db(FDC_DataBase, QStringLiteral("KeyListDB"));
  try {
    OpenKeyListFile(db, file);
    // Read through a query of our own: the connection's table list answers an empty list for
    // a file that is no database.
    QSqlQuery query(db.NativeFDConnection());
    // The escape makes the underscore literal. Unescaped it would match any character, and a user
    // table such as "sqlitekeys" would be left out together with "sqlite_sequence".
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                   "ESCAPE '\\'")))
      throw EQuarloError::CreateResFmt(QX_XMLKeyListUnreadable, {file, query.lastError().text()}, EC_QXO_Error);
    while (query.next()) FTableNames << query.value(0).toString();
    query.finish();
    FTableNames.sort();
  } catch (...) {
    // A second error while closing is dropped, so that the throw below passes on the first one,
    // which tells the cause.
    try {
      db.QXO_CloseDataBase();
    } catch (...) {
    }
    throw;
  }
  db.QXO_CloseDataBase();
}

// Without ReloadDatabase the names of the last read are given, which is an empty list if nothing
// has been read since InitRuntime.
void TGClass_XML_KeyListConfig::GetTableNames(QStringList& AList, bool ReloadDatabase) {
  if (ReloadDatabase) ReadTableNames();
  AList = FTableNames;
}

void TGClass_XML_KeyListConfig::PrepareRuntimeNodes(TGClass_XML_TransformNodes& ATransformNodeCollection,
                                                    const QString& AKeyListDescriptor, bool DoRaiseExceptions) {
  // Emptied before any check, so each early return leaves an empty list and not the entries of an
  // earlier descriptor.
  ATransformNodeCollection.FreeAll();
  const QString file = DBFileName();
  if (file.isEmpty()) return;
  if (!QFileInfo(file).isFile()) {
    if (DoRaiseExceptions) throw EQuarloError::CreateResFmt(3692, {file});
    return;
  }
  const bool access = IsAccessFile(file);
  // The connection stays open between calls, so several lists of one file share it; another file
  // name forces a new one. Access files do without it.
  if (!access && (!FMappingDB || FMappingFile != file)) {
    if (FMappingDB && !FMappingFile.isEmpty()) FMappingDB->QXO_CloseDataBase();
    // Cleared before the new open and set only after it. If opening throws, the empty name makes
    // the next call open again and keeps it from closing a connection that never opened.
    FMappingFile.clear();
    delete FMappingDB;
    FMappingDB = new TQXOBASDatabase(FDC_DataBase, QStringLiteral("KeyListDB"));
    OpenKeyListFile(*FMappingDB, file);
    FMappingFile = file;
  }
  const struct {
    QString Value;
    quint16 Msg;
  } required[] = {{Fld_SourceKey(), 8285}, {Fld_DestKey(), 8286}, {Fld_ListDescriptor(), 8287}, {AKeyListDescriptor, 3998}};
  for (const auto& r : required) {
    if (!r.Value.isEmpty()) continue;
    if (DoRaiseExceptions) throw EQuarloError::CreateResFmt(8288, {ResStr(r.Msg)});
    return;
  }
  // Both readers below fill this table, source key in field 0 and destination key in field 1, so
  // the copying at the end is the same for either format.
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  rows->TableStructure()->FieldDefs()->AddField(QStringLiteral("src"), QStringLiteral("C"), 254, 0);
  rows->TableStructure()->FieldDefs()->AddField(QStringLiteral("dst"), QStringLiteral("C"), 254, 0);
  try {
    // The names are the template's own, taken as they stand: an Access file is read without
    // SQL and its columns are matched by name; in a statement each name is a quoted
    // identifier and the list name is bound.
    ++FQueryCount;
    if (access) {
      // The Access file's table through its own reader: the rows of the list, in the
      // table's order.
      const TGISAccessTable table = GISReadAccessTable(file, KeyTableName());
      const qint32 src = table.ColumnIndex(Fld_SourceKey()), dst = table.ColumnIndex(Fld_DestKey()),
                   list = table.ColumnIndex(Fld_ListDescriptor());
      // Checked before the first row is read, so the three indexes above are not used while one of
      // them is -1.
      for (const QString& name : {Fld_SourceKey(), Fld_DestKey(), Fld_ListDescriptor()})
        if (table.ColumnIndex(name) < 0) throw EQuarloError::CreateResFmt(QX_XMLKeyListName, {name});
      for (const QList<QVariant>& row : table.Rows) {
        // Compared as the Access engine compares texts: without regard to case.
        if (row.value(list).toString().compare(AKeyListDescriptor, Qt::CaseInsensitive) != 0) continue;
        TGClass_Record* r = rows->AppendRecord();
        r->SetValue(0, row.value(src).toString());
        r->SetValue(1, row.value(dst).toString());
      }
    } else {
      // Every name must be one the file has: a quoted name of no column would read as a
      // text in SQLite, giving every row that text. The statement names each column as the
      // file spells it (SQLite matches names without regard to the case of ASCII letters
      // only: "WÖRT" would be no column of "Wört").
      const QSqlRecord columns = FMappingDB->NativeFDConnection().record(KeyTableName());
      QStringList own;
      for (const QString& name : {Fld_SourceKey(), Fld_DestKey(), Fld_ListDescriptor()}) {
        int found = -1;
        for (int i = 0; i < columns.count() && found < 0; ++i)
          if (columns.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) found = i;
        if (found < 0) throw EQuarloError::CreateResFmt(QX_XMLKeyListName, {name});
        // The order is fixed: source, destination, list name. The statement below picks the names
        // by position.
        own << columns.fieldName(found);
      }
      TBoundSQL statement;
      // A quote inside a name is doubled, so a"b becomes "a""b" and cannot end the identifier
      // early.
      const auto quoted = [](QString AName) -> QString {
        if (AName.isEmpty() || AName.contains(QChar(0))) throw EQuarloError::CreateResFmt(QX_XMLKeyListName, {AName});
        return u'"' + AName.replace(u'"', QStringLiteral("\"\"")) + u'"';
      };
      // All four names go into one arg call, which replaces them in a single pass; with chained
      // calls a name containing "%2" would itself be filled in.
      statement.SQL = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                          .arg(quoted(own[0]), quoted(own[1]), quoted(KeyTableName()), quoted(own[2]));
      statement.Values << QVariant(AKeyListDescriptor);
      ReadBoundStatement(*FMappingDB, statement, *rows);
    }
  } catch (const std::exception& e) {
    // If no exceptions are wanted, the rows gathered before the error still go into the list.
    if (DoRaiseExceptions) ReRaiseWithDetailRes(e, 1, 8289, {}, EC_QXO_Error);
  }
  for (int i = 0; i < rows->RecordCount(); ++i) {
    TGClass_Record* r = rows->GetRecord(i);
    ATransformNodeCollection.AddTransformNode(r->GetValue(0), r->GetValue(1));
  }
  // One sort after the last entry gives FindByBisection the order it needs. Entries with equal
  // source keys all stay in the list.
  ATransformNodeCollection.SortUp(false);
}
