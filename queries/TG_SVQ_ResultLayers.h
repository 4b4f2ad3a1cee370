#pragma once
// The result layers of a layer query run: one per layer record read (main layers with their
// component sub-layers), what the run found for each (true clauses, one entry per evaluated
// layer classification), the packet, sequence and geothermal values of merged layers, and
// the result each layer reports. Run-time objects, freed when the run ends.
//
// They stand in the namespace SVQ_ResultLayers: the legacy model keeps records of the same
// names for what it reads (legacy/Quarlo.LegacyQueries.h), and the run's own records keep
// their true clauses without duplicates.

#include <QList>
#include <QString>
#include <cstddef>
#include <new>

#include "base/SignRecords.h"
#include "objectmodel/Quarlo.Collections.h"

class TGClass_GraphicSign;
class TGClass_Record;
class TGClass_SVQ_Geothermic;
class TGClass_TableStructure;
class TGClass_IDList;
class TGClass_SVQ_Layer;
class TGClass_SVQ_LayerQuery;
class TGClass_SVQ_Paket;
class TGClass_Table;
struct TLayerDepthFields;
struct TLayerDepthMemo;

namespace SVQ_ResultLayers {

// The header of room for a number of items of one kind in one allocation; the items follow
// it. The room goes when its last item is freed and the TSVQ_ItemRoom that made it is gone.
struct TSVQ_RoomHeader {
  qsizetype Live = 1;  // items handed out and not freed, and the room object
  qsizetype Used = 0;
  qsizetype Size = 0;
  static TSVQ_RoomHeader* Create(qsizetype ACount, size_t AItemSize);
  void* Place(qsizetype I, size_t AItemSize) {
    return reinterpret_cast<char*>(this + 1) + I * qsizetype(AItemSize);
  }
  static void Release(TSVQ_RoomHeader* ARoom) {
    if (--ARoom->Live == 0) Free(ARoom);
  }

 private:
  static void Free(TSVQ_RoomHeader* ARoom);
};

// Room for ACount items of T in one allocation. Take hands out a fresh item (one made by new
// once the room is full); an item is freed as any other, through its Free (which its
// collection calls): one made by new is deleted, one of a room gives its place back.
template <class T>
class TSVQ_ItemRoom {
 public:
  explicit TSVQ_ItemRoom(qsizetype ACount) : FRoom(ACount > 0 ? TSVQ_RoomHeader::Create(ACount, sizeof(T)) : nullptr) {}
  ~TSVQ_ItemRoom() {
    if (FRoom) TSVQ_RoomHeader::Release(FRoom);
  }
  TSVQ_ItemRoom(const TSVQ_ItemRoom&) = delete;
  TSVQ_ItemRoom& operator=(const TSVQ_ItemRoom&) = delete;
  T* Take() {
    static_assert(sizeof(TSVQ_RoomHeader) % alignof(T) == 0 && alignof(T) <= alignof(std::max_align_t));
    if (!FRoom || FRoom->Used >= FRoom->Size) return new T;
    T* item = new (FRoom->Place(FRoom->Used, sizeof(T))) T;
    ++FRoom->Used;
    ++FRoom->Live;
    item->FRoom = FRoom;
    return item;
  }
  // What T's Free does: an item made by new is deleted, one of a room destroyed in place.
  static void FreeItem(T* AItem) {
    TSVQ_RoomHeader* room = AItem->FRoom;
    if (!room) {
      delete AItem;
      return;
    }
    AItem->~T();
    TSVQ_RoomHeader::Release(room);
  }

 private:
  TSVQ_RoomHeader* FRoom = nullptr;
};

struct TSVQ_CalculatedSingleLayer {
  quint16 LayerID = 0;
  bool LayerErr = false;
  bool LayerTrue = false;
  bool ExprErr = true;
  double ExprValue = 0;

  TSVQ_CalculatedSingleLayer() = default;
  // A copy is an entry of its own: it never shares the room of the entry it copies.
  TSVQ_CalculatedSingleLayer(const TSVQ_CalculatedSingleLayer& A)
      : LayerID(A.LayerID), LayerErr(A.LayerErr), LayerTrue(A.LayerTrue), ExprErr(A.ExprErr), ExprValue(A.ExprValue) {}
  TSVQ_CalculatedSingleLayer& operator=(const TSVQ_CalculatedSingleLayer& A) {
    LayerID = A.LayerID;
    LayerErr = A.LayerErr;
    LayerTrue = A.LayerTrue;
    ExprErr = A.ExprErr;
    ExprValue = A.ExprValue;
    return *this;
  }
  // What the entries' list calls to free an entry: one made by new is deleted, one taken
  // from a TSVQ_EntryRoom gives its place back (the room goes with its last entry).
  void Free() { TSVQ_ItemRoom<TSVQ_CalculatedSingleLayer>::FreeItem(this); }

 private:
  friend class TSVQ_ItemRoom<TSVQ_CalculatedSingleLayer>;
  TSVQ_RoomHeader* FRoom = nullptr;
};

// Room for the entries of one run's layers in one allocation.
using TSVQ_EntryRoom = TSVQ_ItemRoom<TSVQ_CalculatedSingleLayer>;

// The entries of a result layer; a run makes room for a layer's entries before it adds them.
class TSVQ_CalculatedSingleLayers : public TQuarloObjectCollectionBase<TSVQ_CalculatedSingleLayer> {
 public:
  void Reserve(qsizetype ACount) { FItems.reserve(ACount); }
};

struct TSVQ_CalculatedLayers {
  TQuarloIntegerCollection TrueClausels{false};
  TSVQ_CalculatedSingleLayers CalculatedLayers;
  // The number of entries with LayerTrue.
  qint32 TrueCount() const;
};


// The result of one layer.
struct TSVO_QLQExecuteResult {
  TGClass_Record* PLayerRecord = nullptr;
  double SHG = 0;
  double SLG = 0;
  quint16 MainID = 0;
  bool Unique = true;
  double ExprValue = 0;
  bool ExprError = true;
};

struct TSVO_QLQExeResult {
  TSVO_QLQExecuteResult QLQExecuteResult;
};

class TSVO_QSSchicht {
 public:
  TGClass_Record* PLayerRecord = nullptr;  // not owned
  qint32 RECID = 0;
  double HG = 0;
  double LG = 0;
  double RangeHG = 0;
  double RangeLG = 0;
  bool IsSub = false;
  bool HGTCalc = false;
  bool LGTCalc = false;
  TSVQ_CalculatedLayers CalcLay;
  quint16 PaketID = 0;
  TQuarloObjectCollectionBase<TSVO_QLQExeResult> GenDetails;
  qint32 StockNr = 0;
  double PaketExprValue = 0;
  bool PaketExprError = true;
  quint16 FolgeID = 0;
  double GeothermicValue = 0;
  double GeothermicValueText = 0;
  bool GeothermicValueError = true;

  // The lowest true layer classification (entries follow the ascending ClassLayers);
  // unique when exactly one is true.
  void GetExecuteResult(TSVO_QLQExecuteResult& R) const;
  void GetGeneralResult(TSVO_QLQExecuteResult& R) const;
  void GetFolgeResult(TSVO_QLQExecuteResult& R) const;
  void AddExecuteResultToGenDetails(const TSVO_QSSchicht& Source);
  void AddGeneralResultToGenDetails(const TSVO_QSSchicht& Source);
  // Moves Source's details, in order, to the end of this layer's details.
  void MoveGenDetails(TSVO_QSSchicht& Source);
  // One value per detail assigned to a layer of APaket: field FldNr of its record, or by
  // ValueType (2 thickness, 15 top, 16 bottom, 17/18 elevations of top/bottom, 38 value).
  void GetGenDetailValues(const TGClass_SVQ_Paket& APaket, qint32 ValueType, qint32 FldNr, double AbsAnsatz,
                          QList<double>& DetailValues) const;
  // "MEAN", "MIN", "MAX", "SUM" (any case); any other format the first value; 0 for none.
  static double CalcGenDetailValue(const QList<double>& DetailValues, const QString& AFormat);
  double Thickness() const { return LG - HG; }
  bool IsOneTrueLayerIDInList(const TGClass_IDList& LayerIDs) const;
  // At least one true entry and every true entry in the list.
  bool AllTrueLayerIDsInList(const TGClass_IDList& LayerIDs) const;
  TGClass_SVQ_Layer* FirstTrueLayer(const TGClass_SVQ_LayerQuery& AClass) const;
  // A hatch entry more, up to four.
  static void AddOneStyle(qint32 RSchraff, quint32 RSignC, quint32 RBackC, TLayerSign& ResultSign);
  // The quantities of the used entries by their count: 1; 3, 3; 3, 4, 4; 4, 4, 4, 4.
  static void MakeResultSign(TLayerSign& ResultSign);
  // A hatch entry more with the main sign of ASign, its sign and background colours.
  static void AddOneStyle(const TGClass_GraphicSign* ASign, TLayerSign& ResultSign);

  // The result signs. GetClassSign: a hatch of each true layer classification (at most
  // four) and the three result fields behind TabStructure's fields of the layer record
  // (IDs and names joined with "; ", the value of a single one); a ground-description layer
  // as the record's tag gets the same three texts. The others fill a result row (fields 3
  // to 7: top, bottom, their elevations below AbsAnsatz and the thickness, 2 decimals) and
  // take the sign of the layer's packet (GetGeneralSign), sequence (GetFolgeSign) or the
  // legend of the geothermal operation (GetGeothermicSign).
  void GetClassSign(const TGClass_SVQ_LayerQuery& AClass, const TGClass_TableStructure& TabStructure,
                    TLayerSign& ResultSign) const;
  void GetGeneralSign(const TGClass_SVQ_LayerQuery& AClass, TLayerSign& ResultSign, double AbsAnsatz,
                      TGClass_Record& QLQParams) const;
  void GetFolgeSign(const TGClass_SVQ_LayerQuery& AClass, TLayerSign& ResultSign, double AbsAnsatz,
                    TGClass_Record& QLQParams) const;
  void GetGeothermicSign(const TGClass_SVQ_Geothermic* UsedGeothermic, TLayerSign& ResultSign, double AbsAnsatz,
                         TGClass_Record& QLQParams) const;
};

class TSVO_QMSchicht {
 public:
  TSVO_QMSchicht() = default;
  TSVO_QMSchicht(const TSVO_QMSchicht&) = delete;
  TSVO_QMSchicht& operator=(const TSVO_QMSchicht&) = delete;
  TSVO_QSSchicht MSchicht;
  TQuarloObjectCollectionBase<TSVO_QSSchicht> SubSchichten;
  double RangeMaecht() const { return MSchicht.RangeLG - MSchicht.RangeHG; }
  void SetHGLG(double ahg, double alg);
  // What the layers' list calls to free a layer: one made by new is deleted, one taken from
  // a TSVQ_LayerRoom gives its place back (the room goes with its last layer).
  void Free() { TSVQ_ItemRoom<TSVO_QMSchicht>::FreeItem(this); }

 private:
  friend class TSVQ_ItemRoom<TSVO_QMSchicht>;
  TSVQ_RoomHeader* FRoom = nullptr;
};

// Room for the main result layers of one run in one allocation.
using TSVQ_LayerRoom = TSVQ_ItemRoom<TSVO_QMSchicht>;

class TSVO_QSchichten {
 public:
  TQuarloObjectCollectionBase<TSVO_QMSchicht> Schichten;  // top to bottom
  // Appends NewSchichten's layers in order and empties it without freeing them.
  void AddFrom(TSVO_QSchichten& NewSchichten);
};

// Appends the main result layer of ARecord (a layer record of ATable) with its top and
// bottom, and, for a table whose layers have components, its sub-layers: each component
// record of the same layer, its missing depths taken from the main layer. With UseRange the
// layers' ranges are clipped to RangeFrom..RangeTo, else they are the layers' depths. A
// component record given as ARecord is marked a sub-layer and gets none.
void AddLayerRecord(const TGClass_Table& ATable, TGClass_Record* ARecord, double RangeFrom, double RangeTo,
                    bool UseRange, TSVO_QSchichten& Schichten);
// The same with ATable's depth fields given (its LayerDepthFields) and ARecord's index in the
// table data as a hint (searched when it does not name ARecord); the main layer is taken
// from ARoom when one is given; AMemo as for TGClass_Table::GetLayerTopBottom.
void AddLayerRecord(const TGClass_Table& ATable, const TLayerDepthFields& AFields,
                    TGClass_Record* ARecord, int AIndexHint, double RangeFrom, double RangeTo, bool UseRange,
                    TSVO_QSchichten& Schichten, TSVQ_LayerRoom* ARoom = nullptr, TLayerDepthMemo* AMemo = nullptr);

// The rules that follow the evaluation of classification AnID of AQuery: a true layer
// classification of a main layer that asks about components (none, may, must; which must be
// there, which alone or which not) stays true only when the sub-layers agree; then, unless
// the classification reports every layer classification (single ID 0), the true entries it
// does not report become false.
void ApplyClassificationRules(const TGClass_SVQ_LayerQuery& AQuery, qint32 AnID, TSVO_QSchichten& Schichten);

}  // namespace SVQ_ResultLayers
