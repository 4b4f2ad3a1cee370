// Category versions of the edit object, the data-sequence tables the editor shows, the
// design profile's derived sequences and the text export of one data sequence.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EditObjectFixture.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.CodePages.h"
#include "base/SysFormat.h"
#include "base/EXT_EXC.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace objectfixture;
using editfixture::MakeEditObject;

namespace {

// Exercises the edit object's handling of layer-description versions and data sequences, from
// choosing or creating a version to writing a sequence as a text file. SequenceObject supplies the
// structures that most tests need: general data, version master and layers, sequence register and
// sequence values. Version tests watch the master records, sequence tests watch the register and
// the tables behind it. The export tests also change the global number format, which the fixture
// saves before each test and restores after it.
QString U(const char* s) { return QString::fromUtf8(s); }
using Edit = TGClass_QuarloEditObject;

// A record the editor inserted, with these values (field index, text).
TGClass_Record* Inserted(TGClass_Table* ATable, std::initializer_list<std::pair<int, QString>> AValues) {
  // The update check treats rows made this way as changes once the record IDs have been taken.
  TGClass_Record* r = ATable->AppendObjectRecord();
  for (const auto& [field, value] : AValues) r->SetValue(field, value);
  return r;
}

// A borehole with general data, layer-description versions and data sequences.
TQuarloPtr<Edit> SequenceObject(const QString& AType = QStringLiteral("BOHRUNG")) {
  // The numbers are table types, by which the tests look structures up: 10 is the sequence
  // register and 11 the sequence values. In the register field 3 is the name; in the values fields
  // 3 and 4 are depth and value.
  return MakeEditObject(AType, {{"GEN", 1, {"LOCID", "RECID", "LONGNAME"}},
                                {"SVTITEL", 18, {"LOCID", "RECID", "INTV:N", "INTNAME"}},
                                {"SVDATEN", 19, {"LOCID", "RECID", "INTV:N", "DEPTH:N", "PETRO"}},
                                {"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
                                {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
}

class EditObjectVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    FSettings = FormatSettings();
  }
  // The number format is global, so a German or English setting left behind would change the
  // results of later tests.
  void TearDown() override { SetFormatSettings(FSettings); }
  TFormatSettings FSettings;
};

TEST_F(EditObjectVersions, PrepareVersionWithoutVersions) {
  // Numbering starts at 1 for LGRBSTV2 and at 0 for BOHRUNG.
  for (const char* type : {"BOHRUNG", "LGRBSTV2"}) {
    TQuarloPtr<Edit> object = SequenceObject(QLatin1String(type));
    qint32 version = -1;
    // An index of -7 cannot be a result, so the 0 expected below proves that the call has set it.
    int index = -7;
    TGClass_Table* table = object->EDIT_PrepareVersion(CatT_LayerDescription, version, index);
    ASSERT_NE(table, nullptr) << type;
    EXPECT_EQ(version, QLatin1String(type) == u"LGRBSTV2" ? 1 : 0) << type;
    EXPECT_EQ(index, 0) << "the new version's master record";
    TGClass_Table* master = object->CATTABS_FindMasterTable(CatT_LayerDescription);
    // Preparing a version where there is none also creates its master record, which carries the
    // number in INTV.
    ASSERT_EQ(master->RecordCount(), 1);
    EXPECT_EQ(master->GetRecord(0)->GetValueInt(2), version);
  }

  // With versions -1 takes the first; a given version is kept.
  TQuarloPtr<Edit> object = SequenceObject();
  TGClass_Table* master = object->CATTABS_MasterTableNeeded(CatT_LayerDescription);
  AddRow(master, {{2, U("5")}});
  AddRow(master, {{2, U("3")}});
  qint32 version = -1;
  int index = -1;
  // "First" goes by row order, not by number: the result is 5 although 3 is smaller.
  object->EDIT_PrepareVersion(CatT_LayerDescription, version, index);
  EXPECT_EQ(version, 5);
  EXPECT_EQ(index, 0);
  version = 3;
  ASSERT_NE(object->EDIT_PrepareVersion(CatT_LayerDescription, version), nullptr);
  EXPECT_EQ(version, 3);
  // Neither call added a master record, because both versions were already there.
  EXPECT_EQ(master->RecordCount(), 2);
}

TEST_F(EditObjectVersions, NavigateBetweenVersions) {
  TQuarloPtr<Edit> object = SequenceObject();
  int index = 0;
  EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, Edit::engd_GotoFirst, index), -1) << "no master table";
  TGClass_Table* master = object->CATTABS_MasterTableNeeded(CatT_LayerDescription);
  for (const char* v : {"2", "4", "9"}) AddRow(master, {{2, U(v)}});

  struct Case {
    Edit::TEditorNavigation Move;
    int From;
    qint32 Version;  // -1: refused
    int To;
  };
  // The versions 2, 4 and 9 stand at rows 0 to 2. A move past either end returns -1 and leaves the
  // index alone; the other moves return the version number and set its row.
  for (const Case& c : {Case{Edit::engd_GotoPrev, 0, -1, 0}, Case{Edit::engd_GotoLast, 0, 9, 2},
                        Case{Edit::engd_GotoFirst, 2, 2, 0}, Case{Edit::engd_GotoNext, 0, 4, 1},
                        Case{Edit::engd_GotoPrev, 2, 4, 1}, Case{Edit::engd_GotoNext, 2, -1, 2}}) {
    index = c.From;
    EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, c.Move, index), c.Version)
        << int(c.Move) << " from " << c.From;
    EXPECT_EQ(index, c.To) << int(c.Move) << " from " << c.From;
  }
  EXPECT_NE(object->TTABS_FindTempTable(CatT_LayerDescription, 9), nullptr) << "the version's table is prepared";

  index = 0;
  // The new version gets 9 + 1 = 10 and is appended as row 3.
  EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, Edit::engd_Create, index), 10);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(master->RecordCount(), 4);
}

TEST_F(EditObjectVersions, MissingSequenceGetsAFreshEmptyTable) {
  TQuarloPtr<Edit> object = SequenceObject();
  // No sequence has the descriptor SOND0004, so the editor gets an empty table that is not part of
  // the object's registered data.
  TGClass_Table* first = object->Edit_PrepareDataSequenceTable(TGClass_QuarloObject::sndlt_pcpt, U("SOND0004"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TableStructureInstance()->FieldDefs()->Field(3)->Field_Name(), U("DEPTH"))
      << "a copy of the data-sequence structure";
  EXPECT_EQ(first->RecordCount(), 0);
  // Leaves a row and a changed structure name behind, so that reuse of this table or of its
  // structure would show in the second call.
  AddRow(first, {{3, U("1.0")}, {4, U("7")}});
  first->TableStructureInstance()->Description()->SetTab_Name(U("used"));

  // The edit object keeps only the latest of these tables, so first must not be used after this
  // call.
  TGClass_Table* second = object->Edit_PrepareDataSequenceTable(TGClass_QuarloObject::sndlt_pcpt, U("SOND0004"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->RecordCount(), 0) << "not the table of the first call";
  EXPECT_EQ(object->EditEmptyDataSequence(), second) << "the edit object keeps the one it made last";
  EXPECT_NE(second->TableStructureInstance()->Description()->Tab_Name(), U("used"));
  EXPECT_EQ(object->DATASEQ_GetTable(U("SOND0004")), nullptr) << "nothing registered";

  // An existing sequence is its own table.
  TGClass_Table* existing = object->DATASEQ_CreateDataTable(U("SOND0002"), U("Tip"));
  EXPECT_EQ(object->Edit_PrepareDataSequenceTable(TGClass_QuarloObject::sndlt_all, U("SOND0002")), existing);
  // An empty descriptor finds nothing. For the design profile in the next check the descriptor
  // plays no part, and "x" still leads to its table.
  EXPECT_EQ(object->Edit_FindDataSequenceTable(TGClass_QuarloObject::sndlt_all, QString()), nullptr);
  EXPECT_EQ(object->Edit_FindDataSequenceTable(TGClass_QuarloObject::sndlt_dp, U("x")), object->EditDesignProfileTable());

  TQuarloPtr<Edit> bare = MakeEditObject(U("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "LONGNAME"}}});
  EXPECT_EQ(bare->Edit_PrepareDataSequenceTable(TGClass_QuarloObject::sndlt_pcpt, U("SOND0001")), nullptr)
      << "no data-sequence structure";
}

TEST_F(EditObjectVersions, DepthCaptionFromTheSequencesHeader) {
  TQuarloPtr<Edit> object = SequenceObject();
  object->DATASEQ_CreateDataTable(U("SOND0001"), U("Tip"));
  // The header text of a sequence can carry a caption for its depth column, as a key, a colon and
  // the text.
  object->DATASEQ_SetZodezedParamDescription(U("SOND0001"), U("KelvorDepthName: Depth below top"));
  TGClass_Table* table = object->Edit_PrepareDataSequenceTable(TGClass_QuarloObject::sndlt_pcpt, U("SOND0001"));
  ASSERT_NE(table, nullptr);
  // Preparing the table writes the caption into the object's shared structure of type 11, not just
  // into the table returned.
  EXPECT_EQ(object->TABLES_FindDataStructure(11, false)->FieldDefs()->Field(3)->Field_Long(), U("Depth below top"));
}

TEST_F(EditObjectVersions, CreateSequencesByKind) {
  TQuarloPtr<Edit> object = SequenceObject();
  // A sequence of this kind is registered under its name with the prefix "_QXS:", so the bare name
  // stays unknown.
  object->Edit_CreateDataSequenceTable(TGClass_QuarloObject::sndlt_qxs, U("SOND0003"), U("North"));
  QString desc;
  ASSERT_TRUE(object->DATASEQ_IsRegistered(U("_QXS:North"), &desc));
  EXPECT_EQ(desc, U("SOND0003"));
  EXPECT_NE(object->DATASEQ_GetTable(U("SOND0003")), nullptr);
  EXPECT_FALSE(object->DATASEQ_IsRegistered(U("North")));

  // A table without its name gets the name, once.
  object->Edit_CreateDataSequenceTable(TGClass_QuarloObject::sndlt_pcpt, U("SOND0003"), U("Cone"));
  EXPECT_TRUE(object->DATASEQ_IsRegistered(U("Cone"), &desc));
  EXPECT_EQ(desc, U("SOND0003"));
  object->Edit_CreateDataSequenceTable(TGClass_QuarloObject::sndlt_pcpt, U("SOND0003"), U("Cone"));
  // SOND0003 now has two names, "_QXS:North" and "Cone". Counting the register rows shows that
  // repeating the call added no second "Cone".
  int cones = 0;
  TGClass_Table* reg = object->TABLES_FindTableByType(10);
  for (int i = 0; i < reg->RecordCount(); ++i) cones += reg->GetRecord(i)->GetValue(3) == u"Cone" ? 1 : 0;
  EXPECT_EQ(cones, 1);

  // A design profile needs no descriptor here; the name becomes the display name of its table.
  object->Edit_CreateDataSequenceTable(TGClass_QuarloObject::sndlt_dp, QString(), U("Wall"));
  EXPECT_EQ(object->EditDesignProfileTable()->DisplayName(), U("Wall"));
}

TEST_F(EditObjectVersions, ChangedDesignProfileFillsItsSequences) {
  TQuarloPtr<Edit> object = SequenceObject();
  object->DATASEQ_PrepareDesignProfileTable(U("Wall"));
  TGClass_Table* profile = object->EditDesignProfileTable();
  // Takes the present rows as the starting point for the comparison; without changes after it, the
  // check must create no sequences.
  profile->TableData()->RecordIDs_Create();
  object->Edit_CheckDataSequenceUpdate(profile, QString());
  EXPECT_FALSE(object->DATASEQ_IsRegistered(U("_DPBE:Wall"))) << "nothing changed";

  // Fields 4, 5 and 6 of the profile feed the sequences "_DPBE:", "_DPLE:" and "_DPHE:", each with
  // the depth from field 3.
  Inserted(profile, {{3, U("1.0")}, {4, U("10")}, {5, U("8")}, {6, U("12")}});
  // Field 5 is left out. The "_DPLE:" sequence still gets a row at 2.5, with an empty value, so
  // all three sequences keep the same depths.
  Inserted(profile, {{3, U("2.5")}, {4, U("11")}, {6, U("13")}});
  object->Edit_CheckDataSequenceUpdate(profile, QString());
  struct Part {
    const char* Name;
    QStringList Values;
  };
  for (const Part& p : {Part{"_DPBE:Wall", {U("10"), U("11")}}, Part{"_DPLE:Wall", {U("8"), QString()}},
                        Part{"_DPHE:Wall", {U("12"), U("13")}}}) {
    TGClass_Table* sequence = object->DATASEQ_FindTableByName(QLatin1String(p.Name));
    ASSERT_NE(sequence, nullptr) << p.Name;
    ASSERT_EQ(sequence->RecordCount(), 2) << p.Name;
    EXPECT_EQ(sequence->GetRecord(0)->GetValue(3), U("1.0")) << p.Name;
    EXPECT_EQ(sequence->GetRecord(1)->GetValue(3), U("2.5")) << p.Name;
    EXPECT_EQ(QStringList({sequence->GetRecord(0)->GetValue(4), sequence->GetRecord(1)->GetValue(4)}), p.Values)
        << p.Name;
  }
  // A second change replaces the rows.
  profile->DeleteRecord(0);
  object->Edit_CheckDataSequenceUpdate(profile, QString());
  EXPECT_EQ(object->DATASEQ_FindTableByName(U("_DPHE:Wall"))->RecordCount(), 1);
}

TEST_F(EditObjectVersions, ChangedBlobSequenceIsMarkedForSaving) {
  // The trailing 1 in the register's definition gives an object that keeps its sequences as blobs,
  // as the assertion below confirms.
  TQuarloPtr<Edit> object =
      MakeEditObject(U("BOHRUNG"), {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}, "", 1},
                                    {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  ASSERT_TRUE(object->DATASEQ_HasBlobs());
  TGClass_Table* table = object->DATASEQ_CreateDataTable(U("SOND0001"), U("Tip"));
  TGClass_Record* reg = object->DATASEQ_ReturnSndRegRecord(U("SOND0001"));
  // Sets the register record to the state of an unchanged one, so that a later trst_update can
  // only come from the check.
  reg->SetRecordState(trst_read);
  table->TableData()->RecordIDs_Create();
  object->Edit_CheckDataSequenceUpdate(table, U("SOND0001"));
  EXPECT_EQ(reg->RecordState(), trst_read) << "no change";
  Inserted(table, {{3, U("1.0")}, {4, U("2")}});
  object->Edit_CheckDataSequenceUpdate(table, U("SOND0001"));
  // The rows changed in the value table, but it is the register record that gets marked.
  EXPECT_EQ(reg->RecordState(), trst_update);
}

TEST_F(EditObjectVersions, RegisterRecordEditableWithItsMask) {
  TQuarloPtr<Edit> object = SequenceObject();
  TGClass_TableStructure* structure = nullptr;
  TGClass_InputMaskRegistration* masks = CreateSystemInputMaskRegistration();
  ASSERT_NE(masks, nullptr);
  // The structure is handed back even when the answer is no; only the input mask is lacking at
  // this point.
  EXPECT_FALSE(object->Edit_CanEditDataSequenceRegisterRecord(structure));
  EXPECT_EQ(structure, object->TABLES_FindDataStructure(10, false));
  // The mask is registered in lower case and still serves the table SNDREG.
  masks->AddRegistrationItem(U("sndreg"), U("Register"), TQuarloMaskType(0));
  EXPECT_TRUE(object->Edit_CanEditDataSequenceRegisterRecord());
  // This ends the life of masks as well; the pointer must not be used from here on.
  FreeSystemInputMaskRegistration();
  EXPECT_FALSE(object->Edit_CanEditDataSequenceRegisterRecord()) << "no registration";
  TQuarloPtr<Edit> bare = MakeEditObject(U("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "LONGNAME"}}});
  EXPECT_FALSE(bare->Edit_CanEditDataSequenceRegisterRecord(structure));
  // The variable still held the first object's structure, so null shows that the call overwrites
  // it when there is no register.
  EXPECT_EQ(structure, nullptr);
}

// ---- the text export

class EditObjectVersionsCsv : public EditObjectVersions {
 protected:
  void SetUp() override {
    EditObjectVersions::SetUp();
    ASSERT_TRUE(Folder.isValid());
    // The export joins folder and file name directly, so the folder must end with a slash.
    FolderName = Folder.path() + u'/';
    Object = SequenceObject();
    TGClass_TableStructure* data = Object->TABLES_FindDataStructure(11, false);
    data->FieldDefs()->Field(3)->SetField_Unit(U("m"));
    data->FieldDefs()->Field(4)->SetField_Long(U("Cone resistance"));
    // A typed sequence: its values are numbers with the type's unit.
    TGClass_DataSequenceTypesHolder* holder = Object->ObjectType()->DataSequenceTypesHolder();
    TGClass_DataSequenceType* tip = holder->DataSequenceTypesCPT()->AddType(U("Cone"), U("{G-TIP}"));
    // A sequence called "Tip" is thereby of the type "Cone" and takes its unit MPa and its numeric
    // field from it.
    tip->DataSequenceNameObjs()->AddName(U("Tip"), U("Tip resistance"));
    tip->FieldDef()->SetField_Unit(U("MPa"));
    tip->FieldDef()->SetField_Type(U("N"));
    tip->FieldDef()->SetField_Dec(2);
    // The object's long name opens both the file name and the first line of the file.
    Object->GENDATA_SetFieldContent(U("LONGNAME"), U("B 1"), true, false);
  }
  QByteArray Read(const QString& AName) {
    QFile f(FolderName + AName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
  // The lines of the file (CR LF), decoded from the system code page.
  QStringList Lines(const QString& AName) {
    QString text = AnsiCodePageToUnicode(Read(AName), SystemCodePage());
    EXPECT_TRUE(text.endsWith(U("\r\n")));
    // Drops the last line end, which would otherwise give an empty entry after the split.
    text.chop(2);
    return text.split(U("\r\n"));
  }
  QTemporaryDir Folder;
  QString FolderName;
  TQuarloPtr<Edit> Object;
};

TEST_F(EditObjectVersionsCsv, HeaderUnitsAndValues) {
  TFormatSettings settings = TFormatSettings::German();
  SetFormatSettings(settings);
  ASSERT_EQ(FormatSettings().ListSeparator, u';');
  TGClass_Table* typed = Object->DATASEQ_CreateNew(U("Tip"));
  AddRow(typed, {{3, U("0.5")}, {4, U("12.25")}});
  // A row without a value and one without a depth: in a typed sequence either gap is written as
  // the text for "not a number", so the columns stay in place.
  AddRow(typed, {{3, U("1.0")}});
  AddRow(typed, {{4, U("3")}});
  const QString typedDesc = typed->TableDescriptor();
  Object->DATASEQ_ExportCsv(TGClass_QuarloObject::sndlt_pcpt, typedDesc, U("Tip"), FolderName);
  // Stored text is read as numbers and written in the German format: "0.5" becomes "0,5" and "1.0"
  // becomes "1".
  EXPECT_EQ(Lines(U("B 1_Tip.CSV")),
            (QStringList{U("LONGNAME;B 1"), U("SNDNAME;Tip"), U("DEPTH [m];Cone resistance [MPa]"), U("0,5;12,25"),
                         U("1;") + FloatToStr(std::nan("")), FloatToStr(std::nan("")) + U(";3")}));
  EXPECT_EQ(FloatToStr(std::nan("")), U("NAN"));

  // An untyped sequence keeps its values as stored; a value field without a unit is bare.
  Object->TABLES_FindDataStructure(11, false)->FieldDefs()->Field(4)->SetField_Unit(QString());
  TGClass_Table* plain = Object->DATASEQ_CreateNew(U("Other"));
  AddRow(plain, {{3, U("2")}, {4, U("0.75")}});
  AddRow(plain, {{3, U("3")}});
  Object->DATASEQ_ExportCsv(TGClass_QuarloObject::sndlt_pcpt, plain->TableDescriptor(), U("Other"), FolderName);
  // The point in 0.75 survives the German setting because the value is copied as text, and a
  // missing value stays empty.
  EXPECT_EQ(Lines(U("B 1_Other.CSV")), (QStringList{U("LONGNAME;B 1"), U("SNDNAME;Other"), U("DEPTH [m];Cone resistance"),
                                                    U("2;0.75"), U("3;")}));

  SetFormatSettings(TFormatSettings::English());
  Object->DATASEQ_ExportCsv(TGClass_QuarloObject::sndlt_pcpt, typedDesc, U("Tip"), FolderName);
  // The fourth line is the first data row. Separator and decimal sign both follow the current
  // settings, and the earlier file of the same name has been replaced.
  EXPECT_EQ(Lines(U("B 1_Tip.CSV")).at(3), U("0.5,12.25"));
  EXPECT_EQ(typed->GetRecord(0)->GetValue(4), U("12.25")) << "the export converts a copy";
}

TEST_F(EditObjectVersionsCsv, NamesNeverShiftColumns) {
  SetFormatSettings(TFormatSettings::German());
  // The name holds a separator, quotes and a line break, each of which could break a file name or
  // a row.
  Object->GENDATA_SetFieldContent(U("LONGNAME"), U("B; \"Süd\"\r\nneu"), true, false);
  Object->TABLES_FindDataStructure(11, false)->FieldDefs()->Field(4)->SetField_Long(U("q;c"));
  TGClass_Table* plain = Object->DATASEQ_CreateNew(U("a;b"));
  AddRow(plain, {{3, U("2")}, {4, U("x;\"y\"")}});
  Object->DATASEQ_ExportCsv(TGClass_QuarloObject::sndlt_pcpt, plain->TableDescriptor(), U("a;b"), FolderName);
  // Quotes, the semicolon, CR and LF each become one underscore, which gives the three before
  // "neu": closing quote, CR and LF. Spaces and the umlaut stay.
  const QString file = U("B_ _S\u00FCd___neu_a_b.CSV");
  const QByteArray bytes = Read(file);
  ASSERT_FALSE(bytes.isEmpty()) << "the name's separators and quotes are replaced";
  // The literal is split after \xFC because the "d" would otherwise be read as another hex digit.
  // Inside a quoted field each quote is doubled.
  EXPECT_TRUE(bytes.contains("\"B; \"\"S\xFC" "d\"\"\r\nneu\"")) << "quoted, in the system code page";
  EXPECT_TRUE(bytes.contains("SNDNAME;\"a;b\"\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nDEPTH [m];\"q;c\"\r\n2;\"x;\"\"y\"\"\"\r\n"));
  // A line break inside a field must not be expanded a second time when the file is written.
  EXPECT_FALSE(bytes.contains("\n\n"));
  EXPECT_FALSE(QDir(FolderName).entryList(QDir::Files).isEmpty());
}

TEST_F(EditObjectVersionsCsv, NothingWithoutTheSequenceAndErrorsReachTheCaller) {
  // An unknown descriptor is passed over silently: no error and no file.
  Object->DATASEQ_ExportCsv(TGClass_QuarloObject::sndlt_pcpt, U("SOND0009"), U("None"), FolderName);
  EXPECT_TRUE(QDir(FolderName).entryList(QDir::Files).isEmpty());

  TGClass_Table* plain = Object->DATASEQ_CreateNew(U("Other"));
  AddRow(plain, {{3, U("2")}});
  // The folder does not exist; the export reports this as an exception and does not create it.
  EXPECT_THROW(Object->DATASEQ_ExportCsv(TGClass_QuarloObject::sndlt_pcpt, plain->TableDescriptor(), U("Other"),
                                         FolderName + U("missing/")),
               EQuarloError);
  EXPECT_FALSE(QDir(FolderName + U("missing")).exists());
}

}  // namespace
