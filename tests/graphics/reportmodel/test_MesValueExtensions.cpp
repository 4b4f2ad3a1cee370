// The method catalogue of the measured values: names with their DIN standard, identifiers
// of new methods, look-ups, the validity of duplicate identifiers, the spreadsheet export
// (read back by openpyxl) and import, the stored catalogue and the one-time take-over of an
// older method list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "ReportTestSupport.h"
#include "base/EXT_EXC.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"

namespace {

// The rows of the first sheet as openpyxl reads them: each cell's value as text ("" for an
// empty cell), the data type after a "|".
QJsonArray SheetRows(const QString& AFile) {
  // Runs a small script that prints the sheet as JSON, so the file is judged by a reader other
  // than the program's own adapter. It needs python3 with openpyxl on the machine.
  const QString script = QStringLiteral(
      "import json, sys, openpyxl\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "print(json.dumps([[('' if c.value is None else str(c.value)) + '|' + c.data_type for c in row]"
      " for row in ws.iter_rows()]))\n");
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
  // Also false when the interpreter could not be started or ran for more than 60 seconds. The
  // failure is recorded here and the empty array then stops the caller at its check of the row
  // count.
  if (!python.waitForFinished(60000) || python.exitCode() != 0) {
    ADD_FAILURE() << python.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Fixture with two places for methods: Catalogue, which belongs to the test alone, and the
// program-wide catalogue reached through MesValueExtensionsNeeded. Files go to a temporary folder
// that disappears with the fixture.
class MesValueCatalogue : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    RegisterLegacyStreamGroups();
    ASSERT_TRUE(Dir.isValid());
    // The slash at the end is needed because the tests append file names directly to Folder.
    Folder = Dir.path() + u'/';
    Catalogue = TGClass_MesValueExtensions::CreateRoot();
  }
  // The program-wide catalogue outlives a single test; releasing it here keeps its methods from
  // showing up in the next one.
  void TearDown() override { FreeMesValueExtensions(); }
  TGClass_MesValueMethod* Add(qint32 AIdent, const QString& AName, const QString& ADIN = QString()) {
    TGClass_MesValueMethod* m = Catalogue->Methods()->AddMethod();
    // Replaces the identifier that AddMethod has assigned. Nothing checks it at this point, which
    // is how the tests below can create duplicates.
    m->SetIdent(AIdent);
    m->SetName(AName);
    m->SetDIN(ADIN);
    return m;
  }
  QStringList Names() const {
    QStringList out;
    for (const TGClass_MesValueMethod* m : Catalogue->Methods()->MethodList())
      out << QString::number(m->Ident()) + u'=' + m->Name();
    return out;
  }
  QTemporaryDir Dir;
  QString Folder;
  TQuarloPtr<TGClass_MesValueExtensions> Catalogue;
};

TEST_F(MesValueCatalogue, NamesWithTheirDINStandard) {
  struct TCase {
    const char* Name;
    const char* DIN;
    const char* Shown;
  };
  // The bracket is left off only for the name that already carries its standard and number. "Sieve
  // din" with standard 5 still gets it, and without a standard the name stays bare.
  for (const TCase& c : {TCase{"Sieve", "123", "Sieve[123]"}, TCase{"Sieve DIN 18123", "18123", "Sieve DIN 18123"},
                         TCase{"Sieve din", "5", "Sieve din[5]"}, TCase{"Pipette", "", "Pipette"}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Add(1, QLatin1String(c.Name), QLatin1String(c.DIN))->GetNameWithDIN(), QLatin1String(c.Shown));
  }
}

TEST_F(MesValueCatalogue, ANewMethodTakesTheNextIdentifier) {
  EXPECT_EQ(Catalogue->Methods()->AddMethod()->Ident(), 1) << "the first of an empty collection";
  Catalogue->Methods()->FreeAll();
  Add(3, QStringLiteral("A"));
  Add(7, QStringLiteral("B"));
  // The new identifier follows 7; the unused 4 to 6 are not filled.
  EXPECT_EQ(Catalogue->Methods()->AddMethod()->Ident(), 8);
}

TEST_F(MesValueCatalogue, LookUpsByIdentifierAndListLine) {
  Add(3, QStringLiteral("Sieve"), QStringLiteral("123"));
  Add(5, QStringLiteral("Pipette"));
  FreeMesValueExtensions();
  TGClass_MesValueExtensions* program = MesValueExtensionsNeeded(true);
  // GetMethodNameByID is static and looks in the program-wide catalogue, so the methods of the
  // test have to be transferred there first.
  program->AssignClass(Catalogue.get());
  // Zero, a negative number, text that is no number, an empty text and an unknown identifier all
  // give an empty name and no exception.
  for (const char* text : {"0", "-4", "abc", "", "9"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TGClass_MesValueExtensions::GetMethodNameByID(QLatin1String(text)), QString());
  }
  EXPECT_EQ(TGClass_MesValueExtensions::GetMethodNameByID(QStringLiteral("5")), QStringLiteral("Pipette"));

  TStringList list;
  // With true the list starts with an empty line that has no object, so the methods begin at index
  // 1 and Pipette with identifier 5 is found at 2.
  Catalogue->Methods()->GetNameList(list, true);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], QString());
  EXPECT_EQ(list.Objects(0), nullptr);
  EXPECT_EQ(list[1], QStringLiteral("Sieve[123]"));
  EXPECT_EQ(TGClass_MesValueMethods::GetListIndex(list, 5), 2);
  EXPECT_EQ(TGClass_MesValueMethods::GetListIndex(list, 0), 0);
  // An unknown identifier leads to the same empty line as 0, so a selection never ends up at an
  // invalid index.
  EXPECT_EQ(TGClass_MesValueMethods::GetListIndex(list, 42), 0);
  // The bare name, whereas the list above shows it with the standard in brackets.
  EXPECT_EQ(Catalogue->Methods()->GetMethodName(3), QStringLiteral("Sieve"));
  EXPECT_EQ(Catalogue->Methods()->FindMethod(4), nullptr);
}

TEST_F(MesValueCatalogue, DuplicateIdentifiersMakeBothMethodsInvalid) {
  TGClass_MesValueMethod* a = Add(4, QStringLiteral("A"));
  TGClass_MesValueMethod* b = Add(4, QStringLiteral("B"));
  TGClass_MesValueMethod* c = Add(6, QStringLiteral("C"));
  TTG_ValidInfo info;
  EXPECT_FALSE(a->ClassIsValid(a, info));
  // Each of the two methods reports the identifier together with the name of the other one, so the
  // user learns where the conflict lies from either side.
  EXPECT_EQ(info.ErrorMessage, ResStrFmt(8007, {4, QStringLiteral("B")}));
  TTG_ValidInfo infoB;
  EXPECT_FALSE(b->ClassIsValid(b, infoB));
  EXPECT_EQ(infoB.ErrorMessage, ResStrFmt(8007, {4, QStringLiteral("A")}));
  TTG_ValidInfo infoC;
  // Identifier 6 occurs once. A method must not be compared with itself, or no method could ever
  // be valid.
  EXPECT_TRUE(c->ClassIsValid(c, infoC));
  // The same name twice: invalid, without a message; an empty name: 8008.
  TGClass_MesValueMethod* c2 = Add(6, QStringLiteral("C"));
  TTG_ValidInfo same;
  EXPECT_FALSE(c2->ClassIsValid(c2, same));
  EXPECT_TRUE(same.ErrorMessage.isEmpty());
  TTG_ValidInfo empty;
  // Identifier 9 is unused, so the missing name is the only thing that can fail here.
  TGClass_MesValueMethod* unnamed = Add(9, QString());
  EXPECT_FALSE(unnamed->ClassIsValid(unnamed, empty));
  EXPECT_EQ(empty.ErrorMessage, ResStr(8008));
}

TEST_F(MesValueCatalogue, TheSpreadsheetHoldsCaptionsAndOneMethodARowAndImportsBack) {
  // The two methods fill different optional fields, so a value that slips into a neighbouring
  // column is noticed on export as well as on import.
  Add(3, QStringLiteral("Sieve"), QStringLiteral("18123"))->SetComment(QStringLiteral("dry"));
  Add(12, QStringLiteral("Pipette"))->SetISO(QStringLiteral("ISO 17892"));
  const QString file = Folder + QStringLiteral("methods.xlsx");
  Catalogue->Methods()->WriteMethodsFile(file);
  const QJsonArray rows = SheetRows(file);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("Method name|s"));
  EXPECT_EQ(rows[0].toArray()[1].toString(), QStringLiteral("number|s"));
  EXPECT_EQ(rows[0].toArray()[5].toString(), QStringLiteral("Remarks|s"));
  EXPECT_EQ(rows[1].toArray()[0].toString(), QStringLiteral("Sieve|s"));
  EXPECT_EQ(rows[1].toArray()[1].toString(), QStringLiteral("3|s")) << "the identifier as text";
  EXPECT_EQ(rows[1].toArray()[2].toString(), QStringLiteral("18123|s"));
  // For an unwritten cell openpyxl reports no value and the type n, hence the bare "|n".
  EXPECT_EQ(rows[1].toArray()[3].toString(), QStringLiteral("|n")) << "an empty text leaves its cell unwritten";
  EXPECT_EQ(rows[2].toArray()[4].toString(), QStringLiteral("ISO 17892|s"));

  auto other = TGClass_MesValueExtensions::CreateRoot();
  // A method that must be gone afterwards: importing replaces the list and does not add to it.
  other->Methods()->AddMethod()->SetName(QStringLiteral("replaced"));
  EXPECT_TRUE(other->Methods()->ReadMethodsFile(file));
  QStringList read;
  for (const TGClass_MesValueMethod* m : other->Methods()->MethodList())
    read << QString::number(m->Ident()) + u'=' + m->Name() + u'/' + m->DIN() + u'/' + m->ISO() + u'/' + m->Comment();
  // Read in, the methods are in name order.
  EXPECT_EQ(read, (QStringList{"12=Pipette//ISO 17892/", "3=Sieve/18123//dry"}));
  // A missing file is reported by the return value, unlike a faulty sheet, which raises an
  // exception.
  EXPECT_FALSE(other->Methods()->ReadMethodsFile(Folder + QStringLiteral("missing.xlsx")));
  EXPECT_EQ(other->Methods()->MethodList().size(), 2) << "a missing file changes nothing";
}

TEST_F(MesValueCatalogue, AFaultySheetLeavesTheMethods) {
  Add(1, QStringLiteral("kept"));
  struct TCase {
    const char* Name;
    int Row;
    const char* Method;
    const char* Ident;
    quint16 Message;
  };
  // Row is the one that gets the faulty pair; the other rows hold M1 with 1, M2 with 2 and so on.
  // In the last case row 6 repeats the 2 of row 2 and raises the message for duplicates.
  for (const TCase& c : {TCase{"a number without name in row 5", 5, "", "7", 8776},
                         TCase{"an identifier that is no number", 2, "Sieve", "7.5", 8777},
                         TCase{"no identifier", 3, "Sieve", "", 8777},
                         TCase{"identifier 0", 4, "Sieve", "0", 8777},
                         TCase{"a negative identifier", 4, "Sieve", "-4", 8777},
                         TCase{"the identifier of row 2 again", 6, "Sieve", "2", 8007}}) {
    SCOPED_TRACE(c.Name);
    TExcelAdapter adapter;
    adapter.SetActiveWorksheet(0);
    for (int r = 1; r <= 6; ++r) {
      const bool faulty = r == c.Row;
      // An empty text in the case table creates no cell at all, so the import meets a missing cell
      // and not one with an empty text.
      if (!faulty || *c.Method) adapter.ActiveSheet().CreateCell(r, 0).SetText(faulty ? QLatin1String(c.Method) : QStringLiteral("M%1").arg(r));
      if (!faulty || *c.Ident) adapter.ActiveSheet().CreateCell(r, 1).SetText(faulty ? QLatin1String(c.Ident) : QString::number(r));
    }
    const QString file = Folder + QStringLiteral("faulty.xlsx");
    adapter.SaveToFile(file);
    try {
      Catalogue->Methods()->ReadMethodsFile(file);
      // Reached only when the import goes through without an exception.
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Message);
    }
    // The good rows ahead of the faulty one must not get in either: with the fault in row 5, rows
    // 1 to 4 have already been read without complaint. As nothing changes, the cases can share one
    // catalogue.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("1=kept")});
  }
}

TEST_F(MesValueCatalogue, TheStoredCatalogueTakesOverTheOlderListOnce) {
  // The stored catalogue has method 2; the older list brings 1, 2 and 3 (2 with another
  // name, which must not overwrite the stored one).
  Add(2, QStringLiteral("Stored pipette"));
  // The matrix shows further down that taking over the methods leaves the rest of the stored
  // catalogue alone.
  Catalogue->Matrixes()->AddClassToCollection(TGClass_MesValueMatrix::StaticClass());
  Catalogue->SaveQuarloClassToFile(Folder + QLatin1String(MesValueExtensionsFileName));
  // Works on a copy, because a successful take-over deletes the older list from the folder.
  ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("legacy/methoden_hi1.sys")),
                          Folder + QLatin1String(LegacyMethodsFileName)));
  auto loaded = TGClass_MesValueExtensions::CreateRoot();
  loaded->InitializeFrom(Folder);
  QStringList names;
  for (const TGClass_MesValueMethod* m : loaded->Methods()->MethodList())
    names << QString::number(m->Ident()) + u'=' + m->Name() + u'/' + m->DIN() + u'/' + m->EU() + u'/' + m->ISO();
  // The stored method 2 keeps its name and its empty standards. Only the missing 1 and 3 are added
  // behind it, so the order in memory is 2, 1, 3 until the file is read again.
  EXPECT_EQ(names, (QStringList{"2=Stored pipette///", "1=Sieve/DIN 18123/EN 1/ISO 2", "3=Sedimentation/DIN 18123/EN 1/ISO 2"}));
  EXPECT_EQ(loaded->Matrixes()->Count(), 1);
  EXPECT_FALSE(QFileInfo::exists(Folder + QLatin1String(LegacyMethodsFileName))) << "the older list is gone";
  // The merged catalogue was written: read again, it has the three methods and no older list.
  auto again = TGClass_MesValueExtensions::CreateRoot();
  again->InitializeFrom(Folder);
  EXPECT_EQ(again->Methods()->MethodList().size(), 3);
  // Loaded from its file the methods are in name order.
  QStringList order;
  for (const TGClass_MesValueMethod* m : again->Methods()->MethodList()) order << m->Name();
  EXPECT_EQ(order, (QStringList{"Sedimentation", "Sieve", "Stored pipette"}));
}

TEST_F(MesValueCatalogue, TheOlderListStaysWhenTheCatalogueCannotBeWritten) {
  // a folder in the catalogue's place: the merged catalogue cannot be renamed into place
  ASSERT_TRUE(QDir(Folder).mkdir(QLatin1String(MesValueExtensionsFileName)));
  ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("legacy/methoden_hi1.sys")),
                          Folder + QLatin1String(LegacyMethodsFileName)));
  auto loaded = TGClass_MesValueExtensions::CreateRoot();
  // The failed save must not throw out of here. The older list may be deleted only after the
  // merged catalogue is on disk; with the reverse order this case would lose the methods.
  loaded->InitializeFrom(Folder);
  EXPECT_EQ(loaded->Methods()->MethodList().size(), 3) << "the start goes on with the merged methods";
  EXPECT_TRUE(QFileInfo(Folder + QLatin1String(LegacyMethodsFileName)).isFile()) << "nothing was lost";
  EXPECT_TRUE(QFileInfo(Folder + QLatin1String(MesValueExtensionsFileName)).isDir());
}

TEST_F(MesValueCatalogue, DamagedFilesRaiseAndTheProgramCatalogueIsLeftOut) {
  struct TCase {
    const char* Name;
    const char* File;
    QByteArray Bytes;
  };
  // The lengths are given explicitly because the second text ends in a zero byte: 17 characters
  // and 2 bytes make 19, and without the length that zero would be cut off.
  for (const TCase& c : {TCase{"damaged catalogue", MesValueExtensionsFileName, QByteArray("\x10garbage", 8)},
                         TCase{"damaged older list", LegacyMethodsFileName, QByteArray("Quarlo20-Methoden\x01\x00", 19)}}) {
    SCOPED_TRACE(c.Name);
    // A folder for each case, so the second one does not stumble over the damaged catalogue of the
    // first.
    QTemporaryDir dir;
    QFile f(dir.path() + u'/' + QLatin1String(c.File));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.Bytes);
    // Closing writes the buffered bytes out before the catalogue opens the file.
    f.close();
    auto catalogue = TGClass_MesValueExtensions::CreateRoot();
    // The folder is passed without a slash at the end here, while the other tests pass it with
    // one; both forms have to work.
    EXPECT_THROW(catalogue->InitializeFrom(dir.path()), EQuarloError);
    EXPECT_TRUE(QFileInfo::exists(f.fileName())) << "a damaged older list is not deleted";
  }
}

}  // namespace
