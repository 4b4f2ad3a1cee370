// A borehole log whose layer signs come from a layer query: the query file loaded through the
// registry, its operation run over the location's layer table within the log's range, the
// result signs drawn as the log's layer pictures, and the problem reported when the file, the
// operation or the object type does not fit.
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QTemporaryDir>

#include "LogPicturesDouble.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/elements/TG_SectionTool.h"
#include "graphics/primitives/TG_Sign.h"
#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/LayerQueryTestSupport.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableDescription.h"

namespace {

using namespace logtest;

// "$NAME$" is the value of field NAME of the layer record; the depths are numbers.
QString TranslateField(const QString& AMacro, qint32, const QString&, TGClass_Record* ARecord,
                       TGClass_TableStructure* AStructure, TLTO_CalculatedLocTypeVars*, TQuarloFieldType& AKind) {
  // The first and last characters are cut off: "$PETRO$" has 7 characters, so mid(1, 5) gives
  // PETRO. The kind is set before the record is looked at, so it is valid even when there is no
  // record or no such field and the value is empty.
  const QString name = AMacro.mid(1, AMacro.size() - 2);
  AKind = QStringList{"DEPTHFROM", "DEPTHTO"}.contains(name) ? quardft_Double : quardft_Text;
  const int field = AStructure->FieldDefs()->FindFieldIndex(name);
  return ARecord && field >= 0 ? ARecord->GetValue(field) : QString();
}

// The prepared pictures of a location with a layer table for its layer queries.
class TQueryLogPictures : public TLogPicturesDouble {
 public:
  // Not owned; the fixture keeps the table alive. A null pointer stands for a location without a
  // layer table.
  TGClass_Table* Table = nullptr;
  QString AskedTable;
  TGClass_Table* LayerQueryTable(TGClass_LoadedQuarloObject&, const QString& ATableDesc) override {
    AskedTable = ATableDesc;
    return Table;
  }
  // The ground description's layers (nullptr: none) and the data source it was asked for.
  TGClass_Table* Ground = nullptr;
  QString AskedGroundSource;
  void GroundDescriptionTable(TGClass_LoadedQuarloObject&, const QString& ADataSourceDesc, TGClass_Table&,
                              TGClass_Table& AResult) override {
    AskedGroundSource = ADataSourceDesc;
    // Without ground layers the result table is left as it was handed in, so the log sees no
    // layers.
    if (Ground) AResult.PrepareDataForCalulation(Ground, QStringList());
  }
  TQuarloObjectLayerQueryInfo LayerQueryInfo(TGClass_LoadedQuarloObject&, const QString&) override {
    TQuarloObjectLayerQueryInfo info;
    info.ObjectID = 12;
    // The type is read at each call, so a test can turn the location into another kind after SetUp
    // by changing Type.
    info.ObjectDescriptor = Type;
    info.OnTranslateRecordData = TranslateField;
    return info;
  }
};

// Layers 0-2 m gravel and 2-5 m sand; a query file whose classification 1 reports the layer
// classification "Gravel" (sign 17) and whose generalisation joins it into a packet (sign 23).
class LogLayerQuery : public LayerQueryTest {
 protected:
  void SetUp() override {
    LayerQueryTest::SetUp();
    // The classes are registered before the frame and the log are created further down.
    RegisterGraphicColumnClasses();
    RegisterQuarloClassTable({{TGClass_LogTestFrame::StaticClass(), QuarloNoForms, 60470}});
    Table = NewLayerTableWithComponents();
    // AddLayerRecordTo writes by field position, so PETRO has to be in the structure before the
    // first record is added.
    Table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("PETRO"), 200)->SetField_Dic(
        QStringLiteral("S3PETRO"));
    AddLayerRecord(1, "0", "2", "G");
    AddLayerRecord(2, "2", "5", "s");
    pictures.Table = Table.get();
    pictures.Type = QStringLiteral("ABDBSEP3");

    Query->SetObjectTypeDesc(QStringLiteral("ABDBSEP3"));
    AddClause("gravel", "G");
    // The classification's sign 17 and the packet's sign 23 differ on purpose: the sign in a
    // picture tells which of the two operations produced it.
    AddLayer("Gravel", "$1:")->LayerSign()->SignDefs()->MainSign(1)->SetIndex(17);
    Classification = AddOperation(Query->Execute()->Classifications(), "run", "0");
    AddPaket("Gravels", "1")->PaketSign()->SignDefs()->MainSign(1)->SetIndex(23);
    Generalisation = AddOperation(Query->Execute()->Generalisations(), "G", "0");
    ASSERT_TRUE(Dir.isValid());
    FileName = Dir.path() + QStringLiteral("/Borehole.QLQ");
    // The log reads the query from this file, not from the Query object. A test that changes Query
    // later must write the file again before the log loads it.
    WriteQueryFile();
    LoadGlobalLayerQueries();

    frame = TGClass_LogTestFrame::CreateRoot();
    frame->Object = TGClass_LoadedQuarloObject::CreateRoot();
    frame->Scale->SetAutoScale(false);
    frame->Scale->SetAutoRange(false);
    // The fixed range of 1 to 4 cuts into both layers, so pictures from 0 to 2 and from 2 to 5
    // must come out as 1 to 2 and 2 to 4.
    frame->Scale->SetRangeFrom(1);
    frame->Scale->SetRangeTo(4);
    frame->Scale->SetScale(1000);
    log = TGClass_DrawLog::CreateRoot();
    log->ParentQuarlo = frame.get();
    log->IsMaster = true;
    frame->Master = log.get();
    log->SetElementPosition(100, 100, 1000, 2500);
    TGClass_LogDataSource* source = log->LogParams()->LogDataSource();
    source->SetSignSourceType(dlogsst_query);
    // Operation() goes through the log's parameters, so it can be called once the log exists and
    // not earlier.
    Operation()->SetOperationFile(FileName);
    Operation()->SetOperationID(qint16(Classification->OperationID()));
  }
  void TearDown() override {
    // The log and the frame point at each other, so the log goes first and the frame straight
    // after it. The registry is freed when no log is left to ask it. One test calls this by hand
    // between its cases, once after the registry has already been freed.
    log.reset();
    frame.reset();
    FreeGlobalLayerQueries();
    LayerQueryTest::TearDown();
  }
  void WriteQueryFile() {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the function returns, so its content is complete before a log opens
    // it.
    file.write(Query->SaveQuarloClassToBytes());
  }
  void AddLayerRecord(int Id, const char* From, const char* To, const char* Petro) {
    AddLayerRecordTo(*Table, Id, From, To, Petro);
  }
  static void AddLayerRecordTo(TGClass_Table& ATable, int Id, const char* From, const char* To, const char* Petro) {
    // The positions are those of the layer table: 2 the layer's number, 4 and 5 its depths, 6 the
    // PETRO text. Depths are passed as text. The record ID follows the record count, which keeps
    // it different for each record of a table.
    TGClass_Record* r = ATable.AppendRecord();
    r->RecordID = 100 + ATable.RecordCount();
    r->SetValueInt(2, Id);
    r->SetValueInt(3, 0);
    r->SetValue(4, QString::fromUtf8(From));
    r->SetValue(5, QString::fromUtf8(To));
    r->SetValue(6, QString::fromUtf8(Petro));
  }
  // Looked up through the log at each call, because SetUp can run several times in one test and
  // replaces the log.
  TGClass_LogLayerQueryOperation* Operation() {
    return log->LogParams()->LogDataSource()->LayerQuery()->LayerQueryOperation();
  }
  // The pictures' depths and main sign indexes, "top-bottom:sign" each.
  QStringList Pictures() const {
    QStringList list;
    // No picture list and an empty one look the same to the tests. A layer without a main sign
    // gets the number 0, so "2-4:0" is a layer that was drawn but not classified.
    if (!log->FLayerPics) return list;
    for (qsizetype i = 0; i < log->FLayerPics->Count(); ++i) {
      const auto* p = log->FLayerPics->At(i);
      list << QStringLiteral("%1-%2:%3")
                  .arg(p->HG)
                  .arg(p->LG)
                  .arg(p->FillSign.MainSignsC > 0 ? p->FillSign.MainSigns[0].Index : 0);
    }
    return list;
  }
  std::pair<quint16, quint16> Problem() {
    TQL_ProblemInfo problem;
    log->GetProblemInfo(problem);
    return {problem.ProblemMsg, problem.SolutionMsg};
  }

  TLayerDictionaries L;
  TQueryLogPictures pictures;
  // Declared after the pictures it refers to, so it is destroyed before them and the double is not
  // left in use after its end.
  TLogPicturesScope scope{pictures};
  TQuarloPtr<TGClass_Table> Table;
  TGClass_SVQ_Operation* Classification = nullptr;
  TGClass_SVQ_Operation* Generalisation = nullptr;
  QTemporaryDir Dir;
  QString FileName;
  TQuarloPtr<TGClass_LogTestFrame> frame;
  TQuarloPtr<TGClass_DrawLog> log;
};

}  // namespace

TEST_F(LogLayerQuery, TheOperationsResultSignsBecomeTheLayerPicturesWithinTheLogsRange) {
  log->CreateLayerPictures();
  EXPECT_EQ(log->ClassError(), qlqce_OK);
  // The range cuts the gravel from 0-2 to 1-2 and the sand from 2-5 to 2-4. The sand matches no
  // clause but still gets a picture, with sign 0, so the column has no gap.
  EXPECT_EQ(Pictures(), (QStringList{"1-2:17", "2-4:0"})) << "the sand has no layer classification";
  EXPECT_EQ(Table->GetRecord(0)->GetValue(8), QStringLiteral("Gravel")) << "the layer record's result name field";
  EXPECT_EQ(GlobalLayerQueries()->Queries.Count(), 1) << "the file is loaded once, through the registry";
  log->CreateLayerPictures();
  EXPECT_EQ(GlobalLayerQueries()->Queries.Count(), 1);

  // A generalisation: the packet's sign.
  Operation()->SetOperationType(dloglct_generalisation);
  // Type and number must change together: the number is that of a definition among the
  // generalisations, not among the classifications.
  Operation()->SetOperationID(qint16(Generalisation->OperationID()));
  log->CreateLayerPictures();
  EXPECT_EQ(log->ClassError(), qlqce_OK);
  ASSERT_FALSE(Pictures().isEmpty());
  EXPECT_EQ(Pictures().first(), QStringLiteral("1-2:23"));

  // The whole of each layer with the automatic range.
  Operation()->SetOperationType(dloglct_classification);
  Operation()->SetOperationID(qint16(Classification->OperationID()));
  frame->Scale->SetAutoRange(true);
  log->CreateLayerPictures();
  EXPECT_EQ(Pictures(), (QStringList{"0-2:17", "2-5:0"}));
}

TEST_F(LogLayerQuery, AGeneralisationWritesItsOwnTextsBesideItsLayers) {
  // The texts of a generalisation come from the macro expanded with each result layer; a
  // classification keeps the layer table's texts.
  log->TextMacro()->SetTextType(TWB_WhatText::UserDef);
  log->TextMacro()->SetTextMacro(QStringLiteral("$PETRO$"));
  Operation()->SetOperationType(dloglct_generalisation);
  Operation()->SetOperationID(qint16(Generalisation->OperationID()));
  // CreateLayerPictures would not do here: the texts are made along with the other element
  // pictures.
  log->CreateElementPictures();
  ASSERT_TRUE(log->FLayerPics);
  ASSERT_TRUE(log->FLayerTexts);
  EXPECT_EQ(pictures.AskedQueryMacro, QStringLiteral("$PETRO$"));
  // One text for each picture, since texts are looked up by the position of their layer.
  EXPECT_EQ(log->FLayerTexts->Count(), log->FLayerPics->Count());
  EXPECT_EQ(log->GetLayerText(0), QStringLiteral("$PETRO$ 2"));

  Operation()->SetOperationType(dloglct_classification);
  Operation()->SetOperationID(qint16(Classification->OperationID()));
  // Emptied first, so that a macro found afterwards could come only from the classification run.
  pictures.AskedQueryMacro.clear();
  log->CreateElementPictures();
  EXPECT_TRUE(pictures.AskedQueryMacro.isEmpty());
}

TEST_F(LogLayerQuery, WhatDoesNotFitIsReportedWithItsMessages) {
  const struct {
    const char* Case;
    // The functions capture the fixture, not its members. They therefore act on the log, query and
    // file that the latest SetUp has made.
    std::function<void()> Change;
    TSVQ_ClassError Error;
    quint16 Problem, Solution;
  } cases[] = {
      {"missing file", [this] { Operation()->SetOperationFile(FileName + QStringLiteral("x")); },
       qlqce_classfile, 4402, 4403},
      {"damaged file",
       [this] {
         QFile file(FileName);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // The length is given because the data contains a zero byte, at which a plain string
         // would end.
         file.write("\x2B\x0E\x03\x00XYZ", 7);
       },
       qlqce_classfile, 4402, 4403},
      {"no registry", [] { FreeGlobalLayerQueries(); }, qlqce_classfile, 4402, 4403},
      {"operation not in the file", [this] { Operation()->SetOperationID(99); }, qlqce_opid, 4404,
       4405},
      {"no layer-description standard",
       [this] {
         // The query is of the location's type, so only the log's own rule refuses it.
         pictures.Type = QStringLiteral("GWMESS");
         // Changing the location alone would make it differ from the query's type. Both are
         // changed, and the file written again, to get past that comparison.
         Query->SetObjectTypeDesc(QStringLiteral("GWMESS"));
         WriteQueryFile();
       },
       qlqce_loctype, 4450, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // Each change would spoil the following cases, so the whole fixture is made anew. The first
    // pass takes down what the test framework has just set up.
    TearDown();
    SetUp();
    c.Change();
    log->CreateElementPictures();
    log->CalcDraw(nullptr);
    // A refused query must leave a consistent state: the error is kept, there are no pictures, the
    // calculation is marked as failed, and the report gives the messages for that error.
    EXPECT_EQ(log->ClassError(), c.Error);
    EXPECT_TRUE(Pictures().isEmpty());
    EXPECT_FALSE(log->CalcOK);
    EXPECT_EQ(Problem(), (std::pair<quint16, quint16>{c.Problem, c.Solution}));
  }
}

TEST_F(LogLayerQuery, ObjectTypeIsComparedWithoutCaseAndALocationWithoutLayersRunsNothing) {
  pictures.Type = QStringLiteral("abdbsep3");
  log->CreateLayerPictures();
  EXPECT_EQ(log->ClassError(), qlqce_OK);
  EXPECT_EQ(Pictures().size(), 2);
  EXPECT_EQ(pictures.AskedTable, log->GetLayerTableDesc());

  // A missing table is no error of the query, so the class error stays OK and the report falls
  // back to the message for missing layers.
  pictures.Table = nullptr;
  log->CreateElementPictures();
  log->CalcDraw(nullptr);
  EXPECT_EQ(log->ClassError(), qlqce_OK);
  EXPECT_TRUE(Pictures().isEmpty());
  EXPECT_EQ(Problem().first, 1186) << "the empty layer table";
}

TEST_F(LogLayerQuery, ASingleConditionMarksTheLayersThatMeetItWithTheQuerySign) {
  TGClass_LogLayerQuery* query = log->LogParams()->LogDataSource()->LayerQuery();
  query->SetLayerQueryType(dloglqt_singlequery);
  TGClass_LogLayerSingleQuery* single = query->LayerSingleQuery();
  single->SetQueryField(QStringLiteral("LAYERS.PETRO"));  // the part after the first "." is the field
  single->SetQueryDefinition(QStringLiteral("s"));
  single->QuerySign()->SetVectorSign(QStringLiteral("QUERYSIGNS"), 31, 0x0000FF, 0xFFFFFF, -1);
  // The operation's file is not read for a single condition.
  Operation()->SetOperationFile(FileName + QStringLiteral("x"));
  frame->Scale->SetAutoRange(true);
  log->CreateLayerPictures();
  EXPECT_EQ(log->ClassError(), qlqce_OK);
  EXPECT_EQ(Pictures(), (QStringList{"0-2:0", "2-5:31"})) << "only the sand meets the condition";
  EXPECT_EQ(Table->GetRecord(1)->GetValue(8), QStringLiteral("PETRO ") + ResStr(4433) + QStringLiteral(" 's'"))
      << "the clause's name is the layer's result";
  EXPECT_EQ(GlobalLayerQueries()->Queries.Count(), 0) << "the single query is the log's own, not the registry's";

  QString signTable, symbolTable;
  log->GetSignSymbolTables(signTable, symbolTable);
  EXPECT_EQ(signTable, QStringLiteral("QUERYSIGNS")) << "the column draws with the query sign's library";

  // A field without a table part; a condition no layer meets.
  single->SetQueryField(QStringLiteral("PETRO"));
  // A condition without a match is still a valid result: both layers are drawn without a sign and
  // no error is set.
  single->SetQueryDefinition(QStringLiteral("U"));
  log->CreateLayerPictures();
  EXPECT_EQ(log->ClassError(), qlqce_OK);
  EXPECT_EQ(Pictures(), (QStringList{"0-2:0", "2-5:0"}));
}

TEST_F(LogLayerQuery, AGroundDescriptionIsQueriedThroughTheTableTheObjectFillsFromIt) {
  TGClass_LogLayerQuery* query = log->LogParams()->LogDataSource()->LayerQuery();
  query->SetLayerQueryType(dloglqt_singlequery);
  query->LayerSingleQuery()->SetQueryField(QStringLiteral("PETRO"));
  query->LayerSingleQuery()->SetQueryDefinition(QStringLiteral("s"));
  query->LayerSingleQuery()->QuerySign()->SetVectorSign(QStringLiteral("QUERYSIGNS"), 31, 0x0000FF, 0xFFFFFF, -1);
  frame->Scale->SetAutoRange(true);
  TGClass_TableDescription* description = Table->TableStructure()->Description();
  description->SetTab_Type(2);
  // The option bit is added to those already set, and together with the type it makes the table a
  // ground description. The assertion guards the premise of the test.
  description->SetTab_Opt(description->Tab_Opt() | (1u << 10));
  ASSERT_TRUE(description->IsObjectGroundDescription());
  // The ground description's own layers: sand 0-3 m, gravel 3-4 m.
  TQuarloPtr<TGClass_Table> ground = NewLayerTableWithComponents();
  ground->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("PETRO"), 200)->SetField_Dic(
      QStringLiteral("S3PETRO"));
  AddLayerRecordTo(*ground, 1, "0", "3", "s");
  AddLayerRecordTo(*ground, 2, "3", "4", "G");
  pictures.Ground = ground.get();
  log->CreateLayerPictures();
  EXPECT_EQ(pictures.AskedGroundSource, log->GetLayerDataSourceDesc());
  EXPECT_EQ(log->ClassError(), qlqce_OK);
  EXPECT_EQ(Pictures(), (QStringList{"0-3:31", "3-4:0"})) << "the ground description's layers, not the table's";

  // A ground description without layers gives no pictures.
  TQuarloPtr<TGClass_Table> empty = NewLayerTableWithComponents();
  // An empty table and, further down, none at all must both give no pictures. The log must not
  // fall back to the location's layer table, which still has two layers.
  pictures.Ground = empty.get();
  log->CreateLayerPictures();
  EXPECT_EQ(Pictures(), QStringList());
  pictures.Ground = nullptr;
  log->CreateLayerPictures();
  EXPECT_EQ(Pictures(), QStringList());

  // A plain layer table is queried itself.
  description->SetTab_Opt(description->Tab_Opt() & ~(1u << 10));
  pictures.AskedGroundSource.clear();
  log->CreateLayerPictures();
  EXPECT_EQ(pictures.AskedGroundSource, QString());
  EXPECT_EQ(Pictures(), (QStringList{"0-2:0", "2-5:31"}));
}

TEST_F(LogLayerQuery, AnOperationQueryDrawsWithTheSignLibraryItsFileNames) {
  Query->SetSignDesc(QStringLiteral("FILESIGNS"));
  WriteQueryFile();
  QString signTable, symbolTable;
  // No pictures have been created yet, so this call has to load the query file itself to learn the
  // name of the library.
  log->GetSignSymbolTables(signTable, symbolTable);
  EXPECT_EQ(signTable, QStringLiteral("FILESIGNS"));

  // A file that cannot be loaded leaves the standard's table.
  Operation()->SetOperationFile(FileName + QStringLiteral("x"));
  QString standardSign, standardSymbol;
  // The sign source is switched to the data for a moment to learn the standard's table, so the
  // test does not depend on its name.
  log->LogParams()->LogDataSource()->SetSignSourceType(dlogsst_data);
  log->GetSignSymbolTables(standardSign, standardSymbol);
  log->LogParams()->LogDataSource()->SetSignSourceType(dlogsst_query);
  log->GetSignSymbolTables(signTable, symbolTable);
  EXPECT_EQ(signTable, standardSign);
  // The failed load is recorded although it happened while looking for the sign table and not
  // while creating pictures.
  EXPECT_EQ(log->ClassError(), qlqce_classfile);
}

TEST_F(LogLayerQuery, ASectionToolItemOfAQueryLogCarriesTheQuerysSignLibrary) {
  // The section tool fills its outline with the picked layer's sign from the library the
  // column is drawn with: the one the query file names.
  Query->SetSignDesc(QStringLiteral("FILESIGNS"));
  WriteQueryFile();
  // Picking works on calculated rectangles, so the pictures and the drawing calculation come
  // first, after the file with the new library name has been written.
  log->CreateElementPictures();
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK);
  const QList<std::pair<qint32, TIntRect>> rects = log->LayerRectangles(false);
  ASSERT_FALSE(rects.isEmpty());
  const TIntRect r = rects.first().second;
  TQO_SectionTool tool;
  ASSERT_TRUE(log->FindSectionToolLayer(tool, nullptr, QPoint(r.Left + 10, (r.Top + r.Bottom) / 2), false));
  ASSERT_EQ(tool.SectionToolItems.Count(), 1);
  EXPECT_EQ(tool.SectionToolItems.At(0)->SignTab, QStringLiteral("FILESIGNS"));
}

TEST_F(LogLayerQuery, AGeothermicOperationTakesItsParametersFromTheDefinitionInTheFile) {
  auto* geothermic = AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics());
  auto* property = AddItemOf<TGClass_InputProperty>(geothermic->InputProperties());
  WriteQueryFile();
  TGClass_LogLayerQueryOperation* op = Operation();
  // A value left over from some other definition. Whether it is still there tells if the
  // parameters were replaced.
  auto* stale = QuarloCast<TGClass_InputPropertyValue>(
      op->OperationParams()->AddClassToCollection(TGClass_InputPropertyValue::StaticClass()));
  stale->SetPropertyGUID(QStringLiteral("{not-in-the-file}"));
  auto guids = [&] {
    QStringList list;
    for (TGClass_InputPropertyValue* v : op->OperationParams()->Values()) list << v->PropertyGUID();
    return list;
  };
  const QStringList before = guids();

  // The order matters: the first three cases must leave the leftover value untouched and are
  // compared with the list taken before. The last one replaces it, so any case after it would
  // start from different values.
  const struct {
    const char* Case;
    TLayerQueryOperationType Type;
    qint16 ID;
    bool Missing;
    bool Prepared;
  } cases[] = {
      {"not geothermic", dloglct_classification, qint16(geothermic->GeothermicID()), false, false},
      {"file cannot be loaded", dloglct_geothermic, qint16(geothermic->GeothermicID()), true, false},
      {"no such definition", dloglct_geothermic, 77, false, false},
      {"the definition", dloglct_geothermic, qint16(geothermic->GeothermicID()), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    op->SetOperationType(c.Type);
    op->SetOperationID(c.ID);
    op->SetOperationFile(c.Missing ? FileName + QStringLiteral("x") : FileName);
    op->PrepareOperationParams();
    // On success the list holds one value for the single property in the file and the leftover is
    // gone. In the other cases the existing values are kept and not emptied.
    EXPECT_EQ(guids(), c.Prepared ? QStringList{property->PropertyGUID()} : before);
  }
}
