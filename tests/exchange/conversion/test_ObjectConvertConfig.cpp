// The object conversion configuration: object types and the choice of conversion, the
// settings file of this version and of the older single-byte version (written by the
// fixtures' own writer, tests/fixtures/exchange/conversion/make_fixtures.py), its header,
// the options' stored values and defaults, the default field mapping, the start from the
// code table file, and damaged files: every cut raises and changes nothing, bit flips load
// or raise, the file on disk stays as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "config/TG_QuarloConfig.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Checks that the conversion configuration loads, saves and fills in defaults predictably, and
// that a failed load leaves it as it was. Most comparisons go through the saved bytes of an
// object, which stand for its stored state. Tests that need files in a configuration folder first
// call StartCore, which builds a small program tree in a temporary directory and starts the core
// configuration on it. The text mode of the streams is shared by all loads, so it is checked again
// after successful and failed ones.
QByteArray Fixture(const char* name) {
  QFile f(FixturePath(QStringLiteral("exchange/conversion/") + QString::fromLatin1(name)));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

class ObjectConvertConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  // This also runs after tests that did not call StartCore, so DoneQuarloConfig must cope with a
  // core that was not started. The temporary folder still exists at this point, because members
  // are destroyed after TearDown.
  void TearDown() override { DoneQuarloConfig(); }

  // A core configuration whose configuration folder holds the given files.
  void StartCore(std::initializer_list<std::pair<const char*, QByteArray>> Files) {
    // The ASSERT macros need a function returning void, so this helper reports its failures
    // through them and not through a result.
    ASSERT_TRUE(Dir.isValid());
    const QString prog = Dir.path() + QStringLiteral("/Prog/");
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("BIN")));
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("CONFIG")));
    for (const auto& [name, bytes] : Files) {
      QFile f(prog + QStringLiteral("CONFIG/") + QString::fromLatin1(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    // The folder and its files are in place before the core starts. The program path lies in BIN,
    // and the settings file is then looked for in the CONFIG folder beside it.
    SetQuarloCommandLine({prog + QStringLiteral("BIN/quarlo")});
    InitQuarloConfig(QString());
    ASSERT_NE(QuarloConfig(), nullptr);
  }
  // Equal bytes mean equal stored properties; state that is not saved does not show up in such a
  // comparison.
  static QByteArray Bytes(TG_Quarlo& Q) { return Q.SaveQuarloClassToBytes(); }

  QTemporaryDir Dir;
};

TEST_F(ObjectConvertConfig, ObjectTypesChooseTheFirstConversion) {
  auto config = TGClass_ObjectConvertConfig::CreateRoot();
  auto* a = AddItemOf<TGClass_ObjectConversion>(config->GetObjectConversions());
  // The types are separated by line breaks, and both "\r\n" here and the plain "\n" below must
  // work.
  a->SetObjectTypes(QStringLiteral("SEP1\r\nABDBSEP3"));
  auto* b = AddItemOf<TGClass_ObjectConversion>(config->GetObjectConversions());
  b->SetObjectTypes(QStringLiteral("sep1\nDABO"));
  EXPECT_TRUE(a->HasObjectType(QStringLiteral("sep1")));
  // A type has to match as a whole, so the beginning of "SEP1" is not enough.
  EXPECT_FALSE(a->HasObjectType(QStringLiteral("SEP")));
  EXPECT_FALSE(a->HasObjectType(QString()));
  // Both conversions list SEP1, and the earlier one is chosen. "dabo" is found in the second
  // because the first does not have it.
  EXPECT_EQ(config->GetObjectConversion(QStringLiteral("SEP1")), a);
  EXPECT_EQ(config->GetObjectConversion(QStringLiteral("dabo")), b);
  EXPECT_EQ(config->GetObjectConversion(QStringLiteral("GEO")), nullptr);
}

TEST_F(ObjectConvertConfig, TheFileOfThisVersionRoundTripsWithItsHeader) {
  const QByteArray file = Fixture("ABDBSEP3.CNV");
  auto config = TGClass_ObjectConvertConfig::CreateRoot();
  ASSERT_TRUE(config->LoadQuarloClassFromBytes(file));
  EXPECT_EQ(StreamStringMode(), 3);
  // Saving right after loading must reproduce the file byte for byte. The spaced hex text makes a
  // difference readable in the failure message.
  EXPECT_EQ(Bytes(*config).toHex(' '), file.toHex(' '));
  // After two zero bytes comes the length of the name as a 16-bit value, low byte first: 0x0019 is
  // 25, the number of characters in "Quarlo20-ObjectConversion". The last two bytes are the
  // version, 2 and 0.
  const QByteArray head = QByteArray::fromHex("0000" "1900") + "Quarlo20-ObjectConversion" + QByteArray::fromHex("0200");
  EXPECT_EQ(Bytes(*TGClass_ObjectConvertConfig::CreateRoot()).left(head.size()).toHex(' '), head.toHex(' '));
  // The start value of -1 shows that GetStmIdf really writes this argument.
  qint16 oldID = -1;
  const TSTMIdf idf = config->GetStmIdf(oldID);
  EXPECT_EQ(oldID, 0);
  EXPECT_EQ(idf.STM_ID, QStringLiteral("Quarlo20-ObjectConversion"));
  EXPECT_EQ(idf.STM_SVHi, 2);
  EXPECT_EQ(idf.STM_SVLo, 0);

  TGClass_ObjectConversion* c = config->GetObjectConversion(QStringLiteral("abdbsep3"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name(), QStringLiteral("SEP1 nach SEP3 (\u00dcbernahme)"));
  // The stored Booleans, whatever their defaults.
  TGClass_ObjectConvertOptions* o = c->GetObjectConvertOptions();
  // Six of these seven values are the opposite of the defaults, Sampling being the exception, so
  // an option that is skipped on loading would be noticed.
  EXPECT_TRUE(o->HandleIncompleteTexts());
  EXPECT_TRUE(o->MainRockCorrection());
  EXPECT_FALSE(o->ExtractErrata());
  EXPECT_FALSE(o->ExtractSublayers());
  EXPECT_FALSE(o->Casing());
  EXPECT_TRUE(o->Sampling());
  EXPECT_FALSE(o->DataSequences());
  EXPECT_EQ(o->ReportPath(), QStringLiteral("C:/Berichte/Umwandlung"));
  // Loading computed the alternatives of the code tables.
  auto* code = c->GetSvzCodeTransformer()->GetDictionary(QStringLiteral("CODE"), QStringLiteral("CODE"),
                                                         QStringLiteral("S3PETRO"));
  ASSERT_NE(code, nullptr);
  QString alternative;
  // This overload also delivers the pair's alternative: "ms" gives "mS" as the code and "gS"
  // beside it.
  EXPECT_EQ(code->ConvertCode(QStringLiteral("ms"), alternative), QStringLiteral("mS"));
  EXPECT_EQ(alternative, QStringLiteral("gS"));
  EXPECT_EQ(c->GetDictTransformers()->GetDictTransformer(QString())->Name(), QStringLiteral("Proben"));
}

TEST_F(ObjectConvertConfig, TheOlderFileReadsSingleByteTexts) {
  auto v2 = TGClass_ObjectConvertConfig::CreateRoot();
  ASSERT_TRUE(v2->LoadQuarloClassFromBytes(Fixture("ABDBSEP3.CNV")));
  auto v1 = TGClass_ObjectConvertConfig::CreateRoot();
  ASSERT_TRUE(v1->LoadQuarloClassFromBytes(Fixture("ABDBSEP3-v1.CNV")));
  EXPECT_EQ(StreamStringMode(), 3);
  // The older file saves to the same bytes as the current one, so saving uses the current format
  // whatever was loaded.
  EXPECT_EQ(Bytes(*v1).toHex(' '), Bytes(*v2).toHex(' '));
  // A cut older file: the mode is UTF-16 again after the failure, too.
  const QByteArray old = Fixture("ABDBSEP3-v1.CNV");
  // The failing loads run on the object that is already filled, so the comparison at the end of
  // the test also proves that they left it unchanged.
  EXPECT_NE(ErrorOf([&] { v1->LoadQuarloClassFromBytes(old.left(old.size() / 2)); }), 0);
  EXPECT_EQ(StreamStringMode(), 3);
  // Version 3 is newer than this version reads.
  QByteArray newer = Fixture("ABDBSEP3.CNV");
  // Index 29 is the high version byte: two leading bytes, two for the length and 25 for the name
  // come before it.
  newer[2 + 2 + 25] = 3;
  // The exact error number is checked, so that a refusal for some other reason does not pass as a
  // refused version.
  EXPECT_EQ(ErrorOf([&] { v1->LoadQuarloClassFromBytes(newer); }), 1627);
  EXPECT_EQ(Bytes(*v1).toHex(' '), Bytes(*v2).toHex(' '));
}

TEST_F(ObjectConvertConfig, DefaultsFillOnlyMissingOptions) {
  auto fresh = TGClass_ObjectConvertOptions::CreateRoot();
  EXPECT_FALSE(fresh->HandleIncompleteTexts());
  EXPECT_FALSE(fresh->MainRockCorrection());
  EXPECT_TRUE(fresh->ExtractErrata());
  EXPECT_TRUE(fresh->ExtractSublayers());
  EXPECT_TRUE(fresh->Casing());
  EXPECT_TRUE(fresh->Sampling());
  EXPECT_TRUE(fresh->DataSequences());
  // A stored options object that holds only option 3 (false): the others take their defaults.
  TQuarloStream s;
  // The object is written by hand: its head, then a single byte property with number 3 and value
  // 0.
  TSWriter w(s);
  w.WriteObjectHead(0, 829, 1);
  w.WritePropertyHead(STag_Byte, 3);
  w.WriteByte(0);
  auto loaded = TGClass_ObjectConvertOptions::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(s.Bytes()));
  // The default is true, so this false can only come from the stream.
  EXPECT_FALSE(loaded->ExtractErrata());
  EXPECT_TRUE(loaded->ExtractSublayers());
  EXPECT_FALSE(loaded->HandleIncompleteTexts());
  EXPECT_TRUE(loaded->DataSequences());
}

TEST_F(ObjectConvertConfig, TheDefaultFieldMapping) {
  auto c = TGClass_ObjectConversion::CreateRoot();
  c->DefaultFieldMapping();
  TGClass_DictCodeTransformDictionaries* d = c->GetGenCodeTransformer()->Dictionaries();
  // The count and the positions 18, 19 and 21 used below fix the order of the mapping. A new row
  // changes them, as well as the count of 22 in InitializeImportsTheCodeTableFile.
  ASSERT_EQ(d->ItemCount(), 22);
  for (auto* row : ItemsOf<TGClass_DictCodeTransformDictionary>(d))
    EXPECT_EQ(row->InputTableName(), QStringLiteral("S3STAMM"));
  auto* purpose = ItemAs<TGClass_DictCodeTransformDictionary>(d, 18);
  EXPECT_EQ(purpose->InputFieldName(), QStringLiteral("BRGZWECK"));
  EXPECT_EQ(purpose->OutputFieldName(), QStringLiteral("BZW"));
  EXPECT_EQ(purpose->DefaultValue(), QStringLiteral("UN"));
  EXPECT_EQ(purpose->Items()->ItemCount(), 13);
  EXPECT_EQ(purpose->ConvertCode(QStringLiteral("un")), QStringLiteral("UN"));
  // The transformer needs just the input field to find the dictionary, not the output field or the
  // table.
  EXPECT_EQ(c->GetGenCodeTransformer()->TranformCode(QStringLiteral("DATENSICHERH"), QStringLiteral("2")),
            QStringLiteral("N"));
  auto* last = ItemAs<TGClass_DictCodeTransformDictionary>(d, 21);
  EXPECT_EQ(last->InputFieldName(), QStringLiteral("TK25"));
  EXPECT_EQ(last->DefaultValue(), QString());
  EXPECT_EQ(ItemAs<TGClass_DictCodeTransformDictionary>(d, 19)->DefaultValue(), QStringLiteral("AA"));
}

TEST_F(ObjectConvertConfig, LoadStandardAndInitialize) {
  // The configuration folder exists but is empty, so LoadStandard has no settings file to read.
  StartCore({});
  auto config = TGClass_ObjectConvertConfig::CreateRoot();
  const QByteArray before = Bytes(*config);
  // The exception is caught by hand because its message is checked too, which must name the file
  // that was expected.
  try {
    config->LoadStandard();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1044);
    EXPECT_TRUE(e.Message().contains(ConversionSettingsFile())) << e.Message().toStdString();
    EXPECT_TRUE(ConversionSettingsFile().endsWith(QStringLiteral("/CONFIG/ABDBSEP3.CNV")));
  }
  EXPECT_EQ(Bytes(*config), before);

  // Without the code table file a new conversion stays empty.
  config->Initialize();
  // Unlike LoadStandard, Initialize does not raise when the settings file is absent; it adds one
  // conversion.
  ASSERT_EQ(config->GetObjectConversions()->ItemCount(), 1);
  auto* empty = ItemAs<TGClass_ObjectConversion>(config->GetObjectConversions(), 0);
  // The default field mapping is left out as well, although it does not come from the code table
  // file: it is filled in when that file is imported.
  EXPECT_EQ(empty->GetGenCodeTransformer()->Dictionaries()->ItemCount(), 0);
  EXPECT_EQ(empty->GetSvzCodeTransformer()->Dictionaries()->ItemCount(), 0);
}

TEST_F(ObjectConvertConfig, InitializeImportsTheCodeTableFile) {
  // There is no settings file here, so Initialize has to take the way through the code tables.
  StartCore({{"SVZ-SEP1-SEP3.trl", Fixture("SVZ-SEP1-SEP3.trl")}});
  auto config = TGClass_ObjectConvertConfig::CreateRoot();
  config->Initialize();
  auto* c = ItemAs<TGClass_ObjectConversion>(config->GetObjectConversions(), 0);
  EXPECT_EQ(c->GetSvzCodeTransformer()->Dictionaries()->ItemCount(), 3);
  EXPECT_EQ(c->GetGenCodeTransformer()->Dictionaries()->ItemCount(), 22);
  EXPECT_NE(c->GetSvzCodeTransformer()->GetDictionary(QStringLiteral("KLAR"), QStringLiteral("CODE"),
                                                      QStringLiteral("S3STRAT")),
            nullptr);
}

TEST_F(ObjectConvertConfig, InitializeAndLoadStandardReadTheSettingsFile) {
  // With both files present the settings file decides, and the result matches its bytes exactly.
  StartCore({{"ABDBSEP3.CNV", Fixture("ABDBSEP3.CNV")}, {"SVZ-SEP1-SEP3.trl", Fixture("SVZ-SEP1-SEP3.trl")}});
  auto config = TGClass_ObjectConvertConfig::CreateRoot();
  config->Initialize();
  EXPECT_EQ(Bytes(*config).toHex(' '), Fixture("ABDBSEP3.CNV").toHex(' '));
  // The loaded tree replaces what the object held.
  AddItemOf<TGClass_ObjectConversion>(config->GetObjectConversions());
  config->LoadStandard();
  // The file holds one conversion and another was added before loading, so a count of 2 would mean
  // that loading appends.
  EXPECT_EQ(config->GetObjectConversions()->ItemCount(), 1);
  // SaveStandard writes the same file.
  QFile::remove(ConversionSettingsFile());
  // The old file has been removed, so the bytes read below must come from this call.
  config->SaveStandard();
  QFile f(ConversionSettingsFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toHex(' '), Fixture("ABDBSEP3.CNV").toHex(' '));
}

// Every cut of each file raises EQuarloError and leaves the configuration (or the code
// tables) as they were; the text mode is UTF-16 afterwards.
TEST_F(ObjectConvertConfig, EveryCutRaisesAndChangesNothing) {
  auto config = TGClass_ObjectConvertConfig::CreateRoot();
  ASSERT_TRUE(config->LoadQuarloClassFromBytes(Fixture("ABDBSEP3.CNV")));
  // The starting state is a loaded configuration and not an empty one, so that a partly
  // overwritten tree would be noticed.
  const QByteArray before = Bytes(*config);
  for (const char* name : {"ABDBSEP3.CNV", "ABDBSEP3-v1.CNV"}) {
    const QByteArray file = Fixture(name);
    // The complete file is excluded because it loads. A length of 0 is left to the two loops
    // below, which start there.
    for (qsizetype n = 1; n < file.size(); ++n) {
      TQuarloStream s(file.left(n));
      bool raised = false;
      try {
        config->LoadQuarloClassFromStream(s);
      } catch (const EQuarloError&) {
        raised = true;
      }
      // ASSERT ends the test at the first bad cut, which the message names, instead of reporting
      // thousands of follow-up failures.
      ASSERT_TRUE(raised) << name << " cut at " << n;
      ASSERT_EQ(StreamStringMode(), 3);
      ASSERT_EQ(Bytes(*config), before) << name << " cut at " << n;
    }
  }
  // The same through the settings file of the configuration folder, at a few places.
  StartCore({});
  const QByteArray file = Fixture("ABDBSEP3.CNV");
  for (qsizetype n = 0; n < file.size(); n += 97) {
    QFile f(ConversionSettingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(file.left(n));
    // Closing writes out the buffered bytes; without it LoadStandard might see a shorter file than
    // intended.
    f.close();
    EXPECT_NE(ErrorOf([&] { config->LoadStandard(); }), 0) << n;
    EXPECT_EQ(Bytes(*config), before);
  }

  auto tables = TGClass_SvzCodeTransformer::CreateRoot();
  const QByteArray trl = Fixture("SVZ-SEP1-SEP3.trl");
  const QString cut = Dir.filePath(QStringLiteral("cut.trl"));
  for (qsizetype n = 0; n < trl.size(); ++n) {
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(trl.left(n));
    f.close();
    ASSERT_NE(ErrorOf([&] { tables->ImportDictCodeTransformer(cut); }), 0) << n;
    // The tables start empty and must still be empty, so dictionaries read before the cut may not
    // stay behind.
    ASSERT_EQ(tables->Dictionaries()->ItemCount(), 0) << n;
  }
}

// Bit flips: each damaged file loads or raises EQuarloError; the file itself is not changed.
TEST_F(ObjectConvertConfig, BitFlipsLoadOrRaise) {
  StartCore({{"ABDBSEP3.CNV", Fixture("ABDBSEP3.CNV")}});
  const QByteArray original = Fixture("ABDBSEP3.CNV");
  // The fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 random(1530);
  int loaded = 0, raised = 0;
  for (const char* name : {"ABDBSEP3.CNV", "ABDBSEP3-v1.CNV", "SVZ-SEP1-SEP3.trl"}) {
    const QByteArray file = Fixture(name);
    for (int round = 0; round < 1500; ++round) {
      QByteArray damaged = file;
      // One to three bits are flipped. Two flips can hit the same bit and cancel out, so a round
      // may also load an intact file.
      const int flips = 1 + int(random() % 3);
      for (int k = 0; k < flips; ++k) {
        const qsizetype at = qsizetype(random() % quint32(damaged.size()));
        damaged[at] = char(damaged[at] ^ char(1u << (random() % 8)));
      }
      try {
        // The code table file holds a transformer as its root object, so it is loaded into that
        // class and not into a configuration.
        if (QByteArrayView(name).endsWith(".trl")) {
          auto t = TGClass_DictCodeTransformer::CreateRoot();
          t->LoadQuarloClassFromBytes(damaged);
        } else {
          auto c = TGClass_ObjectConvertConfig::CreateRoot();
          c->LoadQuarloClassFromBytes(damaged);
        }
        ++loaded;
      } catch (const EQuarloError&) {
        // Only EQuarloError counts as a proper refusal; another exception type leaves the loop and
        // fails the test.
        ++raised;
      }
      ASSERT_EQ(StreamStringMode(), 3);
    }
  }
  // Both outcomes must occur at least once, or the 4500 rounds would have exercised just one of
  // the two paths. The exact numbers are left open.
  EXPECT_GT(raised, 0);
  EXPECT_GT(loaded, 0);
  // Loading the settings file reads it and never writes it.
  auto config = TGClass_ObjectConvertConfig::CreateRoot();
  config->LoadStandard();
  QFile f(ConversionSettingsFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), original);
}

}  // namespace
