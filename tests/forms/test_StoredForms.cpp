// Every persistent class's stored forms as data: each folder of tests/fixtures/forms holds
// one object of the class named by the folder in its three forms. Each form must load,
// write back byte for byte, and describe the same object as the others; the refused
// inputs beside them must raise EQuarloError and leave the object as it was.
//
// QUARLO_WRITE_FORM_FIXTURES=1 makes the run write the folder of every built class that
// has none (run the test binary once with it, then look at and commit the new folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <string>

#include "FormFixtures.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "base/Codes.h"
#include "support/TestSupport.h"

using namespace formfixtures;

namespace {

// The JSON form writes date-times in the local zone: the fixtures are in UTC.
constexpr const char* kFixtureZone = "UTC";

QStringList FixtureFolders() {
  QStringList folders = QDir(FormsRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  // GoogleTest parameter names: letters, digits and underscores only.
  return folders;
}

class StoredForms : public ::testing::TestWithParam<QString> {
 protected:
  void SetUp() override {
    FixTheClock();
    RegisterEveryFolder();
    const QString name = GetParam();
    FClass = FindAttachedQuarloClass(name);
    ASSERT_NE(FClass, nullptr) << "no built class " << name.toStdString();
    FDir = QDir(FormsRoot() + u'/' + name);
  }
  QString File(const char* name) const { return FDir.filePath(QString::fromLatin1(name)); }
  TQuarloPtr<TG_Quarlo> New() const { return FClass->CreateRoot(); }

  TG_QuarloClass FClass = nullptr;
  QDir FDir;
};

// What an object keeps of itself through one form: its copy loaded from what it writes.
template <class Save, class Load>
TQuarloPtr<TG_Quarlo> ThroughForm(TG_QuarloClass cls, TG_Quarlo& obj, Save save, Load load) {
  TQuarloPtr<TG_Quarlo> copy = cls->CreateRoot();
  load(*copy, save(obj));
  return copy;
}

// Where two forms part: the offset and the text around it, bytes outside printable ASCII
// as \xNN, so a failure shows what changed.
::testing::AssertionResult SameForm(const QByteArray& actual, const QByteArray& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  qsizetype at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  auto show = [&](const QByteArray& b) {
    std::string out;
    for (qsizetype i = std::max<qsizetype>(0, at - 40); i < std::min<qsizetype>(b.size(), at + 80); ++i) {
      const unsigned char c = uchar(b[i]);
      if (c >= 0x20 && c < 0x7F) {
        out += char(c);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
      }
    }
    return out;
  };
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at " << at << "\n  written: " << show(actual)
                                       << "\n  fixture: " << show(expected);
}

}  // namespace

// One test per class (each test is a process of its own in the test run): the three
// forms, then the refused inputs.
TEST_P(StoredForms, FormsLoadWriteBackAgreeAndRefuseDamage) {
  const TZoneScope zone(kFixtureZone);
  const QByteArray bin = ReadFile(File("object.bin"));
  const QByteArray xml = ReadFile(File("object.xml"));
  const QByteArray json = ReadFile(File("object.json"));
  ASSERT_FALSE(bin.isEmpty());
  ASSERT_FALSE(xml.isEmpty());
  ASSERT_FALSE(json.isEmpty());

  TQuarloPtr<TG_Quarlo> fromBin = New();
  fromBin->LoadQuarloClassFromFile(File("object.bin"), true);
  EXPECT_TRUE(SameForm(BinaryForm(*fromBin), bin));

  TQuarloPtr<TG_Quarlo> fromXML = New();
  LoadFromClassXMLFile(*fromXML, File("object.xml"));
  EXPECT_TRUE(SameForm(XMLForm(*fromXML), xml));

  TQuarloPtr<TG_Quarlo> fromJSON = New();
  LoadFromClassJSONFile(*fromJSON, File("object.json"));
  EXPECT_TRUE(SameForm(JSONForm(*fromJSON), json));

  // The binary form holds everything; the other forms hold what they can carry of it.
  TQuarloPtr<TG_Quarlo> binAsXML = ThroughForm(
      FClass, *fromBin, XMLForm, [](TG_Quarlo& q, const QByteArray& b) { LoadFromClassXMLBytes(q, b); });
  EXPECT_TRUE(binAsXML->Compare_ClassIdenticalWith(fromXML.get()))
      << SameForm(BinaryForm(*binAsXML), BinaryForm(*fromXML)).message();
  EXPECT_TRUE(SameForm(XMLForm(*fromBin), xml));
  TQuarloPtr<TG_Quarlo> binAsJSON = ThroughForm(FClass, *fromBin, JSONForm, [](TG_Quarlo& q, const QByteArray& b) {
    LoadFromClassJSONString(q, QString::fromUtf8(b));
  });
  EXPECT_TRUE(binAsJSON->Compare_ClassIdenticalWith(fromJSON.get()))
      << SameForm(BinaryForm(*binAsJSON), BinaryForm(*fromJSON)).message();
  EXPECT_TRUE(SameForm(JSONForm(*fromBin), json));

  // Refused inputs raise and leave the object as it was.
  const QStringList refused =
      FDir.entryList({QStringLiteral("refused-*")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(refused.isEmpty());
  for (const QString& name : refused) {
    SCOPED_TRACE(name.toStdString());
    TQuarloPtr<TG_Quarlo> obj = New();
    obj->LoadQuarloClassFromFile(File("object.bin"), true);
    const QByteArray before = BinaryForm(*obj);
    const QString path = FDir.filePath(name);
    const QString ext = QFileInfo(name).suffix();
    bool raised = false;
    try {
      if (ext == u"bin")
        obj->LoadQuarloClassFromBytes(ReadFile(path));
      else if (ext == u"xml")
        LoadFromClassXMLFile(*obj, path);
      else if (ext == u"json")
        LoadFromClassJSONFile(*obj, path);
      else
        FAIL() << "unknown form";
    } catch (const EQuarloError&) {
      raised = true;
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(BinaryForm(*obj), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, StoredForms, ::testing::ValuesIn(FixtureFolders()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           return info.param.toStdString();
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StoredForms);

// Every built class has its folder (or is stored inside its owner's), so a new class's
// form test is a folder. With QUARLO_WRITE_FORM_FIXTURES=1 the missing folders are written.
TEST(StoredFormsCoverage, EveryBuiltClassHasAFolder) {
  const TZoneScope zone(kFixtureZone);
  RegisterEveryFolder();
  FixTheClock();
  const bool write = qEnvironmentVariable("QUARLO_WRITE_FORM_FIXTURES") == u"1";
  QStringList missing;
  for (TG_QuarloClass cls : BuiltClasses()) {
    const QString name = cls->ClassName();
    if (QFileInfo(FormsRoot() + u'/' + name).isDir()) continue;
    bool owned = false;
    for (const TOwnedClass& o : OwnedClasses()) owned = owned || name == QLatin1String(o.ClassName);
    if (owned) continue;
    QString error;
    if (write && WriteFormFolder(cls, error)) continue;
    missing.append(name + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + u')'));
  }
  EXPECT_TRUE(missing.isEmpty()) << "classes without a folder in " << FormsRoot().toStdString()
                                 << " (QUARLO_WRITE_FORM_FIXTURES=1 writes them):\n"
                                 << missing.join(u'\n').toStdString();
}

// A class that cannot stand alone is found inside its owner's fixture.
TEST(StoredFormsCoverage, OwnedClassesAreStoredInTheirOwnersFixture) {
  const TZoneScope zone(kFixtureZone);
  RegisterEveryFolder();
  for (const TOwnedClass& o : OwnedClasses()) {
    SCOPED_TRACE(o.ClassName);
    TG_QuarloClass owner = FindAttachedQuarloClass(QString::fromLatin1(o.OwnerClassName));
    TG_QuarloClass owned = FindAttachedQuarloClass(QString::fromLatin1(o.ClassName));
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owned, nullptr);
    TQuarloPtr<TG_Quarlo> obj = owner->CreateRoot();
    obj->LoadQuarloClassFromFile(
        FormsRoot() + u'/' + QString::fromLatin1(o.OwnerClassName) + QStringLiteral("/object.bin"), true);
    bool found = false;
    obj->ProcessClass(owned, [&](TG_Quarlo*) { found = true; });
    EXPECT_TRUE(found);
  }
}
