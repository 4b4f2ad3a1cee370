// A layer query run on the layer table of one object: the layers read into result layers
// (all of them, one record, or those within a depth range), classified, generalised into
// packets where asked, and handed back as result rows or as log pictures with result signs.
#include <array>
#include <bit>
#include <memory>

#include "base/Ext_math.h"
#include "base/SignRecords.h"
#include "objecttypes/SV_GraphicPics.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

using namespace SVQ_ResultLayers;

namespace {

// The number of result layers (main and sub-layers) with an entry whose evaluation failed.
qint32 ErrorLayerCount(const TSVO_QSchichten& Schichten) {
  // One failed entry is enough, so a layer counts once however many of its entries failed.
  // Sub-layers count on their own: a main layer and two of its components with failures add 3.
  const auto failed = [](const TSVO_QSSchicht& L) {
    for (const TSVQ_CalculatedSingleLayer* e : L.CalcLay.CalculatedLayers.List())
      if (e->LayerErr) return true;
    return false;
  };
  qint32 n = 0;
  for (const TSVO_QMSchicht* m : Schichten.Schichten.List()) {
    n += failed(m->MSchicht) ? 1 : 0;
    for (const TSVO_QSSchicht* s : m->SubSchichten.List()) n += failed(*s) ? 1 : 0;
  }
  return n;
}

QString Fixed4(double AValue) { return QString::number(AValue, 'f', 4); }

// The texts of the last few numbers written with 4 decimals, by their exact bits: a layer's
// top is the bottom of the layer above, and layers of one thickness follow one another.
class TFixed4Texts {
 public:
  // The reference points into the ring and holds only until its entry is overwritten, so a caller
  // uses the text at once. Comparing bits instead of values keeps 0.0 and -0.0 apart, whose texts
  // differ in the sign.
  const QString& Text(double AValue) {
    const quint64 bits = std::bit_cast<quint64>(AValue);
    for (TEntry& e : FEntries)
      if (e.Set && e.Bits == bits) return e.Text;
    // A miss overwrites the entry written longest ago; a hit does not move FNext. After four
    // different values the fifth replaces the first, even if the first was just used.
    TEntry& e = FEntries[FNext];
    FNext = (FNext + 1) % FEntries.size();
    e.Set = true;
    e.Bits = bits;
    e.Text = Fixed4(AValue);
    return e.Text;
  }

 private:
  struct TEntry {
    // Without this flag an unused entry, whose Bits are 0, would match the value 0.0 and give back
    // an empty text.
    bool Set = false;
    quint64 Bits = 0;
    QString Text;
  };
  std::array<TEntry, 4> FEntries;
  size_t FNext = 0;
};

}  // namespace

// Appends the layers to Schichten and then evaluates the classification on them. UseRange goes
// before Record: with a range the whole table is read and Record is ignored. A table without
// structure or records gives qlqce_OK and adds no layer, so callers must expect an empty list on
// success.
TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteClassification(qint32 AnID, TGClass_Table& Table, TGClass_Record* Record,
                                                              bool UseRange, double Von, double Bis, bool Auto,
                                                              TSVO_QSchichten& Schichten) {
  if (!FindClassification(AnID)) return qlqce_opid;
  if (ObjectTypeDesc().compare(FQuarloObjectInfo.ObjectDescriptor, Qt::CaseInsensitive) != 0) return qlqce_loctype;
  PrepareClassification(AnID);
  TGClass_TableStructure* structure = Table.TableStructure();
  if (!structure) return qlqce_OK;
  const bool nullBased = structure->Description()->NullBasedLayers();
  const TLayerDepthFields fields = Table.LayerDepthFields();
  const bool components = fields.Components;
  const int cntFld = fields.LayerCnt;
  const int fromFld = structure->GetDepthFromFldNr();
  const int toFld = fields.To;
  const int count = Table.GetTypeDependedRecordCount(-1);
  if (count <= 0) return qlqce_OK;

  // The main records in order (a layer with its components counts once), with their
  // indexes in the table data.
  QList<TGClass_Record*> layers;
  QList<int> indexes;
  layers.reserve(count);
  indexes.reserve(count);
  const TGClass_TableData* data = Table.GetTableData();
  const int records = data->RecordCount();
  // The scan ends as soon as count main records are found, even if further records follow.
  for (int i = 0; i < records && layers.size() < count; ++i) {
    TGClass_Record* r = data->Record(i);
    // In a table with components a main record has 0 in its count field. The component records are
    // passed over here because AddLayerRecord attaches them to their main layer.
    if (!components || r->GetValueInt(cntFld) == 0) {
      layers << r;
      indexes << i;
    }
  }
  // The main result layers share one allocation, room for every main record (within a range
  // the places not taken go with the room).
  TSVQ_LayerRoom room(Record && !UseRange ? 0 : layers.size());
  // Each layer's bottom read once (it is the top of the next); nothing changes the table here.
  TLayerDepthMemo memo;
  if (UseRange) {
    // Carries the bottom of the layer before into the check of the next one, starting at 0 for the
    // first.
    double from = 0;
    for (qsizetype i = 0; i < layers.size(); ++i) {
      double to = from;
      const bool counts =
          Table.CheckLayerRecordRange(layers[i], int(i), nullBased, components, fromFld, toFld, from, to);
      if (counts) {
        // With Auto the overlap is not computed, so a layer from 2 to 5 keeps 2 to 5 whatever Von
        // and Bis are. Without Auto an empty range (Von equal to Bis) takes no layer at all.
        double lo = from, hi = to;
        const bool inside = Auto || (Von != Bis && IntervalOverlap(from, to, Von, Bis, lo, hi));
        if (inside) AddLayerRecord(Table, fields, layers[i], indexes[i], lo, hi, true, Schichten, &room, &memo);
      }
      // Done for layers that do not count or lie outside the range too, so that the next layer
      // still starts from the right depth.
      from = to;
    }
  } else if (Record) {
    // The index of a single record is not known here, so -1 makes AddLayerRecord search for it.
    // Neither room nor memo is worth having for one layer.
    AddLayerRecord(Table, fields, Record, -1, 0, 0, false, Schichten);
  } else {
    for (qsizetype i = 0; i < layers.size(); ++i)
      AddLayerRecord(Table, fields, layers[i], indexes[i], 0, 0, false, Schichten, &room, &memo);
  }
  // A failed calculation leaves the layers in Schichten; the callers ask SVQRunHasResults whether
  // the code still allows their use.
  return CalculateClassification(AnID, *structure, Schichten) ? qlqce_OK : qlqce_calc;
}

// Works in two passes: a temporary classification made from the generalisation is run like any
// other, by its own ID, and GeneraliseLayers then works on the classified layers under the
// generalisation's AnID.
TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteGeneralisation(qint32 AnID, TGClass_Table& Table, bool UseRange,
                                                              double Von, double Bis, bool Auto,
                                                              TSVO_QSchichten& Schichten) {
  TGClass_SVQ_Operation* temporary = MakeClassificationFromGeneralisation(AnID);
  if (!temporary) return qlqce_opid;
  TSVQ_ClassError result = qlqce_OK;
  // The temporary operation is a plain pointer, so it has to be freed on the exception path as
  // well as after a normal return.
  try {
    result = ExecuteClassification(qint32(temporary->OperationID()), Table, nullptr, UseRange, Von, Bis, Auto,
                                   Schichten);
  } catch (...) {
    FreeRunOperation(temporary);
    throw;
  }
  FreeRunOperation(temporary);
  // The count check also protects the dereference below: for a table without structure the
  // classification returns qlqce_OK and adds nothing, so a list that came in empty ends here.
  if (!SVQRunHasResults(result) || Schichten.Schichten.Count() == 0) return result;
  TGClass_TableStructure* structure = Table.TableStructure();
  GeneraliseLayers(AnID, *structure, Schichten);
  return result;
}

// Runs the operation over the whole table, without a depth range, and appends the rows to ResTab,
// which is not emptied first. On false no row was added and ErrorLayers stays 0.
bool TGClass_SVQ_LayerQuery::SVQMain_CalcOperationLayer(qint32 OpType, TGClass_Table& LayerTable, qint32 AOperationID,
                                                        const QString& PrjID, const QString& QLQ_ID,
                                                        TGClass_Table& ResTab, TSVQ_CalculationOptions Options,
                                                        bool& HasNotUniqueIDS, qint32* ErrorLayers) {
  HasNotUniqueIDS = false;
  if (ErrorLayers) *ErrorLayers = 0;
  TSVO_QSchichten schichten;
  TSVQ_ClassError result = qlqce_opid;
  switch (OpType) {
    case qlqo_class:
      result = ExecuteClassification(AOperationID, LayerTable, nullptr, false, 0, 0, false, schichten);
      break;
    case qlqo_general: result = ExecuteGeneralisation(AOperationID, LayerTable, false, 0, 0, false, schichten); break;
    case qlqo_abfolge: result = ExecuteProfileType(AOperationID, LayerTable, false, 0, 0, false, schichten); break;
    default: result = ExecuteCalculation(AOperationID, LayerTable, schichten); break;
  }
  if (!SVQRunHasResults(result)) return false;
  if (ErrorLayers) *ErrorLayers = ErrorLayerCount(schichten);

  // The texts every row of the run shares, or that repeat from row to row, made once.
  const QString objectID = QString::number(FQuarloObjectInfo.ObjectID);
  // Two rings, so that thicknesses and values do not push out depths. For layers 0 to 2.5 and 2.5
  // to 5 the second row finds its top in depths and its thickness 2.5 in values.
  TFixed4Texts depths, values;
  QString mainText;
  // MainID is an unsigned 16-bit number and can never equal -1, so the first row makes its text
  // even when its ID is 0.
  qint32 mainID = -1;
  const auto appendRow = [&](const TSVO_QSSchicht& ALayer, const TSVO_QLQExecuteResult& R) {
    TGClass_Record* row = ResTab.AppendRecord();
    row->SetValue(0, PrjID);
    row->SetValue(1, objectID);
    row->SetValue(2, QString::number(ALayer.RECID));
    row->SetValue(3, QLQ_ID);
    // A layer without a record has no depths to report; its fields 4 to 6 are left unset.
    if (ALayer.PLayerRecord) {
      row->SetValue(4, depths.Text(ALayer.HG));
      row->SetValue(5, depths.Text(ALayer.LG));
      // A sub-layer with HGTCalc or LGTCalc set gets its depths but no thickness. Main layers get
      // one whatever these flags say.
      if (!ALayer.IsSub || (!ALayer.HGTCalc && !ALayer.LGTCalc)) row->SetValue(6, values.Text(ALayer.LG - ALayer.HG));
    }
    if (qint32(R.MainID) != mainID) {
      mainID = qint32(R.MainID);
      mainText = QString::number(R.MainID);
    }
    row->SetValue(7, mainText);
    // An empty text tells a failed expression from a true result of 0, which is written as 0.0000.
    row->SetValue(8, R.ExprError ? QString() : values.Text(R.ExprValue));
    row->SetValue(9, R.Unique ? QStringLiteral("0") : QStringLiteral("1"));
    // Set by any one row, sub-layer rows included, and not taken back by later rows.
    if (!R.Unique) HasNotUniqueIDS = true;
  };
  for (const TSVO_QMSchicht* m : schichten.Schichten.List()) {
    TSVO_QLQExecuteResult r;
    if (OpType == qlqo_class)
      m->MSchicht.GetExecuteResult(r);
    else if (OpType == qlqo_general || OpType == qlqo_calculation)
      m->MSchicht.GetGeneralResult(r);
    else
      m->MSchicht.GetFolgeResult(r);
    appendRow(m->MSchicht, r);
    // Only classifications report sub-layers, each in a row after its main layer and before the
    // next main layer.
    if (OpType != qlqo_class || (Options & SVQOption(qlcop_WithoutSubLayers))) continue;
    for (const TSVO_QSSchicht* s : m->SubSchichten.List()) {
      TSVO_QLQExecuteResult sr;
      s->GetExecuteResult(sr);
      appendRow(*s, sr);
    }
  }
  return true;
}

// Evaluates the layers within the range and adds one picture per main layer to AResDINPic, top to
// bottom. AResDINPic may be null; the signs are then still worked out, which for a classification
// also fills the result fields of the layer records.
TSVQ_ClassError TGClass_SVQ_LayerQuery::SVQMain_CalcClassificationSign(
    qint32 OpType, TGClass_Table& LayerTable, double Von, double Bis, bool Auto, qint32 AOperationID,
    const TGClass_InputPropertiesValues* OperationParams, TGClass_LogLayerQueryGeothermic* GeothermicOptions,
    SV_GraphicPics::TSVO_LayerPics* AResDINPic, qint32* ErrorLayers) {
  if (ErrorLayers) *ErrorLayers = 0;
  TSVO_QSchichten schichten;
  TLayerSign sign{};
  TConsistencyRefs consistency{};
  ClearConsistencyRefs(consistency);
  TSVQ_ClassError result = qlqce_opid;
  switch (OpType) {
    case qlqo_class:
      result = ExecuteClassification(AOperationID, LayerTable, nullptr, true, Von, Bis, Auto, schichten);
      break;
    case qlqo_general: result = ExecuteGeneralisation(AOperationID, LayerTable, true, Von, Bis, Auto, schichten); break;
    case qlqo_abfolge: result = ExecuteProfileType(AOperationID, LayerTable, true, Von, Bis, Auto, schichten); break;
    case qlqo_geothermic:
      result = ExecuteGeothermic(AOperationID, OperationParams, GeothermicOptions, LayerTable, nullptr, true, Von, Bis,
                                 Auto, schichten);
      break;
    default: break;  // calculations give no pictures
  }
  // Counted before the return below, so a caller learns the number of failed layers even when the
  // result has layers but is not qlqce_OK and no picture is made.
  if (ErrorLayers && SVQRunHasResults(result)) *ErrorLayers = ErrorLayerCount(schichten);
  if (result != qlqce_OK) return result;
  const TGClass_TableStructure* structure = LayerTable.TableStructure();
  for (const TSVO_QMSchicht* m : schichten.Schichten.List()) {
    const TSVO_QSSchicht& layer = m->MSchicht;
    if (OpType == qlqo_class) {
      layer.GetClassSign(*this, *structure, sign);
      if (AResDINPic) AResDINPic->Add(new SV_GraphicPics::TSVO_LayerPic(layer.RangeHG, layer.RangeLG, sign, consistency));
      TLayerSign subSign{};
      // The sub-layers get no picture and subSign is dropped; the calls are needed for the result
      // texts that GetClassSign writes to the component records.
      for (const TSVO_QSSchicht* s : m->SubSchichten.List()) s->GetClassSign(*this, *structure, subSign);
      continue;
    }
    // A new result row for each layer, since its picture keeps it. Without AResDINPic the smart
    // pointer frees it at the end of the pass.
    TQuarloPtr<TGClass_Record> params = TGClass_Record::CreateRoot();
    if (OpType == qlqo_general)
      layer.GetGeneralSign(*this, sign, FQuarloObjectInfo.BoreholeElevation, *params);
    else if (OpType == qlqo_abfolge)
      layer.GetFolgeSign(*this, sign, FQuarloObjectInfo.BoreholeElevation, *params);
    else
      layer.GetGeothermicSign(FindGeothermic(AOperationID), sign, FQuarloObjectInfo.BoreholeElevation, *params);
    if (!AResDINPic) continue;
    auto* pic = new SV_GraphicPics::TSVO_LayerPic(layer.RangeHG, layer.RangeLG, sign, consistency);
    // release hands the row over to the picture; with get the smart pointer would free it while
    // the picture still refers to it.
    pic->SetQLQParams(params.release());
    AResDINPic->Add(pic);
  }
  return result;
}
