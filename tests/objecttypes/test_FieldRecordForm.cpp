// The record form of field definitions in the structure tables, the database update rules,
// the parameter comparison and whether data of one field fits another.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "config/TG_QuarloConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "support/TestSupport.h"

namespace {

// A numbered data record as the database layer keeps it: an absent value is NULL.
struct TTestRecord {
  // Keyed by column number. The record functions accept this local type, so they reach ColEntries,
  // SetStringValue and GetStringValue by name, and renaming one breaks the build.
  std::map<int, QString> ColEntries;
  void SetStringValue(int n, const QString& s) {
    // An empty string removes the column instead of storing "". A test can thus tell an absent
    // value from a present one with count().
    if (s.isEmpty())
      ColEntries.erase(n);
    else
      ColEntries[n] = s;
  }
  QString GetStringValue(int n) const {
    // Uses find, because operator[] would insert an empty entry and turn an absent column into a
    // present one.
    const auto it = ColEntries.find(n);
    return it == ColEntries.end() ? QString() : it->second;
  }
};

// Supplies a root list of field definitions. The user language is English, so a test that alters a
// caption does it in the English string.
class FieldRecordForm : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Fields = TGClass_FieldDefs::CreateRoot();
  }
  // Fields made here share the caption "Caption", so two of them differ just in what the arguments
  // say.
  TGClass_FieldDef* Make(const char* type, int len, int dec, const char* name = "FIELD") {
    TGClass_FieldDef* f = Fields->AddField(QString::fromLatin1(name), QString::fromLatin1(type), len, dec);
    f->SetField_Long(QStringLiteral("Caption"));
    return f;
  }
  TQuarloPtr<TGClass_FieldDefs> Fields;
};

}  // namespace

TEST_F(FieldRecordForm, UpdateRules) {
  struct TCase {
    const char* name;
    const char *dbType, *sysType;
    int dbLen, dbDec, sysLen, sysDec;
    bool needsUpdate, canUpdate, structureUpdate;
  };
  // The three results are independent. needsUpdate asks whether the column must change, canUpdate
  // whether the existing data would fit, structureUpdate whether the definitions differ at all.
  // Going from 4 to 6 decimals needs no column change, yet the definition differs. Going from 50
  // to 30 characters needs a change that the data may not survive.
  const TCase cases[] = {
      {"longer text", "C", "C", 50, 0, 80, 0, true, true, true},
      {"shorter text", "C", "C", 50, 0, 30, 0, true, false, true},
      {"integer to double", "N", "N", 8, 0, 20, 4, true, true, true},
      {"double to integer", "N", "N", 20, 4, 8, 0, true, false, true},
      {"more decimals", "N", "N", 20, 4, 20, 6, false, true, true},
      {"fewer decimals", "N", "N", 20, 6, 20, 4, false, false, true},
      {"number to text", "N", "C", 20, 4, 40, 0, true, true, true},
      {"date to time stamp", "D", "S", 10, 0, 20, 10, true, true, true},
      {"text to memo", "C", "M", 50, 0, 0, 0, true, true, true},
      {"text to number", "C", "N", 20, 0, 20, 4, true, false, true},
      {"equal", "C", "C", 50, 0, 50, 0, false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The two fields have different names, and the row "equal" still expects no update, so names
    // take no part in the comparison.
    TGClass_FieldDef* db = Make(c.dbType, c.dbLen, c.dbDec, "DB");
    TGClass_FieldDef* sys = Make(c.sysType, c.sysLen, c.sysDec, "SYS");
    EXPECT_EQ(DB_FieldNeedsUpdate(*db, *sys), c.needsUpdate);
    EXPECT_EQ(DB_CanUpdateField(*db, *sys), c.canUpdate);
    EXPECT_EQ(DB_FieldNeedsStructureUpdate(*db, *sys), c.structureUpdate);
  }
}

TEST_F(FieldRecordForm, CaptionAndLaboratoryDifferences) {
  TGClass_FieldDef* db = Make("N", 20, 4);
  TGClass_FieldDef* sys = Make("N", 20, 4);
  EXPECT_FALSE(MES_DiffSysConfig(*db, *sys));
  sys->Field_LongLocalizeStrings()->SetString(gstr_english, QStringLiteral("Other caption"));
  EXPECT_TRUE(DB_FieldNeedsStructureUpdate(*db, *sys));
  EXPECT_TRUE(MES_DiffSysConfig(*db, *sys));
  // Puts the caption back, so that the laboratory value set next is the one remaining difference.
  sys->Field_LongLocalizeStrings()->SetString(gstr_english, QStringLiteral("Caption"));
  sys->SetField_Lab(QStringLiteral("LAB1"));
  // The third argument decides whether the laboratory value counts. Without it the configuration
  // decides, as the loop below shows.
  EXPECT_FALSE(MES_DiffSysConfig(*db, *sys, false));
  EXPECT_TRUE(MES_DiffSysConfig(*db, *sys, true));
  // The laboratory special function is read from the core configuration ("LaborSolution" of
  // [SpecialFunctions]); without a configuration, or with the switch off, it is off.
  EXPECT_FALSE(LaboratoryFunctionOn());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString app = dir.path() + QStringLiteral("/Prog/");
  ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("BIN")));
  // The program path is all that is needed, and no file "prog" is created. The INI file is
  // expected one level above BIN, so it goes into Prog.
  SetQuarloCommandLine({app + QStringLiteral("BIN/prog")});
  for (const bool on : {false, true}) {
    // Opening with WriteOnly empties an existing file, so the second pass replaces the switch of
    // the first.
    QFile ini(app + QStringLiteral("QUARLO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(on ? "[SpecialFunctions]\r\nLaborSolution=1\r\n" : "[SpecialFunctions]\r\nLaborSolution=0\r\n");
    // The file must be closed before the configuration is read, or the text could still be in the
    // buffer.
    ini.close();
    // The configuration is loaded again in each pass, because the INI file has changed since.
    InitQuarloConfig(QString());
    EXPECT_EQ(LaboratoryFunctionOn(), on);
    EXPECT_EQ(MES_DiffSysConfig(*db, *sys), on);
  }
  DoneQuarloConfig();
  // The last pass left the switch on in the file. The result is false again because the
  // configuration has been released.
  EXPECT_FALSE(MES_DiffSysConfig(*db, *sys));
}

TEST_F(FieldRecordForm, CanAssignData) {
  struct TCase {
    const char *type, *sourceType;
    int len, dec, sourceLen, sourceDec;
    bool can;
  };
  // Data fits when the types agree and the target is at least as large: 30 characters take 20, but
  // not the reverse. An integer of length 10 refuses a source with 4 decimals, while a number with
  // decimals takes an integer. Number to text is refused here even with enough room, although
  // DB_CanUpdateField allows it.
  for (const TCase& c : {TCase{"C", "C", 20, 0, 30, 0, false}, TCase{"C", "C", 30, 0, 20, 0, true},
                         TCase{"C", "N", 30, 0, 20, 0, false}, TCase{"N", "N", 10, 0, 20, 4, false},
                         TCase{"N", "N", 4, 0, 6, 0, false}, TCase{"N", "N", 20, 4, 10, 0, true}}) {
    SCOPED_TRACE(std::string(c.type) + std::to_string(c.len) + "." + std::to_string(c.dec));
    EXPECT_EQ(CanAssignData(*Make(c.type, c.len, c.dec), *Make(c.sourceType, c.sourceLen, c.sourceDec)), c.can);
  }
}

TEST_F(FieldRecordForm, RecordFormsWriteAndReadBack) {
  TGClass_FieldDef* f = Make("C", 40, 0, "SOIL");
  // The parameter number forms the key: prefix "DT" and 7 padded to five digits give "DT00007".
  f->SetParam_ID(7);
  f->SetField_Dic(QStringLiteral("SGSTRAT"));
  f->SetField_Lab(QStringLiteral("LAB"));
  TTestRecord mes;
  // A column that the form does not write. It must be gone afterwards, or a reused record would
  // carry old values along.
  mes.ColEntries[99] = QStringLiteral("left over");
  GetDFRecord(*f, QStringLiteral("DT"), mes);
  EXPECT_EQ(mes.ColEntries.count(99), 0u);  // emptied first
  EXPECT_EQ(mes.GetStringValue(0), QStringLiteral("DT00007"));
  EXPECT_EQ(mes.GetStringValue(3), QStringLiteral("40"));
  // Column 5 holds the field count. Here 0 is written as it is, unlike in the record of the next
  // block.
  EXPECT_EQ(mes.GetStringValue(5), QStringLiteral("0"));
  EXPECT_EQ(mes.GetStringValue(7), QStringLiteral("Caption"));
  EXPECT_EQ(mes.GetStringValue(15), QStringLiteral("LAB"));

  TTestRecord loc;
  GetDFRecordLocStrs(*f, QStringLiteral("LAYERS"), loc);
  EXPECT_EQ(loc.GetStringValue(0), QStringLiteral("LAYERS"));
  EXPECT_EQ(loc.GetStringValue(5), QStringLiteral("1"));  // Field_Cnt 0 is written as 1
  EXPECT_EQ(loc.ColEntries.count(13), 0u);

  // The target starts with another name and length, so equal values afterwards must have come from
  // the record.
  TGClass_FieldDef* back = Fields->AddTextFieldDef(QStringLiteral("X"), 1);
  SetFromDFRecord(*back, mes);
  // Everything but the key (the parameter number is not a value of the record).
  EXPECT_EQ(FieldDFRecordValues(*back, QStringLiteral("DT")).mid(1), FieldDFRecordValues(*f, QStringLiteral("DT")).mid(1));
}

TEST_F(FieldRecordForm, RowsThatAreRefusedOrCut) {
  TTestRecord row;
  // Replaces the whole row on each call, so nothing remains from the case before. The dictionary
  // in column 8 has blanks around it on purpose.
  const auto fill = [&](const char* name, const char* type) {
    row.ColEntries = {{1, QString::fromLatin1(name)}, {2, QString::fromLatin1(type)}, {3, QStringLiteral("20")},
                      {4, QStringLiteral("0")},       {5, QStringLiteral("2")},        {6, QStringLiteral("0")},
                      {7, QStringLiteral("Name")},    {8, QStringLiteral(" ABCDEFGHIJ ")}};
  };
  TGClass_FieldDef* f = Fields->AddTextFieldDef(QStringLiteral("X"), 1);
  fill("ABCDEFGHIJKL", "C");
  SetFromDFRecord(*f, row);
  // The name is cut from 12 to 10 characters. The dictionary is trimmed first and then cut to 7;
  // cutting first would leave " ABCDEF".
  EXPECT_EQ(f->Field_Name(), QStringLiteral("ABCDEFGHIJ"));
  EXPECT_EQ(f->Field_Dic(), QStringLiteral("ABCDEFG"));
  EXPECT_EQ(f->Field_Cnt(), 2);

  fill("NAME", "X");
  // Written out with try, since the list of nested errors is checked as well as the number: 1897
  // refuses the row, and the text of 1900 must be among the details.
  try {
    SetFromDFRecord(*f, row);
    FAIL() << "type X was accepted";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1897);
    EXPECT_TRUE(e.Errors().join(u'\n').contains(ResStr(1900)));
  }
  // A missing type and a blank one are refused with the same number as an unknown one.
  for (const char* type : {"", " "}) {
    fill("NAME", type);
    EXPECT_EQ(ErrorOf([&] { SetFromDFRecord(*f, row); }), 1897) << '"' << type << '"';
  }
  // A name from a row reaches SQL: only valid field names pass.
  for (const char* name : {"a;DROP", "NAME X", "1ABC", ""}) {
    // The type is valid here, so the error can come just from the name: a semicolon, a blank, a
    // leading digit or no name at all.
    fill(name, "C");
    EXPECT_NE(ErrorOf([&] { SetFromDFRecord(*f, row); }), 0) << name;
  }
}

TEST_F(FieldRecordForm, SampleDateBecomesTimeStamp) {
  TGClass_FieldDef* f = Make("D", 10, 0, "SMPDATE");
  // Changes the field in place: the type goes from D to S, and the caption "Caption" gives way to
  // a fixed text in both languages.
  MES_SMPDateToTimeStamp(*f);
  EXPECT_EQ(f->FieldType(), quardft_TimeStamp);
  EXPECT_EQ(f->Field_Type(), QStringLiteral("S"));
  EXPECT_EQ(f->Field_LongLocalizeStrings()->GetString(gstr_english), QStringLiteral("Timestamp"));
  EXPECT_EQ(f->Field_LongLocalizeStrings()->GetString(gstr_german), QStringLiteral("Zeitstempel"));
}
