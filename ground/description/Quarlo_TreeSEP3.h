#pragma once
// The layer-code tree: one coded layer description (short codes of the layer dictionaries,
// joined by commas, transition signs and bracketed attributes) built into a tree of nodes on
// the formula tree, checked against the syntax rules and the dictionaries, analysed node by
// node, translated into clear text, turned into fill-sign shares and matched against code
// conditions.
//
// Node texts: "¥" the root (one child: the top expression), "¶" an enumeration, "-" a
// transition, U+009C the attribute list of its parent, U+009F a blank or the member of an
// empty bracket; any other text is a code as written. "Ã" and "Ä" stand for transition and
// attribute nodes only while a check runs. The control characters U+009C and U+009F exist
// only inside the tree: ReplaceNodeChars turns them into display texts before a tree is
// shown.
//
// Nothing here raises: the checks report through the validation record. A text longer than
// the formula tree takes, or nested deeper than it builds, builds no tree and fails the check
// with 1853 / 19506.

#include <QString>
#include <memory>
#include <vector>

#include "base/FormatSettings.h"
#include "base/SignPortions.h"
#include "base/SignRecords.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "tables/Quarlo_FormelTree.h"

class TGClass_Dictionary;
class TGClass_DictionaryCode;
class TDictionaryQueryRestriction;
class TQuarloObjectCollection;
class TStringList;
#include <QStringList>
struct TTG_ValidInfo;

// Marker characters of the node texts.
namespace SEP3Chars {
inline constexpr QChar Root{u'\u00A5'};        // ¥
inline constexpr QChar Enum{u'\u00B6'};        // ¶
inline constexpr QChar Trans{u'-'};
inline constexpr QChar Att{u'\u009C'};
inline constexpr QChar Blank{u'\u009F'};
inline constexpr QChar TransCheck{u'\u00C3'};  // Ã
inline constexpr QChar AttCheck{u'\u00C4'};    // Ä
inline constexpr QChar Bracket{u'\u00AE'};     // ®
// The operator name of the unused formula slots: a private-use character, which no code text
// can contain (encoding replaces it), so it never splits a code.
inline constexpr QChar Unused{u'\uE000'};
}  // namespace SEP3Chars

enum class QuarloFormulaType : quint8 { Empty, SEP3Syntax };
enum TCurrentNumberUnit : quint8 { NumberUnitMeter, NumberUnitGrad, NumberUnitEmpty };
enum TSEP3_CodeType : quint8 {
  sct_Unknown = 0, sct_Code = 1, sct_Zahl = 2, sct_GradZahl = 3, sct_ProzentZahl = 4, sct_Munsell = 5,
};

// The analysis of one node.
class TSEP3_NodeCodeInfo : public TG_Object {
 public:
  TSEP3_NodeCodeInfo();
  ~TSEP3_NodeCodeInfo() override;
  TSEP3_NodeCodeInfo(const TSEP3_NodeCodeInfo&) = delete;
  TSEP3_NodeCodeInfo& operator=(const TSEP3_NodeCodeInfo&) = delete;

  QString TheCode;
  TSEP3_CodeType TheType = sct_Unknown;
  bool HasSZ = false;
  QString DicDesc;
  std::unique_ptr<TDictionaryQueryRestriction> Restriction;
  qint32 Err = 0;
  QChar FZ = u' ';
  qint32 Zahl = 0;
  QChar GGZ = u' ';
  // The dictionary code found (not owned: the dictionary outlives the analysis), and copies of
  // its type, transition and attribute lists (a number adds the number type to them).
  const TGClass_DictionaryCode* DictCode = nullptr;
  std::vector<quint32> Types, Transitions, Attributes;
  bool CodeFound = false;
  bool TypOK = false;
  TGClass_QuarloTreeNode* Node = nullptr;  // not owned
  QString CodeLong;
  QString Klar;
  QString AlterDict;

  void SetDictCode(const TGClass_DictionaryCode& Code);
  bool NormTypeInCodeTypeList(quint32 NormType) const;
  // The type numbers of the code (empty without type data).
  bool HasTypeNumber(quint32 Number) const;
  bool HasTransitionNumber(quint32 Number) const;
  bool HasAttributeNumber(quint32 Number) const;

  void TGStore(TSWriter&) override {}
  void TGLoad(TSReader&) override {}
};

class TQuarloTreeSEP3 : public TQuarlo_FormelTree {
  QUARLO_CLASS(TQuarloTreeSEP3, TQuarlo_FormelTree)

 public:
  void InitRuntime() override;
  void SetOpNames() override;

  QuarloFormulaType QuarloType = QuarloFormulaType::Empty;
  QString OriExpression;
  QString DefDict;
  double OK = 0;
  double UK = 0;
  bool IsSubLayer = false;
  TCurrentNumberUnit CurrentNumberUnit = NumberUnitMeter;
  // The decimal separator of clear-text numbers comes from here (never the process locale);
  // a new tree takes the process-wide settings.
  TFormatSettings NumberFormat;

  QString Dictionary() const { return DefDict; }
  void SetDictionary(const QString& V) { DefDict = V; }
  // True when the last build met a text too long or too deep for the formula tree.
  bool TooLongOrDeep() const { return FTooLongOrDeep; }

  // --- building
  void CreateTreeSEP3(const QString& ADefDict, const QString& Inhalt, double AOK, double AUK, bool AIsSubLayer);
  void CreateTree(const QString& DictionaryDesc, const QString& Inhalt, double AOK, double AUK, bool AIsSubLayer) {
    CreateTreeSEP3(DictionaryDesc, Inhalt, AOK, AUK, AIsSubLayer);
  }
  void ChangeInhalt(const QString& AnInhalt) { OriExpression = AnInhalt; }
  void ChangeToSublayer() { IsSubLayer = true; }
  // The "¥" node, nullptr for an empty tree.
  TGClass_QuarloTreeNode* DescriptionNode() const;

  // --- checking
  TGClass_QuarloTreeNode* CheckSyntax(const QString& DictionaryDesc, bool DictionaryKA4, const QString& Inhalt,
                                      TTG_ValidInfo& ValidInfo);
  TGClass_QuarloTreeNode* CheckSyntaxSEP3(TTG_ValidInfo& ValidInfo, int ACheckOptions);
  QString GetErrorMsg(const TTG_ValidInfo& ValidInfo);
  QString GetErrorMsgKAB(const TTG_ValidInfo& ValidInfo);
  bool FillErrorShowList(const TTG_ValidInfo& ValidInfo, QStringList& List);

  // --- structure queries
  bool IsAttribut(const TGClass_QuarloTreeNode* ANode) const;
  int CountParentAtt(const TGClass_QuarloTreeNode* ANode) const;
  bool HasDirectAttribut(const TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode*& AttNode) const;
  bool HasAttribut(const TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode*& AttNode) const;
  bool NodeIsAttributChar(const TGClass_QuarloTreeNode* ANode) const;
  TGClass_QuarloTreeNode* DoNextSkipAtt(const TGClass_QuarloTreeNode* ANode) const;
  void GetSubCodeList(TGClass_QuarloTreeNode* ParentNode, const TGClass_QuarloTreeNode* ExcludeThisNode,
                      TQuarloObjectCollection& CodeList);
  bool CheckTyp(TGClass_QuarloTreeNode* ANode, const QString& Nodetyp);
  bool IsSubLayerNode(TGClass_QuarloTreeNode* ANode);
  void ReplaceNodeChars(bool DictionaryKA4 = false);
  void GenerateDelimiterInfo();

  // --- analysis, translation, shares, matching
  bool GetNodeCodeInfo(TGClass_QuarloTreeNode* ANode, qint32 TranslateTRC, TWB_WhatText TranslateTXWhat,
                       TSEP3_NodeCodeInfo& NodeCodeInfo);
  bool GetNodeCodeInfo(TGClass_QuarloTreeNode* ANode, TSEP3_NodeCodeInfo& NodeCodeInfo) {
    return GetNodeCodeInfo(ANode, 0, TWB_WhatText::SEP, NodeCodeInfo);
  }
  static QString GetDicDesc(const QString& TheCode, bool& HasSZ);
  // The descriptors of the dictionaries the prefixed codes ("S:", "P:", ...) name: with the
  // tree's own dictionary all that a build, the analysis of its nodes and the code matching
  // read.
  static QStringList PrefixDictionaries();
  QString Translate(const QString& DictionaryDesc, bool DictionaryKA4, const QString& Inhalt, qint32 TranslateTRC,
                    TWB_WhatText TranslateTXWhat, bool TranslateNodeChars, bool AppendBlanks);
  // Builds the tree of Inhalt and adds the fill-sign shares of its codes.
  void GAnteile(const QString& DictionaryDesc, const QString& Inhalt, qint32 TranslateTRC, TWBO_GAnteile& AGAnteile,
                TConsistencyRefs& Konsistenz);
  static bool CodeMatching(const TSEP3_NodeCodeInfo& NodeCodeInfo, TGClass_Dictionary* TheDic,
                           const QString& SearchString, const TStringList* ListQuant, const TStringList* ListFZ);
  static bool CodeQuantOK(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TStringList* ListQuant);
  static bool CodeFZOK(const TSEP3_NodeCodeInfo& NodeCodeInfo, const TStringList* ListFZ);
  static bool CodeMatchingInList(const TQuarloObjectCollection& CodeList, TGClass_Dictionary* TheDic,
                                 const QString& SearchString, const TStringList* ListQuant, const TStringList* ListFZ);
  static bool NodeCodeMatchingInList(const TSEP3_NodeCodeInfo& NodeCodeInfo, TGClass_Dictionary* TheDic,
                                     const TStringList& ListDef, const TStringList* ListQuant,
                                     const TStringList* ListFZ);
  bool IsDepthInLayerBounds(double ADepth) const { return OK <= ADepth && ADepth <= UK; }
  double GetDepthFromObThickness(double AThickness) const { return AThickness < UK - OK ? OK + AThickness : AThickness; }
  double GetDepthFromUnThickness(double AThickness) const { return AThickness < UK - OK ? UK - AThickness : AThickness; }

 protected:
  TQuarloTreeSEP3() = default;

 private:
  friend class TSEP3ShareWalk;
  bool FTooLongOrDeep = false;
  // The display texts are in the nodes (only then can a node read the text of message 4044:
  // before, a blank inside a node is encoded).
  bool FNodeCharsReplaced = false;
  void Normalise();
  TGClass_QuarloTreeNode* CheckDelimiters(TTG_ValidInfo& ValidInfo);
  TGClass_QuarloTreeNode* CheckBrackets(TTG_ValidInfo& ValidInfo);
  TGClass_QuarloTreeNode* CheckCodes(TTG_ValidInfo& ValidInfo);
  TGClass_QuarloTreeNode* CheckTransitions(TTG_ValidInfo& ValidInfo);
  TGClass_QuarloTreeNode* CheckAttributes(TTG_ValidInfo& ValidInfo);
  TGClass_QuarloTreeNode* CheckEnumeration(TTG_ValidInfo& ValidInfo, bool LayerType);
  // Analyses the code nodes of the subtree below Start (from its first child, attributes
  // skipped) into Records.
  void CollectCodes(TGClass_QuarloTreeNode* Start, std::vector<std::unique_ptr<TSEP3_NodeCodeInfo>>& Records,
                    bool MarkTransitions);
};

// Through a temporary tree.
void GAnteileSEP3(const QString& DictionaryDesc, const QString& Inhalt, qint32 TranslateTRC, TWBO_GAnteile& AGAnteile,
                  TConsistencyRefs& Konsistenz);
QString TranslateSEP3(const QString& DictionaryDesc, bool DictionaryKA4, const QString& Inhalt, qint32 TranslateTRC,
                      TWB_WhatText TranslateTXWhat, bool TranslateNodeChars, bool AppendBlanks,
                      const TFormatSettings* Format = nullptr);
