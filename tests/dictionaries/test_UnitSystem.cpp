// The unit system: look-ups, conversions, decimals, validation and its stored form.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "base/FormatSettings.h"
#include "base/StringList.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "UnitTestSystem.h"

namespace {

// Builds a new system for each test, so a test may add groups, rename symbols or sort without
// changing what the next one sees. The user language is fixed to German because display names and
// messages are compared with German texts.
class UnitSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    UserLanguage = gstr_german;
    System = MakeTestUnitSystem();
  }
  TQuarloPtr<TGClass_GUnitSystem> System;
};

// Settings with the decimal separator c (all else as the process value).
TFormatSettings WithDecimal(QChar c) {
  TFormatSettings s = FormatSettings();
  s.DecimalSeparator = c;
  // Keeps the two separators different: a decimal comma gets a point for thousands, any other
  // decimal separator gets a comma. With equal separators a number text would be ambiguous.
  s.ThousandSeparator = c == u',' ? u'.' : u',';
  return s;
}

}  // namespace

// A constant is applied as (value + offset) * factor, so the offset counts in the source unit.
// From °F to °C that is (212 - 32) * 5/9 = 100.
TEST_F(UnitSystem, ConversionsGiveOffsetAndFactor) {
  const struct {
    const char* from;
    const char* to;
    double offset, factor;
  } cases[] = {
      {"km", "m", 0, 1000},
      {"m", "km", 0, 0.001},
      {"°C", "K", 273.15, 1},
      {"K", "°C", -273.15, 1},
      {"°C", "°F", 17.777777777777771, 1.8},
      {"°F", "°C", -32, 5.0 / 9},
      {"ft", "m", 0, 0.3048},
      {"km/h", "m/s", 0, 1 / 3.6},
      {"bar", "kPa", 0, 100},
      {"d", "s", 0, 86400},
      {"км", "m", 0, 1000},           // the Russian symbol is a second key
      {"km*h", "m*s", 0, 3600000},    // expressions of units convert as well
      {"mbar", "Pa", 0, 100},
  };
  for (const auto& c : cases) {
    bool found = false;
    TUnitConversionProtocol protocol;
    auto constant = System->GetConversionFactor(QString::fromUtf8(c.from), QString::fromUtf8(c.to), found, protocol);
    // The reason of the protocol is printed on failure, and the test stops here because the
    // constant is dereferenced below.
    ASSERT_TRUE(found) << c.from << " -> " << c.to << ": " << protocol.Reason.toStdString();
    ASSERT_TRUE(constant);
    EXPECT_NEAR(constant->Offset(), c.offset, 1e-9) << c.from << " -> " << c.to;
    // The tolerance scales with the factor, so 0.001 is checked as strictly as 3600000.
    EXPECT_NEAR(constant->Factor(), c.factor, std::fabs(c.factor) * 1e-12) << c.from << " -> " << c.to;
    EXPECT_EQ(protocol.Code, Success);
  }
  // Follows one value through the constant of the table: (100 + 17.777...) * 1.8 = 212.
  double target = 0;
  ASSERT_TRUE(System->Convert(QStringLiteral("°C"), QStringLiteral("°F"), 100.0, target));
  EXPECT_NEAR(target, 212, 1e-9);
}

TEST_F(UnitSystem, UnitsOfDifferentKindsDoNotConvertAndLeaveTheTargetAlone) {
  // Starts as true, so that the false expected below must have been written by the call.
  bool found = true;
  TUnitConversionProtocol protocol;
  auto constant = System->GetConversionFactor(QStringLiteral("m"), QStringLiteral("s"), found, protocol);
  EXPECT_FALSE(found);
  EXPECT_FALSE(constant);
  EXPECT_EQ(protocol.Code, FailedConverting);
  // The rest is what remains of source divided by target once nothing more cancels. Here m/s
  // remains, shown as a product of m and s to the power -1; convertible units would leave a plain
  // number.
  EXPECT_EQ(protocol.Reason, QStringLiteral("Es konnte keine Konvertierung von 'm' nach 's' gefunden "
                                            "werden. Rest: 'TProduct(m, TPower(s, -1))'"));

  // 7 is a marker value: it shows that a failed numeric conversion does not write to its target.
  double target = 7;
  EXPECT_FALSE(System->Convert(QStringLiteral("m"), QStringLiteral("s"), 1.0, target));
  EXPECT_EQ(target, 7);
  // The text overload behaves differently from the numeric one. On failure it still reads the old
  // target and writes it back, so "7,5" keeps its value but comes out with a decimal point.
  QString text = QStringLiteral("7,5");
  EXPECT_FALSE(System->Convert(QStringLiteral("m"), QStringLiteral("s"), QStringLiteral("1"), text));
  EXPECT_EQ(text, QStringLiteral("7.5")) << "rewritten from its own reading";
  // A null target text is accepted, and the decimal comma of the source is understood: 1.5 * 1000
  // gives "1500".
  text = QString();
  EXPECT_TRUE(System->Convert(QStringLiteral("km"), QStringLiteral("m"), QStringLiteral("1,5"), text));
  EXPECT_EQ(text, QStringLiteral("1500"));
}

TEST_F(UnitSystem, UnknownAndEmptySymbolsNeverConvert) {
  bool found = true;
  TUnitConversionProtocol protocol;
  EXPECT_FALSE(System->GetConversionFactor(QStringLiteral("parsec"), QStringLiteral("m"), found, protocol));
  EXPECT_FALSE(found);
  EXPECT_EQ(protocol.Reason, QStringLiteral("Literal oder Literal und Operator erwartet, 'parsec' erhalten."));
  // The parser already fails at the start of the expression, and the hint for that place is 1, not
  // 0.
  EXPECT_EQ(protocol.PositionHint, 1);

  // Cleared because the protocol still holds the message about "parsec", which would hide whether
  // the next call writes a reason.
  protocol = {};
  EXPECT_FALSE(System->GetConversionFactor(QString(), QStringLiteral("m"), found, protocol));
  EXPECT_TRUE(protocol.Reason.isEmpty()) << "empty symbols are refused before parsing";
  // A loop count of 0 confirms that no search was started for the empty symbol.
  EXPECT_EQ(protocol.SearchLoopCount, 0);

  std::unique_ptr<TAffineConstant> constant;
  EXPECT_FALSE(System->IsConvertable(QStringLiteral("m"), QString()));
  EXPECT_FALSE(System->IsConvertable(QStringLiteral("parsec"), QStringLiteral("m"), constant));
  EXPECT_FALSE(constant);
  // A result of false does not prove that the units are equal: an empty symbol gives it too.
  // Callers that need to know whether a conversion exists have to ask IsConvertable.
  EXPECT_FALSE(System->NeedTransformation(QString(), QStringLiteral("m"), constant));
  // Without a conversion the number of decimals comes back as it was passed.
  EXPECT_EQ(System->GetDestinationDecimals(QString(), QStringLiteral("m"), 3), 3);
}

TEST_F(UnitSystem, AUnitConvertsToItselfWithoutTransformation) {
  std::unique_ptr<TAffineConstant> constant;
  // For an identity IsConvertable does hand out a constant, one without transformation.
  // NeedTransformation below gives none, so the two calls differ in what a caller may dereference.
  EXPECT_TRUE(System->IsConvertable(QStringLiteral("m"), QStringLiteral("m"), constant));
  ASSERT_TRUE(constant);
  EXPECT_FALSE(constant->HasTransformation());
  EXPECT_FALSE(System->NeedTransformation(QStringLiteral("m"), QStringLiteral("м"), constant));
  // The constant was still set by the IsConvertable call above, so a null here shows that
  // NeedTransformation clears it.
  EXPECT_FALSE(constant) << "an identity gives no constant";
  EXPECT_TRUE(System->NeedTransformation(QStringLiteral("°C"), QStringLiteral("K"), constant));
  ASSERT_TRUE(constant);
  EXPECT_DOUBLE_EQ(constant->Offset(), 273.15);
}

// A larger factor needs fewer decimals and a smaller one more, and the result is kept within 0 to
// 15. From m to mm, 2 decimals less 3 would be -1 and become 0. Factors 2 and 0.5 change nothing,
// as they do not shift the number by a whole digit. The limits also hold for a unit converted to
// itself, where 20 becomes 15 and -3 becomes 0.
TEST_F(UnitSystem, DestinationDecimalsFollowTheFactor) {
  AddTestGroup(*System, QStringLiteral("Faktoren"),
               {{"u", ""}, {"half", "u/2"}, {"double", "2*u"}, {"tenth", "u/10"}, {"inch25", "25.4*u"},
                {"i0254", "0.0254*u"}, {"tiny", "0.0000001*u"}, {"giant", "10^300*u"}});
  // Rebuilds the dictionary with the added group before its symbols are looked up.
  System->BuildUnitDictionary();
  const struct {
    const char* from;
    const char* to;
    int source, expected;
  } cases[] = {
      {"m", "mm", 2, 0},       // factor 1000
      {"m", "km", 2, 5},       // factor 0.001
      {"u", "half", 2, 2},     // factor 2
      {"u", "double", 2, 2},   // factor 0.5
      {"u", "tenth", 2, 1},    // factor 10 takes away 1
      {"tenth", "u", 2, 3},    // factor 0.1 adds 1
      {"inch25", "u", 2, 1},   // factor 25.4 takes away 1
      {"u", "inch25", 2, 4},   // factor 0.03937 adds 2
      {"i0254", "u", 2, 4},    // factor 0.0254 adds 2
      {"tiny", "u", 2, 9},     // "0.0000001": six zeros and one
      {"m", "m", 2, 2},
      {"m", "m", 20, 15},
      {"m", "m", -3, 0},
      {"giant", "u", 2, 0},
      {"m", "s", 4, 4},        // no conversion: unchanged
  };
  for (const auto& c : cases)
    EXPECT_EQ(System->GetDestinationDecimals(QString::fromUtf8(c.from), QString::fromUtf8(c.to), c.source), c.expected)
        << c.from << " -> " << c.to;
}

// Covers two ways in which an expansion can get out of hand. "ca", "self" and "f4" lead back to
// themselves. "e7" has no cycle, but each level multiplies the one below four times, so it stands
// for 4^7 = 16384 factors of e0. Both have to end in a failed conversion with a message instead of
// endless recursion or excessive work.
TEST_F(UnitSystem, CyclicDefinitionsEndInAMessage) {
  AddTestGroup(*System, QStringLiteral("Kreis"),
               {{"ca", "cb"}, {"cb", "2*ca"}, {"self", "self*2"}, {"e0", ""}, {"e1", "e0*e0*e0*e0"},
                {"e2", "e1*e1*e1*e1"}, {"e3", "e2*e2*e2*e2"}, {"e4", "e3*e3*e3*e3"}, {"e5", "e4*e4*e4*e4"},
                {"e6", "e5*e5*e5*e5"}, {"e7", "e6*e6*e6*e6"},
                // a unit that refers to itself inside a sum (alternating sums and products)
                {"f1", "f0*f0*f1"}, {"f0", ""}, {"f3", "f1"}, {"f4", "f3+f4*f3/f3"}});
  System->BuildUnitDictionary();
  for (const char* unit : {"ca", "self", "e7", "f4"}) {
    bool found = true;
    TUnitConversionProtocol protocol;
    EXPECT_FALSE(System->GetConversionFactor(QString::fromUtf8(unit), QStringLiteral("m"), found, protocol)) << unit;
    EXPECT_FALSE(found);
    EXPECT_EQ(protocol.Code, FailedConverting) << unit;
    // Either message is accepted, since a definition may be caught as faulty or run into the limit
    // on complexity first.
    EXPECT_TRUE(protocol.Reason.startsWith(QStringLiteral("Die Definition der Einheit")) ||
                protocol.Reason == ResStr(QX_UnitExpressionTooComplex))
        << unit << ": " << protocol.Reason.toStdString();
  }
  // "e3" expands to 4^3 = 64 factors on each side. It guards against a limit so tight that it
  // refuses valid nested definitions.
  EXPECT_TRUE(System->IsConvertable(QStringLiteral("e3"), QStringLiteral("e3"))) << "a deep but finite chain";
}

TEST_F(UnitSystem, InfiniteFactorsAreRefused) {
  // big*big overflows to an infinite factor, tiny*tiny underflows to a factor of 0: neither converts.
  AddTestGroup(*System, QStringLiteral("Gross"), {{"big", "10^200*m"}, {"tiny", "m/10^200"}});
  System->BuildUnitDictionary();
  // The control case: 1e-200 still fits a double, so the refusals below come from the product and
  // not from the unit. The squares would be 1e400 and 1e-400, both outside the range of a double.
  ASSERT_TRUE(System->IsConvertable(QStringLiteral("tiny"), QStringLiteral("m"))) << "tiny alone is a length";
  for (const char* unit : {"big*big", "tiny*tiny"}) {
    SCOPED_TRACE(unit);
    const QString source = QString::fromUtf8(unit);
    bool found = true;
    TUnitConversionProtocol protocol;
    auto constant = System->GetConversionFactor(source, QStringLiteral("m*m"), found, protocol);
    EXPECT_FALSE(found);
    EXPECT_FALSE(constant);
    EXPECT_EQ(protocol.Code, FailedConverting);
    // The message names both expressions as the caller wrote them, not in expanded form.
    EXPECT_EQ(protocol.Reason, ResStrFmt(QX_UnitFactorNotFinite, {source, QStringLiteral("m*m")}));
    double target = 7;
    EXPECT_FALSE(System->Convert(source, QStringLiteral("m*m"), 1.0, target));
    EXPECT_EQ(target, 7) << "a refused conversion leaves the target untouched";
  }
}

TEST_F(UnitSystem, LookupsByGermanAndRussianSymbol) {
  EXPECT_TRUE(System->UnitExist(QStringLiteral("km")));
  EXPECT_TRUE(System->UnitExist(QStringLiteral("км")));
  EXPECT_FALSE(System->UnitExist(QStringLiteral("KM"))) << "symbols are case-sensitive";
  EXPECT_TRUE(System->SameUnit(QStringLiteral("km"), QStringLiteral("км")));
  // This asks for identity, not convertibility: km and m convert into each other but are two
  // units.
  EXPECT_FALSE(System->SameUnit(QStringLiteral("km"), QStringLiteral("m")));
  // An unknown symbol is not even the same unit as itself, because both sides have to be found in
  // the dictionary.
  EXPECT_FALSE(System->SameUnit(QStringLiteral("xx"), QStringLiteral("xx")));
  EXPECT_EQ(System->GetUnitsGroupName(QStringLiteral("км")), QStringLiteral("Länge"));
  EXPECT_EQ(System->GetUnitsGroupName(QStringLiteral("xx")), QString());
  EXPECT_EQ(System->GetUnitSymbolLongname(QStringLiteral("km"), BuildLocalizeLanguageString, gstr_german),
            QStringLiteral("Kilometer"));
  // An unknown symbol comes back as its own name, so a display still has something to show. The
  // group name above has no such fallback and is empty.
  EXPECT_EQ(System->GetUnitSymbolLongname(QStringLiteral("xx"), BuildLocalizeLanguageString, gstr_german),
            QStringLiteral("xx"));
  EXPECT_EQ(System->GetUnitSymbolShortname(QStringLiteral("km"), BuildLocalizeLanguageString, gstr_russian),
            QStringLiteral("км"));
  // The translation type form: an unknown identifier means German.
  EXPECT_EQ(System->GetUnitSymbolShortname(QStringLiteral("km"), BuildLocalizeLanguageString, qint32(77)),
            QStringLiteral("km"));
  EXPECT_FALSE(System->HasUnitDefinitions() == false);
  EXPECT_FALSE(TGClass_GUnitSystem::CreateRoot()->HasUnitDefinitions());
  EXPECT_EQ(TGClass_GUnitSystem::CreateRoot()->Version(), 1u);
}

// Replaces the source of translation types by a link that knows identifier 5 alone, as Russian.
// Identifier 5 therefore gives the Russian symbol, and identifier 4, which the link refuses, falls
// back to German.
TEST_F(UnitSystem, TranslationTypeIdentifiersChooseTheLanguage) {
  struct TRussianOnly : ITranslationTypes {
    bool FindTranslationType(qint32 id, TTranslationTypeInfo& info) const override {
      if (id != 5) return false;
      info.ID = 5;
      info.Language = gstr_russian;
      return true;
    }
  } link;
  SetTranslationTypesLink(&link);
  // The qint32 cast selects the overload that takes a translation type identifier instead of a
  // language.
  EXPECT_EQ(System->GetUnitSymbolShortname(QStringLiteral("km"), BuildLocalizeLanguageString, qint32(5)),
            QStringLiteral("км"));
  EXPECT_EQ(System->GetUnitSymbolShortname(QStringLiteral("km"), BuildLocalizeLanguageString, qint32(4)),
            QStringLiteral("km"));
}

TEST_F(UnitSystem, FindUnitsAndConvertibleUnits) {
  TStringList found;
  // Finds symbols that contain the text, so "km" also hits "km/h". Each hit adds three strings in
  // a row: group name, unit name and symbol. "km/h" has no name of its own, and the text of
  // resource 3469 takes its place.
  System->FindUnits(QStringLiteral("km"), found);
  EXPECT_EQ(found.ToStringList(),
            QStringList({QStringLiteral("Länge"), QStringLiteral("Kilometer"), QStringLiteral("km"),
                         QStringLiteral("Geschwindigkeit"), ResStr(3469), QStringLiteral("km/h")}));
  found.Clear();
  // An empty search text gives no hits, although it is contained in every symbol.
  System->FindUnits(QString(), found);
  EXPECT_EQ(found.Count(), 0);

  TStringList convertible;
  System->GetConvertibleUnits(convertible, QStringLiteral("xx"), BuildLocalizeLanguageString, gstr_german);
  EXPECT_EQ(convertible.Count(), 0);
  // The whole group is listed in its stored order, including "h" itself.
  System->GetConvertibleUnits(convertible, QStringLiteral("h"), BuildLocalizeLanguageString, gstr_german);
  EXPECT_EQ(convertible.ToStringList(),
            QStringList({QStringLiteral("s"), QStringLiteral("min"), QStringLiteral("h"), QStringLiteral("d")}));
  // The object beside each string is the unit that FindUnit returns, not a copy. Index 2 is "h" in
  // the list above.
  EXPECT_EQ(convertible.Objects(2), System->FindUnit(QStringLiteral("h")));
}

TEST_F(UnitSystem, DuplicateSymbolsFailValidationAndHideLaterUnits) {
  // The Russian symbol of the first unit equals the German symbol of a later unit.
  auto system = TGClass_GUnitSystem::CreateRoot();
  AddTestGroup(*system, QStringLiteral("G"), {{"m", "", "x"}, {"x", "m*2"}, {"y", "m*3"}});
  // The build reports the clash and stops at it: "m" enters with both of its keys, the second unit
  // collides on "x", and "y" is not reached.
  EXPECT_FALSE(system->BuildUnitDictionary());
  EXPECT_TRUE(system->UnitExist(QStringLiteral("x"))) << "the Russian key of m";
  EXPECT_FALSE(system->UnitExist(QStringLiteral("y"))) << "units after the duplicate are unknown";

  // Index 1 is the second unit, the one whose German symbol "x" is already taken.
  TGClass_GUnitSystem_Unit* later = system->UnitGroups()->Group(0)->Units()->Unit(1);
  TTG_ValidInfo info;
  EXPECT_FALSE(later->ClassIsValid(later, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("Das Einheitensymbol ist bereits in Verwendung."));

  // The new symbol removes the clash. "y" is then found without a call to BuildUnitDictionary
  // here, so a corrected symbol takes effect in the look-ups by itself.
  later->SymbolLocalizeStrings()->SetString(gstr_german, QStringLiteral("z"));
  TTG_ValidInfo again;
  EXPECT_TRUE(later->ClassIsValid(later, again));
  EXPECT_TRUE(system->UnitExist(QStringLiteral("y")));
}

// An empty expression is valid for a base symbol such as "cd", and "MOL" passes in capitals
// although look-ups distinguish case. "g" is no base symbol and needs an expression, and an empty
// German symbol is refused even with one. Both faults give the same message. The units are checked
// on their own, outside a system.
TEST_F(UnitSystem, UnitValidationOfBaseSymbolsAndEmptyFields) {
  const struct {
    const char* german;
    const char* expression;
    bool valid;
  } cases[] = {{"MOL", "", true}, {"cd", "", true}, {"g", "", false}, {"", "m", false}, {"g", "kg/1000", true}};
  for (const auto& c : cases) {
    auto unit = TGClass_GUnitSystem_Unit::CreateRoot();
    unit->SymbolLocalizeStrings()->SetString(gstr_german, QString::fromUtf8(c.german));
    unit->SetExpression(QString::fromUtf8(c.expression));
    TTG_ValidInfo info;
    EXPECT_EQ(unit->ClassIsValid(unit.get(), info), c.valid) << c.german << " = " << c.expression;
    if (!c.valid) {
      EXPECT_EQ(info.ErrorMessage, ResStr(QX_RequiredEntriesMissing));
    }
  }
}

TEST_F(UnitSystem, DisplayNamesSortingAndSymbolLanguages) {
  TGClass_GUnitSystem_Unit* km = System->FindUnit(QStringLiteral("km"));
  EXPECT_EQ(km->GetUserClassName(), QStringLiteral("Kilometer"));
  // "mm" has no name in the test system, so it shows the text of resource 3469.
  EXPECT_EQ(System->FindUnit(QStringLiteral("mm"))->GetUserClassName(), ResStr(3469));
  // The sort value joins name and symbol, which gives units of the same name a definite order.
  EXPECT_EQ(km->GetSortValue().AsString(), QStringLiteral("Kilometerkm"));
  TResourceLanguages languages = 0;
  km->GetEditResourceLanguages(km->SymbolLocalizeStrings(), languages);
  // The languages form a bit mask. Symbols give the bits for German and Russian, the two languages
  // whose symbols serve as keys.
  EXPECT_EQ(languages, ResourceLanguageBit(gstr_german) | ResourceLanguageBit(gstr_russian));
  km->GetEditResourceLanguages(km->NameLocalizeStrings(), languages);
  // The variable still held the two bits from above, so 0 shows that the call overwrites the mask
  // instead of adding to it.
  EXPECT_EQ(languages, 0);
  EXPECT_EQ(System->GetUserClassName(), ResStr(8718));
  EXPECT_EQ(System->UnitGroups()->GetUserClassName(), ResStr(8708));

  // Orders the groups by display name. Before the sort "Länge" stands ahead of "Geschwindigkeit",
  // as the result of FindUnits shows.
  System->DoSort();
  QStringList groups;
  for (int g = 0; g < System->UnitGroups()->GroupCount(); ++g)
    groups << System->UnitGroups()->Group(g)->GetUserClassName();
  EXPECT_EQ(groups, QStringList({QStringLiteral("Druck"), QStringLiteral("Geschwindigkeit"), QStringLiteral("Länge"),
                                 QStringLiteral("Masse"), QStringLiteral("Temperatur"), QStringLiteral("Zeit")}));
}

TEST_F(UnitSystem, StoredFormStartsWithItsHeaderAndReloadsByteForByte) {
  System->SetVersion(7);
  // Settles the order of the groups before the bytes are taken, since the later comparisons are
  // byte for byte.
  System->DoSort();
  const QByteArray bytes = System->SaveQuarloClassToBytes();
  // 0x0011 is 17, the length of "QUARLO-UNITSYSTEM", stored with the low byte first. The explicit
  // size of 2 is needed because the bytes contain a zero, at which a plain C string would end.
  const QByteArray header = QByteArray::fromHex("0000") + QByteArray("\x11\x00", 2) +
                            QByteArray("QUARLO-UNITSYSTEM") + QByteArray("\x03\x00", 2);
  ASSERT_TRUE(bytes.startsWith(header));
  // The class number is stored with the low byte first as well: 75 04 is 0x0475 = 1141.
  EXPECT_EQ(bytes.mid(header.size(), 4), QByteArray::fromHex("01007504")) << "object tag, number 0, class 1141";

  auto loaded = TGClass_GUnitSystem::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(loaded->Version(), 7u);
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
  EXPECT_TRUE(loaded->IsConvertable(QStringLiteral("km"), QStringLiteral("m"))) << "dictionary built after load";

  QTemporaryDir dir;
  // The file needs exactly this name, because CreateGlobalUnitSystem is given just the folder.
  const QString file = dir.filePath(QStringLiteral("QUARLOUNITCONVERSION.SYS"));
  System->SaveQuarloClassToFile(file);
  TGClass_GUnitSystem* global = CreateGlobalUnitSystem(dir.path());
  ASSERT_TRUE(global);
  const QByteArray again = global->SaveQuarloClassToBytes();
  // Looks for the first differing byte, for the failure message alone. Both sizes bound the loop,
  // so a shorter result is not read past its end.
  qsizetype at = 0;
  while (at < again.size() && at < bytes.size() && again[at] == bytes[at]) ++at;
  EXPECT_EQ(global->UnitGroups()->GroupCount(), System->UnitGroups()->GroupCount());
  EXPECT_EQ(again, bytes) << "first difference at " << at << " of " << bytes.size();
}

// Adds an English symbol to "m" and sends the system through its stored form. The English symbol
// comes back empty while the Russian one survives, so a symbol in another language does not last
// beyond a save and reload.
TEST_F(UnitSystem, LoadingDropsSymbolsOfOtherLanguages) {
  TGClass_GUnitSystem_Unit* m = System->FindUnit(QStringLiteral("m"));
  m->SymbolLocalizeStrings()->SetString(gstr_english, QStringLiteral("metre"));
  auto loaded = TGClass_GUnitSystem::CreateRoot();
  loaded->LoadQuarloClassFromBytes(System->SaveQuarloClassToBytes());
  EXPECT_EQ(loaded->FindUnit(QStringLiteral("m"))->SymbolText(gstr_english), QString());
  EXPECT_EQ(loaded->FindUnit(QStringLiteral("m"))->SymbolText(gstr_russian), QStringLiteral("м"));
}

// With a decimal comma set, the point is the thousand separator. A reading by those settings could
// take "1234.5" as 12345 and give "12.345"; the fixed reading gives 1234.5 * 0.001 = "1.2345" both
// times.
TEST_F(UnitSystem, ConvertedTextsDoNotDependOnTheLocale) {
  for (QChar decimal : {u'.', u','}) {
    SetFormatSettings(WithDecimal(decimal));
    QString target;
    ASSERT_TRUE(System->Convert(QStringLiteral("m"), QStringLiteral("km"), QStringLiteral("1234.5"), target));
    EXPECT_EQ(target, QStringLiteral("1.2345"));
  }
}

TEST_F(UnitSystem, WithoutALinkTheTableOfTheCoreConfigurationAnswers) {
  // Has to run before the table is created, as it checks the answer given without one.
  EXPECT_EQ(GetTranslationTypeResourceLanguage(2), gstr_german) << "no table: German";
  CreateTranslationTypesInstance();
  TGClass_TranslationType* english = nullptr;
  // Takes the first English entry, as the table may hold several types of one language. That is
  // also why TranslationTypeSearchIDs is checked for containing the identifier and not for being
  // equal to it.
  for (TGClass_TranslationType* t : TranslationTypesInstance()->Types())
    if (!english && t->Language() == gstr_english) english = t;
  ASSERT_TRUE(english);
  EXPECT_EQ(GetTranslationTypeResourceLanguage(english->TranslationID()), gstr_english);
  EXPECT_EQ(GetTranslationTypeName(english->TranslationID()), english->TranslationName());
  EXPECT_TRUE(TranslationTypeSearchIDs(gstr_english).contains(english->TranslationID()));
  // Comes last because english points to an entry of this table.
  FreeTranslationTypesInstance();
}
