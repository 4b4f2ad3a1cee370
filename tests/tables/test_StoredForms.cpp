// Stored forms of the table classes, pinned by the fixture folders
// tests/fixtures/forms/<class>/ (form.bin, form.xml, form.json). Each folder's object is built
// below; running with QUARLO_WRITE_FORM_FIXTURES=1 writes the folders afresh.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "base/StoredDates.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_RecordValues.h"
#include "tables/TG_TableDescription.h"

namespace {
struct TFormCase;
void PrintTo(const TFormCase& c, std::ostream* os);

struct TFormCase {
  const char* ClassName;
  quint16 ClassID;  // the identifier the binary form names first
  std::function<TQuarloPtr<TG_Quarlo>()> Create;  // empty
  std::function<TQuarloPtr<TG_Quarlo>()> Build;   // with content
  // The JSON form reads back whole. It does not for a collection at the root (its items
  // share one member name) nor for per-language texts (their items name no members).
  bool JSONReadsBack = true;
};

void PrintTo(const TFormCase& c, std::ostream* os) { *os << c.ClassName; }

TQuarloPtr<TG_Quarlo> BuildFieldDefs() {
  auto defs = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* f = defs->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 12, 3, 2,
                                       FieldOpt::HasIndex | FieldOpt::IsLastFixedCol, QStringLiteral("Depth"));
  f->SetField_Dic(QStringLiteral("DIC"));
  f->SetField_Grp(QStringLiteral("Group"));
  f->SetField_Unit(QStringLiteral("m"));
  f->SetField_Def(QStringLiteral("0.5"));
  f->SetParam_ID(-42);
  f->SetField_Prp(QStringLiteral("EXPORT=yes"));
  f->SetField_LongPlain(QStringLiteral("Tiefe"));
  f->Field_LongLocalizeStrings()->SetString(gstr_german, QStringLiteral("Tiefe [m]"));
  defs->AddTextFieldDef(QStringLiteral("NAME"), 254, QStringLiteral("Name ÄÖÜ"));
  defs->AddTimeStampFieldDef(QStringLiteral("STAMP"));
  return defs;
}
TQuarloPtr<TG_Quarlo> BuildValidate() {
  auto v = TGClass_FieldValidate::CreateRoot();
  v->SetValidateType(VRealV);
  v->SetValidateRangeMin(-5);
  v->SetValidateRangeMax(70000);
  v->SetValidateFloatMaxPre(6);
  v->SetValidateFloatMaxDec(3);
  v->SetValidateFloatSigned(true);
  v->SetValidateMaxLength(20);
  v->SetValidatePicture(QStringLiteral("00.00.0000;1;_"));
  v->SetDisableMouseWheel(true);
  v->SetInputCharCase(miechc_Uppercase);
  return v;
}
void FillExtension(TMEMClass_MesValueExtension& e) {
  e.SetMesChar(QStringLiteral("<"));
  e.SetMesSensib(QStringLiteral("0.05"));
  e.SetMesMethod(12);
  e.SetMesComment(QStringLiteral("Line 1\r\nLine 2"));
  e.SetMesDate(45000);
  e.SetMesCond(QStringLiteral("3"));
  e.SetCreateDate(45000.5);
  e.SetQualiFlag(-1);
}
TQuarloPtr<TG_Quarlo> BuildRecordValues() {
  auto values = TGClass_RecordValues::CreateRoot();
  values->AddValue(0, QStringLiteral("B1"));
  TMEMClass_MesValueExtension ext;
  FillExtension(ext);
  values->AddValue(65535, QStringLiteral("0.04"))->MesValueExtensionNeed()->AssignMEM2ClassItems(ext);
  return values;
}
TQuarloPtr<TG_Quarlo> BuildExtension() {
  auto e = TGClass_MesValueExtension::CreateRoot();
  TMEMClass_MesValueExtension ext;
  FillExtension(ext);
  e->AssignMEM2ClassItems(ext);
  return e;
}
TQuarloPtr<TG_Quarlo> BuildDescription() {
  auto d = TGClass_TableDescription::CreateRoot();
  d->SetPVString(1, QStringLiteral("ASBFILTR"));
  d->SetPVWord32(3, 0x2C3);
  d->SetPVWord16(4, 8);
  d->SetPVWord16(5, 2);
  d->SetPVString(6, QStringLiteral("BKF"));
  d->DisplayName_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Filter"));
  return d;
}

const TFormCase kCases[] = {
    {"TGClass_FieldDefs", 328, [] { return TQuarloPtr<TG_Quarlo>(TGClass_FieldDefs::CreateRoot()); }, BuildFieldDefs, false},
    {"TGClass_FieldValidate", 1074, [] { return TQuarloPtr<TG_Quarlo>(TGClass_FieldValidate::CreateRoot()); }, BuildValidate},
    {"TGClass_RecordValues", 332, [] { return TQuarloPtr<TG_Quarlo>(TGClass_RecordValues::CreateRoot()); },
     BuildRecordValues, false},
    {"TGClass_MesValueExtension", 846, [] { return TQuarloPtr<TG_Quarlo>(TGClass_MesValueExtension::CreateRoot()); },
     BuildExtension},
    {"TGClass_InputMasksRef", 1261, [] { return TQuarloPtr<TG_Quarlo>(TGClass_InputMasksRef::CreateRoot()); },
     [] { return TQuarloPtr<TG_Quarlo>(TGClass_InputMasksRef::CreateRoot()); }},
    {"TGClass_TableDescription", 329, [] { return TQuarloPtr<TG_Quarlo>(TGClass_TableDescription::CreateRoot()); },
     BuildDescription, false},
};

QByteArray ReadFixture(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "missing fixture " << path.toStdString();
  return f.readAll();
}
void WriteFixture(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class StoredForms : public ::testing::TestWithParam<TFormCase> {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};
}  // namespace

TEST_P(StoredForms, FixtureFolderMatchesEveryForm) {
  const TZoneScope zone("UTC");  // the JSON form writes time stamps with the zone's offset
  const TFormCase& c = GetParam();
  const QString folder = FixturePath(QStringLiteral("forms/") + QString::fromLatin1(c.ClassName) + QLatin1Char('/'));
  TQuarloPtr<TG_Quarlo> built = c.Build();
  const QByteArray bin = built->SaveQuarloClassToBytes();
  const QByteArray xml = SaveToClassXMLBytes(*built);
  const QByteArray json = SaveToClassJSONString(*built).toUtf8();
  if (qEnvironmentVariableIsSet("QUARLO_WRITE_FORM_FIXTURES")) {
    WriteFixture(folder + QStringLiteral("form.bin"), bin);
    WriteFixture(folder + QStringLiteral("form.xml"), xml);
    WriteFixture(folder + QStringLiteral("form.json"), json);
  }
  const QByteArray storedBin = ReadFixture(folder + QStringLiteral("form.bin"));
  EXPECT_EQ(bin, storedBin) << "the binary form changed";
  ASSERT_GE(storedBin.size(), 4);
  EXPECT_EQ(quint16(quint8(storedBin[2]) | quint8(storedBin[3]) << 8), c.ClassID);
  EXPECT_EQ(xml, ReadFixture(folder + QStringLiteral("form.xml")));
  EXPECT_EQ(json, ReadFixture(folder + QStringLiteral("form.json")));

  // Every stored form reads back into the same object.
  TQuarloPtr<TG_Quarlo> fromBin = c.Create();
  ASSERT_TRUE(fromBin->LoadQuarloClassFromBytes(storedBin));
  EXPECT_EQ(fromBin->SaveQuarloClassToBytes(), storedBin);
  TQuarloPtr<TG_Quarlo> fromXml = c.Create();
  LoadFromClassXMLBytes(*fromXml, ReadFixture(folder + QStringLiteral("form.xml")));
  EXPECT_EQ(fromXml->SaveQuarloClassToBytes(), storedBin);
  if (!c.JSONReadsBack) return;
  TQuarloPtr<TG_Quarlo> fromJson = c.Create();
  LoadFromClassJSONString(*fromJson, QString::fromUtf8(ReadFixture(folder + QStringLiteral("form.json"))));
  EXPECT_EQ(fromJson->SaveQuarloClassToBytes(), storedBin);
}

INSTANTIATE_TEST_SUITE_P(Tables, StoredForms, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TFormCase>& info) {
                           return std::string(info.param.ClassName);
                         });
