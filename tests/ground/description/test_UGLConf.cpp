// The ground-description standard file: its header and the older header-less form, the layer
// table structure and dictionary list derived from the standards, the names of the
// translation styles, the description types with their checks, the default macros, the
// properties with the name migration and their links, and the version history.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/SignRecords.h"
#include "base/StringList.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_UGL_Conf.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_SystemStructures.h"
#include "support/TestSupport.h"

namespace {

// Each test builds its own tree with CreateRoot and fills it through the static helpers below. The
// raw pointers they return point into that tree, so they are used only while the smart pointer to
// the root is in scope.
class UGLConf : public ::testing::Test {
 protected:
  // The language is global state and is set again before every test, because many expected texts
  // are English: display names, captions such as "untitled" and the wording of the check messages.
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }

  // The class language is left at its default, which the dictionary list test shows to be 9. Tests
  // that need another language call SetClassLanguage afterwards.
  static TGClass_UGL_Conf_Standard* AddStandard(TGClass_UGL_Conf& AConf, quint16 AID, const QString& AName) {
    auto* s = AddItemOf<TGClass_UGL_Conf_Standard>(AConf.UGL_Conf_Standards());
    s->SetStandardID(AID);
    s->SetName(AName);
    return s;
  }
  // Sets the English text only, so the automatic-language text stays empty and Name() gives the
  // English one. Without ADictionary the property is free text, which the layer table and the
  // dictionary list treat differently from a coded one.
  static TGClass_UGL_Conf_Property* AddProperty(TGClass_UGL_Conf_Standard& AStandard, quint16 AID,
                                                const QString& AEnglish, const QString& ADictionary = {}) {
    auto* p = AddItemOf<TGClass_UGL_Conf_Property>(AStandard.UGL_Conf_Properties());
    p->SetPropertyID(AID);
    p->Name_LocalizeStrings()->SetString(gstr_english, AEnglish);
    p->SetDictionary(ADictionary);
    return p;
  }
  static TGClass_UGL_Conf_DescriptionType* AddType(TGClass_UGL_Conf_Standard& AStandard, const QString& AName,
                                                   const QString& AStyle, const QString& AMacro) {
    auto* t = AddItemOf<TGClass_UGL_Conf_DescriptionType>(AStandard.UGL_Conf_DescriptionTypes());
    t->SetDescriptionTypeName(AName);
    t->SetDescriptionTypeStylesheetRef(AStyle);
    t->SetDescriptionTypeDataSourceMacro(AMacro);
    return t;
  }
  // Adds to the collection of extended styles. The single style behind UGL_Conf_TransStyleSheets()
  // belongs to the standard from the start and is not created here.
  static TGClass_UGL_Conf_TransStyleSheets* AddStyle(TGClass_UGL_Conf_Standard& AStandard, const QString& AName,
                                                     const QString& AMacro) {
    auto* s = AddItemOf<TGClass_UGL_Conf_TransStyleSheets>(AStandard.UGL_Conf_ExtendedTransStyleSheets());
    s->SetName(AName);
    s->SetMacroName(AMacro);
    return s;
  }
  // Stores the object as a file image in memory. Comparing two images shows whether a reloaded
  // tree is stored the same way as the first one.
  static QByteArray Bytes(TG_Quarlo& Q) {
    TQuarloStream s;
    Q.SaveQuarloClassToStream(s);
    return s.Bytes();
  }
  // The object is validated by itself and passed as its own subject. An empty result means it
  // passed, so tests compare with QString() for success and with a ResStr text for a particular
  // rule.
  static QString Check(TG_Quarlo& AObject) {
    TTG_ValidInfo info;
    return AObject.ClassIsValid(&AObject, info) ? QString() : info.ErrorMessage;
  }
};

// An older standard file: no header, the root with its standards collection holding one
// standard whose name is an 8-bit text (16-bit length, bytes of the system code page).
QByteArray HeaderlessFile(const QByteArray& AnsiName) {
  TQuarloStream s;
  TSWriter w(s);
  // The three heads nest: root 563, its collection 562, one standard 551. The last number agrees
  // with what follows inside: one collection, one standard, two properties. Adding a property
  // below means raising the 2.
  w.WriteObjectHead(0, 563, 1);
  w.WriteObjectHead(1, 562, 1);
  w.WriteObjectHead(0, 551, 2);
  // Property 1 is read back as the standard's ID (7) and property 2 as its name.
  w.WritePropertyHead(STag_Word16, 1);
  w.WriteWord16(7);
  w.WritePropertyHead(STag_String, 2);
  // The length counts bytes, not UTF-16 units: the seven bytes of the test name give 7. It is a
  // 16-bit field, so a text of 65536 bytes or more would not fit.
  w.WriteWord16(quint16(AnsiName.size()));
  w.Write(AnsiName.constData(), AnsiName.size());
  return s.Bytes();
}

}  // namespace

TEST_F(UGLConf, TheFileStartsWithItsHeaderAndRoundTrips) {
  auto conf = TGClass_UGL_Conf::CreateRoot();
  // The euro sign lies outside Latin-1, so a name squeezed through Latin-1 on its way to the file
  // and back would fail the comparison below.
  TGClass_UGL_Conf_Standard* s = AddStandard(*conf, 3, QStringLiteral("Bodenansprache \u00e4\u20ac"));
  AddProperty(*s, 12, QStringLiteral("Colour"), QStringLiteral("FARBE"));
  AddType(*s, QStringLiteral("Short"), QStringLiteral("SHORT"), QStringLiteral("$SHORT$"));
  const QByteArray bytes = Bytes(*conf);
  // The 22 bytes are a 16-bit 0, the 16-bit length 16 stored as 10 00, the 16 characters of the
  // identifier, and a 16-bit 1. Both sides are turned into spaced hex so that a failure shows
  // readable bytes.
  EXPECT_EQ(bytes.left(2 + 2 + 16 + 2).toHex(' '),
            (QByteArray::fromHex("00001000") + "QUARLO-UGLCONFIG" + QByteArray::fromHex("0100")).toHex(' '));
  auto back = TGClass_UGL_Conf::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(bytes));
  // ASSERT rather than EXPECT, because first() on an empty list is not allowed and the test has to
  // stop here.
  ASSERT_EQ(back->Standards().size(), 1);
  EXPECT_EQ(back->Standards().first()->Name(), s->Name());
  // Storing the loaded tree must give identical bytes. This also catches a value that is lost or
  // changed on loading but not looked at by the checks above.
  EXPECT_EQ(Bytes(*back), bytes);
  EXPECT_EQ(back->VersionHistory()->HistoryItems()->ItemCount(), 0) << "storing never commits";
}

// A file without header carries 8-bit texts; the text mode is UTF-16 again after the load,
// also after one that fails, and the next save writes the header.
TEST_F(UGLConf, AHeaderlessFileLoadsWithEightBitTextsAndIsSavedWithTheHeader) {
  const QByteArray file = HeaderlessFile(QByteArray("Gel\xE4nde", 7));
  auto conf = TGClass_UGL_Conf::CreateRoot();
  ASSERT_TRUE(conf->LoadQuarloClassFromBytes(file));
  // Mode 3 is the UTF-16 mode. It is state outside the object, so a mode left at 8-bit would
  // change how later streams are read and written.
  EXPECT_EQ(StreamStringMode(), 3);
  ASSERT_EQ(conf->Standards().size(), 1);
  EXPECT_EQ(conf->Standards().first()->StandardID(), 7);
  EXPECT_EQ(conf->Standards().first()->Name(), QStringLiteral("Gel\u00e4nde"));
  // The flag has to be off again after the load, so that the save below writes the header.
  EXPECT_FALSE(conf->WithOutStreamVersion);
  EXPECT_TRUE(Bytes(*conf).startsWith(QByteArray::fromHex("00001000") + "QUARLO-UGLCONFIG"));

  auto broken = TGClass_UGL_Conf::CreateRoot();
  // Cutting three bytes leaves the length at 7 with only four bytes of text behind it. The load
  // therefore fails inside the name, after the switch to 8-bit texts, which is the moment when
  // mode and flag must still be put back.
  EXPECT_NE(ErrorOf([&] { broken->LoadQuarloClassFromBytes(file.left(file.size() - 3)); }), 0);
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_FALSE(broken->WithOutStreamVersion);
  EXPECT_TRUE(Bytes(*broken).startsWith(QByteArray::fromHex("00001000") + "QUARLO-UGLCONFIG"));

  // A file that carries the header is read as UTF-16: the same 8-bit name then damages it.
  TQuarloStream withHeader;
  // The writer is a temporary and is gone at the end of this statement; the stream then holds the
  // header alone. The headerless image is appended to it below.
  TSWriter(withHeader).WriteStreamHeader(0, SharedStmIdf(u"QUARLO-UGLCONFIG"));
  auto damaged = TGClass_UGL_Conf::CreateRoot();
  EXPECT_NE(ErrorOf([&] { damaged->LoadQuarloClassFromBytes(withHeader.Bytes() + file); }), 0);
  EXPECT_EQ(StreamStringMode(), 3);
  // Starts at -1 so that the 0 expected below can only have been written by GetStmIdf.
  qint16 old = -1;
  EXPECT_EQ(conf->GetStmIdf(old).STM_ID, QStringLiteral("QUARLO-UGLCONFIG"));
  EXPECT_EQ(old, 0);
}

TEST_F(UGLConf, TheLayerTableFollowsTheStandards) {
  auto conf = TGClass_UGL_Conf::CreateRoot();
  conf->ConfDescriptor = QStringLiteral("BORE1");
  {
    // With no standard in the file the table still exists: language 9, the descriptor as its name,
    // and the base fields only. The block releases this structure before the standards are added.
    const TQuarloPtr<TGClass_TableStructure> empty = conf->CreateLayerTableStructure(true, nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Description()->Tab_Language(), 9);
    EXPECT_EQ(empty->Description()->Tab_Desc(), QStringLiteral("BORE1"));
    EXPECT_EQ(empty->Description()->Tab_Opt(), 1280u);
    EXPECT_EQ(empty->Description()->Tab_Type(), 2);
    EXPECT_EQ(empty->Description()->DisplayName_LocalizeStrings()->GetUIString(gstr_english), QStringLiteral("BORE1"));
    QStringList names;
    for (int i = 0; i < empty->FieldDefs()->Count(); ++i) names << empty->FieldDefs()->Field(i)->Field_Name();
    // The order of the fields is checked as well as their names.
    EXPECT_EQ(names, QStringList({"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "GEOLDESC",
                                  "GROUNDUNIT", "UNITSYMBOL"}));
    for (const char* name : {"GEOLDESC", "GROUNDUNIT", "UNITSYMBOL"})
      EXPECT_EQ(empty->FieldDefs()->FindFieldDef(QString::fromLatin1(name))->Field_Len(), 254) << name;
  }
  TGClass_UGL_Conf_Standard* s = AddStandard(*conf, 3, QStringLiteral("Std"));
  // The table takes its language from the standard, so Tab_Language changes from 9 to 2 below.
  s->SetClassLanguage(2);
  AddProperty(*s, 12, QStringLiteral("Colour"), QStringLiteral("FARBE"));
  AddProperty(*s, 4, QStringLiteral("Remark"));
  const TQuarloPtr<TGClass_TableStructure> full = conf->CreateLayerTableStructure(true, nullptr);
  EXPECT_EQ(full->Description()->Tab_Language(), 2);
  // The field name is built from the two IDs, each padded to four digits: standard 3 and property
  // 12 give UGL_0003_0012. Changing either ID therefore changes the name of the column.
  const TGClass_FieldDef* coded = full->FieldDefs()->FindFieldDef(QStringLiteral("UGL_0003_0012"));
  ASSERT_NE(coded, nullptr);
  EXPECT_EQ(coded->Field_Len(), 254);
  // A dictionary makes the difference between the two property fields: option 4 and Field_Dic for
  // the coded one, option 0 for the free text.
  EXPECT_EQ(coded->Field_Opt(), 4u);
  EXPECT_EQ(coded->Field_Dic(), QStringLiteral("FARBE"));
  EXPECT_EQ(coded->Field_Long(), QStringLiteral("Std - Colour"));
  const TGClass_FieldDef* free = full->FieldDefs()->FindFieldDef(QStringLiteral("UGL_0003_0004"));
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->Field_Opt(), 0u);
  // Nine base fields plus one for each of the two properties.
  EXPECT_EQ(full->FieldDefs()->Count(), 11);
  // False leaves the property fields out. The temporary smart pointer lives to the end of the full
  // expression, so the structure still exists while its fields are counted.
  EXPECT_EQ(conf->CreateLayerTableStructure(false, nullptr)->FieldDefs()->Count(), 9);

  // The way back from a field name to its dictionary. A property without dictionary and an unknown
  // field both give an empty text, so a caller cannot tell them apart by the result.
  EXPECT_EQ(conf->GetDictionaryDescriptor(QStringLiteral("UGL_0003_0012")), QStringLiteral("FARBE"));
  EXPECT_EQ(conf->GetDictionaryDescriptor(QStringLiteral("UGL_0003_0004")), QString());
  EXPECT_EQ(conf->GetDictionaryDescriptor(QStringLiteral("NOFIELD")), QString());
  QStringList variables;
  conf->GetQLQVarNames(variables);
  // Only the coded property gives a variable; the free-text property 4 is left out.
  ASSERT_EQ(variables.size(), 1);
  EXPECT_TRUE(variables.first().contains(QStringLiteral("UGL_0003_0012")));

  // Without the system structure of the layers there is no layer table.
  auto system = TGClass_SystemStructures::CreateRoot();
  // The structure is taken out of this separate root, which is then passed as the last argument.
  // The check that follows makes sure it is really gone before the empty result is expected.
  system->GetTableStructures()->FreeCollectionItem(system->GetSystemStructure(QStringLiteral("LOCDEPTN")));
  ASSERT_EQ(system->GetSystemStructure(QStringLiteral("LOCDEPTN")), nullptr);
  EXPECT_FALSE(conf->CreateLayerTableStructure(true, nullptr, *system));
}

TEST_F(UGLConf, TheDictionaryListNamesEveryUseAndTheLanguagesOnce) {
  auto conf = TGClass_UGL_Conf::CreateRoot();
  TGClass_UGL_Conf_Standard* a = AddStandard(*conf, 1, QStringLiteral("A"));
  a->SetInterbeddedDictionary(QStringLiteral("WECHSEL"));
  a->SetUnitSymbolDictionary(QStringLiteral("UNITS"));
  AddProperty(*a, 1, QStringLiteral("Colour"), QStringLiteral("FARBE"));
  AddProperty(*a, 2, QStringLiteral("Remark"));
  TGClass_UGL_Conf_Standard* b = AddStandard(*conf, 2, QStringLiteral("B"));
  AddProperty(*b, 1, QStringLiteral("Colour"), QStringLiteral("FARBE"));
  QStringList list;
  TIntegerList languages;
  // Preset with the default language of both standards, to show that a language already in the
  // list is not added again.
  languages << 9;
  conf->GetDictionaryList(list, &languages);
  // The standard's own dictionaries come before those of its properties. FARBE is listed twice
  // because two properties use it; the property without dictionary adds no entry.
  EXPECT_EQ(list, QStringList({"WECHSEL", "UNITS", "FARBE", "FARBE"}));
  EXPECT_EQ(languages, TIntegerList() << 9);
  b->SetClassLanguage(2);
  QStringList again;
  conf->GetDictionaryList(again, &languages);
  EXPECT_EQ(languages, TIntegerList() << 9 << 2);
  // A null language list is allowed. The dictionaries are appended and the list is not cleared:
  // four entries from the call before and four from this one make the 8 below.
  conf->GetDictionaryList(again, nullptr);
  EXPECT_EQ(again.size(), 8);
}

TEST_F(UGLConf, DescriptionTypesAreNamedFoundAndChecked) {
  auto conf = TGClass_UGL_Conf::CreateRoot();
  conf->ConfDescriptor = QStringLiteral("BORE1");
  TGClass_UGL_Conf_Standard* a = AddStandard(*conf, 1, QStringLiteral("Alpha"));
  TGClass_UGL_Conf_Standard* b = AddStandard(*conf, 2, QStringLiteral("Beta"));
  TGClass_UGL_Conf_DescriptionType* shortA = AddType(*a, QStringLiteral("Short"), QStringLiteral("S"), QStringLiteral("$SA$"));
  TGClass_UGL_Conf_DescriptionType* longB = AddType(*b, QStringLiteral("Long"), QStringLiteral("L"), QStringLiteral("$LB$"));
  EXPECT_TRUE(conf->HasDescriptionTypes());
  EXPECT_EQ(conf->CountDescriptionTypes(), 2);
  EXPECT_EQ(conf->FindDescriptionType(QStringLiteral("$LB$")), longB);
  EXPECT_EQ(conf->FindDescriptionType(QStringLiteral("$NONE$")), nullptr);
  // The stale entry must disappear: this method replaces the content of the list, unlike
  // GetDictionaryList, which appends.
  QStringList macros{QStringLiteral("stale")};
  conf->GetDescriptionTypeList(macros);
  EXPECT_EQ(macros, QStringList({"$SA$", "$LB$"}));
  TStringList names;
  // True adds the file descriptor and the macro in brackets after standard and type name; false,
  // used for the plain list below, leaves them out. The object behind each entry is the
  // description type itself.
  conf->AddDescriptionTypesNames(names, true);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names[0], QStringLiteral("Alpha Short [BORE1:$SA$]"));
  EXPECT_EQ(names.Objects(0), shortA);
  TStringList plain;
  conf->AddDescriptionTypesNames(plain, false);
  EXPECT_EQ(plain[1], QStringLiteral("Beta Long"));

  // Checked in order: name, style sheet, macro; then unique name per standard and unique
  // macro per file, both without regard to letter case.
  auto lone = TGClass_UGL_Conf_DescriptionType::CreateRoot();
  EXPECT_EQ(lone->TranslateTRC(), 9);
  EXPECT_EQ(lone->DescriptionTypeFullName(), QString());
  // The type has no parent, so only its own fields can be checked. Filling them one at a time
  // moves the message on to the next rule: 5604, 5605, 5606.
  EXPECT_EQ(Check(*lone), ResStr(5604));
  lone->SetDescriptionTypeName(QStringLiteral("N"));
  EXPECT_EQ(Check(*lone), ResStr(5605));
  lone->SetDescriptionTypeStylesheetRef(QStringLiteral("S"));
  EXPECT_EQ(Check(*lone), ResStr(5606));
  lone->SetDescriptionTypeDataSourceMacro(QStringLiteral("$SA$"));
  // The macro $SA$ is already used in conf, but this type does not belong to that file, so there
  // is nothing to compare it with.
  EXPECT_EQ(Check(*lone), QString()) << "outside a file nothing else is checked";

  // A type must not count as its own duplicate: with its name present once in the standard it is
  // valid.
  EXPECT_EQ(Check(*shortA), QString());
  TGClass_UGL_Conf_DescriptionType* twin = AddType(*a, QStringLiteral("SHORT"), QStringLiteral("S"), QStringLiteral("$OTHER$"));
  EXPECT_EQ(Check(*twin), ResStr(5619));
  // The older type becomes invalid too. Adding or renaming one type can therefore change the
  // result for another that was not touched.
  EXPECT_EQ(Check(*shortA), ResStr(5619));
  twin->SetDescriptionTypeName(QStringLiteral("Long"));  // the name of a type of another standard
  EXPECT_EQ(Check(*twin), QString());
  twin->SetDescriptionTypeDataSourceMacro(QStringLiteral("$lb$"));
  // $lb$ clashes with $LB$ of the other standard: macros are compared across the whole file, since
  // FindDescriptionType looks them up there without naming a standard.
  EXPECT_EQ(Check(*twin), ResStr(5628));
  EXPECT_EQ(Check(*longB), ResStr(5628));
  EXPECT_EQ(ResStr(5619), QStringLiteral("The description type name must be unique within its standard."));
}

TEST_F(UGLConf, DefaultMacrosAreFoundByLanguage) {
  auto macros = TGClass_UGL_Conf_DefaultMacros::CreateRoot();
  auto* first = AddItemOf<TGClass_UGL_Conf_DefaultMacro>(macros.get());
  EXPECT_EQ(first->TranslateLanguage(), 9);
  first->SetTranslateLanguage(2);
  first->SetFullTextMacro(QStringLiteral("$FIRST$"));
  auto* second = AddItemOf<TGClass_UGL_Conf_DefaultMacro>(macros.get());
  // The same language as the first entry, to show that the first match in collection order wins.
  second->SetTranslateLanguage(2);
  second->SetFullTextMacro(QStringLiteral("$SECOND$"));
  // The language is not set here, so the entry keeps the default 9 and is found under it. A
  // language without an entry gives an empty text.
  AddItemOf<TGClass_UGL_Conf_DefaultMacro>(macros.get())->SetFullTextMacro(QStringLiteral("$NINE$"));
  EXPECT_EQ(macros->FindMacro(2), QStringLiteral("$FIRST$"));
  EXPECT_EQ(macros->FindMacro(9), QStringLiteral("$NINE$"));
  EXPECT_EQ(macros->FindMacro(1), QString());
}

TEST_F(UGLConf, TranslationStylesAreNamedAndGiveTheirFields) {
  auto conf = TGClass_UGL_Conf::CreateRoot();
  TGClass_UGL_Conf_Standard* s = AddStandard(*conf, 1, QStringLiteral("Std"));
  // This name has no effect on the list or the caption: the standard's own style appears as
  // "Default [$GEOLDESC$]" and keeps its fixed caption.
  s->UGL_Conf_TransStyleSheets()->SetName(QStringLiteral("Whatever"));
  TGClass_UGL_Conf_TransStyleSheets* brief = AddStyle(*s, QStringLiteral("Brief"), QStringLiteral("BRIEF"));
  TGClass_UGL_Conf_TransStyleSheets* unnamed = AddStyle(*s, QString(), QStringLiteral("GEOLDESC"));
  QStringList styles;
  s->GetTranslationStyleNames(styles);
  // The unnamed style starts with a blank because the name is simply empty in front of "
  // [GEOLDESC]".
  EXPECT_EQ(styles, QStringList({"Default [$GEOLDESC$]", "Brief [BRIEF]", " [GEOLDESC]"}));
  QStringList fieldNames;
  conf->AddSpecialTranslationStyleFieldNames(fieldNames);
  // Only the extended styles are listed here; the default style is missing. The prefix is "-}" and
  // three blanks, so the empty name leaves four in a row.
  EXPECT_EQ(fieldNames, QStringList({"-}   Brief [BRIEF]", "-}    [GEOLDESC]"}));

  // A style whose macro is a field name already adds no field.
  auto fields = TGClass_FieldDefs::CreateRoot();
  // Written in lower case on purpose: the style with the macro GEOLDESC must still recognise the
  // field as present. Of the two styles only BRIEF adds one, which makes 2 fields.
  fields->AddTextFieldDef(QStringLiteral("geoldesc"), 254);
  conf->AddSpecialTranslationStyleFields(*fields);
  ASSERT_EQ(fields->Count(), 2);
  EXPECT_EQ(fields->Field(1)->Field_Name(), QStringLiteral("BRIEF"));
  EXPECT_EQ(fields->Field(1)->Field_Len(), 254);
  EXPECT_EQ(fields->Field(1)->Field_Long(), QStringLiteral("Brief"));
  EXPECT_EQ(fields->Field(1)->Field_Grp(), QStringLiteral("%UGLStyleSheet"));

  EXPECT_EQ(unnamed->GetUserClassName(), QStringLiteral("untitled"));
  EXPECT_EQ(brief->GetUserClassName(), QStringLiteral("Brief"));
  EXPECT_EQ(s->UGL_Conf_TransStyleSheets()->GetUserClassName(), QStringLiteral("Translation style sheets"));
  EXPECT_EQ(brief->MainLayerXSL()->GetUserClassName(), QStringLiteral("Main-layer"));
  EXPECT_EQ(brief->SubLayerXSL()->GetUserClassName(), QStringLiteral("Sub-layer"));
  EXPECT_EQ(brief->SubLayerXSL()->GetImageIndex(), 44);

  // Called with a layer's sheet, not with the style: the standard finds the style that holds it
  // and names it with its macro. With null the stylesheet line is left out and only the standard
  // is named.
  EXPECT_EQ(s->GetStyleSheetErrorDescription(brief->SubLayerXSL()),
            QStringLiteral("\r\n\r\nCoding standard: Std\r\nStylesheet: Brief (BRIEF)\r\n"));
  EXPECT_EQ(s->GetStyleSheetErrorDescription(nullptr), QStringLiteral("\r\n\r\nCoding standard: Std\r\n"));
}

// Files written before the names became multilingual hold the plain name only: it becomes
// the automatic-language text when the file is read. A property with localized texts shows
// those.
TEST_F(UGLConf, PlainNamesBecomeLocalizedTextsAndLinksFindTheirProperty) {
  auto conf = TGClass_UGL_Conf::CreateRoot();
  TGClass_UGL_Conf_Standard* s = AddStandard(*conf, 1, QStringLiteral("Std"));
  auto* old = AddItemOf<TGClass_UGL_Conf_Property>(s->UGL_Conf_Properties());
  old->SetPropertyID(5);
  // No localized text is set, so this is the state of an old file. The next property has both
  // kinds of text, and its plain name must not win.
  old->SetPlainName(QStringLiteral("Festigkeit"));
  TGClass_UGL_Conf_Property* colour = AddProperty(*s, 12, QStringLiteral("Colour"));
  colour->SetPlainName(QStringLiteral("Ignored"));
  AddProperty(*s, 8, QStringLiteral("bgs code"));
  auto* type = AddItemOf<TGClass_UGL_Conf_GroundType>(s->UGL_Conf_GroundTypes());
  type->SetGroundTypeID(3);
  type->SetPlainName(QStringLiteral("Kies"));
  auto* link = AddItemOf<TGClass_UGL_Conf_PropertyLink>(type->UGL_Conf_PropertyLinks());
  // A new link is visible but not required, in main and sub layers alike.
  EXPECT_TRUE(link->MainVisible());
  EXPECT_TRUE(link->SubVisible());
  EXPECT_FALSE(link->MainRequired());
  EXPECT_FALSE(link->SubRequired());
  link->SetPropertyID(12);
  auto* missing = AddItemOf<TGClass_UGL_Conf_PropertyLink>(type->UGL_Conf_PropertyLinks());
  // No property has the ID 77; the link is kept and has to cope with the missing target.
  missing->SetPropertyID(77);

  auto back = TGClass_UGL_Conf::CreateRoot();
  // The names are converted while reading, so the tree is stored and loaded once. Everything below
  // looks at the loaded tree; the pointers into conf belong to the old one.
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(Bytes(*conf)));
  TGClass_UGL_Conf_Standard* loaded = back->Standards().first();
  TGClass_UGL_Conf_Properties* properties = loaded->UGL_Conf_Properties();
  TGClass_UGL_Conf_Property* migrated = properties->FindProperty(5);
  ASSERT_NE(migrated, nullptr);
  EXPECT_EQ(migrated->Name_LocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Festigkeit"));
  EXPECT_EQ(migrated->Name(), QStringLiteral("Festigkeit"));
  EXPECT_EQ(migrated->GetUserClassName(), QStringLiteral("[5]  Festigkeit"));
  EXPECT_EQ(properties->FindProperty(12)->Name(), QStringLiteral("Colour"));
  // Colour already had an English text, so its plain name "Ignored" was not carried over.
  EXPECT_EQ(properties->FindProperty(12)->Name_LocalizeStrings()->GetString(gstr_automatic), QString());
  // The property is found by its name and the result is its ID, 8. At the end of the test it is
  // renamed to "BGS codes", after which 0 means not found.
  EXPECT_EQ(properties->GetBGSCode(), 8);
  QStringList ids;
  properties->GetGUIDList(ids);
  // Collection order, not sorted by number.
  EXPECT_EQ(ids, QStringList({"5", "12", "8"}));

  TGClass_UGL_Conf_GroundType* kies = ItemsOf<TGClass_UGL_Conf_GroundType>(loaded->UGL_Conf_GroundTypes()).ToList().first();
  EXPECT_EQ(kies->Name_LocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Kies"));
  EXPECT_EQ(kies->GetUserClassName(), QStringLiteral("[3]  Kies"));
  TStringList typeNames;
  typeNames.Add(QStringLiteral("stale"));
  // Despite its name the method replaces the list: the stale entry is gone and one name is left.
  loaded->UGL_Conf_GroundTypes()->AddIPItemNames(typeNames);
  ASSERT_EQ(typeNames.Count(), 1);
  EXPECT_EQ(typeNames[0], QStringLiteral("Kies"));
  EXPECT_EQ(typeNames.Objects(0), kies);
  QList<TGClass_UGL_Conf_PropertyLink*> links = ItemsOf<TGClass_UGL_Conf_PropertyLink>(kies->UGL_Conf_PropertyLinks()).ToList();
  ASSERT_EQ(links.size(), 2);
  // A link stores only the ID; the property is looked up in the standard the link belongs to, and
  // the same object must come back. For ID 77 the result is null, and the caption shrinks to the
  // bare number.
  EXPECT_EQ(links[0]->UGL_Conf_Property(), properties->FindProperty(12));
  EXPECT_EQ(links[0]->GetUserClassName(), QStringLiteral("[12] Colour"));
  EXPECT_EQ(links[1]->UGL_Conf_Property(), nullptr);
  EXPECT_EQ(links[1]->GetUserClassName(), QStringLiteral("[77]"));
  QStringList linked;
  kies->UGL_Conf_PropertyLinks()->GetPropertyIDList(linked);
  // The IDs are listed as stored, including the one without a property.
  EXPECT_EQ(linked, QStringList({"12", "77"}));

  properties->FindProperty(8)->Name_LocalizeStrings()->SetString(gstr_english, QStringLiteral("BGS codes"));
  EXPECT_EQ(properties->GetBGSCode(), 0);
}

// The version history has no node of its own; a commit adds an entry with the time and user.
TEST_F(UGLConf, TheVersionHistoryIsHiddenAndACommitAddsAnEntry) {
  auto conf = TGClass_UGL_Conf::CreateRoot();
  EXPECT_EQ(conf->TreeChildren(), QList<TG_Quarlo*>({conf->UGL_Conf_Standards()}));
  EXPECT_FALSE(conf->Modified());
  // A TDateTime counts days from 30 December 1899, and the fraction .5 is noon. The value is exact
  // in binary, so the entry can be compared for equality.
  SetNowClock([] { return TDateTime(46000.5); });  // 9 December 2025, 12:00
  conf->DoCommit();
  // The clock is reset before the first check, because a failing ASSERT leaves the test at once
  // and would leave the fixed time to the tests that follow.
  SetNowClock({});
  ASSERT_EQ(conf->VersionHistory()->HistoryItems()->ItemCount(), 1);
  auto* item = ItemsOf<TGClass_HistoryItem>(conf->VersionHistory()->HistoryItems()).ToList().first();
  EXPECT_EQ(item->ChangeDateTime(), 46000.5);
  EXPECT_EQ(item->User(), GetWindowsUserName());
  EXPECT_EQ(item->GetUserClassName(), QStringLiteral("09.12.2025 12:00:00 (") + GetWindowsUserName() + QStringLiteral(")"));
  EXPECT_EQ(conf->GetUserClassName(), QStringLiteral("Ground descriptions standards"));
  EXPECT_EQ(conf->VersionHistory()->GetUserClassName(), QStringLiteral("Versionlist"));
}

// The collections of a standard file: their item class, frame options and hint.
TEST_F(UGLConf, TheCollectionsDescribeThemselves) {
  // Each row owns the collection it describes. Three rows leave the common pattern: the extended
  // styles also hide the work button, the description types have their own hint, and the history
  // items have none. The default macros are the only collection whose order does not matter.
  const struct {
    TQuarloPtr<TG_Quarlo> collection;
    TG_QuarloClass item;
    TCollectionFrameOptions options;
    quint16 hint;
    bool orderImportant;
  } cases[] = {
      {TGClass_UGL_Conf_Standards::CreateRoot(), TGClass_UGL_Conf_Standard::StaticClass(), tcfb_allbuttons, 3256, true},
      {TGClass_UGL_Conf_Properties::CreateRoot(), TGClass_UGL_Conf_Property::StaticClass(), tcfb_allbuttons, 3256, true},
      {TGClass_UGL_Conf_PropertyLinks::CreateRoot(), TGClass_UGL_Conf_PropertyLink::StaticClass(), tcfb_allbuttons,
       3256, true},
      {TGClass_UGL_Conf_GroundTypes::CreateRoot(), TGClass_UGL_Conf_GroundType::StaticClass(), tcfb_allbuttons, 3256,
       true},
      {TGClass_UGL_Conf_MaskHeaders::CreateRoot(), TGClass_UGL_Conf_MaskHeader::StaticClass(), tcfb_allbuttons, 3256,
       true},
      {TGClass_UGL_Conf_ExtendedTransStyleSheets::CreateRoot(), TGClass_UGL_Conf_TransStyleSheets::StaticClass(),
       tcfb_allbuttons | tcfb_hideworkbutton, 3256, true},
      {TGClass_UGL_Conf_DescriptionTypes::CreateRoot(), TGClass_UGL_Conf_DescriptionType::StaticClass(),
       tcfb_allbuttons, 5688, true},
      {TGClass_UGL_Conf_DefaultMacros::CreateRoot(), TGClass_UGL_Conf_DefaultMacro::StaticClass(), tcfb_allbuttons,
       3256, false},
      {TGClass_HistoryItems::CreateRoot(), TGClass_HistoryItem::StaticClass(), tcfb_allbuttons, 0, true},
  };
  for (const auto& c : cases) {
    // Adds the class name to a failure message, as all rows share the same checks.
    SCOPED_TRACE(c.collection->ClassName().toStdString());
    // Created anew for each row, so a value that one collection does not set cannot be left over
    // from the row before.
    TCollectionOptions options;
    c.collection->GetCollectionClassInfo(options);
    EXPECT_EQ(options.CollectionClass, c.item);
    EXPECT_EQ(options.CollectionFrameOption, c.options);
    EXPECT_EQ(options.HintRes, c.hint);
    EXPECT_EQ(options.MinItemCount, 0);
    EXPECT_EQ(options.OrderImportant, c.orderImportant);
  }
}

// A standard's export names leave its default macros out; the help of the standard's
// children is set by the standard.
TEST_F(UGLConf, TheStandardNamesItsExportAndTheHelpOfItsParts) {
  auto conf = TGClass_UGL_Conf::CreateRoot();
  TGClass_UGL_Conf_Standard* s = AddStandard(*conf, 4, QStringLiteral("Std"));
  QStringList exported;
  s->GetJSONExportPropertyNames(exported);
  // The count guards against a new property slipping into the export unnoticed; whoever adds one
  // has to adjust it here.
  EXPECT_EQ(exported.size(), 11);
  EXPECT_TRUE(exported.contains(QStringLiteral("ClassLanguage")));
  EXPECT_FALSE(exported.contains(QStringLiteral("UGL_Conf_DefaultMacros")));
  EXPECT_EQ(s->GetUserClassName(), QStringLiteral("[4]  Std"));
  EXPECT_EQ(s->UGL_Conf_Properties()->HelpClassID(), 5360);
  // The help ID also reaches a grandchild, the sub-layer sheet inside the standard's own style.
  EXPECT_EQ(s->UGL_Conf_TransStyleSheets()->SubLayerXSL()->HelpClassID(), 5376);
  EXPECT_EQ(s->UGL_Conf_Samples()->HelpClassID(), 5616);
  TStringList names;
  conf->UGL_Conf_Standards()->AddItemNames(names);
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names.Objects(0), s);
}
