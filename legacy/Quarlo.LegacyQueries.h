#pragma once
// The layer-query classifications ("Quarlo-QLQOBJECT") and object queries
// ("Quarlo30-LOCMESQUERY") of earlier versions as legacy objects, the run-time records of a
// classified borehole's layers, and the messages of a classification's problems. Read only;
// the query subsystem converts them.

#include <QString>
#include <memory>

#include "legacy/Quarlo.LayerQueryCodes.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Collections.h"

// ---------------------------------------------------------------------------------------
// Enumerations (stored as one byte)

enum TGQ_ObjQueryType : quint8 { lqt_SinglePrjSQL, lqt_MultiPrjSQL, lqt_Group };
enum TGQ_ObjQuerySubType : quint8 { lqst_LOC, lqst_MES };
enum TGQ_ObjQueryArt : quint8 { lqa_AllLocs, lqa_LocTypes, lqa_User, lqa_InvTypes, lqa_SysConfig, lqa_ExtObj };
enum TGQ_ObjectType : quint8 { lqot_Unknown, lqot_Location, lqot_Mespoint, lqot_Project, lqot_DataBase };
enum TSVQ_CodePosTree : quint8 { qcpt_egal, qcpt_main, qcpt_attr };
enum TSVQ_CodePosMain : quint8 { qcpm_egal, qcpm_allein, qcpm_can, qcpm_must };
enum TSVQ_CodePosAttr : quint8 { qcpa_egal, qcpa_ohne, qcpa_can, qcpa_must };
enum TSVQ_CodePosOnlyExcl : quint8 { qcp_only, qcp_excl };
enum TSVQ_LayerSearch : quint8 { qls_egal, qls_subonly, qls_mainonly };
enum TSVQ_LayerSub : quint8 { qsu_egal, qsu_ohne, qsu_can, qsu_must };
enum TSVQ_LayerSubOnlyExcl : quint8 { qsu_only, qsu_excl };
enum TSVQ_GrundWasser : quint8 { qlw_egal, qlw_oben, qlw_unten, qlw_zwischen };
enum TSVQ_FolgenTiefe : quint8 { qlf_begin, qlf_full, qlf_end };
enum TSVQ_CalcBasis : quint8 { qlc_layer, qlc_paket, qlc_geothermic, qlc_MultiClassification };
enum TSVQ_Operation : quint8 { qlqo_class, qlqo_general, qlqo_abfolge, qlqo_calculation, qlqo_geothermic };
enum TSVQ_CalculationBasis : quint8 { qlcb_all, qlcb_normal, qlcb_MultiClassifications };

// ---------------------------------------------------------------------------------------
// Layer-query classifications (QLQ Hi: the load version high of "Quarlo-QLQOBJECT")

// A number and a name (not registered).
class TSVO_IDNameObj : public TSObject {
  SOBJECT_CLASS(TSVO_IDNameObj)
 public:
  void Load(TSReader& S) override;
  quint16 ObjID = 0;
  QString ObjName;
};

// A named list of member identifiers (not registered).
class TSVQ_IDSammlung : public TSVO_IDNameObj {
  SOBJECT_CLASS(TSVQ_IDSammlung)
 public:
  void Load(TSReader& S) override;
  QString IDList;
};

class TSVQ_Klass : public TSVQ_IDSammlung {
  SOBJECT_CLASS(TSVQ_Klass)
};
class TSVQ_General : public TSVQ_IDSammlung {
  SOBJECT_CLASS(TSVQ_General)
};
class TSVQ_Abfolge : public TSVQ_IDSammlung {
  SOBJECT_CLASS(TSVQ_Abfolge)
};

// A list of objects in one collection (not registered); Create gives an empty one.
class TSVQ_ObjColl : public TSObject {
  SOBJECT_CLASS(TSVQ_ObjColl)
 public:
  void Load(TSReader& S) override;
  static std::unique_ptr<TSVQ_ObjColl> Create();
  std::unique_ptr<TColl> Objekte;
};

#define SVQ_OBJCOLL(Cls)                                           \
  class Cls : public TSVQ_ObjColl {                                \
    SOBJECT_CLASS(Cls)                                             \
   public:                                                         \
    static std::unique_ptr<Cls> Create() {                         \
      auto c = std::make_unique<Cls>();                            \
      c->Objekte = std::make_unique<TColl>();                      \
      return c;                                                    \
    }                                                              \
  };
SVQ_OBJCOLL(TSVQ_Clausels)
SVQ_OBJCOLL(TSVQ_Layers)
SVQ_OBJCOLL(TSVQ_Klassen)
SVQ_OBJCOLL(TSVQ_Pakete)
SVQ_OBJCOLL(TSVQ_Folgen)
SVQ_OBJCOLL(TSVQ_Generals)
SVQ_OBJCOLL(TSVQ_Abfolgen)
SVQ_OBJCOLL(TSVQ_Calculations)
#undef SVQ_OBJCOLL

class TSVQ_SearchDef : public TSObject {
  SOBJECT_CLASS(TSVQ_SearchDef)
 public:
  void Load(TSReader& S) override;
  QString SingleDef, SingleQuant, SingleFZ;
};

class TSVQ_Clausel : public TSVO_IDNameObj {
  SOBJECT_CLASS(TSVQ_Clausel)
 public:
  void Load(TSReader& S) override;
  qint32 ClauselOpt = 0;
  QString ClauselField;
  std::unique_ptr<TSVQ_SearchDef> ClauselDef;
  quint8 ClauselTree = qcpt_egal;
  quint8 ClauselMain = qcpm_egal;
  quint8 ClauselMainUeb = 0;
  quint8 ClauselMainAuf = 0;
  std::unique_ptr<TSVQ_SearchDef> ClauselMainMust;
  quint8 ClauselMainOE = qcp_only;
  std::unique_ptr<TSVQ_SearchDef> ClauselMainOEDef;
  quint8 ClauselAttr = qcpa_egal;
  std::unique_ptr<TSVQ_SearchDef> ClauselAttrMust;
  quint8 ClauselAttrOE = qcp_only;
  std::unique_ptr<TSVQ_SearchDef> ClauselAttrOEDef;
};

class TSVQ_Layer : public TSVO_IDNameObj {
  SOBJECT_CLASS(TSVQ_Layer)
 public:
  void Load(TSReader& S) override;
  qint32 LayerOpt = 0;
  QString LayerDef;
  quint8 LayerSearch = qls_egal;
  quint8 LayerSub = qsu_egal;
  QString LayerSubMust;
  quint8 LayerSubOE = qsu_only;
  QString LayerSubOEDef;
  quint8 LayerWasser = qlw_egal;
  qint16 LayerSignIdx = 0;
  quint32 LayerSignCol = 0;
  quint32 LayerSignBCol = 0;
  qint32 LayerGUID = 0;
  QString LayerExpr;
};

class TSVQ_Paket : public TSVO_IDNameObj {
  SOBJECT_CLASS(TSVQ_Paket)
 public:
  void Load(TSReader& S) override;
  QString LayerList;
  quint8 Dummy1 = 0;
  bool UseMaechtEinzel = false;
  double MaechtEinzel = 0;
  bool UseMaechtSumme = false;
  double MaechtSumme = 0;
  bool UseAnzahlEinzel = false;
  qint16 AnzahlEinzel = 0;
  bool LegeMaechtFest = false;
  bool MaechtIncZw = false;
  double MinMaecht = 0;
  double MaxMaecht = 0;
  bool MinGEDummy = false;
  bool MaxGEDummy = false;
  qint16 PaketSignIdx = 0;
  quint32 PaketSignCol = 0;
  quint32 PaketSignBCol = 0;
  QString StockNrList;
  QString PaketExpr;
  qint32 PaketGUID = 0;
};

class TSVQ_Folge : public TSVO_IDNameObj {
  SOBJECT_CLASS(TSVQ_Folge)
 public:
  void Load(TSReader& S) override;
  QString FolgeDef;
  qint16 FolgeSignIdx = 0;
  quint32 FolgeSignCol = 0;
  quint32 FolgeSignBCol = 0;
  qint32 FolgeGUID = 0;
  bool TiefenCheck = false;
  double TiefeMin = 0;
  double TiefeMax = 0;
  quint8 TiefenBereich = qlf_begin;
  quint8 FolgeWasser = qlw_egal;
  QString StockNrList;
};

class TSVQ_Calculation : public TSVO_IDNameObj {
  SOBJECT_CLASS(TSVQ_Calculation)
 public:
  void Load(TSReader& S) override;
  quint8 CalcBasis = qlc_layer;
  qint16 BasisID = 0;
  QString Formel;
  qint16 GeneralID = 0;
};

class TSVQ_Classification : public TSObject {
  SOBJECT_CLASS(TSVQ_Classification)
 public:
  // Classes (QLQ Hi 3 or below) and general groups (QLQ Hi 3) stored as a plain collection
  // are taken over into their own classes without losing or doubling an item.
  void Load(TSReader& S) override;
  QString Descriptor;
  QString SignDesc;
  std::unique_ptr<TSVQ_Clausels> CLClausels;
  std::unique_ptr<TSVQ_Layers> CLLayers;
  std::unique_ptr<TSVQ_Klassen> CLKlassen;
  QString GUDicDesc;
  double ModiTimeStamp = 0;
  std::unique_ptr<TSVQ_Pakete> CLPakete;
  std::unique_ptr<TSVQ_Generals> CLGenerals;
  std::unique_ptr<TSVQ_Folgen> CLFolgen;
  std::unique_ptr<TSVQ_Abfolgen> CLAbfolgen;
  std::unique_ptr<TSVQ_Calculations> CLCalculations;
};

// ---------------------------------------------------------------------------------------
// Object queries (LOCMESQUERY Hi: the load version high of "Quarlo30-LOCMESQUERY")

// The base of the selected objects (not registered).
class TGQ_BasicObj : public TSObject {
  SOBJECT_CLASS(TGQ_BasicObj)
};

class TGQ_Location : public TGQ_BasicObj {
  SOBJECT_CLASS(TGQ_Location)
 public:
  void Load(TSReader& S) override;
  qint16 QuIdx = 0;
  qint16 FPrjIdx = 0;
  QString FPrjID;
  qint16 FLocID = 0;
  QString LocName;
};

class TGQ_InvID : public TGQ_BasicObj {
  SOBJECT_CLASS(TGQ_InvID)
 public:
  void Load(TSReader& S) override;
  // The measuring point's identifier kept in InvIDObj.
  QString InvIDAsString() const;
  qint16 QuIdx = 0;
  qint16 FPrjIdx = 0;
  std::unique_ptr<TSVO_InvID> InvIDObj;
  QString MesName;
};

class TGQ_Object : public TGQ_BasicObj {
  SOBJECT_CLASS(TGQ_Object)
 public:
  void Load(TSReader& S) override;
  quint8 ObjType = lqot_Unknown;
  qint16 FPrjIdx = 0;
  std::unique_ptr<TSVO_InvID> InvIDObj;
  QString VisName;
};

class TGQ_AndClausel : public TSObject {
  SOBJECT_CLASS(TGQ_AndClausel)
 public:
  void Load(TSReader& S) override;
  QString TabField;
  QString Clausel;
};

class TGQ_OrClausel : public TSObject {
  SOBJECT_CLASS(TGQ_OrClausel)
 public:
  void Load(TSReader& S) override;
  std::unique_ptr<TColl> AndClausels;  // TGQ_AndClausel
};

class TGQ_VisualField : public TSObject {
  SOBJECT_CLASS(TGQ_VisualField)
 public:
  void Load(TSReader& S) override;
  QString VisField;
  QString ExtText;
  quint8 SortOrder = 0;  // 0 to 2; a stored value above 2 reads 2
};

class TGQ_Abfrage : public TSObject {
  SOBJECT_CLASS(TGQ_Abfrage)
 public:
  void Load(TSReader& S) override;
  QString QName;
  QString QType;
  std::unique_ptr<TColl> Where;      // TGQ_OrClausel
  std::unique_ptr<TColl> VisFields;  // TGQ_VisualField
  bool UseAlternateSQL = false;
  QString AlternateSQL;
};

class TGQ_ObjQuery : public TSObject {
  SOBJECT_CLASS(TGQ_ObjQuery)
 public:
  void Load(TSReader& S) override;
  QString LocQueryName;
  quint8 ObjQuerySubType = lqst_LOC;
  quint8 ObjQueryType = lqt_SinglePrjSQL;
  quint8 ObjQueryArt = lqa_AllLocs;
  bool ShowValues = false;
  std::unique_ptr<TColl> TeilAbfragen;  // TGQ_Abfrage
  std::unique_ptr<TColl> QueryPrjList;  // read for lqt_Group only, else empty
  std::unique_ptr<TColl> QueryObjList;
  quint8 TeilQuerySortO = 0;
  std::unique_ptr<TIVO_Selections> Selections;
};

// ---------------------------------------------------------------------------------------
// Calculated layers (run-time records of the layer-query engine)

class TSVQ_CalculatedSingleLayer {
 public:
  quint16 LayerID = 0;
  bool LayerErr = false;
  bool LayerTrue = false;
  bool ExprErr = true;
  double ExprValue = 0;
};

class TSVQ_CalculatedLayers {
 public:
  TQuarloIntegerCollection TrueClausels;
  TQuarloObjectCollectionBase<TSVQ_CalculatedSingleLayer> CalculatedLayers;
  // The number of layers whose LayerTrue is set.
  qint32 TrueCount() const;
};

// The message numbers of a classification problem and of its hint. Kinds without a row
// change neither output; qlqce_tabs leaves the hint as the caller set it.
void GetLayerQueryProblemMsgNumbers(TSVQ_ClassError AError, bool ASingleQuery, quint16& AMainMsg, quint16& AHintMsg);
