// The values of a ground type and their XML form: free text, coded values as code trees,
// transitions and attributes, the adjective endings of languages 8 and 22, new identities.
#include <gtest/gtest.h>

#include <QSet>
#include <QXmlStreamWriter>

#include "UGLModelTestSupport.h"

namespace {

// Fixture for the tests below, which set a property value as text, have it written as XML and
// compare a one-line dump of the result. The dump puts attributes in round brackets and child
// elements in square ones, so nesting and order are compared along with the content.
class UGLValuesTest : public UGLModelTest {
 protected:
  // The "PROPERTY" element of the value, dumped; AResult receives the grammatical type.
  QString XMLOf(const TGClass_UGL_Property* AValue, quint8 ALanguage = 1, TCWB_GrammatikType* AResult = nullptr) {
    // The value writes into an open parent element R, which is closed before the bytes are dumped.
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartElement(QStringLiteral("R"));
    const TCWB_GrammatikType g = AValue->UGLXML(w, ALanguage, gcgrat_unknown);
    w.writeEndElement();
    if (AResult) *AResult = g;
    QString dump = DumpXML(bytes);
    // R[PROPERTY(...)] loses its first two characters and its last one, leaving PROPERTY(...). If
    // the value wrote no element, the dump has no "R[" and the result is an empty string.
    return dump.startsWith(QStringLiteral("R[")) ? dump.mid(2, dump.size() - 3) : QString();
  }
  // Calls AddLayer each time, so a test that needs the same ground type twice has to keep the
  // pointer.
  TGClass_UGL_GroundType* GroundType() { return AddLayer(1)->UGL_Description()->MainGroundType(); }
};

}  // namespace

TEST_F(UGLValuesTest, AValueWithoutItsPropertyWritesNothing) {
  auto free = TGClass_UGL_Property::CreateRoot();
  // Within a ground type, ID 1 is written as Soil; here the value is a root of its own, and the ID
  // is not enough to produce an element.
  free->SetPropertyGUID(1);
  free->SetPropValue(QStringLiteral("G"));
  EXPECT_EQ(XMLOf(free.get()), QString());
  TGClass_UGL_Property* stray = AddItemOf<TGClass_UGL_Property>(GroundType()->UGL_Properties());
  stray->SetPropertyGUID(3);  // not linked by ground type 10
  stray->SetPropValue(QStringLiteral("gr"));
  EXPECT_EQ(XMLOf(stray), QString());
  // With no link to take a name from, the name falls back to the ID as text.
  EXPECT_EQ(stray->PropertyName(), QStringLiteral("3"));
  EXPECT_FALSE(stray->MainRequired());
}

// A coded value is checked against the codes below the ground type's class node of the
// property's dictionary; a dictionary without a code tree takes all its codes.
TEST_F(UGLValuesTest, ThePropertyCheckTakesOnlyTheCodesOfTheGroundTypesClassNode) {
  TGClass_Dictionary* tone =
      Dictionaries.Dics.Add(QStringLiteral("TONE"), QStringLiteral(",-"), {{"gr", "grey", "GR"}, {"br", "brown", "BR"}});
  AddProperty(4, "Tone", "TONE");
  // The link is added before GroundType() is called, and the assertion then expects a value for
  // property 4 that this test never adds itself.
  for (TGClass_UGL_Conf_GroundType* conf : ItemsOf<TGClass_UGL_Conf_GroundType>(Standard->UGL_Conf_GroundTypes()))
    if (conf->GroundTypeID() == 10) AddItemOf<TGClass_UGL_Conf_PropertyLink>(conf->UGL_Conf_PropertyLinks())->SetPropertyID(4);
  TGClass_UGL_GroundType* g = GroundType();
  ASSERT_NE(Value(g, 4), nullptr);
  // Replaces the value of property 4, then checks the properties of the whole ground type, so the
  // other values must pass too.
  const auto check = [&](const char* AValue) {
    Value(g, 4)->SetPropValue(QString::fromUtf8(AValue));
    TTG_ValidInfo info;
    return g->CheckProperties(info);
  };
  EXPECT_TRUE(check("br")) << "no code tree: every code";
  // The class node carries "10", the ID of the ground type. It is added only after the first
  // check, because from here on "br" is refused.
  TGClass_DictionaryTreeNode* clay =
      tone->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("clay"), QStringLiteral("10"));
  clay->AddNode(dicttn_code, QStringLiteral("gr"));
  EXPECT_TRUE(check("gr"));
  EXPECT_FALSE(check("br")) << "outside the class node of ground type 10";
  // One code outside the class node fails the whole list, even though "gr" alone passes.
  EXPECT_FALSE(check("gr,br"));
}

TEST_F(UGLValuesTest, EmptyAndFreeTextValues) {
  TGClass_UGL_GroundType* g = GroundType();
  // A linked but empty value still writes its element, just without content; only an unlinked one
  // writes nothing.
  EXPECT_EQ(XMLOf(Value(g, 1)), QStringLiteral("PROPERTY(ID=1;Name=Soil)"));
  Value(g, 2)->SetPropValue(QStringLiteral("soft & wet"));
  EXPECT_EQ(XMLOf(Value(g, 2)),
            QStringLiteral("PROPERTY(ID=2;Name=Remark)[CONTENT(Type=Property;Code=;Value=soft & wet)]"));
  // A dictionary that is not loaded makes the value free text too.
  Dictionaries.Dics.Remove(QStringLiteral("S3PETRO"));
  // With the dictionary loaded, G is written as Type=Main with the value gravel. Without it the
  // raw text lands in Value and Code stays empty.
  Value(g, 1)->SetPropValue(QStringLiteral("G"));
  EXPECT_EQ(XMLOf(Value(g, 1)), QStringLiteral("PROPERTY(ID=1;Name=Soil)[CONTENT(Type=Property;Code=;Value=G)]"));
}

TEST_F(UGLValuesTest, CodedValuesAreWrittenAsTheirCodeTree) {
  TGClass_UGL_Property* v = Value(GroundType(), 1);
  // The separator decides the shape: a comma gives two sibling CONTENT elements, a hyphen wraps
  // both in a TRANSITION, and brackets put s into ATTRIBUTES inside the CONTENT of G.
  struct Case {
    const char* Value;
    const char* Expected;
  } cases[] = {
      {"G,s", "PROPERTY(ID=1;Name=Soil)[CONTENT(Type=Main;Code=G;Value=gravel;Normtext=G;Quantity=0),"
              "CONTENT(Type=Main;Code=s;Value=sand;Normtext=S;Quantity=0)]"},
      {"G-s", "PROPERTY(ID=1;Name=Soil)[TRANSITION(Code=-;Value=)[CONTENT(Type=Main;Code=G;Value=gravel;Normtext=G;"
              "Quantity=0),CONTENT(Type=Main;Code=s;Value=sand;Normtext=S;Quantity=0)]]"},
      {"G(s)", "PROPERTY(ID=1;Name=Soil)[CONTENT(Type=Main;Code=G;Value=gravel;Normtext=G;Quantity=0)[ATTRIBUTES["
               "CONTENT(Type=Main;Code=s;Value=sand;Normtext=S;Quantity=0)]]]"},
  };
  for (const Case& c : cases) {
    v->SetPropValue(QString::fromUtf8(c.Value));
    EXPECT_EQ(XMLOf(v), QString::fromUtf8(c.Expected)) << c.Value;
  }
  v->SetPropValue(QStringLiteral("G+s"));
  // Only the start is compared, so the text of the transition and its children are left open here.
  const QString plus = XMLOf(v);
  EXPECT_TRUE(plus.startsWith(QStringLiteral("PROPERTY(ID=1;Name=Soil)[TRANSITION(Code=+;"))) << plus.toStdString();
}

// In language 22 a later adjective takes the ending of the first code's gender.
TEST_F(UGLValuesTest, AdjectivesAgreeWithTheFirstCodeInLanguage22) {
  // Adds a code definition under standard 22, the same number that is later passed to XMLOf as the
  // language.
  auto define = [&](const char* ACode, const char* ALong, TCWB_GrammatikType AType, bool AUseGrammar) {
    auto* def = AddItemOf<TGClass_DictionaryCodeDef>(CodeOf(Dictionaries.Petro, ACode)->CodeDefs());
    def->SetCodeStandard(22);
    def->SetLong(QString::fromUtf8(ALong));
    def->Grammar()->SetGrammarType(AType);
    def->Grammar()->SetUseGrammar(AUseGrammar);
  };
  define("G", "глина", gcgrat_frau, false);
  // The adjective is stored in its masculine form with grammar switched on. After the feminine G,
  // "серый" gives up "ый" for "ая" and is written as "серая", while the noun, with grammar off,
  // stays as stored.
  define("s", "серый", gcgrat_man, true);
  TGClass_UGL_Property* v = Value(GroundType(), 1);
  v->SetPropValue(QStringLiteral("G,s"));
  TCWB_GrammatikType result = gcgrat_unknown;
  const QString xml = XMLOf(v, 22, &result);
  // The type handed back is that of the first code, not the masculine one stored for s.
  EXPECT_EQ(result, gcgrat_frau);
  EXPECT_TRUE(xml.contains(QStringLiteral("Code=s;Value=серая;"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("Code=G;Value=глина;"))) << xml.toStdString();
  // Asks for endings directly, to cover language 8 and the plural, which "G,s" does not reach.
  EXPECT_EQ(UGLGrammarEnding(8, gcgrat_frau), QStringLiteral("a"));
  EXPECT_EQ(UGLGrammarEnding(22, gcgrat_mehrzahl), QStringLiteral("ые"));
}

TEST_F(UGLValuesTest, BuildGUIDSGivesEveryValueANewIdentityOrEmptiesThem) {
  TGClass_UGL_GroundType* g = GroundType();
  QSet<QString> before, after;
  for (TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(g->UGL_Properties())) before << p->UGL_PropertyGUID();
  g->UGL_Properties()->BuildGUIDS(false);
  for (TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(g->UGL_Properties())) after << p->UGL_PropertyGUID();
  // The set drops duplicates, so a size of 2 shows that the two values received different
  // identities. It also ensures that the last loop has values to look at.
  EXPECT_EQ(after.size(), 2);
  // Not a single old identity may survive, not even on the other value.
  EXPECT_FALSE(after.intersects(before));
  g->UGL_Properties()->BuildGUIDS(true);
  for (TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(g->UGL_Properties())) EXPECT_TRUE(p->UGL_PropertyGUID().isEmpty());
}
