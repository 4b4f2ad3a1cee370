/*
 * Reads one table of an outside file into memory for the import. SetSelectedFile settles the file
 * kind and fills the list of tables or separators; workbooks are loaded by a pool task whose
 * result reaches the helper through FinishOpen. SetSelectedTable then reads the chosen entry into
 * FTableData, and the transforms swap in a rearranged table while keeping the former one for
 * RestoreOriginalData. The calls build on that order: file, finished open, table, transform.
 * FGeneration, raised with each file choice, tells a current hand-back from an outdated one.
 */
#include "exchange/import/QuarloImportHelper.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThreadPool>
#include <QUuid>

#include "base/EXT_EXC.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKitAccess.h"
#include "gis/tools/EGISFormatConverter.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Column names of a header line: empty or repeated names become "Col" and the number.
QStringList ColumnNames(const QStringList& AHeader, int AColumns) {
  QStringList names;
  QSet<QString> taken;
  for (int c = 0; c < AColumns; ++c) {
    QString n = c < AHeader.size() ? AHeader[c].trimmed() : QString();
    // Names are compared in upper case and the number counts from 1 with three digits: the header
    // "Depth", "", "depth" gives "Depth", "Col002", "Col003". Columns beyond the end of the header
    // are named the same way.
    if (n.isEmpty() || taken.contains(n.toUpper())) n = QStringLiteral("Col%1").arg(c + 1, 3, 10, QLatin1Char('0'));
    taken.insert(n.toUpper());
    names << n;
  }
  return names;
}

// Fills the table with the names and the rows: a text field of length 255 for a column
// whose values fit, a memo field for one with a longer value, so that no value is cut.
void RowsToTable(const QList<QStringList>& ARows, bool AFirstLineHeader, TGClass_Table& ATable) {
  int columns = 0;
  // Rows may differ in length; the widest one, header included, sets the number of columns.
  for (const QStringList& r : ARows) columns = std::max(columns, int(r.size()));
  const QStringList names = ColumnNames(AFirstLineHeader && !ARows.isEmpty() ? ARows.first() : QStringList(), columns);
  const qsizetype first = AFirstLineHeader ? 1 : 0;
  // Measured over the data rows only, so a long heading does not turn its column into a memo
  // field.
  QList<qsizetype> longest(columns, 0);
  for (qsizetype r = first; r < ARows.size(); ++r)
    for (int c = 0; c < ARows[r].size(); ++c) longest[c] = std::max(longest[c], ARows[r][c].size());
  TGClass_FieldDefs* fields = ATable.TableStructure()->FieldDefs();
  for (int c = 0; c < columns; ++c) {
    // A longest value of 255 characters still gives a text field, one of 256 a memo field. The
    // field kinds must be settled before the first record is appended below.
    if (longest[c] > 255) fields->AddMemoFieldDef(names[c], names[c]);
    else fields->AddTextFieldDef(names[c], 255, names[c]);
  }
  for (qsizetype r = first; r < ARows.size(); ++r) {
    TGClass_Record* rec = ATable.AppendRecord();
    // A row shorter than the widest leaves its remaining fields unset.
    for (int c = 0; c < ARows[r].size(); ++c) rec->SetValue(c, ARows[r][c]);
  }
}

bool IsSQLiteFile(const QString& AFileName) {
  QFile f(AFileName);
  // The file is judged by its content, not its extension. The explicit length of 16 takes in the
  // closing zero byte of the signature, and a file shorter than that compares unequal.
  return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// One read-only connection to the SQLite stand-in of an Access file, removed again with the
// object. Access files themselves are read through the map's reader of them (the ODBC driver
// over mdbtools, gis/kit/GISKitAccess.h).
class TAccessConnection {
 public:
  // The random part of the name keeps connections apart: Qt replaces an existing connection when
  // another is added under the same name.
  explicit TAccessConnection(const QString& AFileName)
      : FName(QStringLiteral("MDBIMPORT_") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    const QString driver = QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver)) throw EQuarloError::CreateResFmt(QX_ImportNoAccessDriver, {driver});
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, FName);
    db.setDatabaseName(AFileName);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!QFileInfo(AFileName).isFile() || !db.open()) {
      const QString reason = QFileInfo(AFileName).isFile() ? db.lastError().text() : QStringLiteral("no such file");
      // The destructor does not run when the constructor throws, so the connection has to be
      // removed here.
      Close();
      throw EQuarloError::CreateResFmt(QX_ImportAccessUnreadable, {AFileName, reason});
    }
  }
  ~TAccessConnection() { Close(); }
  // The false keeps Qt from opening the connection as a side effect of the lookup.
  QSqlDatabase Database() const { return QSqlDatabase::database(FName, false); }

 private:
  void Close() {
    {
      // The inner block ends the life of this handle before removeDatabase, because Qt warns of a
      // connection still in use while a copy of it exists.
      QSqlDatabase db = QSqlDatabase::database(FName, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(FName);
  }
  QString FName;
};

}  // namespace

TQuarloImportFileType ImportFileTypeOf(const QString& AFileName) {
  // Only the part after the last dot counts. A name without an extension, even an empty one, ends
  // up as text; gift_log and gift_oct are not produced here and come in through
  // SetSelectedFileType.
  const QString ext = QFileInfo(AFileName).suffix().toUpper();
  if (ext == QStringLiteral("XLS")) return gift_xls;
  if (ext == QStringLiteral("XLSX")) return gift_xls2007;
  if (ext == QStringLiteral("MDB") || ext == QStringLiteral("ACCDB")) return gift_mdb;
  if (ext == QStringLiteral("SHP")) return gift_shp;
  return gift_txt;
}

bool IsPlainImportTableName(const QString& AName) {
  // One leading character and up to 63 more make the limit of 64; an empty name does not match.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  return plain.match(AName).hasMatch();
}

// Shared by the pool task and the hand-back. The task fills it and does not touch it after queuing
// the hand-back, which is why it needs no lock.
struct TQuarloImportHelper::TOpenState {
  QString FileName;
  TQuarloImportFileType Type = gift_noselected;
  std::unique_ptr<TExcelAdapter> Adapter;
  QList<TGISXLSSheet> XlsSheets;
  QString Error;
};

// The receiver of a background open: alive exactly as long as its helper.
struct TImportHelperReceiver {
  TQuarloImportHelper* Helper = nullptr;
};

TQuarloImportHelper::TQuarloImportHelper()
    : FTableListLabel(ResStrColon(QX_ImportTables)),
      FFileFilter(QStringLiteral("*.xls;*.xlsx;*.mdb;*.accdb;*.txt;*.csv;*.shp;|*.xls;*.xlsx;*.mdb;*.accdb;*.txt;*.csv;*.shp;")) {}

// Defined here, where TExcelAdapter is a complete type, as its unique_ptr requires for deletion. A
// running pool task is not waited for.
TQuarloImportHelper::~TQuarloImportHelper() = default;

void TQuarloImportHelper::ClearTables() {
  FTableData.reset();
  FOriginalTableData.reset();
  FOriginalStructure.reset();
}

void TQuarloImportHelper::ClearFileState() {
  FTableNames.Clear();
  FXlsSheets.clear();
}

void TQuarloImportHelper::SetSelectedFile(const QString& AName) {
  ClearTables();
  ClearFileState();
  FSelectedFile = AName;
  FSelectedTable.clear();
  FSelectedFileType = ImportFileTypeOf(AName);
  FExcelAdapter.reset();
  FOpenError.clear();
  // A background open still running belongs to the file before: its hand-back is dropped.
  const quint64 generation = ++FGeneration;
  // The outdated task will not reset this flag, since FinishOpen returns early for it. Left true,
  // it would make SetSelectedTable refuse the new file as still opening.
  FOpening = false;
  switch (FSelectedFileType) {
    case gift_xls:
    case gift_xls2007: {
      FTableListLabel = ResStrColon(QX_ImportTables);
      auto state = std::make_shared<TOpenState>();
      state->FileName = AName;
      state->Type = FSelectedFileType;
      // Set before the callback, so a handler of OnStartOpen already sees IsOpening() as true.
      FOpening = true;
      if (OnStartOpen) OnStartOpen();
      // Runs off the UI thread and therefore captures the state alone, not the helper. Errors are
      // kept as text, because an exception must not escape from a pool task.
      const auto load = [state] {
        try {
          if (state->Type == gift_xls) {
            state->XlsSheets = GISReadXLSWorkbook(state->FileName);
          } else {
            auto adapter = std::make_unique<TExcelAdapter>();
            adapter->LoadFromFile(state->FileName);
            // Handed over only after a successful load, so an adapter in the state is one that has
            // read its file.
            state->Adapter = std::move(adapter);
          }
        } catch (const EQuarloError& e) {
          state->Error = e.Message().isEmpty() ? QString::fromUtf8(e.what()) : e.Message();
        } catch (const std::exception& e) {
          state->Error = QString::fromLocal8Bit(e.what());
        }
        // Catches the case of a failed load whose exception carried no text, which would otherwise
        // pass for a success.
        if (state->Error.isEmpty() && state->Type == gift_xls2007 && !state->Adapter)
          state->Error = QStringLiteral("no workbook");
      };
      QCoreApplication* app = QCoreApplication::instance();
      if (!app) {
        // Without an application object there is no event loop to deliver a hand-back, so the load
        // runs here and the sheet names are ready on return.
        load();
        FinishOpen(state, generation);
        break;
      }
      // Replacing the receiver also lets the weak reference of an earlier task expire, in addition
      // to the generation check.
      FReceiver = std::make_shared<TImportHelperReceiver>(TImportHelperReceiver{this});
      std::weak_ptr<TImportHelperReceiver> receiver = FReceiver;
      QThreadPool::globalInstance()->start([state, load, receiver, generation, app] {
        load();
        // Queued to the thread of the application object, so FinishOpen changes the helper there
        // and not on the pool thread.
        QMetaObject::invokeMethod(
            app,
            [state, receiver, generation] {
              if (const std::shared_ptr<TImportHelperReceiver> r = receiver.lock()) r->Helper->FinishOpen(state, generation);
            },
            Qt::QueuedConnection);
      });
      break;
    }
    case gift_mdb:
      FTableListLabel = ResStrColon(QX_ImportTables);
      // Read on the calling thread, unlike a workbook. An error leaves SetSelectedFile as an
      // exception, with the file name and kind already set.
      ReadAccessTableNames();
      break;
    case gift_shp:
      FTableNames.Add(QFileInfo(AName).fileName());
      break;
    default:
      FTableListLabel = ResStrColon(QX_ImportSeparators);
      // For text files the list offers separators instead of tables. ReadSelectedTable recognises
      // TAB and Space by the same resource texts, so both places must use the same numbers.
      for (const QString& s : {QStringLiteral(","), QStringLiteral(";"), QStringLiteral("/"), QStringLiteral("\\"),
                               ResStr(QX_ImportTAB), ResStr(QX_ImportSpace)})
        FTableNames.Add(s);
  }
}

void TQuarloImportHelper::FinishOpen(const std::shared_ptr<TOpenState>& AState, quint64 AGeneration) {
  if (AGeneration != FGeneration) return;  // another file was chosen meanwhile
  FOpening = false;
  FOpenError = AState->Error;
  FTableNames.Clear();
  if (AState->Error.isEmpty()) {
    if (AState->Type == gift_xls) {
      FXlsSheets = std::move(AState->XlsSheets);
      QStringList names;
      for (const TGISXLSSheet& s : FXlsSheets) names << s.Name;
      for (const QString& n : names) FTableNames.Add(n);
    } else if (AState->Adapter) {
      FExcelAdapter = std::move(AState->Adapter);
      FExcelAdapter->GetSheets(FTableNames);
    }
  }
  // Called after a failed open too; OpenError() tells the two apart. It comes last, so a handler
  // can already use the names and select a table.
  if (OnFinishOpen) OnFinishOpen();
}

void TQuarloImportHelper::ReadAccessTableNames() {
  if (!IsSQLiteFile(FSelectedFile)) {
    QStringList tables = GISAccessTableNames(FSelectedFile);
    tables.sort(Qt::CaseInsensitive);
    for (const QString& t : tables) FTableNames.Add(t);
    return;
  }
  TAccessConnection connection(FSelectedFile);
  // QSql::Tables leaves out views and system tables.
  QStringList tables = connection.Database().tables(QSql::Tables);
  tables.sort(Qt::CaseInsensitive);
  for (const QString& t : tables) FTableNames.Add(t);
}

bool TQuarloImportHelper::HasImportData() const {
  // A table with fields but no records counts as no data.
  return FTableData && FTableData->RecordCount() > 0 && FTableData->TableStructure()->FieldDefs()->Count() > 0;
}

void TQuarloImportHelper::SetSelectedTable(const QString& AValue) {
  ClearTables();
  FSelectedTable = AValue;
  if (FSelectedFileType == gift_noselected || FSelectedFile.isEmpty()) return;
  // These kinds can be read without a chosen entry: a text file then has no separator, and a shape
  // file holds a single table. For the others an empty name just clears the tables.
  const bool textLike = FSelectedFileType == gift_txt || FSelectedFileType == gift_log ||
                        FSelectedFileType == gift_oct || FSelectedFileType == gift_shp;
  if (AValue.isEmpty() && !textLike) return;
  if (FOpening) throw EQuarloError::CreateResFmt(QX_ImportStillOpening, {FSelectedFile});
  try {
    ReadSelectedTable();
  } catch (...) {
    // The table is created before it is filled, so a failed read would otherwise leave a partly
    // filled one behind ImportData().
    ClearTables();
    throw;
  }
}

void TQuarloImportHelper::ReadSelectedTable() {
  FTableData = TGClass_Table::CreateRoot();
  switch (FSelectedFileType) {
    case gift_xls2007: {
      // No adapter means that the open failed, so its stored reason goes into the message.
      if (!FExcelAdapter) throw EQuarloError::CreateResFmt(19941, {FSelectedFile, FOpenError});
      FExcelAdapter->SheetToTable(FSelectedTable, FFirstLineHeader, FTableData.get());
      TGClass_FieldDefs* fields = FTableData->TableStructure()->FieldDefs();
      for (int i = 0; i < fields->Count(); ++i)
        if (!fields->Field(i)->Field_Long().isEmpty()) fields->Field(i)->SetField_Name(fields->Field(i)->Field_Long());
      FTableData->DeleteLastEmptyRecords();
      break;
    }
    case gift_xls:
      // A workbook that did not open (its reader refused it or ended otherwise) names the
      // reason it gave, as its open did.
      if (!FOpenError.isEmpty()) throw EQuarloError(QX_SpreadsheetUnreadable, FOpenError, EC_Unknown, 0);
      ReadXLSTable();
      FTableData->DeleteLastEmptyRecords();
      break;
    case gift_mdb:
      ReadAccessTable();
      break;
    case gift_shp: {
      TEGISFormatConverter converter;
      converter.GISFileToTable(FSelectedFile, *FTableData);
      break;
    }
    default: {
      // The zero character stands for no chosen separator. Of an entry other than TAB and Space
      // only the first character is used, so ";" gives a semicolon.
      QChar separator = QChar(0);
      if (FSelectedTable == ResStr(QX_ImportTAB))
        separator = u'\t';
      else if (FSelectedTable == ResStr(QX_ImportSpace))
        separator = u' ';
      else if (!FSelectedTable.isEmpty())
        separator = FSelectedTable.at(0);
      if (!QFileInfo(FSelectedFile).isFile()) throw EQuarloError::CreateResFmt(3692, {FSelectedFile});
      FTableData->ReadFromASCII(FSelectedFile, separator, FFirstLineHeader);
    }
  }
  // Reached only when the read raised nothing, whatever the file kind.
  DetectUnitsAndKeepStructure();
}

void TQuarloImportHelper::ReadXLSTable() {
  const TGISXLSSheet* sheet = nullptr;
  for (const TGISXLSSheet& s : FXlsSheets)
    if (s.Name.compare(FSelectedTable, Qt::CaseInsensitive) == 0) sheet = &s;
  if (!sheet) throw EQuarloError::CreateResFmt(QX_ImportTableNameRefused, {FSelectedTable});
  RowsToTable(sheet->Rows, FFirstLineHeader, *FTableData);
}

void TQuarloImportHelper::ReadAccessTable() {
  // The name goes into the statement only when it is one of the file's own tables, as it
  // stands (blanks, hyphens, umlauts), quoted as an identifier.
  if (FSelectedTable.isEmpty() || FTableNames.IndexOf(FSelectedTable) < 0)
    throw EQuarloError::CreateResFmt(QX_ImportTableNameRefused, {FSelectedTable});
  QList<QStringList> rows;
  if (!IsSQLiteFile(FSelectedFile)) {
    const TGISAccessTable table = GISReadAccessTable(FSelectedFile, FSelectedTable);
    QStringList header;
    for (const TGISAccessColumn& c : table.Columns) header << c.Name;
    // Column names become row 0 in both branches, which is why RowsToTable gets true here
    // regardless of FFirstLineHeader.
    rows << header;
    for (const QList<QVariant>& values : table.Rows) {
      QStringList row;
      for (const QVariant& v : values) row << (v.isNull() ? QString() : v.toString());
      rows << row;
    }
    RowsToTable(rows, true, *FTableData);
    return;
  }
  TAccessConnection connection(FSelectedFile);
  // Declared after the connection, so this handle is destroyed before the connection is removed,
  // also when an exception is thrown.
  QSqlDatabase db = connection.Database();
  {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Quotes inside the name are doubled, as SQL asks for in a quoted identifier: a"b becomes
    // "a""b".
    const QString name = u'"' + QString(FSelectedTable).replace(u'"', QStringLiteral("\"\"")) + u'"';
    if (!query.exec(QStringLiteral("SELECT * FROM ") + name))
      throw EQuarloError::CreateResFmt(QX_ImportAccessUnreadable, {FSelectedFile, query.lastError().text()});
    // Taken from the result itself, so a table without rows still yields its columns.
    const QSqlRecord record = query.record();
    QStringList header;
    for (int c = 0; c < record.count(); ++c) header << record.fieldName(c);
    rows << header;
    while (query.next()) {
      QStringList row;
      for (int c = 0; c < record.count(); ++c) row << (query.isNull(c) ? QString() : query.value(c).toString());
      rows << row;
    }
  }
  RowsToTable(rows, true, *FTableData);
}

void TQuarloImportHelper::DetectUnitsAndKeepStructure() {
  TGClass_FieldDefs* fields = FTableData->TableStructure()->FieldDefs();
  // Runs before the copy, so the kept structure includes the detected units. The transforms do not
  // touch that copy.
  fields->DetectImportUnits();
  FOriginalStructure = TGClass_FieldDefs::CreateRoot();
  FOriginalStructure->AssignClass(fields);
}

void TQuarloImportHelper::SetFirstLineHeader(bool AValue) {
  if (AValue == FFirstLineHeader) return;
  FFirstLineHeader = AValue;
  const bool reread = FSelectedFileType == gift_xls || FSelectedFileType == gift_xls2007 || FSelectedFileType == gift_txt;
  // Only these kinds depend on the header setting. An empty separator is a valid choice for text,
  // so there a table already read is the sign to read again. Reading again drops a transformed
  // table along with its original.
  if (reread && (!FSelectedTable.isEmpty() || (FSelectedFileType == gift_txt && FTableData))) SetSelectedTable(FSelectedTable);
}

void TQuarloImportHelper::GetSourceFieldNames(QStringList& AItems) const {
  AItems.clear();
  if (!FTableData) return;
  const TGClass_FieldDefs* fields = FTableData->TableStructure()->FieldDefs();
  for (int i = 0; i < fields->Count(); ++i) AItems << fields->GetFieldName(i);
  // Fields of the attached class data follow the table's own, if that data is a set of field
  // definitions.
  if (const auto* others = QuarloDynCast<TGClass_FieldDefs>(FTableData->TableClassData()))
    for (int i = 0; i < others->Count(); ++i) AItems << others->GetFieldName(i);
}

QString TQuarloImportHelper::GetFieldContents(const QString& AFieldName) const {
  if (!FTableData) return QString();
  const int field = FTableData->FindFieldIndex(AFieldName);
  if (field < 0) return QString();
  QStringList values;
  // Looks at the first ten records at most. Empty values are skipped but still counted, so fewer
  // than ten may be shown.
  for (int i = 0; i < std::min(10, FTableData->RecordCount()); ++i) {
    const QString v = FTableData->GetRecord(i)->GetValue(field);
    if (!v.isEmpty()) values << v;
  }
  QString text = AFieldName + QStringLiteral("  ") + ResStrColon(QX_ImportContent) + u' ' + values.join(QStringLiteral("; "));
  // A text of 121 characters or more is cut to 120 plus three dots, 123 in all.
  if (text.size() > 120) text = text.left(120) + QStringLiteral("...");
  return text;
}

void TQuarloImportHelper::TransformDataSourceLDM(const TGClass_GMesImportDataSourceLDM& ADataSourceLDM) {
  if (!HasImportData()) return;
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  // The result is built in a separate table, so a refused transform leaves FTableData as it was.
  if (!table->TransformLDMTable(FTableData.get(), &ADataSourceLDM)) return;
  // The current table must be put aside before the new one takes its place. Only the table before
  // the latest transform is kept, so restoring goes back one step.
  FOriginalTableData = std::move(FTableData);
  FTableData = std::move(table);
  FTableData->TableStructure()->FieldDefs()->DetectImportUnits();
}

void TQuarloImportHelper::TransformDataSourceOctoware() {
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  // Works from the file, not from FTableData, and so needs no table read before. If there was
  // none, nothing is kept and RestoreOriginalData returns at once.
  if (!table->TransformOctowareTable(FSelectedFile)) return;
  FOriginalTableData = std::move(FTableData);
  FTableData = std::move(table);
}

void TQuarloImportHelper::RestoreOriginalData() {
  if (!FOriginalTableData) return;
  // The transformed table is given up here; getting it back takes another transform.
  FTableData = std::move(FOriginalTableData);
}
