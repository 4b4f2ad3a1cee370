// The measurement files of earlier versions, made by hand: a legacy "INVDEF.SYS" with its
// companions "DTOPTION.QXO" and "COMPLIST.SYS", and the comparison-list collection with its
// legacy and current stream forms.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "measurements/MeasurementClasses.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "measurements/TG_CompListCollection.h"
#include "measurements/TG_MeasurementDescription.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "platform/Registry.h"
#include "support/LegacyBytes.h"
#include "support/TestSupport.h"
#include "tables/TG_CompList.h"

namespace {

// Writes the legacy files byte by byte and checks what loading makes of them. TBytes adds the
// record forms these files share, and three functions build the investigation types, the options
// and the comparison lists from them. The fixture puts such bytes into a temporary folder, from
// which a measurement description loads INVDEF.SYS together with the companions found beside it.
// The byte order in the builders is the format itself, so fields can't be moved. The stream string
// mode is global: tests set it to 0 beforehand and expect 3 after a load, whether it worked or
// failed.
struct TBytes : TLegacyBytesOf<TBytes> {
  // A 6-byte real: exponent with bias 129, 39 fraction bits, the sign in the top bit.
  TBytes& Real(double v) {
    // Zero has no mantissa in [0.5, 1); the formula below would give it a negative fraction, so it
    // gets its own form.
    if (v == 0) return Fixed("", 6);
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e);  // m in [0.5, 1)
    const quint64 fraction = quint64(std::llround((m * 2 - 1) * std::ldexp(1.0, 39)));
    // The leading 1 of the mantissa is implied and not stored. 250 is 1.953125 * 2^7, so frexp
    // gives e = 8, the exponent byte is 8 - 1 + 129 = 136 and the fraction is 0.953125. The
    // exponent has to fit into one byte; nothing checks this.
    Byte(quint8(e - 1 + 129));
    for (int i = 0; i < 4; ++i) Byte(quint8(fraction >> (8 * i)));
    // The last byte takes the upper 7 fraction bits, for 250 0.953125 * 128 = 122, and leaves the
    // top bit for the sign.
    return Byte(quint8((fraction >> 32) & 0x7F) | (v < 0 ? 0x80 : 0));
  }
  // Writes only the head of a collection. Exactly n objects must follow, or the reader takes the
  // next field for an object. An absent collection is written as U16(0) instead.
  TBytes& Coll(qint32 n) { return U16(SObjectID_TColl).I32(n); }
  TBytes& Strings(std::initializer_list<const char*> AList) {
    U16(70).I32(qint32(AList.size()));
    for (const char* s : AList) Str(s);
    return *this;
  }
  // The argument order is not the byte order of the empty texts between them: an unused text still
  // takes its place, since the reader goes by position.
  TBytes& FieldEntry(const char* AName, char AType, int ALen, int ADec, const char* ALong, const char* AGroup,
                     const char* AUnit) {
    return U16(2070).Str(AName).Byte(quint8(AType)).Byte(ALen).Byte(ADec).Byte(1).I32(0).Str(ALong).Str("")
        .Str(AGroup).Str(AUnit).Str("").Str("");
  }
};

// "INVDEF.SYS" 1.3: the investigation types "R1X" (Cyrillic, listing CYR) and "WAT"
// (listing ABC); the data types ABC (a group with one field and a shortcut) and CYR (its
// name in code page 1251, no groups).
QByteArray LegacyInvDef() {
  TBytes b;
  // Header of the file: object id, name, then version 1 and 3 as two bytes.
  b.U16(2104).Str("Quarlo20-INVDEF").Byte(1).Byte(3);
  b.Coll(2);
  // The leading R1 makes the listed data type CYR decode as Cyrillic; WAT below has no such effect
  // on ABC.
  b.U16(2103).Fixed("R1X", 4).Str("Russian").I32(1).U16(69).I32(1).Str("CYR").Byte(0);
  b.U16(2103).Fixed("WAT", 4).Str("Water").I32(3).U16(69).I32(1).Str("ABC").Byte(0);
  b.Coll(2);
  b.U16(2102).Fixed("ABC", 4).Str("Water analysis").I32(0x11);
  b.Coll(1).U16(2101).Fixed("GRP", 4).Str("Anions").I32(2).Fixed("TAB", 9).U16(1);
  // The field's extras come before the field entry: the property lines CAS=1 and X=2, then the
  // parameter number 42.
  b.Coll(1).U16(2118).Str("org").Str("unit").Str("").Str("").Strings({"CAS=1", "X=2"}).I32(42);
  b.FieldEntry("CL", 'N', 10, 2, "Chloride", "GRP", "mg/l");
  // Shortcut as three flags and a letter: Shift on, Ctrl off, Alt on, W.
  b.U16(2150).Byte(1).Byte(0).Byte(1).Str("W");
  // The name is given as single bytes of the code page, so the test also covers the decoding. The
  // two zeros stand for absent groups and an absent shortcut.
  b.U16(2102).Fixed("CYR", 4).Str("\xC2\xEE\xE4\xE0").I32(0).U16(0).U16(0);
  return b.B;
}

// "DTOPTION.QXO" 1.3: one set with ABC (a program, a formula, two rules) and XYZ (no such
// data type).
QByteArray LegacyDTOptions() {
  TBytes b;
  b.U16(2125).Str("Quarlo20-DTOPTIONS").Byte(1).Byte(3);
  b.Coll(1).U16(2124).Str("Set");
  b.Coll(2);
  b.U16(2123).Fixed("ABC", 4);
  // A program with its field list, the options 7 and a last byte that marks it as the standard
  // one.
  b.Coll(1).U16(2126).Str("Lab").Strings({"CL", "SMPDATE"}).I32(7).Byte(1);
  b.U16(0).U16(0);  // filters, colours
  b.Coll(1).U16(2122).Str("F1").Str("CL*2").I32(5);
  // Each rule ends with its flags. 1 has bit 3 clear and becomes a message; 8 has it set and
  // becomes an error.
  b.Coll(2).U16(2134).Str("P1").Str("CL>0").Str("low").I32(1);
  b.U16(2134).Str("P2").Str("CL<9").Str("high").I32(8);
  // Five absent parts, in the order ABC has them: programs, filters, colours, formulas, rules.
  b.U16(2123).Fixed("XYZ", 4).U16(0).U16(0).U16(0).U16(0).U16(0);
  b.I32(0);  // SO_Options
  return b.B;
}

// "COMPLIST.SYS" 1.2 (legacy): ABC with one group, list and entry; QQQ without lists.
QByteArray LegacyCompLists() {
  TBytes b;
  b.U16(2109).Str("Quarlo20-CompListObj").Byte(1).Byte(2);
  b.Coll(2);
  b.U16(2108).Fixed("ABC", 4);
  b.Coll(1).U16(2107).Str("Limits").Str("L");
  b.Coll(1).U16(2106).Str("Drinking").Str("DW").Str("2001");
  // The limit value 250 is stored as a 6-byte real behind the field entry.
  b.Coll(1).U16(2105).FieldEntry("CL", 'N', 10, 2, "Chloride", "", "mg/l").Real(250).Strings({}).I32(0).Str("");
  // An object's own formulas and options follow its children, so the options come from the inside
  // out: 0 for the list, 3 for the group, 9 for the data type.
  b.Strings({}).I32(0);  // list formulas and options
  b.Strings({}).I32(3);  // group formulas and options
  b.I32(9);              // data type options
  b.U16(2108).Fixed("QQQ", 4).U16(0).I32(0);
  return b.B;
}

class LegacyMeasurementFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // Keeps settings in memory, so the tests neither read nor change the user's registry.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    // The legacy object ids can be read only after their classes are registered, so this has to
    // precede any load.
    RegisterLegacyStreamGroups();
    ASSERT_TRUE(Dir.isValid());
    // Ends with a slash because Put joins folder and name by plain concatenation.
    Folder = Dir.path() + QLatin1Char('/');
    D = TGClass_MeasurementDescription::CreateRoot();
  }
  // Replaces a file of the same name. The local QFile closes on return, so the bytes are on disk
  // before the load that follows.
  void Put(const char* AName, const QByteArray& ABytes) {
    QFile f(Folder + QLatin1String(AName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  }
  // Gives null for an unknown name, which the tests use to show that a data type was not created.
  TGClass_MeasurementDataType* Type(const char* ADesc) const {
    return D->DATATYPE_ROOT_FindDataType(QLatin1String(ADesc));
  }
  QTemporaryDir Dir;
  QString Folder;
  TQuarloPtr<TGClass_MeasurementDescription> D;
};

TEST_F(LegacyMeasurementFiles, ALegacyInvDefWithoutCompanionsConvertsAndGainsTheGrainSizeType) {
  Put("INVDEF.SYS", LegacyInvDef());
  SetStreamStringMode(0);  // left over by an earlier reading
  D->DESCRIPTION_LoadFromFolder(Folder);
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(LegacyCyrillicDataTypes(), nullptr) << "the list exists only during the load";
  ASSERT_EQ(D->InvTypes()->Count(), 2);
  TGClass_MeasurementInvType* wat = D->InvTypes()->InvType(1);
  EXPECT_EQ(wat->Descriptor(), QStringLiteral("WAT"));
  EXPECT_EQ(wat->Options(), 3u);
  EXPECT_EQ(wat->DataTypeList().value(0), QStringLiteral("ABC"));
  // G78 does not occur in the bytes; the load itself adds it.
  ASSERT_NE(Type("G78"), nullptr);
  TGClass_MeasurementDataType* abc = Type("ABC");
  ASSERT_NE(abc, nullptr);
  EXPECT_EQ(abc->GetDisplayNameCLDefault(), QStringLiteral("Water analysis"));
  EXPECT_EQ(abc->Options(), 0x11u);
  // The three checks match the flag bytes 1, 0, 1 in their order Shift, Ctrl, Alt.
  EXPECT_TRUE(abc->ShortCut()->Shift());
  EXPECT_FALSE(abc->ShortCut()->Ctrl());
  EXPECT_TRUE(abc->ShortCut()->Alt());
  EXPECT_EQ(abc->ShortCut()->Letter(), QStringLiteral("W"));
  ASSERT_EQ(abc->MeasurementParameterGroups()->Count(), 1);
  TGClass_MeasurementParameterGroup* g = abc->MeasurementParameterGroups()->Group(0);
  EXPECT_EQ(g->Descriptor(), QStringLiteral("GRP"));
  EXPECT_EQ(g->MeasurementGroupOptions(), 2u);
  TGClass_FieldDef* cl = abc->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("CL"));
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->Field_Type(), QStringLiteral("N"));
  EXPECT_EQ(cl->Field_Dec(), 2);
  EXPECT_EQ(cl->Field_Fmt(), QStringLiteral("10.2")) << "a floating-point field gets length.decimals";
  EXPECT_EQ(cl->Field_Unit(), QStringLiteral("mg/l"));
  EXPECT_EQ(cl->Param_ID(), 42);
  // Each property line ends with CR LF, the last one too.
  EXPECT_EQ(cl->Field_Prp(), QStringLiteral("CAS=1\r\nX=2\r\n"));
  // The data types of an "R1" investigation type decode in code page 1251.
  ASSERT_NE(Type("CYR"), nullptr);
  EXPECT_EQ(Type("CYR")->GetDisplayNameCLDefault(), QString::fromUtf8("Вода"));
}

TEST_F(LegacyMeasurementFiles, DTOptionsGiveProgramsFormulasAndRulesToRootDataTypesOnly) {
  Put("INVDEF.SYS", LegacyInvDef());
  Put("DTOPTION.QXO", LegacyDTOptions());
  D->DESCRIPTION_LoadFromFolder(Folder);
  TGClass_MeasurementDataType* abc = Type("ABC");
  ASSERT_NE(abc, nullptr);
  ASSERT_EQ(abc->MesPrograms()->Count(), 1);
  TGClass_MesProgram* lab = abc->MesPrograms()->Program(0);
  EXPECT_EQ(lab->Name(), QStringLiteral("Lab"));
  // The legacy string list becomes one text, again with a line end after each name.
  EXPECT_EQ(lab->FieldList()->Text(), QStringLiteral("CL\r\nSMPDATE\r\n"));
  EXPECT_EQ(lab->Options(), 7u);
  EXPECT_TRUE(lab->Standard());
  ASSERT_EQ(abc->CalcFormulas()->Count(), 1);
  EXPECT_EQ(abc->CalcFormulas()->CalcFormula(0)->Formula(), QStringLiteral("CL*2"));
  EXPECT_EQ(abc->CalcFormulas()->CalcFormula(0)->Options(), 5);
  ASSERT_EQ(abc->Plausibilities()->Count(), 2);
  // Bit 3 clear: a message; set: an error. The enabled bit 0 is not taken over.
  EXPECT_EQ(abc->Plausibilities()->Rule(0)->PlausiType(), pt_Message);
  EXPECT_EQ(abc->Plausibilities()->Rule(1)->PlausiType(), pt_Error);
  EXPECT_EQ(abc->Plausibilities()->Rule(1)->MessageMacro(), QStringLiteral("high"));
  // The second rule's flags are 8, with bit 0 clear, and still it is enabled.
  EXPECT_TRUE(abc->Plausibilities()->Rule(1)->PlausiEnabled());
  EXPECT_EQ(Type("XYZ"), nullptr) << "an entry without data type is skipped";
  // The options file has no entry for CYR, so the merge must leave it without programs.
  EXPECT_EQ(Type("CYR")->MesPrograms()->Count(), 0);
  EXPECT_EQ(StreamStringMode(), 3);
}

TEST_F(LegacyMeasurementFiles, AnOptionsEntryForASubDataTypeIsSkipped) {
  TGClass_MeasurementDataType* root = D->DataTypes()->AddDataType(QStringLiteral("ABC"));
  TGClass_MeasurementDataType* sub =
      root->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("G"))->MeasurementDataTypes()->AddDataType(
          QStringLiteral("SUB"));
  // The wide search does find SUB, so its entry is skipped for not being a root data type and not
  // for being unknown.
  ASSERT_EQ(D->DATATYPE_COMPLEX_FindDataType(QStringLiteral("SUB")), sub);
  TDTO_DTOptions options;
  options.SetsOfOptions = std::make_unique<TColl>();
  auto* set = new TDTO_SetOfOptions;
  // The set may be inserted before it is filled, since the collection holds the pointer.
  options.SetsOfOptions->Insert(set);
  set->SO_DTOptions = std::make_unique<TColl>();
  // SUB comes first, so the test also shows that a skipped entry does not end the merge. The
  // formula takes the name of its entry, which tells later whose formula arrived.
  for (const char* desc : {"SUB", "ABC"}) {
    auto* entry = new TDTO_DatType;
    entry->IV_Desc = QLatin1String(desc);
    entry->Formeln = std::make_unique<TColl>();
    auto* f = new TDTO_CalcFormula;
    f->CF_Name = QLatin1String(desc);
    entry->Formeln->Insert(f);
    set->SO_DTOptions->Insert(entry);
  }
  D->MergeLegacyDTOptions(options);
  EXPECT_EQ(sub->CalcFormulas()->Count(), 0);
  ASSERT_EQ(root->CalcFormulas()->Count(), 1);
  EXPECT_EQ(root->CalcFormulas()->CalcFormula(0)->Name(), QStringLiteral("ABC"));
  // A file without a set of options merges nothing.
  TDTO_DTOptions empty;
  EXPECT_NO_THROW(D->MergeLegacyDTOptions(empty));
}

TEST_F(LegacyMeasurementFiles, CompListFileReplacesTheListsOfADataType) {
  Put("INVDEF.SYS", LegacyInvDef());
  Put("COMPLIST.SYS", LegacyCompLists());
  D->DESCRIPTION_LoadFromFolder(Folder);
  // The lists arrive at the data type that INVDEF.SYS defines; QQQ in the same file has no data
  // type there.
  TGClass_CompListGroups* groups = Type("ABC")->CompareLists();
  ASSERT_EQ(groups->Count(), 1);
  auto* g = ItemAs<TGClass_CompListGroup>(groups, 0);
  EXPECT_EQ(g->GroupName(), QStringLiteral("Limits"));
  EXPECT_EQ(g->Options(), 3u);
  ASSERT_EQ(g->CompLists()->Count(), 1);
  EXPECT_EQ(g->CompLists()->List(0)->Stand(), QStringLiteral("2001"));
  EXPECT_EQ(StreamStringMode(), 3);
}

TEST_F(LegacyMeasurementFiles, LegacyCompListStreamYieldsItsObjectsInOrder) {
  TQuarloPtr<TGClass_CompListCollection> c = TGClass_CompListCollection::CreateRoot();
  SetStreamStringMode(0);
  // Loaded straight into the collection, without a description. The old version in the header
  // leads to the legacy reader.
  ASSERT_TRUE(c->LoadQuarloClassFromBytes(LegacyCompLists()));
  EXPECT_EQ(StreamStringMode(), 3);
  ASSERT_EQ(c->Count(), 2);
  EXPECT_EQ(c->Entry(0)->DatTyp(), QStringLiteral("ABC"));
  EXPECT_EQ(c->Entry(0)->Options(), 9u);
  EXPECT_EQ(c->Entry(1)->DatTyp(), QStringLiteral("QQQ"));
  // An entry without lists still yields an empty group collection, not null.
  EXPECT_EQ(c->Entry(1)->Groups()->Count(), 0);
  auto* g = ItemAs<TGClass_CompListGroup>(c->Entry(0)->Groups(), 0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Short(), QStringLiteral("L"));
  TGClass_CompList* list = g->CompLists()->List(0);
  EXPECT_EQ(list->ListName(), QStringLiteral("Drinking"));
  EXPECT_EQ(list->Short(), QStringLiteral("DW"));
  TGClass_CompListField* f = list->CompListFields()->Field(0);
  ASSERT_NE(f, nullptr);
  // Covers the way back of the 6-byte real: exponent byte 136 and fraction 0.953125 give 250
  // again.
  EXPECT_DOUBLE_EQ(f->Value(), 250.0);
  // The "N" entry with 2 decimals: type "N", Field_Dec 2 and the format from them.
  EXPECT_EQ(f->Field_Unused()->Field_Type(), QStringLiteral("N"));
  EXPECT_EQ(f->Field_Unused()->Field_Dec(), 2);
  EXPECT_EQ(f->Field_Unused()->Field_Fmt(), QStringLiteral("10.2"));
  EXPECT_EQ(f->FieldName(), QStringLiteral("CL"));
  EXPECT_EQ(f->FieldUnitSymbol(), QStringLiteral("mg/l"));

  // The current form (version 2) reads back as it was, without the legacy reader.
  const QByteArray current = c->SaveQuarloClassToBytes();
  EXPECT_EQ(current.mid(4, 20), QByteArray("Quarlo20-CompListObj"));
  // The byte right after the 20 characters of the name is the main version, 2 here against 1 in
  // the legacy bytes.
  EXPECT_EQ(current.at(24), 2);
  TQuarloPtr<TGClass_CompListCollection> again = TGClass_CompListCollection::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(current));
  ASSERT_EQ(again->Count(), 2);
  EXPECT_EQ(again->Entry(0)->DatTyp(), QStringLiteral("ABC"));
  // Saving the reloaded object must give the same bytes, which covers more than the few fields
  // compared one by one.
  EXPECT_EQ(again->SaveQuarloClassToBytes(), current);
}

TEST_F(LegacyMeasurementFiles, DamagedLegacyFilesRaiseClearErrorsAndLeaveTheModeAtThree) {
  const QByteArray invdef = LegacyInvDef();
  // Cut at every length: a clear error (no crash), the mode 3 and no list afterwards.
  for (int n = 22; n < invdef.size(); n += 3) {
    Put("CUT.SYS", invdef.left(n));
    // A new description for each cut, so nothing left by one failed load can hide or cause the
    // next.
    auto d = TGClass_MeasurementDescription::CreateRoot();
    // Reset in every pass; otherwise the 3 from the previous pass would satisfy the check below.
    SetStreamStringMode(0);
    EXPECT_THROW(d->DESCRIPTION_LoadFromFolder(Folder, QStringLiteral("CUT.SYS")), EQuarloError) << n;
    EXPECT_EQ(StreamStringMode(), 3) << n;
    EXPECT_EQ(LegacyCyrillicDataTypes(), nullptr);
    // Data types are created only after the whole file was read, so a late cut leaves none behind
    // either.
    EXPECT_EQ(d->DataTypes()->Count(), 0) << "nothing converted from a damaged file";
  }
  // A count far beyond the bytes is refused before anything is allocated.
  QByteArray huge = LegacyCompLists();
  huge.replace(26, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
  TQuarloPtr<TGClass_CompListCollection> c = TGClass_CompListCollection::CreateRoot();
  EXPECT_THROW(c->LoadQuarloClassFromBytes(huge), EQuarloError);
  EXPECT_EQ(StreamStringMode(), 3);
  // A damaged companion names its file.
  Put("INVDEF.SYS", LegacyInvDef());
  // The main file is intact here, so the error has to come from the companion.
  Put("DTOPTION.QXO", LegacyDTOptions().left(40));
  // EXPECT_THROW would check only the type; the message text needs a real catch.
  try {
    D->DESCRIPTION_LoadFromFolder(Folder);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    // The error can carry several lines and the file name may stand in any of them, so they are
    // searched as one text.
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("DTOPTION.QXO"))) << lines.join(u'\n').toStdString();
  }
  EXPECT_EQ(StreamStringMode(), 3);
}

}  // namespace
