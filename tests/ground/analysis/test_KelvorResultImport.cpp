// The import of one numbered result file: the new objects, their class data, data sequences
// and dynamic tables, and the removal of what was created when the file fails.
#include <QDateTime>
#include <cmath>

#include "RunTestSupport.h"
#include "base/FormatSettings.h"
#include "platform/DateTime.h"

namespace {

// Puts Body and RootAttributes in as raw XML without escaping, so callers must pass well-formed
// pieces. The three texts go into one arg call, which replaces all markers in a single pass, so a
// percent sign with a digit inside Body is not replaced a second time.
QByteArray ResultXml(const QString& Body, const QString& RootAttributes = QString(),
                     const QString& TypeGUID = QString::fromLatin1(TypeA)) {
  return (QStringLiteral("<AnalysisResult %1><Analysis name=\"Run\" variation=\"V7\" full-name=\"Run V7\" "
                         "tree-name=\"Pile / V7\"><parameter name=\"analysisType\" type=\"enum\" value=\"pile\" "
                         "valueGUID=\"%2\"/></Analysis>%3</AnalysisResult>")
              .arg(RootAttributes, TypeGUID, Body))
      .toUtf8();
}

}  // namespace

class KelvorResultImport : public KelvorRunTest {
 protected:
  // The base set-up has to come first. The type must be configured before the import, because a
  // result whose type GUID is not configured fails with 4670, as the failure cases below show.
  void SetUp() override {
    KelvorRunTest::SetUp();
    PeerType(TypeA, "Pile", "pile");
    Generator = PeerGenerator(TypeA);
  }
  // No file is read here: the parsed tree goes straight to ReadResultTree, and the name is only a
  // label that comes back in error texts. The tree is a temporary that lives until the end of this
  // statement, so its raw pointer is valid during the call only.
  void Import(const QByteArray& Xml) { Generator->ReadResultTree(Tree(Xml).get(), QStringLiteral("result_1.xml")); }
  // Null when the store holds no analysis result, so the tests assert the pointer before they use
  // it.
  TMemoryResultObject* Analysis() const { return Store.OfType(QStringLiteral("Q1GRANLY")).value(0); }
  // Looks the object up again at each call, so it follows the store after it has been cleared and
  // filled by another import.
  TGClass_KelvorO_AnalyseExecute* Result() const {
    return TMemoryResultStore::Data<TGClass_KelvorO_AnalyseExecute>(Analysis());
  }
  // Set anew in SetUp for each test. New analysis results name this object as their parent.
  TGClass_KelvorO_AnalyseExecute* Generator = nullptr;
};

// The smallest useful file: with neither GroundmassModel nor Action below the root there is one
// object and both GUID lists stay empty.
TEST_F(KelvorResultImport, AFileWithoutGroundModelAndActionGivesOnlyTheAnalysisResult) {
  Import(ResultXml(QStringLiteral("<Messages><Message>done</Message></Messages>"),
                   QStringLiteral("kernel-name=\"K\" kernel-version=\"1.2\" run-date=\"2024-03-05\" run-time=\"14:30:00\"")));
  ASSERT_EQ(Store.Objects.size(), 1u);
  TMemoryResultObject* object = Analysis();
  ASSERT_TRUE(object);
  TGClass_KelvorO_AnalyseExecute* result = Result();
  ASSERT_TRUE(result);
  EXPECT_EQ(object->Loc->Fields.value(QStringLiteral("PARENTGUID")), Generator->GUID());
  EXPECT_EQ(object->Loc->Fields.value(QStringLiteral("OBJECTOPT")), QStringLiteral("2"));
  EXPECT_EQ(object->Loc->Fields.value(QStringLiteral("ANTYPEGUID")), QString::fromLatin1(TypeA));
  // The object name is taken from the tree-name attribute, not from name, which would give "Run".
  EXPECT_EQ(object->Loc->Fields.value(QStringLiteral("RESOBJNAME")), QStringLiteral("Pile / V7"));
  EXPECT_EQ(result->Name(), QStringLiteral("Run"));
  EXPECT_EQ(result->VariationName(), QStringLiteral("V7"));
  EXPECT_EQ(result->FullName(), QStringLiteral("Run V7"));
  EXPECT_EQ(result->GroundMassGUIDs(), QString());
  EXPECT_EQ(result->ActionGUIDs(), QString());
  EXPECT_EQ(result->ExecuteMessage(), QStringLiteral("done"));
  EXPECT_EQ(result->KernelName(), QStringLiteral("K"));
  EXPECT_EQ(result->KernelVersion(), QStringLiteral("1.2"));
  // The date and the time are two attributes in the file but one number in the result. Converting
  // it back checks both halves.
  const QDateTime run = DateTimeToQDateTime(result->KernelRun());
  EXPECT_EQ(run.date(), QDate(2024, 3, 5));
  EXPECT_EQ(run.time(), QTime(14, 30, 0));
  ASSERT_EQ(result->GetKelvorO_Analyses()->Analyses().size(), 1);
  EXPECT_EQ(result->GetKelvorO_Analyses()->Analyses()[0]->GUID(), QString::fromLatin1(TypeA));
  // One save and one commit for the whole file: the object is not stored half filled and then
  // saved again.
  EXPECT_EQ(object->Saves, 1);
  EXPECT_EQ(Store.Commits, 1);
}

// An empty date counts as no date, and the time beside it is then ignored: 14:30 alone must not
// give 0.604. A date that is present but impossible is an error instead, see the failure cases.
TEST_F(KelvorResultImport, AnEmptyRunDateLeavesTheRunUnset) {
  Import(ResultXml(QString(), QStringLiteral("kernel-name=\"K\" run-date=\"\" run-time=\"14:30:00\"")));
  ASSERT_TRUE(Result());
  EXPECT_EQ(Result()->KernelRun(), 0.0);
}

// Both kinds of linked result hang below the analysis result, which in turn lists their GUIDs. The
// input leaves tree-name out for the ground model and empty for the action; in both cases the name
// takes its place.
TEST_F(KelvorResultImport, GroundModelAndActionBecomeLinkedResults) {
  Import(ResultXml(QStringLiteral(
      "<GroundmassModel name=\"G1\" variation=\"V7\" guid=\"%1\">"
      "<GroundUnit><parameter name=\"groundType\" type=\"enum\" value=\"Sand\"/>"
      "<parameter name=\"groundBehaviour\" type=\"enum\" value=\"cohesive\"/>"
      "<parameter name=\"zBot\" value=\"abc\" unit=\"m\"/></GroundUnit>"
      "<GroundUnit><parameter name=\"zBot\" value=\"7.5\"/></GroundUnit></GroundmassModel>"
      "<Action name=\"F1\" tree-name=\"\"></Action>").arg(Guid(1))));
  ASSERT_EQ(Store.Objects.size(), 3u);
  TMemoryResultObject* gmObject = Store.OfType(QStringLiteral("Q1GRGRM")).value(0);
  TMemoryResultObject* fdObject = Store.OfType(QStringLiteral("Q1GRACTN")).value(0);
  ASSERT_TRUE(gmObject && fdObject);
  auto* gm = TMemoryResultStore::Data<TGClass_KelvorO_GroundMass>(gmObject);
  auto* fd = TMemoryResultStore::Data<TGClass_KelvorO_Foundation>(fdObject);
  ASSERT_TRUE(gm && fd);
  // The list is compared as a whole, so a single linked object must give its bare GUID without a
  // separating comma.
  EXPECT_EQ(Result()->GroundMassGUIDs(), gm->GUID());
  EXPECT_EQ(Result()->ActionGUIDs(), fd->GUID());
  // The parent is the new analysis result and not the generator, which is the parent of the
  // analysis result only.
  EXPECT_EQ(gmObject->Loc->Fields.value(QStringLiteral("PARENTGUID")), Result()->GUID());
  EXPECT_EQ(fdObject->Loc->Fields.value(QStringLiteral("PARENTGUID")), Result()->GUID());
  EXPECT_EQ(gmObject->Loc->Fields.value(QStringLiteral("OBJECTOPT")), QStringLiteral("2"));
  EXPECT_EQ(gm->Name(), QStringLiteral("G1"));
  EXPECT_EQ(gm->TreeName(), QStringLiteral("G1"));
  EXPECT_EQ(fd->Name(), QStringLiteral("F1"));
  EXPECT_EQ(fd->TreeName(), QStringLiteral("F1"));
  const QList<TGClass_KelvorO_GroundUnit*> units = gm->GetKelvorO_GroundUnits()->Units();
  ASSERT_EQ(units.size(), 2);
  // A bottom that is no number: not a number, and the import went on.
  EXPECT_TRUE(std::isnan(units[0]->Bottom()));
  EXPECT_EQ(units[0]->GroundType(), QStringLiteral("Sand"));
  // The ground type is kept as written, whereas the behaviour is shortened to a code: "cohesive"
  // is stored as "c".
  EXPECT_EQ(units[0]->GroundBehaviour(), QStringLiteral("c"));
  EXPECT_EQ(units[1]->Bottom(), 7.5);
  // The analysis result refers to the other two and they refer to it, yet each of the three is
  // saved once only.
  for (TMemoryResultObject* o : {gmObject, fdObject, Analysis()}) EXPECT_EQ(o->Saves, 1);
}

// A series that names an independent series becomes one sequence. Its rows are the depth with
// three decimals, a tab and the value's text unchanged; its name gets the unit in brackets only if
// there is one.
TEST_F(KelvorResultImport, ParameterSeriesBecomeDataSequences) {
  struct TCase {
    const char* Name;
    QString DataSet;
    QList<QPair<QString, QStringList>> Expected;
  };
  // With ";" as seperator "0;1.5" gives the depths 0.000 and 1.500, and DEPTH1 finds depth1
  // whatever the case. The attribute spelled separator has no effect, so the comma still splits
  // "1;2,3" into "1;2" and "3". With three depths and five values the rows for 8 and 9 have
  // neither depth nor tab.
  const TCase cases[] = {
      {"a single series makes none",
       QStringLiteral("<DataSet><parameterSeries name=\"depth1\" unit=\"m\">1,2</parameterSeries><x/></DataSet>"),
       {}},
      {"the separator is spelled seperator",
       QStringLiteral("<DataSet><parameterSeries name=\"depth1\" unit=\"m\" seperator=\";\">0;1.5</parameterSeries>"
                      "<parameterSeries name=\"q\" unit=\"kPa\" seperator=\";\" independent-parameter-series=\"DEPTH1\">"
                      "3;4</parameterSeries></DataSet>"),
       {{QStringLiteral("q [kPa]"), {QStringLiteral("0.000\t3"), QStringLiteral("1.500\t4")}}}},
      {"an attribute separator is not read",
       QStringLiteral("<DataSet><parameterSeries name=\"depth1\" separator=\";\">0,1</parameterSeries>"
                      "<parameterSeries name=\"q\" separator=\";\" independent-parameter-series=\"depth1\">1;2,3"
                      "</parameterSeries></DataSet>"),
       {{QStringLiteral("q"), {QStringLiteral("0.000\t1;2"), QStringLiteral("1.000\t3")}}}},
      {"values beyond the depths stay alone",
       QStringLiteral("<DataSet><parameterSeries name=\"depth1\" unit=\"m\">0,1,2</parameterSeries>"
                      "<parameterSeries name=\"s\" independent-parameter-series=\"depth1\">5,6,7,8,9</parameterSeries>"
                      "</DataSet>"),
       {{QStringLiteral("s"),
         {QStringLiteral("0.000\t5"), QStringLiteral("1.000\t6"), QStringLiteral("2.000\t7"), QStringLiteral("8"),
          QStringLiteral("9")}}}},
  };
  for (const TCase& c : cases) {
    // Without this Analysis() would go on returning the result of the first case, as it takes the
    // first object of its type.
    Store.Objects.clear();
    Import(ResultXml(c.DataSet));
    ASSERT_TRUE(Analysis()) << c.Name;
    QList<QPair<QString, QStringList>> got;
    // Names and rows are collected first so that one comparison also catches a missing or an
    // additional sequence.
    for (const TMemoryResultObject::TSequence& s : Analysis()->Sequences) got.append({s.Name, s.Rows});
    EXPECT_EQ(got, c.Expected) << c.Name;
  }
  // The store now holds the last case only. Its sequence has no unit of its own, so the "[m]" here
  // is that of the depth series.
  EXPECT_EQ(Analysis()->Sequences.value(0).ParamDescription, QStringLiteral("KelvorDepthName:depth1 [m]"));
}

TEST_F(KelvorResultImport, TheDepthsOfADataSequenceKeepThePointInAGermanNumberFormat) {
  // With a decimal comma in force 1.5 could be misread, or written as "1,500". Both the reading of
  // the depth and its three decimals must ignore the user's format.
  SetFormatSettings(TFormatSettings::German());
  Import(ResultXml(QStringLiteral("<DataSet><parameterSeries name=\"depth1\" unit=\"m\">0,1.5</parameterSeries>"
                                  "<parameterSeries name=\"s\" independent-parameter-series=\"depth1\">5,6"
                                  "</parameterSeries></DataSet>")));
  // Put back before the checks, because a failing ASSERT leaves the function at once and the
  // German format would reach the tests that follow.
  SetFormatSettings(TFormatSettings::English());
  ASSERT_EQ(Analysis()->Sequences.size(), 1);
  EXPECT_EQ(Analysis()->Sequences[0].Rows, (QStringList{QStringLiteral("0.000\t5"), QStringLiteral("1.500\t6")}));
}

TEST_F(KelvorResultImport, TheDepthNameIsTranslatedByTheAnalysisType) {
  // The translation is added to the configured type before the import. Its name differs from the
  // series name in case only, so the match must ignore case; the display name replaces the series
  // name and the unit stays.
  TGClass_Kelvor_Analyse* type = Config->GetKelvor_Analyses()->FindAnalyse(QString::fromLatin1(TypeA));
  auto* t = AddItemOf<TGClass_Kelvor_ParameterTranslation>(type->ParameterTranslations());
  t->SetXMLName(QStringLiteral("DEPTH1"));
  t->SetDisplayName(QStringLiteral("Tiefe"));
  Import(ResultXml(QStringLiteral("<DataSet><parameterSeries name=\"depth1\" unit=\"m\">0</parameterSeries>"
                                  "<parameterSeries name=\"s\" independent-parameter-series=\"depth1\">5"
                                  "</parameterSeries></DataSet>")));
  ASSERT_EQ(Analysis()->Sequences.size(), 1);
  EXPECT_EQ(Analysis()->Sequences[0].ParamDescription, QStringLiteral("KelvorDepthName:Tiefe [m]"));
  EXPECT_EQ(Analysis()->SummaryUpdates, 1);
}

// The last two containers have no attributes and differ only in the empty DataPointHeaders
// element; just one of them becomes a table, which makes two tables in all.
TEST_F(KelvorResultImport, DataPointContainersBecomeDynamicTables) {
  Import(ResultXml(QStringLiteral(
      "<DataPointContainers><DataPointContainer name=\"CURVE\" full-name=\"Load curve\"><DataPointHeaders>"
      "<DataPointHeader name=\"Z\" type=\"FLOAT\" full-name=\"Depth\" unit=\"m\"/>"
      "<DataPointHeader name=\"NOTE\" type=\"string\"/><DataPointHeader name=\"KIND\"/></DataPointHeaders>"
      "<DataPoints><DataPoint><v name=\"Z\">1.5</v><v name=\"other\">x</v><v name=\"note\">ok</v></DataPoint>"
      "</DataPoints></DataPointContainer>"
      "<DataPointContainer><DataPointHeaders/></DataPointContainer><DataPointContainer/></DataPointContainers>")));
  TMemoryResultObject* object = Analysis();
  ASSERT_TRUE(object);
  // One object record: the first record number, its defaults, to be written.
  TGClass_Table* holder = object->Loc->TableOf(QStringLiteral("Q1GRDYDA"));
  ASSERT_EQ(holder->RecordCount(), 1);
  EXPECT_EQ(holder->GetRecord(0)->RecordID, 1);
  EXPECT_EQ(holder->GetRecord(0)->RecordState(), trst_update);
  const QList<TMemoryDynamicTables::TTable>& tables = object->Dynamic.Tables;
  ASSERT_EQ(tables.size(), 2);
  EXPECT_EQ(tables[0].Desc, QStringLiteral("CURVE"));
  EXPECT_EQ(tables[0].Display, QStringLiteral("Load curve"));
  EXPECT_EQ(tables[0].Type, 38);
  ASSERT_EQ(tables[0].Fields.size(), 3);
  const TKelvorDynamicField& z = tables[0].Fields[0];
  // The type FLOAT is recognised in capitals and gives a numeric field. Joining the properties
  // into lists shows all of them at once when one is wrong.
  EXPECT_EQ(QStringList({z.Type, QString::number(z.Length), QString::number(z.Decimals), z.LongName, z.Unit}),
            QStringList({QStringLiteral("N"), QStringLiteral("20"), QStringLiteral("4"), QStringLiteral("Depth"),
                         QStringLiteral("m")}));
  // A header of type string and a header without a type give the same text field, so text is the
  // default.
  for (int f : {1, 2}) {
    const TKelvorDynamicField& text = tables[0].Fields[f];
    EXPECT_EQ(QStringList({text.Type, QString::number(text.Length), QString::number(text.Decimals), text.Format}),
              QStringList({QStringLiteral("C"), QStringLiteral("254"), QStringLiteral("0"), QStringLiteral("30")}));
  }
  ASSERT_EQ(tables[0].Records.size(), 1);
  // The value named "note" is stored under its header's spelling NOTE, "other" has no header and
  // is dropped, and KIND has no value and therefore no entry.
  const QMap<QString, QString> expected{{QStringLiteral("Z"), QStringLiteral("1.5")},
                                        {QStringLiteral("NOTE"), QStringLiteral("ok")}};
  EXPECT_EQ(tables[0].Records[0], expected);
  // A container without attributes gets the default name.
  EXPECT_EQ(tables[1].Desc, QStringLiteral("KELVORXY"));
  EXPECT_EQ(tables[1].Display, QStringLiteral("XY Data"));
}

TEST_F(KelvorResultImport, AFailedImportRemovesTheNewObjects) {
  struct TCase {
    const char* Name;
    QByteArray Xml;
    // The expected error number; 0 accepts any standard exception and leaves the number unchecked.
    quint16 Message;
  };
  const QString groundModel = QStringLiteral("<GroundmassModel name=\"G\"/>");
  // Each bad part comes late enough for objects to exist already. The type GUID must match the
  // stored text exactly, so even lower case is refused, and names of tables and fields must be
  // identifiers. 2024 is a leap year, but February still ends on the 29th.
  const TCase cases[] = {
      {"no configured type", ResultXml(groundModel, QString(), QStringLiteral("{CCCCCCCC-0000-0000-0000-000000000003}")),
       4670},
      {"a quoted type GUID",
       ResultXml(groundModel, QString(), QStringLiteral("{'AAAAAAA-0000-0000-0000-000000000001}")), 4670},
      {"a type GUID in other than the stored form",
       ResultXml(groundModel, QString(), QString::fromLatin1(TypeA).toLower()), 4670},
      {"a table name that is no identifier",
       ResultXml(groundModel + QStringLiteral("<DataPointContainers><DataPointContainer name=\"X; DROP\" full-name=\"\">"
                                              "<DataPointHeaders/></DataPointContainer></DataPointContainers>")),
       30041},
      {"a field name that is no identifier",
       ResultXml(groundModel + QStringLiteral("<DataPointContainers><DataPointContainer name=\"C\" full-name=\"\">"
                                              "<DataPointHeaders><DataPointHeader name=\"a'b\"/></DataPointHeaders>"
                                              "</DataPointContainer></DataPointContainers>")),
       30041},
      {"an impossible run date", ResultXml(QString(), QStringLiteral("run-date=\"2024-02-30\" run-time=\"x\"")), 0},
  };
  for (const TCase& c : cases) {
    // The list of deleted objects is emptied for each case, while the rollbacks are a running
    // count, so only their difference is compared.
    Store.Deleted.clear();
    const int rollbacks = Store.Rollbacks;
    try {
      Import(c.Xml);
      ADD_FAILURE() << "no error: " << c.Name;
    } catch (const EQuarloError& e) {
      if (c.Message) {
        EXPECT_EQ(e.QXError(), c.Message) << c.Name << ": " << e.Message().toStdString();
      }
      if (c.Message == 4670) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'result_1.xml'"))) << c.Name;
      }
    } catch (const std::exception& e) {
      // An exception of another type is accepted only for the case that expects no particular
      // number.
      EXPECT_EQ(c.Message, 0) << c.Name << ": " << e.what();
    }
    EXPECT_TRUE(Store.Objects.empty()) << c.Name;
    // An empty store alone would also fit an import that failed before it created anything. The
    // deletions show that there was something to remove.
    EXPECT_FALSE(Store.Deleted.isEmpty()) << c.Name;
    EXPECT_EQ(Store.Rollbacks, rollbacks + 1) << c.Name;
  }
}

TEST_F(KelvorResultImport, TheAnalysisResultIsDeletedFirst) {
  EXPECT_THROW(Import(ResultXml(QStringLiteral("<GroundmassModel/><Action/>"), QString(),
                                QStringLiteral("{CCCCCCCC-0000-0000-0000-000000000003}"))),
               EQuarloError);
  ASSERT_EQ(Store.Deleted.size(), 3);
  // Ids are given out from 100 upwards, so this order means deletion in the order of creation and
  // not in reverse.
  EXPECT_EQ(Store.Deleted, QList<qint64>({100, 101, 102}));
}

TEST_F(KelvorResultImport, AFileThatIsNotWellFormedCreatesNothing) {
  const QString file = Path(QStringLiteral("bad.xml"));
  {
    // The inner block closes the file, so its content is written out before ReadResult opens it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<AnalysisResult><Analysis>");
  }
  try {
    // Goes through the file instead of Import, because here the reading itself has to fail.
    Generator->ReadResult(file);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Unable to open file"))) << e.Message().toStdString();
  }
  // The next id is still the first one, so no object was created even for a moment. An empty store
  // would not tell this from creating and removing.
  EXPECT_EQ(Store.NextId, 100);
}

TEST_F(KelvorResultImport, WithoutAStoreTheImportFailsPlainly) {
  SetKelvorResultStore(nullptr);
  EXPECT_THROW(Import(ResultXml(QString())), EQuarloError);
  // EXPECT_THROW does not leave the function, so the store is put back whether or not the check
  // before it holds.
  SetKelvorResultStore(&Store);
  EXPECT_TRUE(Store.Objects.empty());
}
