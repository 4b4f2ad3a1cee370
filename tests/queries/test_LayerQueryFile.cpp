// The layer query file: its stored form (committed fixtures, byte for byte), the versions it
// reads and refuses, the registry with its cache, search folders, file index and syntax
// queries, the clause tokens, and the consistency rules of the query while it is edited.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objects/TG_LayerQuerySyntax.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "queries/LayerQueryTestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "support/TestPaths.h"

namespace {
// A query that holds every class of the file with values off their defaults.
void FillQuery(TGClass_SVQ_LayerQuery& Q) {
  // The values set here end up in the bytes of layerquery_v9.qlq, so a call added, removed or
  // changed makes StoredFormMatchesTheFixtures fail until that fixture is written anew.
  Q.SetObjectTypeDesc(U8("ABDBSEP3"));
  Q.SetSignDesc(U8("SEP3SIGNS"));
  // A fixed time stamp, since the current time would give different bytes in each run.
  Q.SetModifyTimeStamp(46000.5);
  TGClass_SVQ_Definitions* d = Q.Definitions();
  auto* c = AddItemOf<TGClass_SVQ_Clausel>(d->Clausels());
  // The letter outside ASCII shows after loading whether texts are stored without loss.
  c->SetClauselName(U8("Sand ä"));
  c->SetClauselField(U8("PETRO"));
  c->ClauselDef()->SetSingleDef(U8("s,INTREE(S)"));
  c->ClauselDef()->SetSingleQuant(U8("2,3"));
  c->ClauselDef()->SetSingleFZ(U8("!"));
  c->ClauselTreePos()->SetClauselTreePosition(qcpt_main);
  c->ClauselTransition()->SetClauselTransition(qcpm_must);
  c->ClauselTransition()->SetAllowTransition(true);
  c->ClauselTransition()->ClauselMainMust()->SetSingleDef(U8("u"));
  c->ClauselTransition()->SetClauselMainOE(qcp_excl);
  c->ClauselTransition()->ClauselMainOEDef()->SetSingleDef(U8("G"));
  c->ClauselAttributes()->SetClauselAttributes(qcpa_must);
  c->ClauselAttributes()->ClauselAttrMust()->SetSingleDef(U8("fs"));
  c->ClauselAttributes()->SetClauselAttrOE(qcp_excl);
  c->ClauselAttributes()->ClauselAttrOEDef()->SetSingleDef(U8("x"));
  auto* l = AddItemOf<TGClass_SVQ_Layer>(d->Layers());
  l->SetLayerName(U8("Sands"));
  l->SetLayerDef(U8("$1: AND $DEPTH$>2"));
  l->LayerSearch()->SetLayerSearch(qls_mainonly);
  l->LayerSearch()->SetLayerSub(qsu_can);
  // Neither layer 2 nor layer 3 exists in this query. Storing and loading do not check references;
  // that is left to the validity rules.
  l->LayerSearch()->LayerSubMust()->AddID(2);
  l->LayerSearch()->SetLayerSubOE(qsu_excl);
  l->LayerSearch()->LayerSubOEDef()->AddID(3);
  l->LayerGroundWater()->SetGroundWater(qlw_unten);
  l->LayerSign()->SetVectorSign(U8("SEP3SIGNS"), 12, 0xFF0000, 0x00FF00, -1);
  // Larger than 2147483647, the highest signed 32-bit value, so a reader that took the number as
  // signed would be noticed.
  l->LayerResult()->SetResultGUID(4000000000u);
  l->LayerResult()->SetResultExpression(U8("$THICK$*2"));
  l->LayerResult()->SetResultParams(U8("a=1,5"));
  auto* p = AddItemOf<TGClass_SVQ_Paket>(d->Pakete());
  p->SetPaketName(U8("Aquifer"));
  p->LayerList()->AddID(1);
  p->PaketThickness()->SetLegeMaechtFest(true);
  p->PaketThickness()->SetMaechtIncZw(false);
  p->PaketThickness()->SetMinMaecht(0.5);
  p->PaketThickness()->SetMaxMaecht(12.25);
  p->PaketGeneral()->SetUseMaechtEinzel(true);
  p->PaketGeneral()->SetMaechtEinzel(0.3);
  p->PaketGeneral()->SetUseMaechtSumme(true);
  p->PaketGeneral()->SetMaechtSumme(1.2);
  p->PaketGeneral()->SetUseAnzahlEinzel(true);
  // A negative count shows in the same way whether the sign survives storage.
  p->PaketGeneral()->SetAnzahlEinzel(-3);
  p->PaketStockwerk()->StockwerkList()->AddID(2);
  p->PaketResult()->SetResultExpression(U8("1"));
  auto* f = AddItemOf<TGClass_SVQ_Folge>(d->Folgen());
  f->SetFolgeName(U8("Profile"));
  f->PaketList()->SetSeparatedIDs(U8("1,0,1"), u',', false, false);
  f->FolgeDepth()->SetTiefenCheck(true);
  f->FolgeDepth()->SetTiefeMin(1);
  f->FolgeDepth()->SetTiefeMax(30);
  f->FolgeDepth()->SetTiefenBereich(qlf_end);
  f->FolgeGroundWater()->SetGroundWater(qlw_zwischen);
  f->FolgeStockwerk()->StockwerkList()->AddID(1);
  f->FolgeResult()->SetResultGUID(7);
  TGClass_SVQ_Execute* e = Q.Execute();
  LayerQueryTest::AddOperation(e->Classifications(), "Classes", "0");
  LayerQueryTest::AddOperation(e->Generalisations(), "Packets", "1");
  LayerQueryTest::AddOperation(e->ProfileTypes(), "Profiles", "1");
  auto* calc = AddItemOf<TGClass_SVQ_Calculation>(e->Calculations());
  calc->SetCalculationName(U8("Mixed"));
  calc->SetCalculationBasis(qlc_MultiClassification);
  calc->SetBasisID(1);
  calc->SetGeneralID(2);
  calc->SetExpression(U8("$THICK$"));
  calc->MultiClassification()->SetSeparatedIDs(U8("1,2"), u',', false, false);
  auto* geo = AddItemOf<TGClass_SVQ_Geothermic>(e->Geothermics());
  geo->SetGeothermicName(U8("Heat"));
  geo->SetGeothermicBasis(qlc_paket);
  geo->SetBasisID(1);
  geo->SetExpressionWithoutWater(U8("1.5"));
  geo->SetExpressionWithWater(U8("2.5"));
  geo->SetExpressionUnknownWater(U8("2"));
  auto* item = AddItemOf<TGClass_RangeLegendItem>(geo->Legend());
  item->SetMinState(trltc_notEqual);
  item->SetMinValue(1);
  item->SetMaxState(trltc_Equal);
  item->SetMaxValue(2);
}

// Returns the bytes of a committed fixture. A missing or unreadable file gives an empty array, so
// the comparison in the caller fails instead of passing unnoticed. In writing mode the file is
// read back after it was written, so the comparison then proves nothing about the stored form.
QByteArray ReadFixture(const QString& AName, const QByteArray& ACurrent) {
  const QString path = FixturePath(U8("queries/") + AName);
  // Writes the fixture anew when asked to (after a deliberate change of the stored form).
  if (qEnvironmentVariableIsSet("QUARLO_WRITE_FIXTURES")) {
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) out.write(ACurrent);
  }
  QFile in(path);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Low byte first: 3627 is 0x0E2B and goes out as 2B 0E, the same two bytes that the damaged
// streams further down begin with.
void Append16(QByteArray& B, quint16 V) {
  B.append(char(V & 0xFF));
  B.append(char(V >> 8));
}
// The low half goes first, so 2 becomes 02 00 00 00.
void Append32(QByteArray& B, quint32 V) {
  Append16(B, quint16(V & 0xFFFF));
  Append16(B, quint16(V >> 16));
}
// A stream of the file's identifier with version Hi, and a root holding two 8-bit texts.
QByteArray EightBitStream(quint8 Hi, const QByteArray& AText1, const QByteArray& AText2,
                          const QByteArray& AIdent = "Quarlo-QLQOBJECT") {
  QByteArray b;
  Append16(b, 3627);
  // The length is taken from the identifier passed in, so a stream with a foreign identifier is
  // still well formed and is refused for its content.
  Append16(b, quint16(AIdent.size()));
  b += AIdent;
  b.append(char(Hi));
  b.append(char(0));
  b.append(char(1));  // object record
  b.append(char(0));
  Append16(b, 857);
  Append32(b, 2);
  // The properties carry the numbers 1 and 2. The version 8 test reads them back as the object
  // type and the sign description.
  for (const auto& [ident, text] : {std::pair{1, AText1}, std::pair{2, AText2}}) {
    b.append(char(2));  // text property
    b.append(char(ident));
    // The length counts bytes, which in an 8-bit text is one for each character, the umlaut
    // included.
    Append16(b, quint16(text.size()));
    b += text;
  }
  return b;
}

class LayerQueryFile : public LayerQueryTest {
 protected:
  void SetUp() override {
    LayerQueryTest::SetUp();
    // The registry tests write search paths, so the user registry is replaced by one in memory
    // before a test can create a TSVQ_LayerQueries. The settings of the person running the tests
    // stay untouched.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(Dir.isValid());
  }
  void TearDown() override {
    // Runs after tests that never called StartCore too, so it has to cope with a configuration
    // that was never set up. The memory registry is still in place at this point.
    DoneQuarloConfig();
    SetUserRegistry(nullptr);
    ResetProcessState();
  }
  // The core configuration with its data in the temporary folder.
  void StartCore() {
    // Lays out a small installation: QUARLO.INI in Prog, the program in Prog/BIN and the system
    // library in Syslib. The INI file names Syslib through SysPath, so it has to be complete and
    // closed before the configuration starts.
    const QString prog = Dir.path() + U8("/Prog/");
    Syslib = Dir.path() + U8("/Syslib/");
    ASSERT_TRUE(QDir().mkpath(prog + U8("BIN")));
    ASSERT_TRUE(QDir().mkpath(Syslib));
    QFile ini(prog + U8("QUARLO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[System]\r\nSysPath=" + Syslib.toUtf8() + "\r\n");
    ini.close();
    // The command line has to be set before InitQuarloConfig, so that the program folder is the
    // temporary one and not that of the test program.
    SetQuarloCommandLine({prog + U8("BIN/quarlo")});
    InitQuarloConfig(Dir.path() + U8("/Data/"));
    ASSERT_NE(QuarloConfig(), nullptr);
    // Makes sure the system folder lies inside the temporary folder before it is created. Tests
    // write query files there, and with a wrong path they would land in a real installation.
    ASSERT_TRUE(TSVQ_LayerQueries::GetSystemFolder().startsWith(Dir.path()));
    ASSERT_TRUE(QDir().mkpath(TSVQ_LayerQueries::GetSystemFolder()));
  }
  QString Write(const QString& AFile, const QByteArray& ABytes) {
    // The file is closed when this object goes out of scope, so the bytes are on disk by the time
    // the caller uses the returned path.
    QFile f(AFile);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return AFile;
  }
  static QByteArray QueryBytes(const char* AObjectType, const char* AClassificationName = nullptr) {
    auto q = TGClass_SVQ_LayerQuery::CreateRoot();
    q->SetObjectTypeDesc(U8(AObjectType));
    if (AClassificationName) {
      // The extra operation comes first and takes identifier 1, so the named classification gets
      // 2. A lookup that merely returned the first entry would be found out.
      AddOperation(q->Execute()->Classifications(), "other", "0");
      AddOperation(q->Execute()->Classifications(), AClassificationName, "0");
    }
    return q->SaveQuarloClassToBytes();
  }
  QTemporaryDir Dir;
  QString Syslib;
};
}  // namespace

TEST_F(LayerQueryFile, StoredFormMatchesTheFixtures) {
  auto query = TGClass_SVQ_LayerQuery::CreateRoot();
  FillQuery(*query);
  const QByteArray bytes = query->SaveQuarloClassToBytes();
  EXPECT_EQ(bytes, ReadFixture(U8("layerquery_v9.qlq"), bytes)) << "the stored form of a layer query changed";

  auto loaded = TGClass_SVQ_LayerQuery::CreateRoot();
  // Loads the committed file rather than the bytes just saved, so a reader and a writer that
  // changed together cannot hide a break with files already stored.
  TQuarloStream stream(ReadFixture(U8("layerquery_v9.qlq"), bytes));
  loaded->LoadQuarloClassFromStream(stream);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(query.get()));
  // Saving the loaded query has to give the same bytes again, which also catches a value that is
  // read but not written back.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
  EXPECT_EQ(loaded->FindClausel(1)->ClauselName(), U8("Sand ä"));
  EXPECT_EQ(loaded->FindLayer(1)->LayerResult()->ResultGUID(), 4000000000u);
  EXPECT_EQ(loaded->FindPaket(1)->PaketGeneral()->AnzahlEinzel(), -3);
  EXPECT_EQ(loaded->FindFolge(1)->FolgeDepth()->TiefenBereich(), qlf_end);
  EXPECT_EQ(loaded->FindCalculation(1)->MultiClassification()->GetSeparatedIDs(u','), U8("1,2"));
  EXPECT_EQ(loaded->FindGeothermic(1)->Legend()->FindLegendItem(2)->MinState(), trltc_notEqual);
  // FillQuery never sets an operation type. It follows from the collection in which the operation
  // lies.
  EXPECT_EQ(loaded->FindGeneralisation(1)->OperationType(), qlqo_general);
  // There is one classification, and an unknown number gives a null pointer instead of an error.
  EXPECT_EQ(loaded->FindClassification(2), nullptr);

  // The presentation options and the site evaluation parameters are stored by their users.
  auto options = TGClass_LogLayerQueryGeothermic::CreateRoot();
  options->SetGeothermicDisplay(lqgtd_Intervalls);
  options->SetEndDepth(99.5);
  options->SetGeothermicText(lqgtv_sum);
  options->SetIgnoreUnknownLayers(true);
  const QByteArray optionBytes = options->SaveQuarloClassToBytes();
  EXPECT_EQ(optionBytes, ReadFixture(U8("loglayerquerygeothermic.bin"), optionBytes));
  auto vira = TGClass_VIRAGeothermic::CreateRoot();
  vira->SetSearchX(3500000.25);
  vira->SetWLFLegendID(2);
  vira->CalculationDistances()->AddID(500);
  const QByteArray viraBytes = vira->SaveQuarloClassToBytes();
  EXPECT_EQ(viraBytes, ReadFixture(U8("viraGeothermic.bin"), viraBytes));
  auto viraLoaded = TGClass_VIRAGeothermic::CreateRoot();
  EXPECT_TRUE(viraLoaded->LoadQuarloClassFromBytes(ReadFixture(U8("viraGeothermic.bin"), viraBytes)));
  // The depth field was not set above, so this is the default value after saving and loading. The
  // largest distance comes from the list, whose single entry is 500.
  EXPECT_EQ(viraLoaded->DepthField(), U8("DEPTHTO"));
  EXPECT_EQ(viraLoaded->MaxDistance(), 500);
}

TEST_F(LayerQueryFile, VersionsReadAndRefused) {
  auto q = TGClass_SVQ_LayerQuery::CreateRoot();
  // Version 8 holds 8-bit texts; the string mode is 3 again afterwards, also on failure.
  TQuarloStream v8(EightBitStream(8, "ABDBSEP3", "Zeichen \xE4"));
  q->LoadQuarloClassFromStream(v8);
  EXPECT_EQ(q->ObjectTypeDesc(), U8("ABDBSEP3"));
  EXPECT_EQ(q->SignDesc(), U8("Zeichen ä"));
  EXPECT_EQ(StreamStringMode(), 3);
  QByteArray damaged = EightBitStream(8, "ABDBSEP3", "Zeichen");
  // The last text announces 7 bytes and only 4 are left, so the reader runs into the end of the
  // stream.
  damaged.chop(3);
  TQuarloStream bad(damaged);
  EXPECT_THROW(q->LoadQuarloClassFromStream(bad), EQuarloError);
  EXPECT_EQ(StreamStringMode(), 3);
  // Version 10 is newer than the supported 9 and has an error number of its own. A foreign
  // identifier and a stream that ends after two bytes share the other one. The foreign identifier
  // is as long as the right one, 16 characters, so its text has to be compared.
  const struct {
    QByteArray Bytes;
    quint16 Error;
  } cases[] = {
      {EightBitStream(10, "A", "B"), 1627},
      {EightBitStream(9, "A", "B", "Quarlo-QLQOTHER!"), 1633},
      {QByteArray("\x2B\x0E"), 1633},
  };
  for (const auto& c : cases) {
    TQuarloStream s(c.Bytes);
    EXPECT_EQ(ErrorOf([&] { q->LoadQuarloClassFromStream(s); }), c.Error) << c.Bytes.toHex().toStdString();
    // The string mode is asked for without naming a stream, so a mode left behind by a refused
    // file would also govern the next load.
    EXPECT_EQ(StreamStringMode(), 3);
  }
}

TEST_F(LayerQueryFile, OldClassificationsAreConverted) {
  // The old classes are registered once for the whole test process. The check keeps a second
  // registration away when another test has already done it.
  if (!FindSObjectClass(3613)) RegisterLegacyStreamGroups();
  // Versions 7 and lower hold the old classification object; a class stream marked so is
  // damaged and changes nothing.
  for (quint8 version : {quint8(7), quint8(1)}) {
    auto q = TGClass_SVQ_LayerQuery::CreateRoot();
    // The mark shows whether a failed load touched the query: the stream holds "B" in this place,
    // so a half-finished load would replace "kept".
    q->SetSignDesc(U8("kept"));
    TQuarloStream s(EightBitStream(version, "A", "B"));
    EXPECT_NE(ErrorOf([&] { q->LoadQuarloClassFromStream(s); }), 0) << int(version);
    EXPECT_EQ(q->SignDesc(), U8("kept"));
    EXPECT_EQ(StreamStringMode(), 3);
  }
  // The three old versions hold the same content and have to arrive as the same new objects, so
  // one set of expectations serves them all.
  for (const char* name : {"qlqobject_hi1.qlq", "qlqobject_hi3.qlq", "qlqobject_hi4.qlq"}) {
    SCOPED_TRACE(name);
    QFile f(QuarloFixturesFolder() + QStringLiteral("/legacy/") + QString::fromLatin1(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    auto q = TGClass_SVQ_LayerQuery::CreateRoot();
    TQuarloStream s(bytes);
    q->LoadQuarloClassFromStream(s);
    EXPECT_EQ(StreamStringMode(), 3);
    EXPECT_EQ(q->ObjectTypeDesc(), U8("CLASS1"));
    EXPECT_EQ(q->SignDesc(), U8("SIGNS"));
    ASSERT_EQ(q->Definitions()->Clausels()->Count(), 2);
    TGClass_SVQ_Clausel* c = q->FindClausel(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ClauselName(), U8("Clause 2"));
    EXPECT_EQ(c->ClauselField(), U8("PETRO"));
    EXPECT_EQ(c->ClauselDef()->SingleDef(), U8("G*"));
    EXPECT_EQ(c->ClauselDef()->SingleQuant(), U8("1"));
    EXPECT_EQ(c->ClauselTreePos()->ClauselTreePosition(), qcpt_main);
    EXPECT_EQ(c->ClauselTransition()->ClauselTransition(), qcpm_can);
    EXPECT_EQ(c->ClauselTransition()->ClauselMainMust()->SingleDef(), U8("S"));
    TGClass_SVQ_Layer* l = q->FindLayer(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->LayerName(), U8("Layer 1"));
    EXPECT_EQ(l->LayerDef(), U8("1"));
    EXPECT_EQ(l->LayerSearch()->LayerSearch(), qls_subonly);
    EXPECT_EQ(l->LayerSign()->SignDefs()->SignTab(), U8("SIGNS"));
    EXPECT_EQ(l->LayerSign()->SignDefs()->MainSign1()->Index(), 4);
    EXPECT_EQ(q->Execute()->Classifications()->Count(), 3);
    TGClass_SVQ_Operation* k = q->FindClassification(2);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->IDs()->Count(), 2);
    // Every cut of the file raises and leaves the query as it was.
    for (qsizetype n = 1; n < bytes.size(); n += 11) {
      // A fresh query for each cut, so that damage done by one failed load cannot be taken for the
      // effect of another. The lengths tried are 1, 12, 23 and so on, which keeps the test short
      // while cutting at many different places.
      auto kept = TGClass_SVQ_LayerQuery::CreateRoot();
      kept->SetSignDesc(U8("kept"));
      TQuarloStream cut(bytes.left(n));
      EXPECT_NE(ErrorOf([&] { kept->LoadQuarloClassFromStream(cut); }), 0) << n;
      EXPECT_EQ(kept->SignDesc(), U8("kept"));
      EXPECT_EQ(StreamStringMode(), 3);
    }
  }
  // Version 4 holds packages and general groups.
  QFile f(QuarloFixturesFolder() + QStringLiteral("/legacy/qlqobject_hi4.qlq"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TQuarloStream s(f.readAll());
  auto q = TGClass_SVQ_LayerQuery::CreateRoot();
  q->LoadQuarloClassFromStream(s);
  TGClass_SVQ_Paket* p = q->FindPaket(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->LayerList()->Count(), 2);
  EXPECT_DOUBLE_EQ(p->PaketThickness()->MinMaecht(), 0.5);
  EXPECT_DOUBLE_EQ(p->PaketGeneral()->MaechtEinzel(), 2.5);
  EXPECT_EQ(p->PaketResult()->ResultExpression(), U8("P"));
  EXPECT_EQ(q->Execute()->Generalisations()->Count(), 2);
}

TEST_F(LayerQueryFile, RegistryCachesAndKeepsNothingOfAFailedLoad) {
  TSVQ_LayerQueries registry;
  const QString good = Write(Dir.path() + U8("/Good.QLQ"), QueryBytes("ABDBSEP3"));
  TGClass_SVQ_LayerQuery* first = registry.LoadLayerQuery(good, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->SourceFile, good);
  // The cache is searched by file name in any letter case, so the same object comes back and the
  // count stays 1.
  EXPECT_EQ(registry.LoadLayerQuery(Dir.path() + U8("/good.qlq"), true), first) << "the name in other case";
  EXPECT_EQ(registry.GetLayerQuery(good.toLower()), first);
  EXPECT_EQ(registry.Queries.Count(), 1);

  QByteArray damaged = QueryBytes("ABDBSEP3");
  damaged.chop(5);
  const QString bad = Write(Dir.path() + U8("/Bad.QLQ"), damaged);
  // The entry must not stay in the registry when loading raises. Otherwise a later call would get
  // a half-read query from the cache without an error.
  EXPECT_THROW(registry.LoadLayerQuery(bad, true), EQuarloError);
  EXPECT_EQ(registry.GetLayerQuery(bad), nullptr) << "a file that fails to load leaves nothing behind";
  EXPECT_EQ(registry.Queries.Count(), 1);
  EXPECT_THROW(registry.LoadLayerQuery(bad, false), EQuarloError) << "and fails again, not from a cache";

  const QString missing = Dir.path() + U8("/Missing.QLQ");
  // The second argument decides only about a missing file: true raises 3692, false returns null. A
  // damaged file raised with either value above.
  EXPECT_EQ(ErrorOf([&] { registry.LoadLayerQuery(missing, true); }), 3692);
  EXPECT_EQ(registry.LoadLayerQuery(missing, false), nullptr);
  registry.UnLoadLayerQuery(first);
  // Null is accepted and does nothing.
  registry.UnLoadLayerQuery(nullptr);
  EXPECT_EQ(registry.Queries.Count(), 0);
}

TEST_F(LayerQueryFile, FileListAndIndex) {
  StartCore();
  const QString system = TSVQ_LayerQueries::GetSystemFolder();
  // The extension is matched in any letter case, so b.qlq is listed, and e.txt is left out.
  for (const char* name : {"a.QLQ", "b.qlq", "c.QLQ", "d.QLQ", "e.txt"}) Write(system + U8(name), QueryBytes("X"));
  TSVQ_LayerQueries registry;
  TStringList list;
  registry.GetLayerQueriesList(list);
  EXPECT_EQ(ListOf(list), U8("a [0]|b [1]|c [2]|d [3]"));
  // The number in the last pair of brackets is the position in the file list: "Sands [3]" gives
  // d.QLQ, and "x [1] [0]" gives a.QLQ. Text that is no number, a position below 0 or beyond 3,
  // and missing brackets give an empty name.
  const struct {
    const char* Auswahl;
    const char* File;
  } cases[] = {{"Sands [3]", "d.QLQ"}, {"x [1] [0]", "a.QLQ"}, {"Sands [x]", ""},
               {"Sands [9]", ""},      {"Sands", ""},           {"Sands [-1]", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(registry.GetIndexFileName(U8(c.Auswahl)), *c.File ? system + U8(c.File) : QString()) << c.Auswahl;
}

TEST_F(LayerQueryFile, SearchPath) {
  StartCore();
  const QString system = TSVQ_LayerQueries::GetSystemFolder();
  const QString own = Dir.path() + U8("/own");
  // Written before the registry object is created, because its constructor reads the stored paths
  // and puts the system folder in front of them.
  RegWriteNumberedList(U8("ChildWindows\\QLQEDIT"), U8("SearchPath"), U8("P"), {own});
  TSVQ_LayerQueries registry;
  EXPECT_EQ(registry.SearchFolders, system + u';' + own);
  const QString other = Dir.path() + U8("/other");
  // Replaces the whole path, so the own folder is gone afterwards. The empty entry is dropped, and
  // the system folder is recognised although it is written in capitals.
  registry.SetSearchPath({system.toUpper(), U8(""), other});
  EXPECT_EQ(registry.SearchFolders, system.toUpper() + u';' + other) << "kept in the search folders";
  QStringList stored;
  RegReadNumberedList(U8("ChildWindows\\QLQEDIT"), U8("SearchPath"), U8("P"), stored, 100);
  EXPECT_EQ(stored, QStringList{other}) << "the system folder is not written";
  // The folder is already there in other letter case, so nothing is added.
  registry.AddSearchPath(other.toUpper());
  EXPECT_EQ(registry.SearchFolders, system.toUpper() + u';' + other);
  registry.AddSearchPath(own);
  RegReadNumberedList(U8("ChildWindows\\QLQEDIT"), U8("SearchPath"), U8("P"), stored, 100);
  // The own folder is appended after the other one. Reading replaces what the list held before, so
  // the other folder appears once.
  EXPECT_EQ(stored, (QStringList{other, own}));
}

TEST_F(LayerQueryFile, SyntaxQueriesAtCoreStart) {
  StartCore();
  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  definitions->GetObjectTypes()->AddObjectType(U8("ABDBSEP3"));
  definitions->GetObjectTypes()->AddObjectType(U8("NOFILE"));
  // Only the first of the two object types gets a syntax file. The second shows that a missing
  // file is no error and simply leaves the type without a syntax query.
  Write(Syslib + U8("ABDBSEP3.QLS"), QueryBytes("ABDBSEP3", "SEP3_LAYERS"));
  TSVQ_LayerQueries registry;
  registry.LoadSyntaxClasses(*definitions, Syslib);
  ASSERT_NE(registry.GetSyntaxClass(U8("abdbsep3")), nullptr);
  EXPECT_TRUE(registry.GetSyntaxClass(U8("ABDBSEP3"))->IsSyntax);
  EXPECT_EQ(registry.GetSyntaxClass(U8("NOFILE")), nullptr);
  // QueryBytes puts another classification in front, so the name looked up here has identifier 2.
  // An unknown name and a type without a syntax query both give -1.
  EXPECT_EQ(registry.GetSyntaxOperationID(U8("ABDBSEP3"), U8("SEP3_LAYERS")), 2);
  EXPECT_EQ(registry.GetSyntaxOperationID(U8("ABDBSEP3"), U8("OTHER_LAYERS")), -1);
  EXPECT_EQ(registry.GetSyntaxOperationID(U8("NOFILE"), U8("SEP3_LAYERS")), -1);
  // A damaged syntax query ends the load with its error.
  Write(Syslib + U8("NOFILE.QLS"), QByteArray("\x2B\x0E\x03\x00XYZ", 7));
  TSVQ_LayerQueries second;
  EXPECT_THROW(second.LoadSyntaxClasses(*definitions, Syslib), EQuarloError);

  // The location object's layer syntax check asks the process-wide registry.
  EXPECT_EQ(GlobalLayerQueries(), nullptr);
  // The check object is there even while no registry is loaded, and it then answers -1, so callers
  // need not test for the registry first.
  ASSERT_NE(LayerQuerySyntaxCheck(), nullptr);
  EXPECT_EQ(LayerQuerySyntaxCheck()->GetSyntaxOperationID(U8("ABDBSEP3"), U8("SEP3_LAYERS")), -1);
  LoadGlobalLayerQueries();  // the system object type definitions are not loaded here
  ASSERT_NE(GlobalLayerQueries(), nullptr);
  // This folder was never created, so neither object type has a file in it and the registry stays
  // empty without raising.
  GlobalLayerQueries()->LoadSyntaxClasses(*definitions, Syslib + U8("none"));
  EXPECT_EQ(GlobalLayerQueries()->Queries.Count(), 0);
  FreeGlobalLayerQueries();
  EXPECT_EQ(GlobalLayerQueries(), nullptr);
}

TEST_F(LayerQueryFile, ClauseTokens) {
  // A token is recognised by its form alone, a "$" at the start and a ":" at the end. Whether a
  // number stands between them is settled by GetClauselID, which gives -1 for "$A:", "$:" and
  // "$1a:".
  const struct {
    const char* Token;
    bool IsToken;
    qint32 ID;
  } cases[] = {{"$12:", true, 12}, {"$A:", true, -1}, {"$12", false, -1},
               {"$0:", true, 0},   {"$:", true, -1},  {"$1a:", true, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(TGClass_SVQ_LayerQuery::IsClauselID(U8(c.Token)), c.IsToken) << c.Token;
    if (c.IsToken) { EXPECT_EQ(TGClass_SVQ_LayerQuery::GetClauselID(U8(c.Token)), c.ID) << c.Token; }
  }
  // $DEPTH$ is a variable and not a clause, so it is left out. The numbers come in the order of
  // the text.
  EXPECT_EQ(TGClass_SVQ_LayerQuery::ClauselIDsOf(U8("$1: AND ($DEPTH$>2 OR $12:)")), (QList<qint32>{1, 12}));
}

TEST_F(LayerQueryFile, MakeSingleClausel) {
  // One call builds a whole chain: clause 1 holds the definition, layer 1 uses it through "$1:",
  // and classification 1 lists that layer.
  Query->MakeSingleClausel(U8("ABDBSEP3"), U8("SIGNS"), U8("PETRO"), U8("Gravel"), U8("G%"), 4, 0xFF, 0);
  EXPECT_EQ(Query->ObjectTypeDesc(), U8("ABDBSEP3"));
  EXPECT_EQ(Query->FindClausel(1)->ClauselDef()->SingleDef(), U8("G%"));
  EXPECT_EQ(Query->FindLayer(1)->LayerDef(), U8("$1:"));
  EXPECT_EQ(Query->FindClassification(1)->IDs()->GetSeparatedIDs(u','), U8("1"));
}

TEST_F(LayerQueryFile, ReferenceRules) {
  // The test builds one growing query, and later checks depend on the links made earlier. Clauses,
  // layers and packets are numbered from 1 in the order they are added, so "$2:" means c2 and a
  // packet list "2" means the layer Sand.
  TGClass_SVQ_Clausel* c1 = AddClause("c1", "G");
  TGClass_SVQ_Clausel* c2 = AddClause("c2", "s");
  TGClass_SVQ_Layer* l1 = AddLayer("Gravel", "$1:");
  l1->LayerResult()->SetResultExpression(U8("$2:*2"));
  TGClass_SVQ_Layer* l2 = AddLayer("Sand", "$1:");
  TGClass_SVQ_Layer* l3 = AddLayer("Spare", "$1:");
  EXPECT_EQ(DeleteRefused(c2), ResStr(4120)) << "used only in a result expression";
  EXPECT_EQ(DeleteRefused(c1), ResStr(4120));
  EXPECT_EQ(DeleteRefused(AddClause("c3", "u")), QString());

  TGClass_SVQ_Paket* p1 = AddPaket("P1", "1");
  TGClass_SVQ_Paket* p2 = AddPaket("P2", "2");
  TGClass_SVQ_Paket* p3 = AddPaket("P3", "2");
  // Layer 9 does not exist. The packet stays in the query as number 4 and goes on using layer 1.
  EXPECT_EQ(Invalid(AddPaket("P4", "1,9")), ResStr(4395));
  TGClass_SVQ_Folge* f = AddFolge("F", "1,0,2");
  EXPECT_EQ(Invalid(f), QString()) << "3, 0, 7 style lists with existing packets";
  f->PaketList()->AddID(9);
  // The message names the packet that is missing. It is taken out again so that the sequence is
  // valid for the steps below.
  EXPECT_EQ(Invalid(f), ResStrFmt(4515, {9}));
  f->PaketList()->DeleteID(9);

  TGClass_SVQ_Execute* e = Query->Execute();
  TGClass_SVQ_Operation* all = AddOperation(e->Generalisations(), "all", "0");
  EXPECT_EQ(Invalid(all), QString()) << "the single 0 is not checked for overlaps";
  TGClass_SVQ_Operation* g = AddOperation(e->Generalisations(), "g", "1,2,3");
  // P2 and P3 both hold layer 2, so one generalisation may not contain both. The later one is
  // named, and removing it makes the operation valid.
  EXPECT_EQ(Invalid(g), ResStrFmt(4495, {U8("P3")}));
  g->IDs()->DeleteID(3);
  EXPECT_EQ(Invalid(g), QString());
  g->IDs()->AddID(8);
  EXPECT_EQ(Invalid(g), ResStr(4475));
  g->IDs()->DeleteID(8);
  // The only sequence has number 1, so 4 is unknown.
  EXPECT_EQ(Invalid(AddOperation(e->ProfileTypes(), "pt", "4")), ResStr(4518));
  TGClass_SVQ_Operation* wrong = AddOperation(e->Classifications(), "cl", "3,4");
  EXPECT_EQ(Invalid(wrong), ResStr(4395));
  // Removed because its link to layer 3 would disturb the deletion checks on that layer further
  // down.
  wrong->RemoveFromCollection();

  AddOperation(e->ProfileTypes(), "pt1", "1");
  EXPECT_EQ(DeleteRefused(f), ResStr(4516));
  // P1 is used by the sequence and by the generalisations, and the message for the generalisations
  // comes first.
  EXPECT_EQ(DeleteRefused(p1), ResStr(4494));
  // The operation with 0 covers the packets as a whole. Once it is gone and packet 2 is out of g,
  // the sequence "1,0,2" is the only user left that can hold P2.
  all->RemoveFromCollection();
  g->IDs()->DeleteID(2);
  EXPECT_EQ(DeleteRefused(p2), ResStr(4512));
  EXPECT_EQ(DeleteRefused(p3), QString());
  auto* calc = AddItemOf<TGClass_SVQ_Calculation>(e->Calculations());
  calc->SetCalculationBasis(qlc_paket);
  calc->SetBasisID(3);
  calc->SetGeneralID(g->OperationID());
  // P3 was free a moment ago. The calculation with packet basis 3 now holds it, and through
  // GeneralID it holds the generalisation g as well.
  EXPECT_EQ(DeleteRefused(p3), ResStr(4543));
  EXPECT_EQ(DeleteRefused(g), ResStr(4566));
  TGClass_SVQ_Operation* classification = AddOperation(e->Classifications(), "cls", "3");
  // The classification takes the very number that the calculation names in GeneralID. That number
  // refers to generalisations, so the classification can still be deleted.
  classification->SetOperationID(quint16(g->OperationID()));
  EXPECT_EQ(DeleteRefused(classification), QString()) << "a classification is never refused";

  l3->LayerSearch()->LayerSubMust()->AddID(2);
  // Sand is also used by P2 and P3, but the link from another layer's sub-layer list is reported
  // first. Spare is held by the classification and Gravel by a packet, and each case has its own
  // message.
  EXPECT_EQ(DeleteRefused(l2), ResStr(4399));
  EXPECT_EQ(DeleteRefused(l3), ResStr(4464));
  EXPECT_EQ(DeleteRefused(l1), ResStr(4465));
  classification->IDs()->DeleteID(3);
  auto* layerCalc = AddItemOf<TGClass_SVQ_Calculation>(e->Calculations());
  // The basis is left at its default, under which BasisID names a layer, so layer 3 is held by
  // this calculation.
  layerCalc->SetBasisID(3);
  EXPECT_EQ(DeleteRefused(l3), ResStr(4548));
  layerCalc->SetCalculationBasis(qlc_geothermic);
  // With another basis the 3 no longer means a layer. The packet calculation from above also still
  // names 3, and it does not hold the layer either.
  EXPECT_EQ(DeleteRefused(l3), QString());
}

TEST_F(LayerQueryFile, SubLayerRules) {
  TGClass_SVQ_Layer* main = AddLayer("Main", "$1:");
  TGClass_SVQ_Layer* sub = AddLayer("Sub", "$1:");
  TGClass_SVQ_LayerSearch* s = main->LayerSearch();
  s->SetLayerSub(qsu_must);
  s->LayerSubMust()->AddID(5);
  // A sub-layer list may name only layers that exist, and there is no layer 5.
  EXPECT_EQ(Invalid(s), ResStr(4395));
  s->LayerSubMust()->DeleteID(5);
  s->LayerSubOEDef()->AddID(2);
  EXPECT_EQ(Invalid(s), QString());
  sub->LayerSearch()->SetLayerSearch(qls_mainonly);
  // Main demands Sub as a sub-layer while Sub is now limited to main layers. Both sides report the
  // conflict, each naming the other layer.
  EXPECT_EQ(Invalid(s), ResStrFmt(4410, {U8("ID: 2 - Sub")}));
  EXPECT_EQ(Invalid(sub->LayerSearch()), ResStrFmt(4409, {U8("ID: 1 - Main")}));
  // The list still names layer 2 but no longer counts, so the conflict on this side is gone
  // without emptying it.
  s->SetLayerSub(qsu_egal);
  EXPECT_EQ(Invalid(s), QString()) << "sub-layers not considered";
}

TEST_F(LayerQueryFile, TreeAdmission) {
  // The object type decides which child classes the tree offers: some types get neither group, two
  // get the layer search without the clause conditions, and ABDBSEP3 gets both. The type name is
  // compared in any letter case. The layer sign is offered for each type listed.
  const struct {
    const char* Type;
    bool ClauseConditions;
    bool LayerSearch;
  } cases[] = {{"SNUISAG", false, false}, {"snuisag", false, false}, {"LGRBSTV2", false, false},
               {"ABDBHLUG", false, true}, {"ALGBRLP", false, true},  {"ABDBSEP3", true, true}};
  TGClass_SVQ_Clausel* c = AddClause("c", "G");
  TGClass_SVQ_Layer* l = AddLayer("l", "$1:");
  for (const auto& k : cases) {
    Query->SetObjectTypeDesc(U8(k.Type));
    for (TG_Quarlo* child : {static_cast<TG_Quarlo*>(c->ClauselTreePos()), static_cast<TG_Quarlo*>(c->ClauselTransition()),
                             static_cast<TG_Quarlo*>(c->ClauselAttributes())})
      EXPECT_EQ(Query->TreeViewUI_CanAddChildClass(child), k.ClauseConditions) << k.Type;
    EXPECT_EQ(Query->TreeViewUI_CanAddChildClass(l->LayerSearch()), k.LayerSearch) << k.Type;
    EXPECT_TRUE(Query->TreeViewUI_CanAddChildClass(l->LayerSign()));
  }
}

// The editor's selection tree: the layer table's parameters, then those of the type's table
// of type 18, then the layer table's in the two further modes; nothing without definitions.
TEST_F(LayerQueryFile, TheFieldTreeOffersTheLayerTableAndTheTableOfType18) {
  RegisterObjectTypeClasses();
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  // Adds a core table with its description and text fields to the definitions, which keep it. The
  // fields are numbered from 1 in the order given.
  auto table = [&](const char* ADesc, quint16 AType, std::initializer_list<const char*> AFields) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(U8(ADesc));
    s->Description()->SetTab_Desc(U8(ADesc));
    s->Description()->SetTab_Name(U8(ADesc) + U8(" table"));
    s->Description()->SetTab_Type(AType);
    for (const char* f : AFields)
      s->FieldDefs()->AddField(U8(f), U8("C"), 20, 0, quint16(s->FieldDefs()->Count() + 1), 0, U8(f) + u'~', QString(),
                               QString(), QString(), QString(), QString(), 0);
  };
  table("SV_VERST", 2, {"LOCID", "RECID", "PETRO", "COLOR"});
  table("SV_EXTRA", 18, {"LOCID", "RECID", "REMARK"});
  TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(U8("ABDBSEP3"));
  type->SetDisplayNamePlain(U8("Borehole"));
  // The descriptors tie the two tables to the object type, and the tree finds them through this
  // link.
  type->SetCoreTableDescriptors({U8("SV_VERST"), U8("SV_EXTRA")});
  auto query = TGClass_SVQ_LayerQuery::CreateRoot();
  query->SetObjectTypeDesc(U8("ABDBSEP3"));
  auto tree = TGClass_QuarloTree::CreateRoot();
  query->FillFieldTreeView(tree.get(), defs.get());
  QStringList all;
  // The node texts are joined in tree order, so comparing positions in the joined text compares
  // the order of the nodes.
  for (TGClass_QuarloTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext()) all << n->Text();
  const QString text = all.join(u'\n');
  const qsizetype petro = text.indexOf(U8("PETRO")), remark = text.indexOf(U8("REMARK"));
  // A text that is not found has position -1, which would pass the comparison for order below, so
  // both have to be present before their order is checked.
  ASSERT_GE(petro, 0) << text.toStdString();
  ASSERT_GE(remark, 0) << text.toStdString();
  EXPECT_LT(petro, remark) << "the layer table comes first";
  // Then the further modes: the project parameters and the calculated parameters.
  const qsizetype project = text.indexOf(U8("[PRJMGR]")), calculated = text.indexOf(U8("[CALCPARS]"));
  EXPECT_GT(project, remark) << text.toStdString();
  EXPECT_GT(calculated, project) << text.toStdString();
  // Another object type has no such tables: the tree holds none of their fields.
  query->SetObjectTypeDesc(U8("OTHER"));
  // A new tree, so that nodes from the first filling cannot be mistaken for fields of this object
  // type.
  auto other = TGClass_QuarloTree::CreateRoot();
  query->FillFieldTreeView(other.get(), defs.get());
  for (TGClass_QuarloTreeNode* n = other->Items()->GetFirstNode(); n; n = n->GetNext())
    EXPECT_FALSE(n->Text().contains(U8("PETRO")) || n->Text().contains(U8("REMARK"))) << n->Text().toStdString();
}
