// Macro text expansion of the location object (dollar macros, calculations, alternatives,
// options, format functions, rich text), its tag producer and the parser-message event.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ObjectFixture.h"
#include "base/Clock.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "graphics/primitives/TG_RtfText.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_QuarloObjectTranslate.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"

using namespace objectfixture;

namespace {

// Turns one option into its bit, so the case tables can join several with the or operator.
constexpr TSVO_TransOpts Opt(TSVO_TransOpt o) { return TransOptBit(o); }

// Each test runs under an English and under a German format-settings value.
class TranslateTest : public ::testing::TestWithParam<bool> {
 protected:
  // The format settings are process-wide and are chosen before the object is built. Each test gets
  // a fresh fixture and so a fresh object, which lets tests change field definitions and add rows
  // without touching one another.
  void SetUp() override {
    RegisterObjectClasses();
    SetFormatSettings(GetParam() ? TFormatSettings::German() : TFormatSettings::English());
    Object = MakeObject(QStringLiteral("B"),
                        {{"GEN1", 1, {"LOCID", "RECID", "A", "B", "X", "EMPTY", "DEPTH", "SOIL", "P", "D", "SELF", "BR", "AS", "BS"}},
                         {"LAYERS", 2, {"LOCID", "RECID", "DEPTH", "SOIL"}},
                         {"SAMPLES", 9, {"LOCID", "RECID", "NAME"}},
                         {"NOLOC", 20, {"RECID", "NAME"}}});
    // The numbers are field positions: LOCID is 0, RECID 1, A 2. Position 5, EMPTY, is left out on
    // purpose, and the cases on empty fields depend on it.
    TGClass_Table* gen = Object->TABLES_TableNeeded(1);
    AddRow(gen, {{2, QStringLiteral("x")},
                 {3, QStringLiteral("y")},
                 {4, QStringLiteral("ABCDE")},
                 {6, QStringLiteral("2.5")},
                 {7, QStringLiteral("sand")},
                 {8, QStringLiteral("12")},
                 {9, QStringLiteral("2.456 m")},
                 {10, QStringLiteral("$A$")},
                 {11, QStringLiteral("{b}")},
                 {12, QString(40, u'a') + u'b'},
                 {13, QStringLiteral("p\\q")}});
    TGClass_Table* layers = Object->TABLES_TableNeeded(QStringLiteral("LAYERS"));
    AddRow(layers, {{2, QStringLiteral("1.5")}, {3, QStringLiteral("sand")}});
    // The middle layer has no SOIL, so a list over all layers must skip it: "sand; clay" and not
    // "sand; ; clay".
    AddRow(layers, {{2, QStringLiteral("3.0")}});
    AddRow(layers, {{2, QStringLiteral("4.5")}, {3, QStringLiteral("clay")}});
    // Creates the table, so that an unresolved COUNT on it comes from the lacking LOCID and not
    // from a table that does not exist. SAMPLES is left without a table, and its COUNT is 0.
    Object->TABLES_TableNeeded(QStringLiteral("NOLOC"));
  }
  // Puts the process-wide settings back, as a test that follows in the same process would
  // otherwise run with German separators.
  void TearDown() override { SetFormatSettings(TFormatSettings::English()); }

  QString General(const QString& AText, TSVO_TransOpts AOptions = 0) {
    return Object->TRANSLATE_GeneralData(AText, 2, QString(), AOptions);
  }

  TQuarloPtr<TGClass_QuarloObject> Object;
};

// Bool() yields false and true, so each test runs twice, and the lambda gives the runs readable
// names in the test list.
INSTANTIATE_TEST_SUITE_P(Settings, TranslateTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "German" : "English"; });

// Macro is UTF-8 text and is also printed when a case fails. Options is a sum of Opt bits, 0 for
// none.
struct TCase {
  const char* Macro;
  TSVO_TransOpts Options;
  QString Result;
};

}  // namespace

TEST_P(TranslateTest, GeneralDataMacros) {
  // Only results depend on the settings. In a calculation "1,5" is read as one and a half under
  // both, so 1,5*3 prints 4.5 or 4,5.
  const QString dec = FormatSettings().DecimalSeparator;
  // Copy takes a start and an end position, the end not included: (2,4) on ABCDE gives BC, and a
  // reversed range leaves the value whole. PadLeft takes a width and a fill character, a blank by
  // default; a width below the length, or an absurdly large one, changes nothing. A format
  // function with unusable arguments returns the value as it was, while RegEx without a match or
  // with a bad pattern returns nothing. An unknown field keeps its macro text unless
  // to_IgnoreUnknownFields is set.
  const TCase cases[] = {
      {"", 0, ""},
      {"$[, ]EMPTY$", 0, ""},
      // The comma of the prefix after a depth is dropped, a later one kept.
      {"$DEPTH$ $[, ]SOIL$", 0, "2.5  sand"},
      {"$DEPTH$ $[, ]SOIL$ $[, ]A$", 0, "2.5  sand , x"},
      {"$A$ costs 5$", 0, "x costs 5$"},
      {"$UNKNOWN$", 0, "$UNKNOWN$"},
      {"$UNKNOWN$!", Opt(to_IgnoreUnknownFields), "!"},
      {"$EMPTY$", Opt(to_KeepEmptyFieldMacro), "$EMPTY$"},
      {"[$EMPTY$]", 0, "[]"},
      // An output is never scanned again.
      {"$SELF$", 0, "$A$"},
      {"$[<]A[>]$", 0, "<x>"},
      {"{$A$|$B$|none}", 0, "x"},
      {"{$EMPTY$|$B$|none}", 0, "y"},
      {"{$EMPTY$|$EMPTY$|none}", 0, "none"},
      {"{|}", 0, ""},
      {"{a|b", 0, "{a|b"},
      {"{a|b}", Opt(to_WithOutOr), "{a|b}"},
      {"%CALC[2*3", 0, "%CERR[2*3"},
      {"%CALC[1,5*2]", 0, "3"},
      {"%calc[1,5*3] and %CALC[2*2]", 0, "4" + dec + "5 and 4"},
      {"%CALC[2*3]", Opt(to_WithOutCalc), "%CALC[2*3]"},
      {"%CALC[$P$*2]", 0, "24"},
      {"%CALC[1/0]", 0, ""},
      {"line1\nline2", 0, "line1line2"},
      {"a\\b", 0, "a\\b"},
      {"a\\b", Opt(to_UseChar13), "a\rb"},
      {"$BS$", Opt(to_UseChar13) | Opt(to_DBFieldCharSpace), "p q"},
      {"$BS$\\", Opt(to_UseChar13) | Opt(to_DBBackSlashTag), "p\\q\r"},
      // Without the line-break option backslashes of values are not protected (no #16 left).
      {"$BS$", Opt(to_DBBackSlashTag), "p\\q"},
      {"$X@Copy(2,4)$", 0, "BC"},
      {"$X@copy(4,2)$", 0, "ABCDE"},
      {"$X@Copy(a,4)$", 0, "ABCDE"},
      {"$P@PadLeft(5,0)$", 0, "00012"},
      {"$P@PadLeft(4)$", 0, "  12"},
      {"$P@PadLeft(1)$", 0, "12"},
      {"$P@PadLeft(2000000000,0)$", 0, "12"},
      {"$D@DepthDec(1)$", 0, "2.5 m"},
      {"$D@DepthDec(x)$", 0, "2.456 m"},
      {"$X@Replace('BC','-')$", 0, "A-DE"},
      {"$X@Replace(BC,-)$", 0, "ABCDE"},
      {"$X@RegEx(C.)$", 0, "CD"},
      {"$X@RegEx(Z)$", 0, ""},
      {"$X@RegEx([)$", 0, ""},
      {"$X@RegEx(A(B|Q)C)$", 0, "ABC"},
      // Curly brackets of values are protected while the alternatives are expanded.
      {"$BR$", 0, "b"},
      {"$BR$", Opt(to_GKtoSymbol), "QXOPENGKbQXCLOSGK"},
      {"$BR$", Opt(to_GKtoSymbol) | Opt(to_SymboltoGK), "{b}"},
      // Fields of other tables, lists and counts.
      {"$LAYERS(*; ).SOIL$", 0, "sand; clay"},
      {"$LAYERS(*).SOIL$", 0, "sand\rclay"},
      {"$LAYERS(3).SOIL$", 0, "clay"},
      {"$LAYERS(9).SOIL$", 0, ""},
      {"$LAYERS.COUNT$", 0, "3"},
      {"$SAMPLES.COUNT$", 0, "0"},
      {"$NOLOC.COUNT$", 0, "$NOLOC.COUNT$"},
      {"$LOCREGHD.A$", 0, "x"},
      {"$NOTABLE.A$", 0, "$NOTABLE.A$"},
      // A run-time variable resolves (nothing without a value list); an unknown one is
      // read as a field.
      {"$%SYSDATE$", 0, ""},
      {"$%NOSUCHVAR$", 0, "$%NOSUCHVAR$"},
      {"$%NOSUCHVAR$", Opt(to_IgnoreUnknownFields), ""},
      {"$$", 0, "$$"},
      {"$ $", 0, "$ $"},
  };
  for (const TCase& c : cases) EXPECT_EQ(General(QString::fromUtf8(c.Macro), c.Options), c.Result) << c.Macro;
}

TEST_P(TranslateTest, CalculatedTypeIsThatOfTheLastField) {
  // Blob is only a marker that no expansion here returns, so an untouched variable can be told
  // from one set to Text.
  TQuarloFieldType type = quardft_Blob;
  EXPECT_EQ(Object->TRANSLATE_GeneralData(QString(), 2, QString(), nullptr, type, QString(), 0), QString());
  EXPECT_EQ(type, quardft_Blob) << "an empty text leaves the type untouched";
  Object->TRANSLATE_GeneralData(QStringLiteral("plain"), 2, QString(), nullptr, type, QString(), 0);
  EXPECT_EQ(type, quardft_Text);
  TGClass_TableStructure* layers = Object->TABLES_FindDataStructure(QStringLiteral("LAYERS"));
  // The new type must be set before the expansion, which reads it from the field definition. SOIL
  // comes first in the text and DEPTH last, so Double can only stem from the last field.
  layers->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH"))->SetField_Type(QStringLiteral("N"));
  type = quardft_Blob;
  Object->TRANSLATE_RecordData(QStringLiteral("$SOIL$ $DEPTH$"), 2, QString(),
                               Object->TABLES_FindTable(QStringLiteral("LAYERS"))->GetRecord(0), layers, nullptr, type,
                               QString(), 0);
  EXPECT_EQ(type, quardft_Double);
}

TEST_P(TranslateTest, RecordMacrosReadTheirRecord) {
  TGClass_TableStructure* layers = Object->TABLES_FindDataStructure(QStringLiteral("LAYERS"));
  TGClass_Table* table = Object->TABLES_FindTable(QStringLiteral("LAYERS"));
  // These cases run on record 2, with depth 4.5 and SOIL clay. COUNT gives the rows of the whole
  // table, 3, whichever record is passed. In a condition #SOIL# stands for the value; when it
  // fails, the macro yields nothing, whether a quoted text or a field follows.
  const TCase cases[] = {
      {"$DEPTH$ $[, ]SOIL$", 0, "4.5  clay"},
      {"$COUNT$", 0, "3"},
      // A field of the general data from a layer record.
      // Only a general-data structure reads general-data fields.
      {"$A$-$SOIL$", 0, "$A$-clay"},
      {"$%COND[#SOIL#='clay']'deep'$", 0, "deep"},
      {"$%COND[#SOIL#='sand']'deep'$", 0, ""},
      {"$%COND[#SOIL#='sand']SOIL$", 0, ""},
      {"$%COND[#SOIL#='clay']SOIL$", 0, "clay"},
      {"$'deep'$", 0, "$'deep'$"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Object->TRANSLATE_RecordData(QString::fromUtf8(c.Macro), 2, QString(), table->GetRecord(2), layers, c.Options),
              c.Result)
        << c.Macro;
  // A structure without LOCID: COUNT does not resolve.
  TGClass_TableStructure* noloc = Object->TABLES_FindDataStructure(QStringLiteral("NOLOC"));
  // The record is null here, so only the structure can decide that the macro stays as it is.
  EXPECT_EQ(Object->TRANSLATE_RecordData(QStringLiteral("$COUNT$"), 2, QString(), nullptr, noloc, 0),
            QStringLiteral("$COUNT$"));
}

TEST_P(TranslateTest, VariableStepAnswersBeforeTheFields) {
  // The hook gets the name without its percent sign and must add the prefix itself. Returning
  // false passes the variable on, which is why $%OTHER$ stays in the text.
  Object->VariableStepHook = [](TGClass_QuarloObject::TTranslateVariableRequest& R, QString& Out) {
    if (!SameText(R.Name, u"TODAY")) return false;
    Out = R.Prefix + (R.ValueList ? R.ValueList->GetValue(11) : QStringLiteral("?"));
    return true;
  };
  // This call supplies no value list, hence the "?". A hook must check the pointer before it reads
  // from the list.
  EXPECT_EQ(General(QStringLiteral("$[on ]%TODAY$ $%OTHER$")), QStringLiteral("on ? $%OTHER$"));
  // A TDateTime counts days, with the time as fraction, so 45678.75 is 18:00 on day 45678.
  // RUNTIME_CalcSimpleMacros does supply a value list: its entry 11 gives the day, and entry 12
  // the fraction in the current number format.
  SetNowClock([] { return TDateTime(45678.75); });
  EXPECT_EQ(Object->RUNTIME_CalcSimpleMacros(QStringLiteral("$%TODAY$/$A$")), QStringLiteral("45678/x"));
  Object->VariableStepHook = [](TGClass_QuarloObject::TTranslateVariableRequest& R, QString& Out) {
    Out = R.ValueList ? R.ValueList->GetValue(12) : QString();
    return true;
  };
  EXPECT_EQ(Object->RUNTIME_CalcSimpleMacros(QStringLiteral("$%NOW$")), QStringLiteral("0") + FormatSettings().DecimalSeparator + QStringLiteral("75"));
  // The clock is process-wide and TearDown does not touch it, so the fixed time has to be removed
  // here.
  SetNowClock({});
}

TEST_P(TranslateTest, RichTextKeepsTheRunsAroundReplacedMacros) {
  // The escaped braces are literal text and form an alternative, unlike the bare ones, which are
  // RTF groups. The doubled backslash is a literal one, which to_UseChar13 turns into a line
  // break.
  const QString rtf = QStringLiteral(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 {\\b Bold} $A$ {\\cf1 red}"
      "\\par second \\{$EMPTY$|$B$\\} %CALC[2*3]\\\\x}");
  const QString result = Object->TRANSLATE_GeneralData(rtf, 2, QString(), Opt(to_AsRTF) | Opt(to_UseChar13));
  // The same content is expanded once as RTF and once as plain text. Both ways must agree, so the
  // formatting may not change what the macros give.
  const QString plain = General(RTFToPlainText(rtf, true), Opt(to_UseChar13));
  EXPECT_EQ(plain, QStringLiteral("Bold x red\rsecond y 6\rx"));
  EXPECT_EQ(RTFToPlainText(result, true), plain);

  TQuarloRTF out;
  out.SetRTFString(result);
  // The format of the character AOffset within the first AWord.
  const auto formatAt = [&](const QString& AWord, int AOffset = 0) {
    // charFormat() describes the character before the cursor, hence the +1. In "Bold x red" the
    // search for " x " finds 4; with offset 1 the cursor stands at 6, just behind the x at 5.
    const qint32 pos = out.FindText(AWord, 0, st_MatchCase);
    EXPECT_GE(pos, 0) << AWord.toStdString();
    QTextCursor cursor(out.Document());
    cursor.setPosition(pos + AOffset + 1);
    return cursor.charFormat();
  };
  EXPECT_EQ(formatAt(QStringLiteral("Bold")).fontWeight(), QFont::Bold);
  // The searches include the blanks around x and y, so that only the inserted values are found.
  // Neither may take over the bold or red of a run before it.
  EXPECT_NE(formatAt(QStringLiteral(" x "), 1).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
  EXPECT_NE(formatAt(QStringLiteral(" y "), 1).foreground().color(), QColor(255, 0, 0));
}

TEST_P(TranslateTest, RegExThatBacktracksWithoutEndGivesNothing) {
  // Forty letters a can be split into groups in 2^39 ways, and the b at the end makes each of them
  // fail. The pattern has to be given up instead of tried to the end.
  const QString value = QString(40, u'a') + u'b';
  EXPECT_EQ(MacroRegExFirstMatch(value, QStringLiteral("(a+)+$")), QString());
  EXPECT_EQ(MacroRegExFirstMatch(value, QStringLiteral("(a+")), QString());
  // The same value with a harmless pattern still matches, so the empty results above come from the
  // patterns and not from the length.
  EXPECT_EQ(MacroRegExFirstMatch(value, QStringLiteral("a+b")), value);
  // The pattern ends in \z because a dollar would close the macro. The bar stands outside braces
  // and stays plain text, and the next macro is still expanded.
  EXPECT_EQ(General(QStringLiteral("$AS@RegEx((a+)+\\z)$|$A$")), QStringLiteral("|x"));
}

TEST_P(TranslateTest, ProducerReplacesTagsThroughItsHandler) {
  TGClass_TableStructure* layers = Object->TABLES_FindDataStructure(QStringLiteral("LAYERS"));
  // A producer made from a structure answers MesUnit tags, one made from a parameter name, as
  // below, answers ParamExt tags.
  TQuarloTranslateCOREProducer p =
      TQuarloTranslateCOREProducer::CreateCustomGTCProducer(Object.get(), layers, 2, QStringLiteral("{U}"), transpt_MesUnit);
  EXPECT_EQ(p.TableStructure(), layers);
  EXPECT_EQ(p.TranslateLanguage(), 2);
  EXPECT_EQ(p.UnitSystem(), QStringLiteral("{U}"));
  QStringList seen;
  // Out is empty on entry, so a tag the handler leaves alone vanishes from the text.
  p.OnHTMLTag = [&](TQuarloTranslateCOREProducer*, const QString& Tag, const QStringList& Params, QString& Out) {
    seen << Tag + u'|' + Params.join(u'|');
    if (Tag == u"Known") Out = QStringLiteral("K");
  };
  // Quotes hold a value with blanks together and are removed: the first tag arrives with the
  // parameters Name=x y and B=2. The last tag is never closed, so it stays in the text and the
  // handler does not see it.
  p.HTMLDoc = QStringLiteral("a<#Known Name=\"x y\" B=2>b<#Other>c<#Open");
  EXPECT_EQ(p.Content(), QStringLiteral("aKbc<#Open"));
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Known|Name=x y|B=2"), QStringLiteral("Other|")}));
  EXPECT_EQ(TQuarloTranslateCOREProducer::ParamValue({QStringLiteral("fieldname=DEPTH")}, QStringLiteral("FieldName")),
            QStringLiteral("DEPTH"));

  // The object's handler: a MesUnit tag naming an unknown field, and other tags, give nothing.
  QString replace = QStringLiteral("unchanged");
  // The variable is filled beforehand to show that the handler leaves it alone when it has no
  // answer, rather than clearing it.
  Object->TRANSLATE_OnMacroText(&p, QStringLiteral("MesUnit"), {QStringLiteral("FieldName=NOPE")}, replace);
  EXPECT_EQ(replace, QStringLiteral("unchanged"));
  Object->TRANSLATE_OnMacroText(&p, QStringLiteral("Other"), {}, replace);
  EXPECT_EQ(replace, QStringLiteral("unchanged"));
  TQuarloTranslateCOREProducer ext =
      TQuarloTranslateCOREProducer::CreateCustomGTCProducer(Object.get(), QStringLiteral("NODT:NOPAR"), transpt_ParamExt);
  EXPECT_EQ(ext.FieldName(), QStringLiteral("NODT:NOPAR"));
  Object->TRANSLATE_OnMacroText(&ext, QStringLiteral("ParamExt"), {QStringLiteral("ExtType=UNIT")}, replace);
  EXPECT_EQ(replace, QStringLiteral("unchanged")) << "no measurement description";
  // With a measurement description: the property of the parameter's field definition.
  TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
  // The description is process-wide, and the object finds it without being given it. The
  // producer's name "HYD:PH" is the data type, a colon and the parameter; the group PHYD is not
  // part of it.
  TGClass_MeasurementDataType* hyd = system->DataTypes()->AddDataType(QStringLiteral("HYD"));
  TGClass_MeasurementParameterGroup* group = hyd->MeasurementParameterGroups()->AddGroup(QStringLiteral("PHYD"));
  // The properties are name=value text. ExtType names the entry to read, so UNITTEXT gives "pH
  // units".
  group->ParamDefs()->AddField(QStringLiteral("PH"), QStringLiteral("N"), 20, 4)->SetField_Prp(QStringLiteral("UNITTEXT=pH units"));
  TQuarloTranslateCOREProducer ph =
      TQuarloTranslateCOREProducer::CreateCustomGTCProducer(Object.get(), QStringLiteral("HYD:PH"), transpt_ParamExt);
  QString property;
  Object->TRANSLATE_OnMacroText(&ph, QStringLiteral("paramext"), {QStringLiteral("ExtType=UNITTEXT")}, property);
  EXPECT_EQ(property, QStringLiteral("pH units"));
  property.clear();
  Object->TRANSLATE_OnMacroText(&ph, QStringLiteral("MesUnit"), {QStringLiteral("FieldName=PH")}, property);
  EXPECT_EQ(property, QString()) << "a parameter producer answers only ParamExt";
  // Removes the process-wide description, so that other tests again start without one.
  FreeSystemMeasurementDescription();
  // In a macro: the tag format replaces the value.
  EXPECT_EQ(General(QStringLiteral("$A<#Other>$!")), QStringLiteral("!"));
  // The tag in the prefix gives nothing, but the value x remains. A tag behind the field name, as
  // in the line above, takes the place of the value.
  EXPECT_EQ(General(QStringLiteral("$[<#MesUnit FieldName=NOPE>]A$")), QStringLiteral("x"));
}

TEST_P(TranslateTest, ParserMessagesReachTheEvent) {
  // Without a listener the call must simply do nothing.
  Object->FireParserMessage(QStringLiteral("nobody listens"));
  QStringList messages;
  Object->OnParserMessage = [&](TGClass_QuarloObject* Sender, const QString& M) {
    EXPECT_EQ(Sender, Object.get());
    messages << M;
  };
  Object->FireParserMessage(QStringLiteral("one"));
  EXPECT_EQ(messages, QStringList{QStringLiteral("one")});

  // An object of the SEP3 agency type stays silent while the system's type of that name is
  // older than 3.4.3 (a type without version sets counts as 1.0.0).
  TQuarloPtr<TGClass_QuarloObject> sep3 = MakeObject(QStringLiteral("abdbsep3"), {{"GEN1", 1, {"LOCID", "A"}}});
  // The object says "abdbsep3" and the system type "ABDBSEP3": the names are matched in any letter
  // case.
  QStringList sep3Messages;
  sep3->OnParserMessage = [&](TGClass_QuarloObject*, const QString& M) { sep3Messages << M; };
  sep3->FireParserMessage(QStringLiteral("no system types"));
  // The order matters: the first message goes out while there are no system types at all, and only
  // from here on is there an old type that silences this object. The other object, of type B, is
  // still heard.
  CreateSystemObjectTypeDefinitions()->ObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"));
  sep3->FireParserMessage(QStringLiteral("old type"));
  Object->FireParserMessage(QStringLiteral("two"));
  FreeSystemObjectTypeDefinitions();
  EXPECT_EQ(sep3Messages, QStringList{QStringLiteral("no system types")});
  EXPECT_EQ(messages, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

TEST_P(TranslateTest, UnitTextsOfFields) {
  TGClass_TableStructure* layers = Object->TABLES_FindDataStructure(QStringLiteral("LAYERS"));
  layers->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH"))->SetField_Unit(QStringLiteral("m"));
  TGClass_Record* layer = Object->TABLES_FindTable(QStringLiteral("LAYERS"))->GetRecord(2);
  // A tilde after the field name asks for the unit in place of the value, and the prefix and
  // suffix are then dropped, so [x] and [y] do not appear. As a tag inside a prefix or suffix the
  // unit stands beside the value: "m clay". Tag names may be in any letter case.
  const TCase cases[] = {
      {"$DEPTH~$", 0, "m"},
      {"$[x]DEPTH~[y]$", 0, "m"},
      {"$[<#MesUnit FieldName=DEPTH> ]SOIL$", 0, "m clay"},
      {"$SOIL[ <#MESUNIT FieldName=\"DEPTH\">]$", 0, "clay m"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Object->TRANSLATE_RecordData(QString::fromUtf8(c.Macro), 2, QString(), layer, layers, c.Options), c.Result)
        << c.Macro;
  EXPECT_EQ(General(QStringLiteral("$LAYERS.DEPTH~$")), QStringLiteral("m"));

  // The value field of a data sequence asks the data-sequence family when a record is known.
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"DSDAT", 11, {"LOCID", "RECID", "SNDID", "VALUE"}}});
  // This object is not the fixture's, which differs only in the capital letter of its name. The
  // row below fills position 2, SNDID, and leaves VALUE empty, as the unit does not need a value.
  TGClass_TableStructure* sequence = object->TABLES_FindDataStructure(QStringLiteral("DSDAT"));
  sequence->FieldDefs()->FindFieldDef(QStringLiteral("VALUE"))->SetField_Unit(QStringLiteral("m"));
  TGClass_Record* value = AddRow(object->TABLES_TableNeeded(QStringLiteral("DSDAT")), {{2, QStringLiteral("4")}});
  EXPECT_EQ(object->TRANSLATE_RecordData(QStringLiteral("$VALUE~$"), 2, QString(), value, sequence, 0), QStringLiteral("m"));
  // The hook decides by the record's SNDID and takes precedence over the unit of the field
  // definition: before it is set the answer is m, afterwards mg/l. It reads the record without a
  // check, so it must not be called when there is none, as in the last case.
  object->DataSequenceUnitHook = [](const TGClass_Record* R, const TGClass_FieldDef*, const QString&) {
    return R->GetValue(2) == u"4" ? QStringLiteral("mg/l") : QString();
  };
  EXPECT_EQ(object->TRANSLATE_RecordData(QStringLiteral("$VALUE~$"), 2, QString(), value, sequence, 0),
            QStringLiteral("mg/l"));
  EXPECT_EQ(object->TRANSLATE_RecordData(QStringLiteral("$[<#MesUnit FieldName=VALUE>]VALUE$"), 2, QString(), nullptr,
                                         sequence, Opt(to_IgnoreUnknownFields)),
            QString())
      << "no record, no value";
}

// A table's run keeps the parsed macros and their fields between records and macros; each
// text must still come out as the single expansion of that record gives it.
TEST_P(TranslateTest, TableRunExpandsEachRecordAsItsSingleExpansion) {
  TGClass_TableStructure* layers = Object->TABLES_FindDataStructure(QStringLiteral("LAYERS"));
  TGClass_FieldDef* depth = layers->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH"));
  depth->SetField_Unit(QStringLiteral("m"));
  // A text with a calculation writes an exponent of this field out in full, a text without
  // one leaves it as it is.
  depth->SetEditExponent(true);
  TGClass_Table* table = Object->TABLES_FindTable(QStringLiteral("LAYERS"));
  // With the rows added here the table has seven records. 2.5E1 is 25, so the macro that doubles
  // the depth has an exponent to write out.
  AddRow(table, {{2, QStringLiteral("2.5E1")}, {3, QStringLiteral("silt")}});
  // A value with braces and dollars: an output is never searched for macros again.
  AddRow(table, {{2, QStringLiteral("6.0")}, {3, QStringLiteral("{a|b}$SOIL$")}});
  // A value with a backslash (the backslash options) and one with a dollar macro's commas.
  AddRow(table, {{2, QStringLiteral("7.5")}, {3, QStringLiteral("p\\q")}});
  // A value with a line feed: the expansion takes it out of every text.
  AddRow(table, {{2, QStringLiteral("8.0")}, {3, QStringLiteral("r\ns")}});
  // The list mixes macros that share fields, repeat one or differ only in letter case with texts
  // that hold none, stray dollars or unknown names, so that something kept from one text would
  // show in another.
  const char* macros[] = {
      "$DEPTH$ $[, ]SOIL$",
      "$[(]SOIL[)]$ at $DEPTH$",
      "$soil$",
      "$COUNT$",
      "$A$-$SOIL$",
      "$%COND[#SOIL#='clay']'deep'$",
      "$%COND[#SOIL#='sand']SOIL$",
      "$UNKNOWN$ $SOIL$",
      "$DEPTH~$ $[<#MesUnit FieldName=DEPTH> ]SOIL$",
      "%CALC[$DEPTH$*2]",
      "{$SOIL$|none}",
      "$LAYERS.SOIL$",
      "$SOIL@Copy(1,3)$",
      "",
      "no macro",
      "one $ dollar",
      "$UNKNOWN$SOIL$ tail",
      "$$SOIL$",
      "a$SOIL$b$DEPTH$c$SOIL$",
      "$SOIL$ %calc[1+1] %CALC[2*$DEPTH$]",
      // A depth, then a field with a value: the prefix after it keeps its comma.
      "$DEPTH$$SOIL$$[, ]SOIL$",
      "$DEPTH$$UNKNOWN$$[, ]SOIL$",
      "$SOIL$$SOIL$",
      "$DEPTH$ %CALC[1+1]",
  };
  const TSVO_TransOpts options[] = {0,
                                    Opt(to_StringInApostroph),
                                    Opt(to_KeepEmptyFieldMacro),
                                    Opt(to_GKtoSymbol),
                                    Opt(to_GKtoSymbol) | Opt(to_SymboltoGK),
                                    Opt(to_IgnoreUnknownFields),
                                    Opt(to_WithOutCalc) | Opt(to_WithOutOr),
                                    Opt(to_DBFieldCharSpace),
                                    Opt(to_DBBackSlashTag) | Opt(to_UseChar13),
                                    Opt(to_DBBackSlashTag)};
  // Options and language are fixed when a run is created, so each pair needs a run of its own.
  for (const TSVO_TransOpts o : options)
    for (qint32 language : {0, 2}) {
      TRecordTranslationRun run(*Object, language, QString(), layers, nullptr, o);
      // In the first round the macros are new to the run, in the second they are all known. Going
      // through all records for one macro also shows a value carried over from the record before.
      for (int round = 0; round < 2; ++round)
        for (const char* m : macros)
          for (int r = 0; r < table->RecordCount(); ++r) {
            const QString macro = QString::fromUtf8(m);
            TGClass_Record* record = table->GetRecord(r);
            // The single expansion serves as the reference, so this comparison finds differences
            // between the two ways but not an error they share.
            EXPECT_EQ(run.Translate(macro, record),
                      Object->TRANSLATE_RecordData(macro, language, QString(), record, layers, o))
                << m << " record " << r << " language " << language << " options " << o;
          }
    }
  // Each record's own values: the run keeps fields, not what they held.
  TRecordTranslationRun run(*Object, 2, QString(), layers, nullptr, 0);
  // Fixed results stand here next to the comparison above. The same condition holds for record 0,
  // sand, and fails for record 2, clay, so its outcome must be worked out anew for each record.
  EXPECT_EQ(run.Translate(QStringLiteral("$%COND[#SOIL#='sand']SOIL$"), table->GetRecord(0)), QStringLiteral("sand"));
  EXPECT_EQ(run.Translate(QStringLiteral("$%COND[#SOIL#='sand']SOIL$"), table->GetRecord(2)), QString());
  // Record 1 has no SOIL, so its prefix is dropped as well and only the blank between the two
  // macros is left after 3.0.
  EXPECT_EQ(run.Translate(QStringLiteral("$DEPTH$ $[, ]SOIL$"), table->GetRecord(1)), QStringLiteral("3.0 "));
}
