/*
 * Constructing TLayerDictionaries fills five dictionaries in one go: codes first, then the type
 * parameters, then three lists of type numbers for the codes. The numbers link codes to each
 * other, since a type of one code can appear among the attributes or transitions of another.
 * DumpTree writes a finished tree as one line, so that a test can compare the whole structure with
 * a single string.
 */
#pragma once
// Layer dictionaries built in memory for the layer-code tree tests: S3PETRO (petrography),
// S3SART (layer types) and S3FARBE (colours), with the type numbers the rules read.
#include <QStringList>
#include <vector>

#include "dictionaries/CodeStringTestSupport.h"
#include "ground/description/Quarlo_TreeSEP3.h"

// Type numbers: 1 main component (option 2), 24 takes angles, 50 an attribute, 60 a layer-type
// attribute, 72 number (option 4), 73 percentage (option 5), 74 Munsell colour (option 6),
// 71 a second number type (option 4), 75 keeps a code out of the fill shares (option 8), 86 layer type, 89 attribute only.
inline void SetCodeTypes(TGClass_Dictionary* D, const char* Code, std::vector<quint32> Types,
                         std::vector<quint32> Transitions, std::vector<quint32> Attributes) {
  // The code has to be in the dictionary already. Nothing is cleared, so a second call for the
  // same code adds to its lists.
  TGClass_DictionaryCode* c = CodeOf(D, Code);
  for (quint32 t : Types) c->CodeTypes()->Types()->AddID(t);
  for (quint32 t : Transitions) c->CodeTypes()->Transitions()->AddID(t);
  for (quint32 t : Attributes) c->CodeTypes()->Attributes()->AddID(t);
}

// The last argument is the option. 71 and 72 share option 4 but stay separate numbers: "dic" lists
// 71 as an attribute, "kgr" lists 72.
inline void AddLayerTypeParams(TGClass_Dictionary* D) {
  auto* p = D->TypeParams();
  p->AddTypeParam(1, QStringLiteral("Main"), 2);
  p->AddTypeParam(50, QStringLiteral("Attri_A"), 0);
  p->AddTypeParam(60, QStringLiteral("Kind"), 0);
  p->AddTypeParam(71, QStringLiteral("Measure"), 4);
  p->AddTypeParam(72, QStringLiteral("Number"), 4);
  p->AddTypeParam(73, QStringLiteral("Percent"), 5);
  p->AddTypeParam(74, QStringLiteral("Munsell"), 6);
  p->AddTypeParam(75, QStringLiteral("NoShare"), 8);
  p->AddTypeParam(86, QStringLiteral("LayerType"), 0);
  p->AddTypeParam(89, QStringLiteral("OnlyAttribute"), 0);
}

class TLayerDictionaries {
 public:
  TLayerDictionaries() {
    const QString delims = QStringLiteral(",-()+/");
    Petro = Dics.Add(QStringLiteral("S3PETRO"), delims,
                     {{"G", "gravel", "G"}, {"s", "sand", "S"}, {"u", "silt", "U"}, {"fs", "fine sand", "fS"},
                      {"x", "stones", "X"}, {"nf", "post-fall", "NF"}, {"kgr", "grain", "KGR"},
                      {"str", "dip", "STR"}, {"lag", "bedded", "LAG"}, {"u?", "silt (doubtful)", "U?"},
                      {"only", "only attribute", "ONLY"}, {"bad", "without types", "BAD"},
                      {"mg", "mixed grain", "MG"}, {"dic", "thickness", "DIC"}});
    AddLayerTypeParams(Petro);
    SetCodeTypes(Petro, "G", {1}, {10}, {50, 60, 72});
    // "s" shares transition 10 with "G" and 11 with "u", while "G" and "u" have none in common.
    SetCodeTypes(Petro, "s", {1}, {10, 11}, {50, 60, 72});
    SetCodeTypes(Petro, "u", {1}, {11}, {50, 60, 72});
    SetCodeTypes(Petro, "u?", {1}, {11}, {50});
    // 72 stands among the transitions here, but among the attributes of "G", "s" and "u". The type
    // 50 of "fs" is one that those three list as an attribute.
    SetCodeTypes(Petro, "fs", {50}, {10, 72}, {50});
    // The one code set up here with a main type and no transitions.
    SetCodeTypes(Petro, "x", {1}, {}, {50});
    SetCodeTypes(Petro, "nf", {50}, {10}, {});
    SetCodeTypes(Petro, "kgr", {1}, {10}, {72});
    SetCodeTypes(Petro, "str", {1}, {10}, {24, 72});
    SetCodeTypes(Petro, "lag", {60}, {10}, {});
    SetCodeTypes(Petro, "only", {89}, {10}, {});
    // Both a main component (1) and an attribute (50), so its type alone does not settle its role.
    SetCodeTypes(Petro, "mg", {1, 50}, {10}, {50, 60});
    SetCodeTypes(Petro, "dic", {50}, {10}, {71});
    // "lag" and "G" exist in S3PETRO too, with other lists: "lag" is of type 60 there and 86 here.
    // What a code means therefore depends on the dictionary it is looked up in.
    Sart = Dics.Add(QStringLiteral("S3SART"), delims, {{"lag", "bedded", "LAG"}, {"G", "gravel layer", "G"}});
    AddLayerTypeParams(Sart);
    SetCodeTypes(Sart, "lag", {86}, {10}, {50});
    SetCodeTypes(Sart, "G", {1}, {10}, {50});
    Farbe = Dics.Add(QStringLiteral("S3FARBE"), delims, {{"gr", "grey", "GR"}, {"br", "brown", "BR"}});
    AddLayerTypeParams(Farbe);
    SetCodeTypes(Farbe, "gr", {50}, {10}, {74});
    SetCodeTypes(Farbe, "br", {50}, {10}, {74});
    // These two have no codes and differ in their delimiters: NOBR knows only the comma and the
    // minus, so brackets, plus and slash do not separate there.
    Tree = Dics.Add(QStringLiteral("TREE"), delims, {});
    NoBrackets = Dics.Add(QStringLiteral("NOBR"), QStringLiteral(",-"), {});
  }
  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Petro = nullptr;
  TGClass_Dictionary* Sart = nullptr;
  TGClass_Dictionary* Farbe = nullptr;
  TGClass_Dictionary* Tree = nullptr;
  TGClass_Dictionary* NoBrackets = nullptr;
};

// The tree as text: node[child,child]; U+009C shows as "@", U+009F as "_".
inline QString DumpNode(const TGClass_QuarloTreeNode* N) {
  QString t = N->Text();
  // The two control characters would be invisible in a failure message. A real "@" or "_" in a
  // node's text looks the same in the dump.
  t.replace(SEP3Chars::Att, u'@');
  t.replace(SEP3Chars::Blank, u'_');
  if (!N->GetFirstChild()) return t;
  QStringList kids;
  // Children follow in sibling order, each with its own subtree: a node G with the leaves s and u
  // gives G[s,u], and a leaf has no brackets.
  for (const TGClass_QuarloTreeNode* c = N->GetFirstChild(); c; c = c->GetNextSibling()) kids << DumpNode(c);
  return t + u'[' + kids.join(u',') + u']';
}

// Starts at the description node, whose own text comes first. Without such a node the result is a
// null string.
inline QString DumpTree(const TQuarloTreeSEP3& T) {
  const TGClass_QuarloTreeNode* root = T.DescriptionNode();
  return root ? DumpNode(root) : QString();
}
