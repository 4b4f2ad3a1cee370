#pragma once
// One layer query: the definitions and execution settings that search the layer
// descriptions of one object type, stored as a layer query file (".QLQ") or as the syntax
// query of an object type (".QLS"), both class streams with the identifier
// "Quarlo-QLQOBJECT". The query keeps the references between its parts intact while it is
// edited: it checks items, refuses deletions of referenced items and decides which child
// objects its tree shows.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Streams.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objects/TG_GroundwaterPictures.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_Execute.h"

class TGClass_Dictionary;
class TGClass_InputPropertiesValues;
class TGClass_ObjectTypeDefinitions;
class TGClass_QuarloTree;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;
namespace SVQ_ResultLayers {
class TSVO_QSSchicht;
class TSVO_QSchichten;
struct TSVQ_CalculatedSingleLayer;
template <class T>
class TSVQ_ItemRoom;
}
namespace SV_GraphicPics {
class TSVO_LayerPics;
}

// The result codes of a run (TSVQ_ClassError, 0 to 6, queries/TG_SVQ_Execute.h): 0 and 5 are
// runs with results, every other code a failure.

class TGClass_SVQ_LayerQuery : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_SVQ_LayerQuery, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ObjectTypeDesc),
                    (String, 2, SignDesc),
                    (DateTime, 3, ModifyTimeStamp),
                    (Child, 4, Definitions, TGClass_SVQ_Definitions),
                    (Child, 5, Execute, TGClass_SVQ_Execute))
 public:
  static constexpr quint16 ClassID = 857;

  // Run-time members.
  TQuarloObjectLayerQueryInfo FQuarloObjectInfo;
  TQuarloIntegerCollection ClassLayers{false};
  TQuarloIntegerCollection GeneralPakete{false};
  bool IsSyntax = false;
  QString SourceFile;

  // Derived properties.
  QString LayerTabDesc() const;
  bool QueryObjectGroundDescription() const;
  bool QueryUIS() const;
  bool QueryVIRA() const;
  bool QueryRAVO() const;

  // The item of the collection whose identifier (property 1) is AnID; nullptr when none.
  TGClass_SVQ_Clausel* FindClausel(qint32 AnID) const;
  TGClass_SVQ_Layer* FindLayer(qint32 AnID) const;
  TGClass_SVQ_Paket* FindPaket(qint32 AnID) const;
  TGClass_SVQ_Folge* FindFolge(qint32 AnID) const;
  TGClass_SVQ_Operation* FindClassification(qint32 AnID) const;
  TGClass_SVQ_Operation* FindGeneralisation(qint32 AnID) const;
  TGClass_SVQ_Operation* FindProfileType(qint32 AnID) const;
  TGClass_SVQ_Calculation* FindCalculation(qint32 AnID) const;
  TGClass_SVQ_Geothermic* FindGeothermic(qint32 AnID) const;

  // A clause token: "$" + clause ID + ":".
  static bool IsClauselID(const QString& S);
  // The number of a clause token; -1 when it is not a number.
  static qint32 GetClauselID(const QString& S);
  // The clause IDs named by the clause tokens of a condition or expression, in order.
  static QList<qint32> ClauselIDsOf(const QString& AText);

  // The operations by kind (0 classification, 1 generalisation, 2 profile type, 3
  // calculation, 4 geothermal operation). The name of one; empty when it does not exist.
  QString GetOperationName(qint32 QLQOp, qint32 AOperationID) const;
  // Appends the "name [id]" lines of the kind's operations (calculations filtered by
  // CalculationBasis; any kind above 3 the geothermal operations).
  void GetOperations(qint32 QLQOp, TStringList& List, TSVQ_CalculationBasis CalculationBasis) const;
  // The ID of the operation named OperationName (trimmed, any case); -1 when none.
  qint32 GetOperationID(qint32 QLQOp, const QString& OperationName) const;
  // One row per result an operation can produce (0 AQLQID, 1 ID, 2 name, 3 result
  // expression, 4 result GUID): the reported layer classifications, packets or sequences;
  // a calculation gives one row with its basis ID. Nothing for a missing operation.
  void GetResultDescriptions(qint32 QLQOp, qint32 AOperationID, const QString& AQLQID,
                             TGClass_Table& DescriptionTable) const;

  // The token list of the last evaluation: one line per token, then a tab and its value once
  // evaluated.
  QStringList Tokens;

  // Takes the object's information for the runs that follow; must precede every run.
  void SVQMain_InitLayerQueryExecute(const TQuarloObjectLayerQueryInfo& Info);
  // Takes the information of the next object of one execution over many objects, begun by
  // SVQMain_InitLayerQueryExecute for its first: as that, but the kept answers and the run
  // plan stay (each run still checks that the clauses, dictionaries, layer classifications
  // and depth variables they were made of are unchanged), so that the conditions, clauses
  // and field texts are answered once for all the objects.
  void SVQMain_NextLayerQueryObject(const TQuarloObjectLayerQueryInfo& Info);

  // Runs operation AOperationID of kind OpType (0 classification, 1 generalisation, 2
  // profile type, any other a calculation) over the whole layer table and appends one
  // row per main layer to ResTab (fields 0 to 9: project, object, record ID, QLQ_ID, top,
  // bottom, thickness, the reported ID, the value, 0 unique / 1 not), for a classification
  // also one per sub-layer unless Options hold qlcop_WithoutSubLayers. False with no rows
  // unless the run has results (codes 0 and 5). ErrorLayers, when given, gets the number of
  // result layers whose evaluation failed (LayerErr): a run of code 5 is complete but for
  // them, and callers report them with the rows.
  bool SVQMain_CalcOperationLayer(qint32 OpType, TGClass_Table& LayerTable, qint32 AOperationID,
                                  const QString& PrjID, const QString& QLQ_ID, TGClass_Table& ResTab,
                                  TSVQ_CalculationOptions Options, bool& HasNotUniqueIDS,
                                  qint32* ErrorLayers = nullptr);
  // Runs the operation over the depth range Von..Bis (all of each counted layer with Auto)
  // and, after code 0, appends one layer picture from RangeHG to RangeLG with its result sign
  // per main layer to AResDINPic (when given): a classification writes the result fields of
  // each layer record, a generalisation, profile type or geothermal operation (with
  // OperationParams and GeothermicOptions) attaches a result row of its packet, sequence or
  // value. Calculations are not served here (code 2).
  TSVQ_ClassError SVQMain_CalcClassificationSign(qint32 OpType, TGClass_Table& LayerTable, double Von, double Bis,
                                                 bool Auto, qint32 AOperationID,
                                                 const TGClass_InputPropertiesValues* OperationParams,
                                                 TGClass_LogLayerQueryGeothermic* GeothermicOptions,
                                                 SV_GraphicPics::TSVO_LayerPics* AResDINPic,
                                                 qint32* ErrorLayers = nullptr);

  // The steps of a classification run.
  // Every clause prepared (unless the last run's preparation still stands), then ClassLayers
  // of classification AnID; the run plan of the last run is kept only while what it is made
  // of reads the same (FPlanInputs), so every run starts here.
  void PrepareClassification(qint32 AnID);
  // The tokens of the conditions and result expressions of the layer classifications of
  // ClassLayers (of every layer classification for AnID 0), appended to List; each result
  // expression notes whether it uses a depth-from or depth-to variable of the object type.
  void BuildLayerParamList(qint32 AnID, QStringList& List, bool IDsOnly);
  // Gives every token of List (rebuilt) its value for Schicht: clause tokens "(1=1)" or
  // "(1=0)" from the clause's code test on its field, other tokens the object's expansion of
  // the text macro against the layer record. TokenError when a clause token names no clause
  // or a field the structure lacks: the tokens are then left unevaluated.
  void EvaluateLayerTokens(qint32 AnID, TGClass_TableStructure& Structure, QStringList& List,
                           SVQ_ResultLayers::TSVO_QSSchicht& Schicht, bool& TokenError);
  // One entry per existing layer classification of ClassLayers on Schicht, its condition
  // and result expression evaluated where the layer's kind and the groundwater allow; false
  // when a token or any condition could not be evaluated. The entries are taken from ARoom
  // when one is given, else from a room of the layer's own.
  bool CalculateLayerClassifications(
      qint32 AnID, TGClass_TableStructure& Structure, SVQ_ResultLayers::TSVO_QSSchicht& Schicht,
      SVQ_ResultLayers::TSVQ_ItemRoom<SVQ_ResultLayers::TSVQ_CalculatedSingleLayer>* ARoom = nullptr);
  // Every main layer and sub-layer evaluated (with a progress window for more than one
  // main layer), then the sub-layer rules and the reported list applied; false when any
  // evaluation failed.
  bool CalculateClassification(qint32 AnID, TGClass_TableStructure& Structure,
                               SVQ_ResultLayers::TSVO_QSchichten& Schichten);
  // Reads the layers of Table (only Record when given and UseRange is false; within
  // Von..Bis with UseRange) into Schichten and classifies them: 2 without the
  // classification, 3 for another object type (before reading), 0 when the table holds no
  // layers, else 0 or 5.
  TSVQ_ClassError ExecuteClassification(qint32 AnID, TGClass_Table& Table, TGClass_Record* Record, bool UseRange,
                                        double Von, double Bis, bool Auto,
                                        SVQ_ResultLayers::TSVO_QSchichten& Schichten);
  // A classification of the packets' layer classifications of generalisation AnID, then
  // GeneraliseLayers; the temporary classification is freed afterwards, also on failure.
  TSVQ_ClassError ExecuteGeneralisation(qint32 AnID, TGClass_Table& Table, bool UseRange, double Von, double Bis,
                                        bool Auto, SVQ_ResultLayers::TSVO_QSchichten& Schichten);
  // Profile types (TG_SVQ_ProfileTypes.cpp). The generalisation of profile type AnID runs,
  // then its sequences are matched from the top down: a matched succession of packets
  // becomes one layer with the sequence and its storey number; storeys the sequence does not
  // admit are released and neighbouring layers outside any sequence joined. 2 without the
  // profile type; the generalisation's code otherwise.
  TSVQ_ClassError ExecuteProfileType(qint32 AnID, TGClass_Table& Table, bool UseRange, double Von, double Bis,
                                     bool Auto, SVQ_ResultLayers::TSVO_QSchichten& Schichten);
  // The temporary generalisation of profile type AnID: the packets of its sequences (every
  // sequence for the single ID 0), ascending and once each; the sequences' IDs are appended
  // to FolgeIDs. nullptr without the profile type. Freed by FreeRunGeneralisation.
  TGClass_SVQ_Operation* MakeGeneralisationFromProfileType(qint32 AnID, TGClass_IDList& FolgeIDs);
  void FreeRunGeneralisation(const TGClass_SVQ_Operation* AOperation);

  // Calculations and geothermal operations (TG_SVQ_Calculations.cpp). A calculation sums
  // the layers of its basis into one result layer without depths (a layer classification or
  // a packet of a generalisation, with its expression over the layers' details) or takes the
  // value of a geothermal operation down to 100; 2 without the calculation or for several
  // classifications.
  TSVQ_ClassError ExecuteCalculation(qint32 AnID, TGClass_Table& Table, SVQ_ResultLayers::TSVO_QSchichten& Schichten);
  // The geothermal layers of operation AnID over its classification's layers (split at the
  // groundwater level), or with the interval display of GeothermicOptions (nullptr: layers)
  // one layer per interval with the thickness-weighted mean; 2 without the operation or its
  // classification, 6 when the intervals cannot be prepared.
  TSVQ_ClassError ExecuteGeothermic(qint32 AnID, const TGClass_InputPropertiesValues* OperationParams,
                                    TGClass_LogLayerQueryGeothermic* GeothermicOptions, TGClass_Table& Table,
                                    TGClass_Record* Record, bool UseRange, double Von, double Bis, bool Auto,
                                    SVQ_ResultLayers::TSVO_QSchichten& Schichten);
  // A temporary classification reporting layer classification AnID alone (the next free
  // ID); freed by FreeRunOperation.
  TGClass_SVQ_Operation* MakeSingleLayerClassification(qint32 AnID);

  // The temporary operations of the runs in progress: found by FindClassification and
  // FindGeneralisation like the stored ones, but never part of the query's stored
  // collections, so a save during a run or a run that raises leaves none behind in the
  // shared query.
  qsizetype RunOperationCount() const { return qsizetype(FRunOperations.size() + FRunGeneralisations.size()); }
  void FreeRunOperation(const TGClass_SVQ_Operation* AOperation);
  // ClassLayers: the layer classifications classification AnID reports (all of them for the
  // single ID 0) and those their sub-layer rules name, one level deep, ascending.
  void PrepareClassLayers(qint32 AnID);
  // Adds the tokens of Inhalt to ParamList, each once (any case): "$" up to the first ":" or
  // the next "$", whichever comes first; with IDsOnly only clause tokens.
  static void AddLayerParamsToList(const QString& Inhalt, QStringList& ParamList, bool IDsOnly);

  // An ad-hoc query of one clause, one layer classification "$1:" with a vector sign and one
  // classification of it.
  // The editor's trees: the nodes of the query, its definitions and its execute object
  // expanded (in a connected tree view; nothing otherwise).
  void ExpandNodesForEdit();
  // The selection tree of the layer-query editor: the parameters of the object type's layer
  // table (modes 1, 2 and 8 of the object type definitions) and of its first data table of
  // table type 18, from ADefs (the system's definitions without).
  void FillFieldTreeView(TGClass_QuarloTree* ATree, const TGClass_ObjectTypeDefinitions* ADefs = nullptr) const;
  void MakeSingleClausel(const QString& ADescriptor, const QString& ASignDesc, const QString& AFld,
                         const QString& AName, const QString& ADef, qint32 ALayerSignIdx, quint32 ALayerSignCol,
                         quint32 ALayerSignBCol);

  // Generalisation into layer packets (TG_SVQ_Generalise.cpp). The temporary classification
  // of generalisation AnID: the layer classifications of its packets (every packet for the
  // single ID 0), a run-time operation with the next ID free among the stored and the
  // run-time classifications (freed by FreeRunOperation); each packet is prepared and takes
  // the dollar macros of its result expression. nullptr without the generalisation.
  TGClass_SVQ_Operation* MakeClassificationFromGeneralisation(qint32 AnID);
  // GeneralPakete: the packet IDs of generalisation AnID, ascending, once each.
  void PrepareGeneralPakete(qint32 AnID);
  // The steps after the classification of a generalisation run, on its classified layers:
  // packet assignment, joining, storeys with their thickness and intercalation rules, the
  // storey filter, joining again and the packet expressions. A layer of a packet that no
  // longer exists raises.
  void GeneraliseLayers(qint32 AnID, const TGClass_TableStructure& AStructure,
                        SVQ_ResultLayers::TSVO_QSchichten& Schichten);
  // PaketExprValue of a packet layer from the packet's result expression over the layer's
  // merged details.
  void CalculatePaketExpression(SVQ_ResultLayers::TSVO_QSSchicht& Schicht, const TGClass_TableStructure& Structure,
                                const TGClass_SVQ_Paket* Paket) const;

  // The cross-reference rules of the query for AClass (one of its items).
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  bool TreeViewUI_CanAddChildClass(TG_Quarlo* ChildClass) override;
  bool IsClauselUsed(qint32 AnID) const;

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // 1633 for another identifier, 1627 for a newer version, 19720 for the old format of
  // version 7 and lower; version 8 is read with string mode 0 (mode 3 again afterwards,
  // also on failure), 9 and higher as they are.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;

  void InitRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 22; }

 protected:
  TGClass_SVQ_LayerQuery() = default;

 private:
  std::vector<TQuarloPtr<TGClass_SVQ_Operation>> FRunOperations;
  std::vector<TQuarloPtr<TGClass_SVQ_Operation>> FRunGeneralisations;
  // One step of a profile type's matching: the head layer of Schichten, with the layers a
  // sequence of FolgeIDs matched from it joined in, moved to Matched.
  void MatchFolge(const TGClass_IDList& FolgeIDs, SVQ_ResultLayers::TSVO_QSchichten& Schichten,
                  SVQ_ResultLayers::TSVO_QSchichten& Matched);
  // What one run keeps between its layers: the code tree
  // the clauses share, rebuilt from each layer's field text, and the answers of the
  // conditions and expressions already evaluated, by their text with the values put in
  // (the formula language has no variables, so the text alone decides; 2 marks a condition
  // that raised).
  TQuarloPtr<TQuarloTreeSEP3> FCodeTree;
  // The token list of the run's classification, its layer classifications in the order of
  // ClassLayers (nullptr where one does not exist) and the tokens each condition and result
  // expression holds; ID is the classification it was made for (Valid false once
  // PrepareClassification finds its inputs changed).
  //
  // Beside them what does not change during the run, so that no layer looks it up again:
  // each clause token with its clause and its two value lines; for the table structure of
  // the run each clause token's field, dictionary and the order in which the tokens are
  // tested (by field, the clauses of one field sharing one code tree), and the first token
  // that cannot be evaluated; the settings each layer classification is tested by, and the
  // answers of its condition by the value lines of its tokens. The clause answers of each
  // field text already tested stand beside them (ClauseAnswers: one answer per clause of
  // the field, in test order).
  struct TPlanToken {
    bool IsClause = false;
    qint32 ClauseID = -1;                   // 0: the clause that is always true; -1: none
    TGClass_SVQ_Clausel* Clause = nullptr;  // nullptr when the query has no such clause
    QString TrueLine, FalseLine;            // "token\t(1=1)", "token\t(1=0)"
    qint32 FieldNr = -1;                    // of the run's structure
    QString FieldDict;
    qint32 ClauseSlot = -1;                 // the clause's place in the query's clause list
    // The kept answers of the token's field dictionary (FTextAnswers.ByDictionary).
    QHash<QString, std::vector<qint8>>* Answers = nullptr;
  };
  struct TPlanLayer {
    TSVQ_LayerSearch Search = qls_egal;
    TSVQ_GrundWasser Water = qlw_egal;
    QString Def, Expression;
    // The depth variables of the result expression (ExprHasDepthF, ExprHasDepthT of the
    // layer classification), given again to the layer when the plan is kept.
    bool DepthF = false, DepthT = false;
    // 0 false, 1 true, 2 raised, 3 an empty number; by the clause answers when every token
    // of the condition is a clause token (a bit per token), else by the token lines.
    QHash<quint64, qint8> ClauseAnswers;
    QHash<QString, qint8> Answers;
    // Those of a condition of at most MaxBitTokens tokens, all clause tokens, by the bits
    // themselves (-1 not evaluated yet) instead of ClauseAnswers.
    static constexpr qsizetype MaxBitTokens = 8;
    std::vector<qint8> BitAnswers;
  };
  struct TRunPlan {
    bool Valid = false;
    qint32 ID = 0;
    QStringList Params;
    QList<TGClass_SVQ_Layer*> Layers;
    QList<QList<qsizetype>> DefTokens, ExprTokens;
    std::vector<TPlanToken> Tokens;  // one per entry of Params
    bool HasValueTokens = false;     // a token that is no clause token
    std::vector<TPlanLayer> LayerTests;  // one per entry of Layers
    const TGClass_TableStructure* Structure = nullptr;  // the structure the fields are of
    qsizetype FailAt = 0;            // the first token that cannot be evaluated; Params.size() for none
    std::vector<qsizetype> ClauseOrder;  // the clause tokens (ID not 0) in test order
  } FPlan;
  void MakeRunPlan(qint32 AnID);
  // The entries each layer gets from the plan: one per existing layer classification.
  qsizetype EntriesPerLayer() const;
  void PlanFields(const TGClass_TableStructure& AStructure);
  // What the plan and ClassLayers of classification ID are made of, read again by each
  // PrepareClassification in the order the plan reads it: the operation, the layer
  // classifications (each item's address and ID, the IDs reported and those of their
  // sub-layer rules, then for each of ClassLayers its condition, result expression, layer
  // and groundwater settings), the object type's depth variables and the clause items'
  // addresses (their stored form is ClauseForm). While all of it is as it was, the plan is
  // kept from run to run with its answers; Keepable is false where that cannot be told (a
  // collection item of another class, the single ID 0), and the plan is then made anew.
  struct TPlanInputs {
    bool Keepable = false;
    std::vector<quint64> Values;
    QStringList Texts;
    QList<qint32> ClassLayers;  // as PrepareClassLayers makes them
  } FPlanInputs, FReadInputs;  // FReadInputs: those of the run in hand, compared with the plan's
  bool ReadPlanInputs(qint32 AnID, TPlanInputs& AInputs) const;
  // The search definitions of the clauses, each with the PrepareStamp the run's Prepare gave
  // it: while the clauses' stored form is unchanged and every definition still has its
  // stamp, the lists Prepare made stand and no run prepares them again.
  std::vector<std::pair<const TGClass_SVQ_SearchDef*, quint64>> FPreparedDefs;
  bool ClausesPrepared();
  void PrepareClauses();
  // The clause answers of the field texts already tested, kept from run to run: by field
  // dictionary, then field text, one answer per clause of the query by its place in the
  // clause list (-1 not tested yet, 0 false, 1 true). An answer depends on the clause, the
  // text and the dictionaries the text's code tree reads alone, so the answers are kept
  // while the clauses stay as they are stored (ClauseForm) and every dictionary descriptor
  // read still names the dictionary it named, with as many codes (Dictionaries: a
  // dictionary edited in place otherwise goes unnoticed until the next execution, as
  // within one run); any change, a new execution (SVQMain_InitLayerQueryExecute; not
  // SVQMain_NextLayerQueryObject) or more than MaxKeptTexts texts starts afresh.
  struct TTextAnswers {
    static constexpr qsizetype MaxKeptTexts = 1 << 16;
    QByteArray ClauseForm;
    qsizetype ClauseCount = 0;
    struct TRead {
      QString Descriptor;
      const TGClass_Dictionary* Dictionary = nullptr;  // not owned; only compared
      qsizetype CodeCount = 0;
    };
    std::vector<TRead> Dictionaries;
    std::map<QString, QHash<QString, std::vector<qint8>>> ByDictionary;
    qsizetype Texts = 0;
    void Clear();
  } FTextAnswers;
  // Keeps FTextAnswers when the clauses are those they were given for; false when they are
  // not (the answers and the plan are then forgotten).
  bool CheckTextAnswerClauses();
  QByteArray FFormRoom;  // the bytes of the last stored form, reused for the next
  // Keeps FTextAnswers when every dictionary they read is still loaded as it was, noting
  // the dictionaries of ADescriptors as read.
  void CheckTextAnswerDictionaries(const QStringList& ADescriptors);
  QHash<QString, qint8> FConditionAnswers;
  QHash<QString, std::pair<bool, double>> FValueAnswers;
  // The lists of true clause IDs given to layers, by the IDs (up to four, 16 bits each, in
  // order): a layer with the same true clauses shares the list's data (copied on a change).
  QHash<quint64, QList<qint32>> FTrueClauseLists;
};
