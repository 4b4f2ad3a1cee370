/*
 * Holds the stored definitions as property objects that refer to each other by number, not by
 * pointer: a packet lists classification IDs in LayerList, a sequence lists packets in PaketList.
 * Packets also carry run-time state, which ties the steps of a run to an order.
 * MakeClassificationFromGeneralisation prepares the packets and fills ExprParams, GeneraliseLayers
 * then numbers the storeys through ActStockNr, and CalculatePaketExpression reads ExprParams last.
 */
#pragma once
// The definitions of a layer query: the clauses, the layer classifications (a condition over
// clauses per layer, with sub-layer and groundwater options, a fill sign and a result
// expression), the layer packets (consecutive layers of given classifications within
// thickness and interbedding limits) and the layer packet sequences (ordered packets,
// optionally within a depth interval).

#include <QString>

#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Clausel.h"

class TGClass_InputPropertiesValues;

enum TSVQ_LayerSearch : quint8 { qls_egal, qls_subonly, qls_mainonly };
enum TSVQ_LayerSub : quint8 { qsu_egal, qsu_ohne, qsu_can, qsu_must };
enum TSVQ_LayerSubOnlyExcl : quint8 { qsu_only, qsu_excl };
enum TSVQ_GrundWasser : quint8 { qlw_egal, qlw_oben, qlw_unten, qlw_zwischen };
enum TSVQ_FolgenTiefe : quint8 { qlf_begin, qlf_full, qlf_end };

// LayerSubMust and LayerSubOEDef hold classification IDs, so one classification can point at
// others of the same collection.
class TGClass_SVQ_LayerSearch : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_LayerSearch, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, LayerSearch, TSVQ_LayerSearch, qls_egal),
                    (Enum, 2, LayerSub, TSVQ_LayerSub, qsu_egal),
                    (Child, 3, LayerSubMust, TGClass_IDList),
                    (Enum, 4, LayerSubOE, TSVQ_LayerSubOnlyExcl, qsu_only),
                    (Child, 5, LayerSubOEDef, TGClass_IDList))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 43; }
  // Passed on to the owning layer query.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  // The protected constructor leaves creation to the class factories, such as CreateRoot; a plain
  // new or a local variable does not compile outside the class family.
  TGClass_SVQ_LayerSearch() = default;
};

class TGClass_SVQ_GroundWater : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_GroundWater, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, GroundWater, TSVQ_GrundWasser, qlw_egal))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 79; }

 protected:
  TGClass_SVQ_GroundWater() = default;
};

// Shared by classifications, packets and sequences, so a change here affects all three. For a
// packet, an empty ResultExpression means that no value is calculated.
class TGClass_SVQ_ResultParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_ResultParams, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, ResultGUID), (String, 2, ResultExpression), (String, 3, ResultParams))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 46; }

 protected:
  TGClass_SVQ_ResultParams() = default;
};

// LayerID is 16 bits wide although ID lists hold 32-bit values, so a list entry above 65535 can
// match no classification.
class TGClass_SVQ_Layer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Layer, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, LayerID),
                    (String, 2, LayerName),
                    (String, 3, LayerDef),
                    (Child, 4, LayerSearch, TGClass_SVQ_LayerSearch),
                    (Child, 5, LayerGroundWater, TGClass_SVQ_GroundWater),
                    (Child, 6, LayerSign, TGClass_GraphicSign),
                    (Child, 7, LayerResult, TGClass_SVQ_ResultParams))
 public:
  bool ExprHasDepthF = false;
  bool ExprHasDepthT = false;

  // True when AnID stands in LayerSubMust or LayerSubOEDef.
  bool HasLinkToThisLayerID(quint32 AnID) const;
  // Formel with the result parameters ($name$, any case, decimal comma as point) and then
  // OperationParams' own parameters put in, evaluated; CalcError when it cannot be.
  double CalculateFormel(const QString& Formel, const TGClass_InputPropertiesValues* OperationParams,
                         bool& CalcError) const;

  void InitRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 329; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_Layer() = default;
};

class TGClass_SVQ_Layers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Layers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SVQ_Layer, 9))
 public:
  bool HasLinkToThisLayerID(quint32 AnID) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 329; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;

 protected:
  TGClass_SVQ_Layers() = default;
};

// With MaechtIncZw on, foreign layers inside a run count towards its thickness; with it off, just
// the packet's own layers do. A run of 2 m, a foreign 0.5 m and another 1 m gives 3.5 m or 3 m,
// and that figure goes to the minimum and maximum checks.
class TGClass_SVQ_PaketThickness : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_PaketThickness, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, LegeMaechtFest), (Bool, 2, MaechtIncZw, true), (Real, 3, MinMaecht),
                    (Real, 4, MaxMaecht))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 251; }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_PaketThickness() = default;
};

// Limits for the foreign layers that interrupt a run. Each applies when its Use flag is set, and
// the exact value still passes. With foreign layers of 0.3 m and 0.4 m, MaechtEinzel 0.5 passes
// because the thickest has 0.4 m, while MaechtSumme 0.6 fails at 0.7 m. Neighbouring foreign
// layers with an equal PaketID were joined beforehand and count once in AnzahlEinzel.
class TGClass_SVQ_PaketGeneral : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_PaketGeneral, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseMaechtEinzel), (Real, 2, MaechtEinzel), (Bool, 3, UseMaechtSumme),
                    (Real, 4, MaechtSumme), (Bool, 5, UseAnzahlEinzel), (Int16, 6, AnzahlEinzel))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 328; }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_PaketGeneral() = default;
};

// For a packet, an empty StockwerkList admits every storey. Otherwise a storey whose number is not
// listed loses its PaketID: with the list {2}, storey 1 is released and storey 2 stays.
class TGClass_SVQ_Stockwerk : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Stockwerk, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, StockwerkList, TGClass_IDList))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }

 protected:
  TGClass_SVQ_Stockwerk() = default;
};

// When a classification stands in the lists of several packets of a run, the lowest PaketID gets
// the layer, whatever the collection order. PaketID 0 marks a result layer without a packet, so a
// real packet needs another number.
class TGClass_SVQ_Paket : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Paket, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, PaketID),
                    (String, 2, PaketName),
                    (Child, 3, LayerList, TGClass_IDList),
                    (Child, 4, PaketThickness, TGClass_SVQ_PaketThickness, 1),
                    (Child, 5, PaketGeneral, TGClass_SVQ_PaketGeneral, 2),
                    (Child, 6, PaketStockwerk, TGClass_SVQ_Stockwerk, 3),
                    (Child, 7, PaketSign, TGClass_GraphicSign, 4),
                    (Child, 8, PaketResult, TGClass_SVQ_ResultParams, 5))
 public:
  // The $ macros of the result expression. CalculatePaketExpression replaces just those listed
  // here; a macro that is not listed stays in the text it evaluates.
  TStringList ExprParams;
  // Number of the last accepted storey. It is raised before use, so the first storey gets 1, and a
  // rejected run takes no number. GeneraliseLayers counts on from the value it finds, so this must
  // be 0 at the start for the numbers in StockwerkList to fit.
  qint32 ActStockNr = 0;

  void Prepare();
  // Tested each time a run reaches a further layer of the packet; a failure stops the growth and
  // the run keeps its earlier end.
  bool IsPaketMaxMaechtOK(double Maecht) const;
  // Tested on the finished run, because one that is too thin at first may still grow. On failure
  // just the head layer loses its PaketID; the layers behind it are tried again as heads.
  bool IsPaketMinMaechtOK(double Maecht) const;
  // Without this permission a run ends at its head layer: equal neighbours are already joined, so
  // a further layer of the packet can lie only behind a foreign one.
  bool AllowEinSchalt() const;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 327; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_Paket() = default;
};

class TGClass_SVQ_Pakete : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Pakete, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SVQ_Paket, 9))
 public:
  bool HasLinkToThisLayerID(quint32 AnID) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 327; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;

 protected:
  TGClass_SVQ_Pakete() = default;
};

class TGClass_SVQ_FolgeDepth : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_FolgeDepth, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, TiefenCheck), (Real, 2, TiefeMin), (Real, 3, TiefeMax),
                    (Enum, 4, TiefenBereich, TSVQ_FolgenTiefe, qlf_full))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 251; }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_FolgeDepth() = default;
};

class TGClass_SVQ_Folge : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Folge, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, FolgeID),
                    (String, 2, FolgeName),
                    (Child, 3, PaketList, TGClass_IDList),
                    (Child, 4, FolgeDepth, TGClass_SVQ_FolgeDepth, 1),
                    (Child, 5, FolgeGroundWater, TGClass_SVQ_GroundWater, 2),
                    (Child, 6, FolgeStockwerk, TGClass_SVQ_Stockwerk, 3),
                    (Child, 7, FolgeSign, TGClass_GraphicSign, 4),
                    (Child, 8, FolgeResult, TGClass_SVQ_ResultParams))
 public:
  qint32 ActStockNr = 0;

  void InitRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 252; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_Folge() = default;
};

class TGClass_SVQ_Folgen : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Folgen, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SVQ_Folge, 9))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 252; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;

 protected:
  TGClass_SVQ_Folgen() = default;
};

// The collections stand in order of dependency: packets build on classifications, sequences on
// packets. A generalisation whose single ID is 0 takes the whole Pakete collection, so a packet
// added there joins it without an edit.
class TGClass_SVQ_Definitions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Definitions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Clausels, TGClass_SVQ_Clausels, 1),
                    (Child, 2, Layers, TGClass_SVQ_Layers, 2),
                    (Child, 3, Pakete, TGClass_SVQ_Pakete, 3),
                    (Child, 4, Folgen, TGClass_SVQ_Folgen, 4))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }

 protected:
  TGClass_SVQ_Definitions() = default;
};
