// The SEP1 export: single files named by the stem and the object's number in the query, the
// catalogue with its ".NHY" index, objects without a SEP filter and of the SEP3 type skipped.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../../objects/ObjectFixture.h"
#include "PublicationTestSupport.h"
#include "exchange/publication/TG_SEPExport.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"

namespace {

// A node whose executed object query is supplied by the test. The pointer is not owned; the
// fixture keeps the query alive.
class TQueryNode : public TTestNode {
 public:
  TGClass_GQQuery* Query = nullptr;
  TGClass_GQQuery* ExecutedObjectQuery() override { return Query; }
};

// A file that cannot be opened gives an empty array, so a missing file shows up as a failed
// comparison.
QByteArray ReadAll(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture that runs the export without a database. Objects() fills the query, the node hands it to
// the method, and three replaceable functions load an object, decide about its filter and write
// its lines. The progress callbacks record their calls as text.
class SEPExport : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPublicationClasses();
    Methods = TGClass_PublicationMethods::CreateRoot();
    // The list owns the method; this is a plain pointer to it and is valid as long as Methods
    // lives.
    Method = AddItemOf<TGClass_PublicationMethodExportSEP>(Methods.get());
    Query = TGClass_GQQuery::CreateRoot();
    Node.Query = Query.get();
    Method->QOMClass = &Node;
    // The objects' types by name: "NOFLT" has no filter, "ABDBSEP3" is the SEP3 type.
    Method->ObjectLoader = [](TGClass_GQResultObject& R) {
      // The first word of the visible name is the type, so "BORE a" loads an object of type BORE.
      const QString type = R.VisName().section(u' ', 0, 0);
      return objectfixture::MakeObject(type, {}, R.PRJID(), quint32(R.LocationID()));
    };
    Method->HasFilter = [](const QString& D) { return D != QLatin1String("NOFLT"); };
    // Writes two fixed lines with the type and the object id, so the output shows which object was
    // written and where.
    Method->LinesWriter = [](TGClass_QuarloObject& O, TStringList& L) {
      L.Add(QStringLiteral("HEAD ") + O.ObjectDescriptor() + u' ' + QString::number(O.ObjectID()));
      L.Add(QStringLiteral("LAYER"));
    };
    Method->OnExportProgressBegin = [this](int N) { Progress << QStringLiteral("begin %1").arg(N); };
    Method->OnExportProgressEnd = [this](TGClass_PublicationMethod*) { Progress << QStringLiteral("end"); };
  }
  // Ids count from 1 in list order, so an object's id equals its number in the query, and "HEAD
  // BORE 3" must turn up under 00003. The query is also marked as executed, without which Execute
  // does nothing.
  void Objects(const QStringList& ANames) {
    for (int i = 0; i < ANames.size(); ++i)
      Query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), i + 1, ANames[i]);
    Query->Executed = true;
  }
  // Sorted by name, so a result can be compared with a fixed list.
  QStringList Files() { return QDir(Dir.path()).entryList(QDir::Files, QDir::Name); }
  QTemporaryDir Dir;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportSEP* Method = nullptr;
  TQuarloPtr<TGClass_GQQuery> Query;
  TQueryNode Node;
  QStringList Progress;
};

TEST_F(SEPExport, CatalogueAndIndexKeepTheNumbersOfTheQuery) {
  // Objects 2 and 4 are left out, one for its missing filter and one for its SEP3 type. A skipped
  // object still uses up its number, so the index lists 00001 and 00003.
  Objects({"BORE a", "NOFLT b", "BORE c", "ABDBSEP3 d"});
  Method->SetExportTypeValue(texpst_Catalog);
  Method->OutputDestination = Dir.filePath(QStringLiteral("cat.HYC"));
  Method->Execute();
  EXPECT_EQ(Files(), (QStringList{"cat.HYC", "cat.NHY"}));
  EXPECT_EQ(ReadAll(Dir.filePath(QStringLiteral("cat.NHY"))), QByteArray("00001.HY\r\n00003.HY\r\n"));
  // The catalogue joins the lines of the objects without a separator, in the same order as the
  // index.
  EXPECT_EQ(ReadAll(Dir.filePath(QStringLiteral("cat.HYC"))), QByteArray("HEAD BORE 1\r\nLAYER\r\nHEAD BORE 3\r\nLAYER\r\n"));
  // The progress total counts all four objects of the query, including the two that are skipped.
  EXPECT_EQ(Progress, (QStringList{"begin 4", "end"}));
}

TEST_F(SEPExport, SingleFilesUnderTheStemAndTheEndReportedOnErrors) {
  Objects({"BORE a", "NOFLT b", "BORE c"});
  QDir().mkpath(Dir.filePath(QStringLiteral("sep")));
  // No export type is set here, so this is the default of single files. The last part of the path
  // is a stem: "obj" and number 3 give obj00003.HY.
  Method->OutputDestination = Dir.filePath(QStringLiteral("sep/obj"));
  Method->Execute();
  EXPECT_EQ(QDir(Dir.filePath(QStringLiteral("sep"))).entryList(QDir::Files, QDir::Name),
            (QStringList{"obj00001.HY", "obj00003.HY"}));
  EXPECT_EQ(ReadAll(Dir.filePath(QStringLiteral("sep/obj00003.HY"))), QByteArray("HEAD BORE 3\r\nLAYER\r\n"));
  // A folder that does not exist: the file error passes on, the end is still reported.
  Progress.clear();
  Method->OutputDestination = Dir.filePath(QStringLiteral("missing/obj"));
  // The error must reach the caller, and the "end" entry checked next must already have been
  // recorded on the way out. Otherwise a progress display would stay open.
  EXPECT_THROW(Method->Execute(), EQuarloError);
  EXPECT_EQ(Progress, (QStringList{"begin 3", "end"}));
  // Not executed: nothing at all.
  Progress.clear();
  // The objects are still in the query, so the flag alone stops the run, before even the begin
  // callback.
  Query->Executed = false;
  Method->Execute();
  EXPECT_TRUE(Progress.isEmpty());
}

}  // namespace
