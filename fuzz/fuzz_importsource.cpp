// Outside tables of the measurement import: the first byte chooses what the rest is.
//   0: an older .xls workbook read through the GIS layer's XLS reader (the reader program
//      QuarloXLSReader of this build, in a process of its own: whatever the format library
//      does on the bytes ends that process and comes back as 19941);
//   1: delimited text read by the import helper (the second byte the separator), with the
//      header line and without, and the field contents of every column;
//   2: link lists and identifiers: measuring-point and parameter link lines, measuring-point
//      names and identifier parts;
//   3 (only this byte; 3 + 3n are the workbooks): a table of a chosen database file, written
//      from the input and read back by the import helper: the rest's first line is the table's
//      name, the second its column names and every further line a row (values split by tabs;
//      "~N:c" stands for N characters c), the second byte bit 0 an Access file of the tests'
//      writer (short text columns without zero characters, names as Access allows them)
//      instead of its SQLite stand-in.
//      The table is listed and read by the name it has, with every row and every value whole.
// Every input gives tables or a clear EQuarloError, never a crash, a hang or an allocation of
// what the input claims.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "base/EXT_EXC.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloImportHelper.h"
#include "exchange/import/TG_GMesImport.h"
#include "exchange/import/TG_Invid.h"
#include "gis/kit/GISGeo.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "../tests/support/JetFileWriter.h"

namespace {
QString WriteInput(const QByteArray& ABytes, const char* ASuffix) {
  const QString path = QDir::tempPath() + QStringLiteral("/fuzz_importsource_%1%2")
                                              .arg(QCoreApplication::applicationPid())
                                              .arg(QLatin1String(ASuffix));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  f.write(ABytes);
  return path;
}
// "~N:c" as N characters c (at most 4000), any other value as it is.
QString Value(const QString& AText) {
  if (!AText.startsWith(u'~')) return AText;
  const qsizetype colon = AText.indexOf(u':');
  bool ok = false;
  const int n = AText.mid(1, colon - 1).toInt(&ok);
  if (colon < 0 || !ok || n < 0 || n > 4000 || colon + 1 >= AText.size()) return AText;
  return QString(n, AText[colon + 1]);
}

QString Quoted(const QString& AName) { return u'"' + QString(AName).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The SQLite stand-in of an Access file holding the table; false when SQLite refuses it.
bool WriteStandIn(const QString& AFile, const QString& AName, const QStringList& AColumns,
                  const QList<QStringList>& ARows) {
  const QString connection = QStringLiteral("fuzz_importsource_write");
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(AFile);
    ok = db.open();
    QSqlQuery q(db);
    QStringList columns, marks;
    for (const QString& c : AColumns) {
      columns << Quoted(c) + QStringLiteral(" TEXT");
      marks << QStringLiteral("?");
    }
    ok = ok && q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Quoted(AName), columns.join(u',')));
    for (const QStringList& row : ARows) {
      if (!ok) break;
      ok = q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Quoted(AName), marks.join(u',')));
      for (const QString& v : row) q.addBindValue(v);
      ok = ok && q.exec();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  return ok;
}

// A table of a database file: listed and read back whole, or a clear EQuarloError.
void CheckTableFile(const QByteArray& ABytes, bool AAccess) {
  const QStringList lines = QString::fromUtf8(ABytes).split(u'\n');
  const QString name = lines.value(0);
  QStringList columns = lines.value(1).split(u'\t').mid(0, 8);
  QList<QStringList> rows;
  for (const QString& line : lines.mid(2, 16)) {
    QStringList row;
    const QStringList parts = line.split(u'\t');
    for (int c = 0; c < columns.size(); ++c) row << Value(parts.value(c));
    rows << row;
  }
  // Names of no text or with a zero character name no table of the file.
  if (name.trimmed().isEmpty() || name.contains(QChar(0))) return;
  for (const QString& c : columns)
    if (c.contains(QChar(0))) return;
  const QString file = WriteInput(QByteArray(), AAccess ? ".mdb" : ".accdb");
  QFile::remove(file);
  if (AAccess) {
    // The tests' writer takes short texts of plain names only; Access names hold no control
    // characters and none of ". ! ` [ ]", and begin with no blank.
    const auto control = [](const QString& AName) {
      return AName.startsWith(u' ') || std::any_of(AName.begin(), AName.end(), [](QChar c) {
               return c.unicode() < 0x20 || QStringLiteral(".!`[]").contains(c);
             });
    };
    if (name.isEmpty() || name.size() > 64 || columns.contains(QString()) || control(name) ||
        std::any_of(columns.begin(), columns.end(), control))
      return;
    // Nor does a table of Access hold two columns of one name (in any letter case).
    QStringList folded;
    for (const QString& c : columns) folded << c.toCaseFolded();
    if (folded.removeDuplicates() > 0) return;
    jetfile::TTable table{name, {}, {}};
    for (const QString& c : columns) {
      if (c.size() > 64) return;
      table.Columns.append({c, jetfile::TColumnKind::Text, 60});
    }
    for (const QStringList& row : rows) {
      QList<QVariant> values;
      for (const QString& v : row) {
        // The Access reader hands texts over up to a zero character (Access itself stores
        // none in a text).
        if (v.size() > 60 || v.contains(QChar(0))) return;
        values << (v.isEmpty() ? QVariant() : QVariant(v));
      }
      table.Rows << values;
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(jetfile::WriteJet4File({table}));
  } else if (!WriteStandIn(file, name, columns, rows)) {
    QFile::remove(file);
    return;
  }
  // The Access driver lists a character outside the Basic Multilingual Plane as "??" (one "?"
  // a half of its pair): the table is listed and chosen under that name, and still reads its
  // own rows (a name the driver lists for two tables is refused by the reader).
  QString listed = name;
  if (AAccess)
    for (qsizetype i = 0; i < listed.size(); ++i)
      if (listed[i].isSurrogate()) listed[i] = u'?';
  TQuarloImportHelper h;
  try {
    h.SetSelectedFile(file);
    if (h.TableNames().IndexOf(listed) < 0) {
      std::fprintf(stderr, "the table is not listed by its name\n");
      std::abort();
    }
    h.SetSelectedTable(listed);
  } catch (const EQuarloError& e) {
    // The Access driver's statement parser refuses some names in brackets (a "{", a
    // replacement character): a clear error is its answer there. A name of letters, digits,
    // blanks, "-" and "_" is always read.
    const bool plain = std::all_of(name.begin(), name.end(), [](QChar c) {
      return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_';
    });
    if (AAccess && !plain) {
      QFile::remove(file);
      return;
    }
    std::fprintf(stderr, "the written table is refused: %s\n", e.what());
    std::abort();
  }
  TGClass_Table* table = h.ImportData();
  if (!table || table->RecordCount() != rows.size()) {
    std::fprintf(stderr, "the table's rows are not read\n");
    std::abort();
  }
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < columns.size(); ++c)
      if (table->GetRecord(r)->GetValue(c) != rows[r][c]) {
        std::fprintf(stderr, "a value is not read whole\n");
        std::abort();
      }
  QFile::remove(file);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    // The database drivers load only in an application (the replay makes its own).
    static int argc = 1;
    static char name[] = "fuzz_importsource";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    RegisterImportClasses();
    // A workbook that keeps the reader busy is one slow input, not a hang of the run.
    TGISXLSReaderLimits limits = GISXLSReaderLimits();
    limits.TimeLimitMs = 10'000;
    limits.AddressSpaceBytes = qint64(2) << 30;
    GISSetXLSReaderLimits(limits);
    if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
    return true;
  }();
  (void)registered;
  if (size < 2) return 0;
  const QByteArray rest(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
  try {
    switch (data[0] == 3 ? 3 : data[0] % 3) {
      case 3:
        CheckTableFile(rest, data[1] & 1);
        break;
      case 0: {
        const QList<TGISXLSSheet> sheets = GISReadXLSWorkbook(WriteInput(rest, ".xls"), 200000);
        qsizetype cells = 0;
        for (const TGISXLSSheet& s : sheets)
          for (const QStringList& r : s.Rows) cells += r.size();
        (void)cells;
        break;
      }
      case 1: {
        TQuarloImportHelper h;
        h.SetSelectedFile(WriteInput(rest, ".txt"));
        const QChar separator = QChar(QLatin1Char(char(data[1] % 4 == 0 ? ';' : data[1] % 4 == 1 ? ',' : data[1] % 4 == 2 ? '\t' : '|')));
        for (bool header : {true, false}) {
          h.SetFirstLineHeader(header);
          h.SetSelectedTable(QString(separator));
          if (!h.ImportData()) continue;
          QStringList names;
          h.GetSourceFieldNames(names);
          for (const QString& n : names) (void)h.GetFieldContents(n);
        }
        break;
      }
      default: {
        const QStringList lines = QString::fromUtf8(rest).split(u'\n');
        auto import = TGClass_GMesImport::CreateRoot();
        import->ParameterLink()->DataObjectTypeFields->AddField(QStringLiteral("CL"), QStringLiteral("N"), 10, 3);
        import->MesPointLink()->SetupMesPoints(lines.mid(0, 50));
        (void)import->MesPointLink()->ImportLinks(lines, data[1] & 1);
        import->ParameterLink()->ImportLinks(lines);
        for (int i = 0; i < import->MesPointLink()->LinkCount(); ++i)
          (void)import->MesPointLink()->GetINVID(import->MesPointLink()->LinkValue(i, 1));
        (void)import->MesPointLink()->AutoLink();
        auto invid = TGClass_Invid::CreateRoot();
        invid->SetInvid(lines.value(0));
        (void)invid->GetPrjId();
        (void)invid->GetInvTyp();
        (void)invid->GetLocid();
        (void)invid->GetClauselPrjIDLocId();
        try {
          (void)invid->GetNr();
        } catch (const EQuarloError&) {
        }
        invid->SetNr(data[1]);
      }
    }
  } catch (const EQuarloError&) {
  }
  return 0;
}
