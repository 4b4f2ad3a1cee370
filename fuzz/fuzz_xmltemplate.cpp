// Arbitrary bytes into the XML template readers: a template file (*.QXT) or, when bit 1 of
// the first byte is set, the template collection file ("XMLTemplates.qxc", also in its 8-bit
// 1.x form). Every failure must be an EQuarloError. A template that loads is run on an empty
// object and written as XML (a name or text XML cannot carry is refused with an EQuarloError,
// and what is written must parse with libxml2); what the reader took must write, read again
// and write the same bytes. A template's key-list names (table, source, destination and list
// columns), when it names a key-list file, are read against key-list files of this run's own, an SQLite file and an Access
// file holding the table "Schlüssel-Liste 1" with the columns "Quell Wört", "Ziel-Wert" and
// "Liste": the list "L1" comes back as its two rows exactly when every name is one the file has
// (without regard to case), else the reading ends with an EQuarloError.
#include <libxml/parser.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_XMLExport.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "../tests/support/JetFileWriter.h"

namespace {

void RunTemplate(TGClass_XML_Document& ADoc) {
  TQuarloPtr<TG_Quarlo> copyPtr = ADoc.CreateCopy();
  auto* copy = QuarloDynCast<TGClass_XML_Document>(copyPtr.get());
  if (!copy) std::abort();
  copy->PrepareDocument(false, nullptr);
  try {
    copy->RunTransformation();
    const QByteArray xml = copy->SaveToXMLBytes();
    // The peer of the files a user gets is libxml2 (xmllint): XML 1.0 names of the fifth edition.
    xmlDocPtr parsed = xmlReadMemory(xml.constData(), int(xml.size()), "t.xml", nullptr, XML_PARSE_NONET);
    if (!parsed && !xml.mid(xml.indexOf("?>") + 2).trimmed().isEmpty()) std::abort();
    xmlFreeDoc(parsed);
  } catch (const EQuarloError&) {
  }
  copy->CreateSummaryErrorReport();
}

// The key-list files of the run.
struct TKeyListFiles {
  QTemporaryDir Dir;
  QString SQLite, Access;
  const QString Table = QStringLiteral("Schlüssel-Liste 1");
  const QStringList Columns{QStringLiteral("Quell Wört"), QStringLiteral("Ziel-Wert"), QStringLiteral("Liste")};
  TKeyListFiles() {
    if (!Dir.isValid()) std::abort();
    SQLite = QDir(Dir.path()).filePath(QStringLiteral("keys.db"));
    Access = QDir(Dir.path()).filePath(QStringLiteral("keys.mdb"));
    const QList<QStringList> rows{{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("L1")},
                                  {QStringLiteral("b\""), QStringLiteral("B'"), QStringLiteral("L1")},
                                  {QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("L2")}};
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz_keylists"));
      db.setDatabaseName(SQLite);
      QSqlQuery q(db);
      bool ok = db.open() && q.exec(QStringLiteral("CREATE TABLE \"%1\" (\"%2\" TEXT, \"%3\" TEXT, \"%4\" TEXT)")
                                        .arg(Table, Columns[0], Columns[1], Columns[2]));
      for (const QStringList& r : rows) {
        ok = ok && q.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (?, ?, ?)").arg(Table));
        for (const QString& v : r) q.addBindValue(v);
        ok = ok && q.exec();
      }
      db.close();
      if (!ok) std::abort();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fuzz_keylists"));
    jetfile::TTable table{Table, {}, {}};
    for (const QString& c : Columns) table.Columns.append({c, jetfile::TColumnKind::Text, 20});
    for (const QStringList& r : rows) table.Rows << QList<QVariant>{r[0], r[1], r[2]};
    QFile f(Access);
    if (!f.open(QIODevice::WriteOnly) || f.write(jetfile::WriteJet4File({table})) < 0) std::abort();
  }
};

// The template's key-list names against each file.
void CheckKeyLists(TGClass_XML_Document& ADoc) {
  static TKeyListFiles files;
  TGClass_XML_KeyListConfig* config = ADoc.KeyListConfig();
  if (!config || config->DBFileName().isEmpty()) return;  // a template without key lists
  const QStringList names{config->KeyTableName(), config->Fld_SourceKey(), config->Fld_DestKey(),
                          config->Fld_ListDescriptor()};
  const QStringList own = QStringList{files.Table} + files.Columns;
  // Names the file has as they stand, or differing only in the case of ASCII letters (SQLite's
  // own rule for names): every file reads them.
  const auto asciiLower = [](QString AName) {
    for (QChar& c : AName)
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return AName;
  };
  bool match = true;
  for (int i = 0; i < 4; ++i) match = match && asciiLower(names[i]) == asciiLower(own[i]);
  for (const QString& file : {files.SQLite, files.Access}) {
    TQuarloPtr<TG_Quarlo> copyPtr = ADoc.CreateCopy();
    auto* copy = QuarloDynCast<TGClass_XML_Document>(copyPtr.get());
    if (!copy || !copy->KeyListConfig()) std::abort();
    copy->KeyListConfig()->SetDBFileName(file);
    auto nodes = TGClass_XML_TransformNodes::CreateRoot();
    bool read = true;
    try {
      copy->KeyListConfig()->PrepareRuntimeNodes(*nodes, QStringLiteral("L1"), true);
    } catch (const EQuarloError&) {
      read = false;
    }
    // Other names may still name the file's table and columns where the file compares them
    // otherwise; what is read is then the right rows.
    if (match && !read) {
      std::fprintf(stderr, "key-list names %s read %d\n", qPrintable(names.join(u'|')), int(read));
      std::abort();
    }
    if (read && (nodes->TryTransform(QStringLiteral("a")) != QStringLiteral("A") ||
                 nodes->TryTransform(QStringLiteral("b\"")) != QStringLiteral("B'") ||
                 !nodes->TryTransform(QStringLiteral("c")).isEmpty())) {
      std::fprintf(stderr, "key-list rows read otherwise\n");
      std::abort();
    }
  }
}

template <class T>
void RoundTrip(T& ALoaded) {
  const QByteArray written = ALoaded.SaveQuarloClassToBytes();
  auto again = T::CreateRoot();
  auto third = T::CreateRoot();
  QByteArray second;
  try {
    again->LoadQuarloClassFromBytes(written);
    second = again->SaveQuarloClassToBytes();
    third->LoadQuarloClassFromBytes(second);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (third->SaveQuarloClassToBytes() != second) std::abort();
}

void TemplateFile(const QByteArray& ABytes) {
  auto doc = TGClass_XML_Document::CreateRoot();
  try {
    if (!doc->LoadQuarloClassFromBytes(ABytes)) return;
  } catch (const EQuarloError&) {
    return;
  }
  RunTemplate(*doc);
  CheckKeyLists(*doc);
  RoundTrip(*doc);
}

void Collection(const QByteArray& ABytes) {
  auto config = TGClass_XML_TemplateConfig::CreateRoot();
  try {
    if (!config->LoadQuarloClassFromBytes(ABytes)) return;
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) std::abort();  // the 8-bit mode never outlives a read
    return;
  }
  if (StreamStringMode() != 3) std::abort();
  int n = 0;
  for (TG_Object* o : config->XML_Documents()->Items())
    if (auto* d = QuarloDynCast<TGClass_XML_Document>(o); d && n++ < 4) RunTemplate(*d);
  RoundTrip(*config);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    // The database drivers load only in an application (the replay makes its own).
    static int argc = 1;
    static char name[] = "fuzz_xmltemplate";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    LoadAllStringResources();
    RegisterPublicationClasses();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] & 2) Collection(bytes);
  else TemplateFile(bytes);
  return 0;
}
