// Dictionaries and dictionary registries of the legacy object form: the legacy objects, their
// conversion into the current dictionary and registration (bit fields of the option words,
// parameters, type parameters, the class tree), damaged and cyclic files, and that the
// result is saved in the current form.
#include <gtest/gtest.h>

#include "LegacyDictionaryBytes.h"
#include "base/EXT_EXC.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "legacy/Quarlo.LegacyDictionaries.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "dictionaries/TG_DictionaryLegacy.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

using namespace legacybytes;

namespace {

// Each test gets a fresh fixture object, so SetUp runs anew before each one. The classes have to
// be registered before the first load, because the stream finds the class of a legacy object by
// its number. The user language is global state and is therefore set here and not left to
// whichever test ran last.
class LegacyDictionaries : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    RegisterCollectionStreamClass();
    RegisterDictionaryStreamClasses();
    SetDictionarySystemFolderHook([] { return QString(); });
    UserLanguage = gstr_german;
  }
  TFakeTranslationTypes Standards;
};

// The callers below use the result at once without a null check, so ask only for codes that the
// dictionary under test contains.
TGClass_DictionaryCode* Code(TGClass_Dictionary& D, const char* C) {
  return D.Codes()->SEARCH_SearchCode(QString::fromLatin1(C), false);
}

// L is tested before Count() is called, so a null list gives an empty result. A check for an empty
// result therefore does not tell a missing list from an empty one.
QList<quint32> IDs(const TGClass_IDList* L) {
  QList<quint32> ids;
  for (qsizetype i = 0; L && i < L->Count(); ++i) ids << L->GetID(i);
  return ids;
}

}  // namespace

TEST_F(LegacyDictionaries, ALegacyDictionaryLoadsConvertsAndIsSavedInTheCurrentForm) {
  auto d = TGClass_Dictionary::CreateRoot();
  // The argument is the low version of the legacy form. With 2 the bytes hold the type lists, the
  // tree and the line colour, bar width and formula, which the checks below rely on.
  ASSERT_TRUE(d->LoadQuarloClassFromBytes(LegacyDictionary(2))) << "the legacy form loads";
  // The string mode is global to the streams. The legacy text needs mode 0 while it is read, and a
  // mode left at 0 would make the next load or save in the current form treat its strings wrongly.
  EXPECT_EQ(StreamStringMode(), 3) << "the string mode is set back";
  EXPECT_EQ(d->Description()->Descriptor(), QStringLiteral("OLDDIC"));
  EXPECT_EQ(d->Description()->DisplayName(), QStringLiteral("Old dictionary"));
  EXPECT_EQ(d->Description()->DefaultStandard(), 1);
  EXPECT_EQ(d->Description()->Delimiters(), QStringLiteral(",;"));
  EXPECT_EQ(CodeOrder(*d->Codes()), (QStringList{"G", "S"}));

  TGClass_DictionaryCode& g = *Code(*d, "G");
  EXPECT_EQ(g.CodeDB(), QStringLiteral("GDB"));
  EXPECT_EQ(g.DefaultLong(), QStringLiteral("Gravel"));
  EXPECT_EQ(Code(*d, "S")->DefaultLong(), QStringLiteral("Sand"));
  ASSERT_NE(g.CodeDefs()->FindCodeDef(2), nullptr);
  EXPECT_EQ(g.CodeDefs()->FindCodeDef(2)->Long(), QStringLiteral("gravel en"));
  EXPECT_EQ(Code(*d, "S")->CodeDefs()->FindCodeDef(2), nullptr) << "no long text: no definition";

  // Opt1 low byte 20: symbol group 5, intensity 0; bit 8: measurement point; grammar.
  EXPECT_EQ(g.SymbolLogGroup(), 5);
  TGClass_DictionaryCodeDef& def = *g.CodeDefs()->FindCodeDef(1);
  // The low byte of Opt1 carries either a symbol group or an intensity. 20 gives group 5 and
  // leaves the intensity at 0, while 12 in the second standard gives intensity 12 and no group.
  EXPECT_EQ(def.Sign()->Intensity(), 0);
  EXPECT_TRUE(g.SyntaxOptionMeasurementPoint());
  EXPECT_FALSE(g.SyntaxOptionWellDesignPoint());
  EXPECT_EQ(def.Grammar()->GrammarType(), gcgrat_frau);
  EXPECT_TRUE(def.Grammar()->UseGrammar());
  // Opt2 bytes 7, 5, 19, 42.
  EXPECT_EQ(def.Graphic()->GraphicType(), 7);
  EXPECT_EQ(def.Graphic()->GetPVByte(3), 5) << "line style";
  // The third byte of Opt2 holds two values: 19 is 2 * 8 + 3, which agrees with draw order 3 here
  // and text align 2 on the next line.
  EXPECT_EQ(def.Graphic()->GetPVByte(4), 3) << "draw order";
  EXPECT_EQ(def.Graphic()->GetPVByte(5), 2) << "text align";
  EXPECT_EQ(def.Graphic()->SymbolNumber(), 42);
  EXPECT_EQ(g.CodeGroupOptions(), 9u);
  EXPECT_EQ(def.Norm(), QStringLiteral("Gr"));
  EXPECT_EQ(def.Sign()->Sign1(), 3);
  EXPECT_EQ(def.Sign()->Sign2(), 4);
  EXPECT_EQ(def.Sign()->SignColor(), 0xFFu);
  // 80 can only come from the file, since a legacy form without this field ends up with 100.
  EXPECT_EQ(def.Sign()->BarWide(), 80);
  EXPECT_EQ(def.Sign()->PercentFormula(), QStringLiteral("x"));
  // Standard 2: Opt1 low byte 12 is the intensity; the code's symbol group stays.
  EXPECT_EQ(g.CodeDefs()->FindCodeDef(2)->Sign()->Intensity(), 12);
  EXPECT_EQ(g.CodeDefs()->FindCodeDef(2)->Norm(), QStringLiteral("Gv"));
  EXPECT_EQ(IDs(g.CodeTypes()->Types()), (QList<quint32>{1, 2}));
  EXPECT_EQ(IDs(g.CodeTypes()->Transitions()), (QList<quint32>{3}));
  EXPECT_EQ(IDs(g.CodeTypes()->Attributes()), (QList<quint32>{4}));

  // Parameters: set 0 lands in the default standard; a type entry is a type parameter only.
  ASSERT_EQ(d->Params()->ParamCount(), 1);
  TGClass_DictionaryParam* minus = d->Params()->FindParam(QStringLiteral("$trminus"));
  ASSERT_NE(minus, nullptr);
  // The content is asked for under standard 1 although the file has it under set 0, because 1 is
  // the default standard of this dictionary.
  EXPECT_EQ(minus->ParamDefs()->ParamContent(1), QStringLiteral("bis"));
  // The file's type entry is counted here and not in Params(), so both lists have exactly one
  // element.
  ASSERT_EQ(d->TypeParams()->TypeCount(), 1);
  TGClass_DictionaryTypeParam* type = d->TypeParams()->FindParamByID(3);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->TypeName(), QStringLiteral("Sample"));
  // The same 12 is what GetNormTypeOfType gives for type 3 on the unconverted legacy object.
  EXPECT_EQ(type->TypeOption(), 12u);
  EXPECT_EQ(IDs(type->TypeTypes()->Types()), (QList<quint32>{7}));

  // The tree: entry 1 is the root class, its children in sort order.
  TGClass_DictionaryTreeNode* root = d->DictionaryTree()->RootNode();
  EXPECT_EQ(root->NodeType(), dicttn_class);
  EXPECT_EQ(root->NodeName(), QStringLiteral("Root class"));
  EXPECT_EQ(root->NodeData(), QStringLiteral("ROOT"));
  ASSERT_EQ(root->ChildNodes()->NodeCount(), 2);
  EXPECT_EQ(root->ChildNodes()->Node(0)->NodeName(), QStringLiteral("G"));
  EXPECT_EQ(root->ChildNodes()->Node(1)->NodeName(), QStringLiteral("S"));

  // Saved in the current form and read back through it.
  const QByteArray saved = d->SaveQuarloClassToBytes();
  auto again = TGClass_Dictionary::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(saved));
  // Comparing the bytes of a second save also covers saved fields that have no check of their own
  // here: a value lost or changed on reading would make the two saves differ.
  EXPECT_EQ(again->SaveQuarloClassToBytes(), saved);
  EXPECT_EQ(CodeOrder(*again->Codes()), (QStringList{"G", "S"}));
  EXPECT_EQ(Code(*again, "G")->SymbolLogGroup(), 5);
}

// Loads the same dictionary in each low version and checks that a field the version does not have
// gets its default, without the fields after it being read from the wrong place.
TEST_F(LegacyDictionaries, EarlyLowVersionsLeaveOutTheirLaterFields) {
  struct Case {
    int Lo;
    bool Types;    // the type lists of the sign definitions (from 1)
    bool Tree;     // the tree and the line colour, bar width and formula (from 2)
  };
  // Each flag is true from its own version on. Version 1 therefore has the type lists but still
  // expects the default bar width 100 and a root without children.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
    auto d = TGClass_Dictionary::CreateRoot();
    ASSERT_TRUE(d->LoadQuarloClassFromBytes(LegacyDictionary(c.Lo))) << c.Lo;
    TGClass_DictionaryCode& g = *Code(*d, "G");
    EXPECT_EQ(IDs(g.CodeTypes()->Types()).isEmpty(), !c.Types) << c.Lo;
    EXPECT_EQ(g.CodeDefs()->FindCodeDef(1)->Sign()->BarWide(), c.Tree ? 80 : 100) << c.Lo;
    EXPECT_EQ(d->DictionaryTree()->RootNode()->ChildNodes()->NodeCount(), c.Tree ? 2 : 0)
        << "without tree entry 1 the root made by the reset stays: " << c.Lo;
  }
}

// The target starts with a code of its own, so a load that fails halfway and leaves the dictionary
// emptied or partly filled shows up as a difference from the bytes saved here.
TEST_F(LegacyDictionaries, DamagedAndCyclicFilesRaiseAndChangeNothing) {
  auto d = MakeTestDictionary({{"K", "kept", ""}});
  const QByteArray before = d->SaveQuarloClassToBytes();
  struct Case {
    const char* Name;
    QByteArray Bytes;
  };
  QByteArray truncated = LegacyDictionary(2);
  truncated.chop(20);
  // Version 1 leaves out the line colour, bar width and formula, so the offset counted below does
  // not have to step over them.
  QByteArray wrongTag = LegacyDictionary(1);
  // The code entry's tag 50 of G: find it after the sign definitions ("Gv" and its numbers).
  const qsizetype at = wrongTag.indexOf(QByteArray("Gv")) + 2 + 2 + 2 + 4 + 4;
  // The offset skips the two letters of "Gv" and 12 bytes of numbers. If the layout of the test
  // bytes changes, the test stops here instead of damaging some other byte and passing for the
  // wrong reason.
  ASSERT_EQ(wrongTag.at(at), char(50));
  wrongTag[at] = char(51);
  // In a tree entry the first number is its ID and the second its parent's. The last case holds
  // two cycles: 2 and 3 are each other's parent and hang on nothing, while 4, 5 and 6 start below
  // the root and a second entry with ID 4 names 6 as its parent. A check that only walks down from
  // the root would miss the first one.
  const Case cases[] = {
      {"truncated", truncated},
      {"unknown tag of a code entry", wrongTag},
      {"a child that is its parent's parent", LegacyDictionary(2, {{1, 2, 0, 1, 0}, {2, 1, 0, 2, 0}})},
      {"an entry that is its own child", LegacyDictionary(2, {{1, 1, 0, 1, 0}})},
      {"a cycle below the root", LegacyDictionary(2, {{1, 0, 0, 1, 0}, {2, 3, 0, 1, 0}, {3, 2, 1, 1, 0}, {4, 1, 2, 1, 0},
                                                      {5, 4, 0, 2, 0}, {6, 5, 0, 2, 0}, {4, 6, 0, 2, 0}})},
  };
  for (const Case& c : cases) {
    bool raised = false;
    // The return value is ignored on purpose of the check: only an exception counts as refusal, so
    // a load that merely returned false would fail the test. An exception of another type is not
    // caught here and fails it too.
    try {
      d->LoadQuarloClassFromBytes(c.Bytes);
    } catch (const EQuarloError&) {
      raised = true;
    }
    EXPECT_TRUE(raised) << c.Name;
    // The mode must come back when the read is left by an exception as well. Otherwise the save on
    // the next line and the following cases would run in the legacy mode.
    EXPECT_EQ(StreamStringMode(), 3) << c.Name;
    // All cases share one dictionary, so this also establishes the starting state of the next
    // case.
    EXPECT_EQ(d->SaveQuarloClassToBytes(), before) << c.Name;
  }
  // The conversion itself refuses a cycle before it resets the dictionary.
  QByteArray cyclic = LegacyDictionary(2, {{1, 2, 0, 1, 0}, {2, 1, 0, 2, 0}});
  TQuarloStream s(cyclic);
  std::unique_ptr<TSObject> legacy;
  {
    // GetSObject is called directly here, without the dictionary's load around it, so the test has
    // to set mode 0 itself. The inner block ends the scope before the conversion and the save
    // below.
    TStreamStringModeScope ansi(0);
    legacy = GetSObject(s);
  }
  // The cyclic tree is read without an error, which shows that the refusal below comes from the
  // conversion and not from the stream.
  ASSERT_NE(dynamic_cast<TWBO_DIC*>(legacy.get()), nullptr);
  EXPECT_EQ(ErrorOf([&] { AssignLegacyDictionary(*dynamic_cast<TWBO_DIC*>(legacy.get()), *d); }), QX_StreamBadBlock);
  EXPECT_EQ(d->SaveQuarloClassToBytes(), before);
}

// A conversion that called itself once per level would need 3000 nested calls for this tree and
// could run out of stack.
TEST_F(LegacyDictionaries, ADeepTreeConvertsWithoutRecursion) {
  QList<TTreeEntry> chain{{1, 0, 0, 1, 0}};
  // Each entry names the one before it as its parent, so the tree is a single line without
  // branches.
  for (quint32 id = 2; id <= 3000; ++id) chain.append({id, id - 1, 0, 1, 0});
  auto d = TGClass_Dictionary::CreateRoot();
  ASSERT_TRUE(d->LoadQuarloClassFromBytes(LegacyDictionary(2, chain)));
  int depth = 0;
  // Counts the nodes that have a child by following the first child. Entry 1 is the root itself
  // and entry 3000 has no child, which leaves 2999; a chain of three entries would give 2. The
  // walk is a loop for the same reason the conversion must be.
  for (TGClass_DictionaryTreeNode* n = d->DictionaryTree()->RootNode(); n && n->ChildNodes()->NodeCount() > 0;
       n = n->ChildNodes()->Node(0))
    ++depth;
  EXPECT_EQ(depth, 2999);
}

TEST_F(LegacyDictionaries, LookupsOfTheLegacyObjects) {
  TQuarloStream s(LegacyDictionary(2));
  std::unique_ptr<TSObject> object;
  {
    TStreamStringModeScope ansi(0);
    object = GetSObject(s);
  }
  auto* dic = dynamic_cast<TWBO_DIC*>(object.get());
  ASSERT_NE(dic, nullptr);
  // Only G has sign definitions in the test bytes. For S, which exists without them, and for an
  // empty code the result is null, so callers have to check it.
  EXPECT_NE(dic->CODE_GetSignDefs(QStringLiteral("G")), nullptr);
  EXPECT_EQ(dic->CODE_GetSignDefs(QStringLiteral("S")), nullptr);
  EXPECT_EQ(dic->CODE_GetSignDefs(QString()), nullptr);
  EXPECT_EQ(dic->CODE_GetSignDefs(QStringLiteral("G"))->ReturnSignDef(2)->TheSignDef.DinKurz, QStringLiteral("Gv"));
  EXPECT_EQ(dic->CODE_GetSignDefs(QStringLiteral("G"))->ReturnSignDef(9), nullptr);
  EXPECT_EQ(dic->GetNormTypeOfType(QStringLiteral("3")), 12);
  EXPECT_EQ(dic->GetNormTypeOfType(QString()), 0);
  EXPECT_EQ(dic->FindSysVarText(DicVarTab, QStringLiteral("$trminus"), 0), QStringLiteral("bis"))
      << "set 0 falls back to the entries of set 0";
  int index = -1;
  // The last argument is a standard that is appended to the code for a first try: 3 looks for
  // "G3", and only when that is absent for "G".
  EXPECT_TRUE(dic->Dic_DinTab->SearchCode(QStringLiteral("G"), index, 3)) << "G3 is absent: G itself";
  EXPECT_FALSE(dic->Dic_DinTab->SearchCode(QString(), index, 0));

  TWBO_DicPar p;
  struct Case {
    const char* Name;
    bool IsTYP;
    qint32 Number;
  };
  // The name must begin with "$TYP" in either letter case, and the number is what follows. "$TYPX"
  // is a type without a usable number and gives 0, and "X$TYP1" gives 0 because the prefix is not
  // at the start. 0 alone therefore does not say whether the name is a type; IsTYP() does.
  for (const Case& c : {Case{"$typ12", true, 12}, Case{"$TYPX", true, 0}, Case{"$TY", false, 0}, Case{"X$TYP1", false, 0}}) {
    p.ParamName = QString::fromLatin1(c.Name);
    EXPECT_EQ(p.IsTYP(), c.IsTYP) << c.Name;
    EXPECT_EQ(p.GetTypeNumber(), c.Number) << c.Name;
  }
  TWBO_SignDef empty(1, 0, 0, 0, QString(), 0, 0, 0, 16777215, 100, 0);
  EXPECT_TRUE(empty.IsEmpty());
  // Differs from the definition above in the sixth argument alone, 1 instead of 0. That is enough
  // to make it not empty, whereas the 16777215 and 100 present in both do not count as content.
  TWBO_SignDef drawn(1, 0, 0, 0, QString(), 1, 0, 0, 16777215, 100, 0);
  EXPECT_FALSE(drawn.IsEmpty());
}

// The object is filled by hand and not read from a stream, so the entries and the default set can
// be chosen to make each step of the search visible.
TEST_F(LegacyDictionaries, FindSysVarPrefersTheDefaultCharacterSet) {
  TWBO_DIC dic;
  dic.Dic_DefTrc = 4;
  dic.Dic_Params = std::make_unique<TColl>();
  // Three entries share one name and differ only in their set, so the returned text tells which
  // one was found.
  for (const auto& [trc, text] : {std::pair{0, "zero"}, std::pair{4, "four"}, std::pair{5, "five"}}) {
    auto* p = new TWBO_DicPar;
    p->ParamName = QStringLiteral("$V");
    p->ParamTrc = quint8(trc);
    p->ParamTxt = QString::fromLatin1(text);
    dic.Dic_Params->Insert(p);
  }
  // Set 0 means no particular set: the default 4 wins over the entry stored under 0. The lookup
  // also ignores letter case, as "$v" finds "$V".
  EXPECT_EQ(dic.FindSysVarText(DicVarTab, QStringLiteral("$v"), 0), QStringLiteral("four"));
  EXPECT_EQ(dic.FindSysVarText(DicVarTab, QStringLiteral("$v"), 5), QStringLiteral("five"));
  // A set that is asked for by number does not fall back to the default or to 0; without an entry
  // the text is empty.
  EXPECT_EQ(dic.FindSysVarText(DicVarTab, QStringLiteral("$v"), 6), QString());
  EXPECT_EQ(dic.FindSysVarText(DinVarTab, QStringLiteral("$v"), 0), QString()) << "no standard parameters";
}

TEST_F(LegacyDictionaries, ALegacyRegistryLoadsAndIsSavedInTheCurrentForm) {
  struct Case {
    int Lo;
    bool Database;
    const char* Norm;
  };
  // Version 1 adds the database fields and version 2 the norm field, so with 1 the item is a
  // database dictionary whose norm field is still empty.
  for (const Case& c : {Case{0, false, ""}, Case{1, true, ""}, Case{2, true, "NORM"}}) {
    auto reg = TGClass_DictionaryRegistration::CreateRoot();
    ASSERT_TRUE(reg->LoadQuarloClassFromBytes(LegacyRegistry(c.Lo))) << c.Lo;
    EXPECT_EQ(StreamStringMode(), 3);
    ASSERT_EQ(reg->RegistrationItems()->ItemsCount(), 2) << c.Lo;
    TGClass_DictionaryRegistrationItem* bod = reg->GetRegistrationItemByDescriptor(QStringLiteral("BODART"));
    ASSERT_NE(bod, nullptr);
    EXPECT_EQ(bod->DisplayNameCLDefault(), QStringLiteral("Bodenart"));
    EXPECT_EQ(bod->Options(), 5u);
    // The type comes from the lowest three bits of the options. 5 sets no higher bit, so here the
    // type equals the whole word.
    EXPECT_EQ(bod->DRI_DictionaryType(), 5);
    EXPECT_EQ(bod->DefaultStandard(), 1);
    EXPECT_EQ(bod->Delimiters(), QStringLiteral(","));
    EXPECT_EQ(bod->IsDatabaseDictionary(), c.Database) << c.Lo;
    EXPECT_EQ(bod->DatabaseSource(), c.Database ? QStringLiteral("SOILS") : QString());
    EXPECT_EQ(bod->DatabaseFieldLong(), c.Database ? QStringLiteral("LONG") : QString());
    EXPECT_EQ(bod->DatabaseFieldNorm(), QString::fromLatin1(c.Norm));
    TGClass_DictionaryRegistrationItem* rus = reg->GetRegistrationItemByDescriptor(QStringLiteral("rus"));
    ASSERT_NE(rus, nullptr);
    // The name is stored in one byte per letter and has to be decoded with the character set of
    // its own entry; another set would turn the same bytes into other letters.
    EXPECT_EQ(rus->DisplayNameCLDefault(), QString::fromUtf8("Ба")) << "character set 22 is Cyrillic";

    const QByteArray saved = reg->SaveQuarloClassToBytes();
    auto again = TGClass_DictionaryRegistration::CreateRoot();
    ASSERT_TRUE(again->LoadQuarloClassFromBytes(saved));
    // Run for each version, this also shows that the defaults put in for absent fields survive the
    // current form.
    EXPECT_EQ(again->SaveQuarloClassToBytes(), saved);
    EXPECT_EQ(again->GetRegistrationItemByDescriptor(QStringLiteral("BODART"))->DatabaseFieldNorm(),
              QString::fromLatin1(c.Norm));
  }
}

TEST_F(LegacyDictionaries, TheLegacyClassesRegisterOnce) {
  EXPECT_EQ(FindSObjectClass(2049), TWBO_DIC::StaticClass());
  EXPECT_EQ(FindSObjectClass(2057), TWBO_TreeEntries::StaticClass());
  EXPECT_EQ(FindSObjectClass(2052), nullptr) << "2052 belongs to the graphic classes";
  // SetUp has already registered the classes, so this call is a repeated one and must raise
  // instead of replacing the entries.
  EXPECT_EQ(ErrorOf([] { RegisterDictionaryStreamClasses(); }), QX_LegacyClassAlreadyExists);
}

