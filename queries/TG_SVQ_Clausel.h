#pragma once
// The clauses of a layer query: a test of one field of the layer table (a code text in the
// SEP3 layer-description syntax) against a list of code patterns, with three further
// conditions on the matching code node: its place in the code tree, its place in a
// transition or enumeration, and the attributes it carries. The search definitions keep
// the patterns as texts and are prepared into lists before a run.

#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "base/StringList.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValidInfo.h"

class TQuarloTreeSEP3;
class TGClass_QuarloTreeNode;
class TGClass_Record;
class TGClass_TableStructure;
class TGClass_Dictionary;
class TQuarloObjectCollection;

enum TSVQ_CodePosTree : quint8 { qcpt_egal, qcpt_main, qcpt_attr };
enum TSVQ_CodePosMain : quint8 { qcpm_egal, qcpm_allein, qcpm_can, qcpm_must };
enum TSVQ_CodePosAttr : quint8 { qcpa_egal, qcpa_ohne, qcpa_can, qcpa_must };
enum TSVQ_CodePosOnlyExcl : quint8 { qcp_only, qcp_excl };

// A list of code patterns with optional quantity and sign filters.
class TGClass_SVQ_SearchDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_SearchDef, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SingleDef), (String, 2, SingleQuant), (String, 3, SingleFZ))
 public:
  // Filled by Prepare: the INTREE items first (as "INTREE" + code), then the plain patterns.
  TStringList ListDef;
  TStringList ListQuant;
  TStringList ListFZ;
  // Set by each Prepare to a number no other Prepare of the process gives (0 while the lists
  // are empty), so that a run can tell that the lists are still those it prepared.
  quint64 PrepareStamp = 0;

  bool DefIsEmpty() const { return SingleDef().isEmpty(); }
  void Prepare();
  void InitRuntime() override;
  void FreeRuntime() override;

  // Every pattern matches at least one of the code records (an empty list of patterns
  // passes, an empty code list then fails).
  bool MustTest(const TQuarloObjectCollection& Codes, TGClass_Dictionary* Dic) const;
  // qcp_only: every code record matches a pattern; qcp_excl: none does. An empty list of
  // patterns or of codes passes.
  bool OnlyExclTest(TSVQ_CodePosOnlyExcl Mode, const TQuarloObjectCollection& Codes, TGClass_Dictionary* Dic) const;

 protected:
  TGClass_SVQ_SearchDef() = default;
};

class TGClass_SVQ_ClauselTreePos : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_ClauselTreePos, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ClauselTreePosition, TSVQ_CodePosTree, qcpt_egal))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 221; }

 protected:
  TGClass_SVQ_ClauselTreePos() = default;
};

class TGClass_SVQ_ClauselTransition : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_ClauselTransition, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ClauselTransition, TSVQ_CodePosMain, qcpm_egal),
                    (Bool, 2, AllowTransition),
                    (Bool, 3, AllowSequence),
                    (Child, 4, ClauselMainMust, TGClass_SVQ_SearchDef),
                    (Enum, 5, ClauselMainOE, TSVQ_CodePosOnlyExcl, qcp_only),
                    (Child, 6, ClauselMainOEDef, TGClass_SVQ_SearchDef))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 325; }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_ClauselTransition() = default;
};

class TGClass_SVQ_ClauselAttributes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_ClauselAttributes, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ClauselAttributes, TSVQ_CodePosAttr, qcpa_egal),
                    (Child, 2, ClauselAttrMust, TGClass_SVQ_SearchDef),
                    (Enum, 3, ClauselAttrOE, TSVQ_CodePosOnlyExcl, qcp_only),
                    (Child, 4, ClauselAttrOEDef, TGClass_SVQ_SearchDef))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 326; }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_ClauselAttributes() = default;
};

// The code nodes of a field's code tree as the clauses test them: each code or Munsell
// node with its code information, read once per build of the tree and shared by the
// clauses of that field.
struct TSVQ_CodeNodes {
  std::vector<std::pair<TGClass_QuarloTreeNode*, std::unique_ptr<TSEP3_NodeCodeInfo>>> Items;
  void Read(TQuarloTreeSEP3& ATree);
  // The loaded dictionary of the field, looked up once for the clauses that share the nodes.
  QString DicDescriptor;
  TGClass_Dictionary* Dic = nullptr;
  bool DicKnown = false;
};

class TGClass_SVQ_Clausel : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Clausel, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, ClauselID),
                    (String, 2, ClauselName),
                    (String, 3, ClauselField),
                    (Child, 4, ClauselDef, TGClass_SVQ_SearchDef),
                    (Child, 5, ClauselTreePos, TGClass_SVQ_ClauselTreePos),
                    (Child, 6, ClauselTransition, TGClass_SVQ_ClauselTransition),
                    (Child, 7, ClauselAttributes, TGClass_SVQ_ClauselAttributes))
 public:
  // Run-time members set by the execution before an evaluation.
  qint32 FieldNr = -1;
  QString FieldDict;
  qint32 ParamIdx = -1;

  bool DefIsEmpty() const { return ClauselDef()->DefIsEmpty(); }
  // Prepares the clause's five search definitions.
  void Prepare();
  // True when some code node of the tree of FieldInh matches a pattern and passes the
  // position, transition and attribute tests. The tree is the caller's, rebuilt from
  // FieldInh only when RebuildTree.
  bool ClauselTrue(TQuarloTreeSEP3& TheSEP3Tree, const QString& AFieldDict, const QString& FieldInh, bool RebuildTree);
  // As above, with the tree's code nodes kept by the caller: read again when the tree is
  // rebuilt, else taken as they are.
  bool ClauselTrue(TQuarloTreeSEP3& TheSEP3Tree, const QString& AFieldDict, const QString& FieldInh, bool RebuildTree,
                   TSVQ_CodeNodes& Nodes);
  // The index of the first definition text of ClauselDefs that field AClauselField of
  // ARecord satisfies; -1 when none does.
  qint32 ExecuteSingleClausel(const TGClass_Record& ARecord, const TGClass_TableStructure& ATabStruct,
                              const QString& AClauselField, const TStringList& ClauselDefs);

  void InitRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 322; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_Clausel() = default;

 private:
  bool TreePosTest(const TQuarloTreeSEP3& Tree, const TGClass_QuarloTreeNode* Node) const;
  bool TransitionTest(TQuarloTreeSEP3& Tree, TGClass_QuarloTreeNode* Node, TGClass_Dictionary* Dic) const;
  bool AttributeTest(TQuarloTreeSEP3& Tree, TGClass_QuarloTreeNode* Node, TGClass_Dictionary* Dic) const;
};

class TGClass_SVQ_Clausels : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Clausels, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SVQ_Clausel, 9))
 public:
  void Prepare();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 322; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;

 protected:
  TGClass_SVQ_Clausels() = default;
};

// Orders clauses by FieldNr, so that clauses on one field follow one another.
class TSVQ_ClauselComparer {
 public:
  int Compare(const TGClass_SVQ_Clausel* Left, const TGClass_SVQ_Clausel* Right) const {
    return Left->FieldNr < Right->FieldNr ? -1 : (Left->FieldNr > Right->FieldNr ? 1 : 0);
  }
};

// The clause list of an evaluation: removing an item does not free it, destroying the list
// frees every item still in it; a caller that fills it with clauses it does not own calls
// DeleteAll first.
using TSVQ_ClauselList = TQuarloObjectCollectionBase<TGClass_SVQ_Clausel>;
inline TSVQ_ClauselList::TComparer SVQClauselComparer() {
  return [](const TGClass_SVQ_Clausel* L, const TGClass_SVQ_Clausel* R) { return TSVQ_ClauselComparer().Compare(L, R); };
}

// The identifier rule of the layer query's collections: the smallest positive integer that
// no item of AItem's collection holds in property 1. When OnlyIfTaken, an identifier that
// is free already stays.
void SVQAssignFreeID(TG_Quarlo* AItem, bool OnlyIfTaken);
// Writes the message text into ValidInfo and answers false.
bool SVQFail(TTG_ValidInfo& ValidInfo, quint16 Msg);
// A user class name: AName, or message 3469 when it is empty.
QString SVQNameOrUndefined(const QString& AName);
// Frame option 9, item class, hint 3256, no minimum count: the collections of a layer query.
void SVQFillCollectionInfo(TCollectionOptions& Options, TG_QuarloClass ItemClass);
