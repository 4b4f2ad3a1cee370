#pragma once
// What the SEP3 tree converter builds on: the layer records of one conversion (the layer
// text with its errata, the sub layers split off it, the SEP1 field texts as they were),
// and the converter's base: its code tree, current dictionary, splitter and report lists,
// with the code-tree queries and restructuring, the text output, the captions and the
// report lines.
//
// The tree's structure marks (U+00A5 root, U+00B6 enumeration, U+009C attribute group,
// U+009F blank) and the protected characters of quoted clear texts (U+00CA to U+00CE) exist
// only in memory: the text output, the captions and the report lines turn them into what a
// reader sees, so none reaches a record, a stream or a report.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/Quarlo.Collections.h"

class TGClass_Record;
class TGClass_DictionaryCode;
class TGClass_QuarloTreeNode;

enum TLayerType : quint8 { ltMainLayer, ltSubLayer };
enum TDirections : quint8 { Direction_Forward, Direction_Backward, Direction_ChildUp, Direction_ChildDown };

// The layer text being converted, its error number and its errata.
class TSchicht : public TG_Object {
 public:
  explicit TSchicht(TLayerType ALayerType = ltMainLayer) : FLayerType(ALayerType) {}
  QString FSchicht;
  QStringList FErrata;  // one line per key: key, first text, then linker + text
  TLayerType FLayerType;
  qint32 FFehler = 0;
  QString FOriginal;

  const QString& Schicht() const { return FSchicht; }
  QStringList& Errata() { return FErrata; }
  // Empties the text and the errata (type, error and original stay).
  void Clear();
  // The first errata line that starts with AWBLink; a new line AWBLink when none does.
  int GetWBLinkIndex(const QString& AWBLink);
  void AddErratum(const QString& AWBLink, const QString& ALinker, const QString& AText);

  void TGStore(TSWriter&) override {}
  void TGLoad(TSReader&) override {}
};

// A sub layer split off the main layer: where it was found, the code that built it, a copy
// of that code's subtree (fetched once) and its conversion report.
class TSubSchicht : public TSchicht {
 public:
  TSubSchicht() : TSchicht(ltSubLayer) {}
  ~TSubSchicht() override;

  TDirections FFoundBy = Direction_Forward;
  QString FSARTKey;
  QString FFehlerText;
  QString FFehlerTyp;
  QString FSrcFieldDc;
  QString FActText;
  QString FKlarText;

  bool HasTree() const { return FTreeNode != nullptr; }
  // The sub layer in SEP notation by where it was found.
  QString GetSubLayerString() const;
  // Keeps a stand-alone copy of ANode with its subtree (an earlier copy is freed).
  void SetTreeAndNode(TGClass_QuarloTreeNode* ANode);
  // Nothing without a kept node. Otherwise the tree becomes "¥" with one empty node that
  // takes the kept subtree; ANode is that node, and the kept copy is forgotten.
  void GetTreeAndNode(TQuarloTreeSEP3& ATreeView, TGClass_QuarloTreeNode*& ANode);
  // The conversion report of the sub layer.
  QString GetMessageText() const;

 private:
  TQuarloPtr<TG_Quarlo> FTreeNode;
};

// The sub layers of the current layer, owned, in the order they were added.
class TSchichtList : public TQuarloObjectCollection {
 public:
  TSubSchicht* AddSchicht(const QString& ASartKey, const QString& ASubschicht, TDirections ADirection,
                          const QString& ADictionary);
  TSubSchicht* Item(int i) const { return static_cast<TSubSchicht*>(At(i)); }
};

// The SEP1 field texts of the layer before conversion.
struct TOriginalLayer {
  QString Petro, Genes, Strat, Farb, Zusatz, Bemerk, Ergbem, BeschBg, BeschBv, Gruppe, Kalk;
  bool KeepPetro = false, KeepGenes = false, KeepStrat = false;
  // The eleven texts in the order of the layer record's values and of the report: Strat,
  // Petro, Genes, Farb, Zusatz, Ergbem, BeschBg, BeschBv, Gruppe, Kalk, Bemerk.
  std::array<QString*, 11> Texts();
  std::array<const QString*, 11> Texts() const;
  // The eleven texts joined by "/".
  QString OrgSchichtText() const;
};

// --- captions and keys ------------------------------------------------------------------

// "P:" -> "S3PETRO" ... "Z:" -> "S3ZUSAT"; empty for any other text.
QString KeyToDictionary(const QString& AKey);
// The field caption of a key ("Petrografie" ...); empty for other keys.
QString KeyCaption(const QString& AKey);
// The report prefix of a dictionary ("Petrografie => " ...); empty for others.
QString DictionaryCaption(const QString& ADictionary);
// The caption of a structure mark (9274, 9275, 9278, 9279); any other text itself.
QString OperatorCaption(const QString& AText);
bool IsOperatorText(const QString& AText);
// The five protected characters of quoted clear texts back to blank, ",", "-", "(", ")".
QString RestoreQuotedChars(const QString& AText);
// A text as a reader sees it: protected characters restored, each structure mark replaced
// by its caption in apostrophes, a blank mark by a blank.
QString ReadableConversionText(const QString& AText);

// The base of the SEP3 tree converter: the tree, the current dictionary, the splitter, the
// report lists and the SEP1 texts of the layer.
class TSEP3TreeConverterBase {
 public:
  TSEP3TreeConverterBase();
  virtual ~TSEP3TreeConverterBase() = default;
  TSEP3TreeConverterBase(const TSEP3TreeConverterBase&) = delete;
  TSEP3TreeConverterBase& operator=(const TSEP3TreeConverterBase&) = delete;

  TQuarloTreeSEP3& QuarloTree() const { return *FTree; }
  QString FDictionary;  // descriptor of the current dictionary ("S3PETRO" ...)
  TLayerDescriptionSplitter FSplitter;
  QStringList ErrList, ActList, KlarList;
  TOriginalLayer FOriginal;
  const TOriginalLayer& Original() const { return FOriginal; }

  // --- SEP1 field texts: value indexes ALayerOffset + 3 to + 13 of the layer record
  void SetOriginal(const TGClass_Record& ADS, int ALayerOffset);
  void GetOriginal(TGClass_Record& ADS, int ALayerOffset) const;
  QString OrgSchichtText() const { return FOriginal.OrgSchichtText(); }

  // --- node queries
  static bool IsOperatorNode(const TGClass_QuarloTreeNode* ANode);
  static bool HasAttributeGroup(const TGClass_QuarloTreeNode* ANode);
  static bool IsFirstInAttributeGroup(const TGClass_QuarloTreeNode* ANode);
  static bool NodeHasKeyPrefix(const TGClass_QuarloTreeNode* ANode);
  static bool StartsWithQn(const TGClass_QuarloTreeNode* ANode);
  static bool EndsWithQuantifier(const TGClass_QuarloTreeNode* ANode);
  static bool IsCOrB(const TGClass_QuarloTreeNode* ANode);
  static bool IsTopLevelEntry(const TGClass_QuarloTreeNode* ANode);
  bool NodeHasCodeType(TGClass_QuarloTreeNode* ANode, const QString& ATypeName, int ATypeListNr);
  bool CodeHasTypeInDict(const QString& ADictDesc, const QString& ACode, const QString& ATypeName,
                         int ATypeListNr) const;
  bool IsPetH(TGClass_QuarloTreeNode* ANode);
  bool IsPetHCode(TGClass_QuarloTreeNode* ANode, const QString& ACode);
  // A number that is neither a degree nor a percentage value.
  bool IsDepthNode(TGClass_QuarloTreeNode* ANode);
  bool IsDepthRangeNode(TGClass_QuarloTreeNode* ANode);
  bool IsFirstCodeNode(const TGClass_QuarloTreeNode* ANode) const;
  bool TreeHasCode(const QString& ACode) const;
  static bool IsRepeatOfPrevious(const TGClass_QuarloTreeNode* ANode, const TGClass_QuarloTreeNode* AOther);
  bool AttributeIsSubLayerNode(TGClass_QuarloTreeNode* ANode);
  // List 0 of ADictDesc (empty: the current dictionary); an unknown descriptor gives false.
  bool NodeHasCodeTypeIn(TGClass_QuarloTreeNode* ANode, const QString& ADictDesc, const QString& ATypeName);
  bool NodeCodeHasTypeInDict(const QString& ADictDesc, TGClass_QuarloTreeNode* ANode, const QString& ATypeName,
                             int ATypeListNr);
  bool NodeCodeHasAnyTypeInDict(const QString& ADictDesc, TGClass_QuarloTreeNode* ANode,
                                const QStringList& ATypeNames, int ATypeListNr);
  bool NodeCodeExistsInDict(TGClass_QuarloTreeNode* ANode, const QString& ADictDesc);
  // The code accepts an attribute of type "grad", "tiefe" or "zahl"; a key-prefixed code in
  // the dictionary of its key.
  bool CodeAcceptsNumberAttribute(TGClass_QuarloTreeNode* ANode);
  bool IsDepthInLayer(TGClass_QuarloTreeNode* ANode);
  bool IsDepthAttribute(TGClass_QuarloTreeNode* ANode);
  bool IsQuantityOrIntensity(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AOther);
  bool HasPreviousOfType(TGClass_QuarloTreeNode* ANode, const QString& ADictDesc, const QString& ATypeName);
  bool HasMainComponent();
  int CountMainComponents();
  bool AttributeGroupHasMainComponent(TGClass_QuarloTreeNode* ANode);
  // ANode's code is an allowed attribute of AOwner's (an enumeration or transition stands
  // for its first member); both looked up with the alternative dictionary (empty or "S3SART").
  bool IsAllowedAttributeOf(TGClass_QuarloTreeNode* AOwner, TGClass_QuarloTreeNode* ANode,
                            const QString& AAlterDict = QString());
  bool IsAllowedAttributeOfOwner(TGClass_QuarloTreeNode* ANode);
  bool FirstAttributeAllowed(TGClass_QuarloTreeNode* ANode);
  // The first member of ANode's attribute group that ANode may describe.
  bool FindAllowedAttributeInGroup(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode*& AFound);
  // The code that accepts ANode as its attribute: forward for "Attri_" and "Art_B" codes,
  // else backward, along the siblings, then the enclosing enumeration's first member (never
  // the enumeration that holds ANode); nullptr when none.
  TGClass_QuarloTreeNode* FindOwnerForAttribute(TGClass_QuarloTreeNode* ANode);
  // The last hit, over the previous siblings with children, of a code accepting ATypeName.
  TGClass_QuarloTreeNode* FindTypedInPreviousSiblings(TGClass_QuarloTreeNode* ANode, const QString& ATypeName);
  bool NeedsKeySwap(TLayerType ALayerType, TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AOwner,
                    const QString& AMainRock) const;

  // --- text helpers
  static QString AppendAttributeText(const QString& s, const QString& AAttr);
  static QString OwnerWithAttributeText(const TGClass_QuarloTreeNode* ANode);
  static QString NodeCaption(const TGClass_QuarloTreeNode* ANode);

  // --- restructuring
  static void MoveBehind(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest);
  static void MoveAndDelete(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest);
  static void TakeOverNode(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* ADest);
  static void SwapTextWithGrandparent(TGClass_QuarloTreeNode* ANode);
  static void TransitionToEnumeration(TGClass_QuarloTreeNode* ANode);
  static TGClass_QuarloTreeNode* FindInSubtree(TGClass_QuarloTreeNode* ANode, const QString& AText);
  // Makes ANode an attribute of AOwner (line 9276 in the action list).
  void AttachAttribute(TGClass_QuarloTreeNode* AOwner, TGClass_QuarloTreeNode* ANode);
  void InsertIntoEnumeration(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AList);
  // The code and the first member of its attribute group change places (line 9272).
  void SwapKeyWithAttribute(TGClass_QuarloTreeNode* ANode);
  void AddToEnumeration(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AOther);
  void AttachAndCollect(TGClass_QuarloTreeNode* AOwner, TGClass_QuarloTreeNode* ANode);
  void AttachToNextAsAttribute(TGClass_QuarloTreeNode* ANode);
  void SwapWithPrevious(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AFound);
  // ANode takes AOther as its layer-type attribute (or the other way round); true when
  // merged (the caller deletes AOther).
  bool MergeLayerTypeCodes(TGClass_QuarloTreeNode* ANode, TGClass_QuarloTreeNode* AOther);
  // A node whose text holds "(", "-" or "," takes the parsed description of it.
  void ReparseNode(TGClass_QuarloTreeNode* ANode);

  // --- text output and reports
  // The SEP3 text of ANode's subtree (the whole tree when nullptr); rewrites that subtree.
  QString TreeToText(TQuarloTreeSEP3& ATree, TGClass_QuarloTreeNode* ANode) const;
  // TreeToText of a copy of the converter's tree.
  QString WholeTreeText() const;
  // The number of such copies made so far by all converters (what the copies cost is a
  // figure of the conversion's benchmark).
  static quint64 TreeTextCopies();
  static QString GroupText(const TGClass_QuarloTreeNode* ANode, bool AInBrackets);
  void AddConvertMessage(quint16 AMsgNo, const QString& AArg, QStringList& AList) const;
  QString GetMessageText(const QString& AErrorMessage);

 private:
  TQuarloPtr<TQuarloTreeSEP3> FTree;
  // The dictionary code of a node (looked up with AAlterDict when given); nullptr when the
  // code is not found. An enumeration or transition stands for its first member.
  const TGClass_DictionaryCode* DictCodeOf(TGClass_QuarloTreeNode* ANode, const QString& AAlterDict);
  QString CodeTextOf(TGClass_QuarloTreeNode* ANode);
};

// The head of a conversion report: message 9108 underlined, 9109 and the original text.
QString ConversionReportHead(const QString& AOriginal);
// Two line breaks, the heading of AHeading with ":" and a line break.
QString ConversionReportHeading(quint16 AHeading);
