#pragma once
// The SEP3 tree converter of one layer (or of the layers of one borehole): the text rules
// that prepare a SEP1 field text before it is parsed, the code-table rules on the parsed
// tree, the main rock taken from the genesis, and the DABO key lines of a converted tree.
//
// Quoted clear texts are protected before parsing: inside apostrophes a blank, ",", "-",
// "(" and ")" become U+00CA to U+00CE, so that the parser keeps the quoted text as one code;
// the tree rules put them back on every quoted node.

#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/conversion/SepQuarloTreeConverter.h"

class TGClass_ObjectConvertOptions;
class TGClass_SvzCodeTransformer;
class TGClass_SvzCodeTransformDictionary;
namespace layer_conversion {
class TLayerStatistic;
}
using layer_conversion::TLayerStatistic;

// One group of DABO key lines: the sub-list name of the group head and the group's lines.
struct TDABOSubList {
  QString Name;
  QStringList Lines;
};

class TSEP3TreeConverter : public TSEP3TreeConverterBase {
 public:
  // The statistic, options and transformer stay the caller's and may be null. With a
  // transformer that has the "UPPER"/"LOWER" table of "S3PETRO", that table fills the
  // splitter's case lists.
  TSEP3TreeConverter(TLayerStatistic* ALayerStatistic, TGClass_ObjectConvertOptions* AOptions,
                     TGClass_SvzCodeTransformer* ATransformer, bool AWithInterpretation);

  TGClass_SvzCodeTransformer* SvzCodeTransformer() const { return FSvzCodeTransformer; }
  TGClass_ObjectConvertOptions* ConvertOptions() const { return FObjectConvertOptions; }
  TLayerStatistic* StatisticObj() const { return FLayerStatistic; }
  bool WithInterpretation() const { return FWithInterpretation; }

  // --- the passes over one field (ADefDict the field's dictionary descriptor)
  // Text preparation and the conversion rules, no syntax repair.
  void CreateTreeSEP1SEP3Prepare(const QString& ADefDict, const QString& Inhalt, double AOK, double AUK);
  // The syntax repair of a text the first pass converted.
  void CreateTreeSEP1SEP3Modify(const QString& ADefDict, const QString& Inhalt, double AOK, double AUK);
  // Preparation, rules and syntax repair in one pass.
  void CreateTreeSEP1SEP3(const QString& ADefDict, const QString& Inhalt, double AOK, double AUK);
  // The code tables on a text that is SEP3 already; the converted text.
  QString CreateTreeSEPModify(const QString& ADefDict, const QString& AInhalt);
  // The main layer of the field last converted: its SEP3 text (empty when the field could
  // not be made valid) and its errata.
  TSchicht& Hauptschicht() { return FHauptschicht; }

  // --- sub layers
  // The sub layers split off by the passes since the last ClearSubLayers.
  int SubLayerCount() const { return int(FSubschichtList.Count()); }
  TSubSchicht* GetSubLayer(int AIndex) const { return FSubschichtList.Item(AIndex); }
  void ClearSubLayers() { FSubschichtList.FreeAll(); }
  // The attribute code a sub-layer code becomes where it only describes ("lag" -> "lw");
  // any other code unchanged.
  static QString MapSublayerCode(const QString& ACode);
  // Splits the sub layers off the tree: each sub-layer code with the part it describes (its
  // own attributes, else the codes that follow) becomes a recorded sub layer and leaves the
  // tree; lines for ErrList go to AList.
  void SplitSublayers(QStringList& AList);
  bool IsSublayerBoundary(TGClass_QuarloTreeNode* ANode);
  // Converts every recorded sub layer on its own: depths into its errata, the repair, its
  // SEP3 text (kept as it was when it cannot be made valid) and its report texts.
  void MakeSublayers(double AOK, double AUK);
  // Gives a sub layer without main component one at ANode: the layer type's main rock (or
  // the main layer's) for a rock-like layer type or a colour, else a general code.
  void ApplyLayerType(TSubSchicht& ASub, TGClass_QuarloTreeNode* ANode);

  // --- text rules before parsing
  // The "PHRASE" table applied to s; each replacement reported with 9124, each deletion with 9127.
  QString ReplacePhrases(const QString& s);
  // Inside apostrophes: blank, ",", "-", "(" and ")" to U+00CA .. U+00CE.
  static void ProtectQuotedChars(QString& s);
  // The "EXACT" table's replacement of the whole text (reported with 9124); s when none.
  QString ConvertExactText(const QString& s);
  // ";" to ","; the brackets of a text that is one bracketed group removed; trailing "-",
  // "(" and ",", leading "-" and "," removed; unbalanced leading "(" dropped; blanks
  // removed; ",," to "," and "--" to "-" (one pass each).
  static void NormalizeLayerText(QString& s);
  // Moves the quoted clear texts of s, with the words bound to them, into KlarList; true
  // when any was moved.
  bool ExtractClearTexts(QString& s);

  // --- rules on the parsed tree
  void RestoreQuotedNodes();
  // A stratigraphy code with one attribute of the kinds written inside the code ("q(3)")
  // takes it back into its text.
  void MergeStratAttributes();
  // "enl" to "en", "bst" to "bsv".
  void RenameLegacyCodes();
  // A petrography that begins with "G:bo" gets the main rock "Lc" and becomes "G:>bo".
  void ApplyBoRule();
  // The "CODE" tables on every code; true when a code changed. A code marked ">!" loses
  // the mark and stays as it is.
  bool ConvertCodes();
  // The "CODE" table's replacement of one code of the current dictionary; empty when none.
  QString ConvertCodeByTable(const QString& ACode);
  // The "KLAR" table on every quoted node (only with a transformer).
  void ConvertClearTexts();

  // --- foreign entries into the errata
  // The moves of the current field: keyed and typed entries of other fields go into the
  // errata of ASchicht under their key, each reported with 9280.
  void ExtractForeignEntries(TSchicht& ASchicht);
  // The entries whose text begins with AKey (with AOnlyTopLevel only direct entries of the
  // description).
  void ExtractKeyedEntries(const QString& AKey, TSchicht& ASchicht, bool AOnlyTopLevel);
  // The entries whose code has a type of ATargetDict's field.
  void ExtractTypedEntries(const QString& ATargetDict, TSchicht& ASchicht);
  // Deletes the nodes "et".
  void DeleteEtNodes();

  // --- syntax repair
  // Checks the tree and repairs it by the error found until it is valid SEP3 or no repair
  // makes progress; the error number of the last check (0: valid). With ADoRules the bo
  // rule, the code tables and the errata moves run first. The repair steps are capped (four
  // per node and 16 more); a run that reaches the cap ends with a line in ErrList.
  qint32 RepairSyntax(TSchicht& ASchicht, bool ADoRules);
  // The repair steps of the last RepairSyntax.
  int RepairSteps() const { return FRepairSteps; }

  // --- main rock
  // Moves petrogenetic genesis terms into a petrography without main rock; true when a
  // main rock was derived, APetro and AGenese then hold the changed texts.
  bool ExtractPetroFromGenese(QString& APetro, QString& AGenese);
  // The genesis codes of type "Genese_PG", joined, and deleted from the tree.
  QString ExtractGenesisRocks();
  static bool IsTopsoilTerm(const QString& s);
  // The first run of main-rock codes of the tree, joined by "," or "-".
  QString GetMainRock();
  // The distinct texts of the tree's codes.
  void CollectCodes(QStringList& AList) const;

  // --- DABO key lines
  // Both lists cleared, then the matching conversion lines of the tree's codes: mode 0 with
  // quantities and groups, mode 1 the plain line of every matching code.
  void GetDABOText(QStringList& ASVList, QList<TDABOSubList>& ASubSVList, const QStringList& AConvertList,
                   quint8 AModus);

 protected:
  // The transformer's table of the two types for ATabName (the current dictionary when
  // empty); nullptr without transformer or table.
  TGClass_SvzCodeTransformDictionary* Table(const char* ATypeIn, const char* ATypeOut,
                                            const QString& ATabName = QString()) const;

  TLayerStatistic* FLayerStatistic;
  TGClass_ObjectConvertOptions* FObjectConvertOptions;
  TGClass_SvzCodeTransformer* FSvzCodeTransformer;
  bool FWithInterpretation;

  TSchicht FHauptschicht{ltMainLayer};
  QString FInpString;

  // The repair of one error at ANode (nullptr when the check named none).
  virtual void ApplyRepairRule(qint32 AErrorNumber, TGClass_QuarloTreeNode* ANode, TSchicht& ASchicht);
  bool RemoveQuantifier(TGClass_QuarloTreeNode* ANode);
  bool TryRemoveQuantifier(TGClass_QuarloTreeNode* ANode);
  static bool RoundPercent(TGClass_QuarloTreeNode* ANode);
  void RemoveDepth(TGClass_QuarloTreeNode* ANode);
  // "ko:x" of a code of type "Attri_W" or "Attri_M": x becomes its attribute (with the next
  // sibling as a transition inside a transition); false, the text unchanged, otherwise.
  bool ApplyColonAttribute(TGClass_QuarloTreeNode* ANode);
  // A quantity "qn" or "qn1".."qn5": its digit joins the code that takes numbers (the next
  // sibling, its first attribute, or the code after its transition); true when it did.
  bool ApplyQnRule(TGClass_QuarloTreeNode* ANode);
  // A thickness below "ob"/"hgd" (from the top) or "un"/"lgd" (from the bottom) becomes the
  // depth "tb(..)" or "tv(..)"; false for other owners or when the depth is the number.
  bool ThicknessToDepth(TGClass_QuarloTreeNode* ANode);
  // "smX" becomes X with the attribute "sm".
  bool ApplySmPrefix(TGClass_QuarloTreeNode* ANode);
  // The repair of a code that can only be an attribute (error 4055).
  void ApplyAttributeOnlyRule(TGClass_QuarloTreeNode* ANode, TSchicht& ASchicht);
  static TGClass_QuarloTreeNode* FirstAttribute(TGClass_QuarloTreeNode* ANode);
  // The number translation type of the node's dictionary code (0: none).
  int NumberTranslationType(TGClass_QuarloTreeNode* ANode);
  // Deletes ANode and then its operator ancestors (not the root) left without children.
  static void DeleteWithEmptyAncestors(TGClass_QuarloTreeNode* ANode);
  void Report(quint16 AMsgNo, const QString& AArg) { AddConvertMessage(AMsgNo, AArg, ErrList); }

 private:
  int FRepairSteps = 0;
  // The error number the last repair of the main layer left (0: valid); the main layer's
  // own error number stays 0, the statistic's HSErrCode carries it to the caller.
  qint32 FMainError = 0;
  TSchichtList FSubschichtList;
  bool TrySplitSublayer(TGClass_QuarloTreeNode* N, QStringList& AList, TGClass_QuarloTreeNode*& ANext);
  QString ChildDownText(TGClass_QuarloTreeNode* ANode) const;
  QString ForwardText(TGClass_QuarloTreeNode* ANode);
  void DeleteUntilBoundary(TGClass_QuarloTreeNode* ANode);
  // A depth range within the layer becomes a sub layer "lg" that begins with the range:
  // with its owner when it is an attribute of a code that takes no numbers, with its list
  // when it is a member of one, with what follows it or its attributes as an entry of the
  // description; true when it did (N is then the "lg" node).
  bool DepthRangeToLg(TGClass_QuarloTreeNode*& N);
  // A single depth within the layer: a sub layer "lg" of its own, or the head of the list
  // that follows it (then false), or the range from itself to itself.
  bool DepthToLg(TGClass_QuarloTreeNode*& N);
  // Before a split: kinds, quantities and layer-type codes next to the sub-layer code join it.
  void PrepareSublayerNode(TGClass_QuarloTreeNode* N);
  // The previous sibling as the sub layer's text, moved below ANode.
  QString BackwardText(TGClass_QuarloTreeNode* ANode);
  // An inner list takes the place of its outer one: its members stand where it stood.
  static void DissolveInto(TGClass_QuarloTreeNode* AInner);
  // Attribute groups directly inside attribute groups dissolved into them; true when any was.
  static bool DissolveNestedGroups(TQuarloTreeSEP3& ATree);
  TGClass_QuarloTreeNode* TakeDepthRange(TSubSchicht& ASub, TGClass_QuarloTreeNode* ANode);
  TGClass_QuarloTreeNode* TakeDepth(TSubSchicht& ASub, TGClass_QuarloTreeNode* ANode);
  // The split of the passes; false when the sub-layer gate keeps the field unconverted.
  bool SplitAndGate(bool AGate);
  // The field's dictionary and text, and the splitter on it.
  void StartField(const QString& ADefDict, const QString& Inhalt);
  // Phrases, quote protection, exact texts and normalising, in this order.
  void PrepareText();
  // An empty tree and main layer, the statistic's error state cleared.
  void ResetLayerState();
  void BuildTree(double AOK, double AUK);
  // Main rock and codes of a petrography into the statistic.
  void StorePetrographyResults();
  void SetError(qint32 AError);
  qint32 Error() const;
  // Runs APass; when it raises, the main layer and the SEP1 texts are put back as they were.
  template <class F>
  void Guarded(F APass);
  bool ErrataExtractionOn() const;
  void ReportMove(const QString& AText, const QString& AKey);
  void AddDABOLines(const QList<TGClass_QuarloTreeNode*>& ANodes, int AFrom, int ATo, QStringList& AList,
                    QList<TDABOSubList>& ASubSVList, const QStringList& AConvertList, quint8 AModus);
};
