// Generalisation into layer packets: the classified layers of a run are assigned to the
// packets whose layer classifications they have, neighbours of one packet are joined, each
// uninterrupted run of a packet becomes a storey when its thickness and intercalations
// allow it, storeys the packet does not admit are released, and each packet layer computes
// its packet's result expression over the layers it merged.
#include <algorithm>
#include <limits>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.TextMacros.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

using namespace SVQ_ResultLayers;

namespace {

// The packets of a generalisation: every packet (single ID 0) in collection order, else
// those of its ID list that exist, in list order.
QList<TGClass_SVQ_Paket*> PaketsOf(const TGClass_SVQ_LayerQuery& AQuery, const TGClass_SVQ_Operation& AGeneralisation) {
  QList<TGClass_SVQ_Paket*> pakete;
  if (AGeneralisation.OperationID0()) return ItemsOf<TGClass_SVQ_Paket>(AQuery.Definitions()->Pakete()).ToList();
  for (qsizetype i = 0; i < AGeneralisation.IDs()->Count(); ++i)
    if (TGClass_SVQ_Paket* p = AQuery.FindPaket(qint32(AGeneralisation.IDs()->GetID(i)))) pakete << p;
  return pakete;
}

// A main layer whose packet equals that of the layer kept before it is merged into that
// layer: bottom, range bottom and details; the merged layer is freed with its sub-layers.
void JoinEqualPakete(TSVO_QSchichten& Schichten) {
  auto& list = Schichten.Schichten;
  for (qsizetype i = 1; i < list.Count();) {
    TSVO_QSSchicht& kept = list.At(i - 1)->MSchicht;
    TSVO_QSSchicht& next = list.At(i)->MSchicht;
    if (next.PaketID != kept.PaketID) {
      ++i;
      continue;
    }
    kept.LG = next.LG;
    kept.RangeLG = next.RangeLG;
    kept.MoveGenDetails(next);
    list.AtFree(i);
  }
}

}  // namespace

TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::MakeClassificationFromGeneralisation(qint32 AnID) {
  const TGClass_SVQ_Operation* generalisation = FindGeneralisation(AnID);
  if (!generalisation) return nullptr;
  QList<quint32> layers;
  for (TGClass_SVQ_Paket* paket : PaketsOf(*this, *generalisation)) {
    paket->Prepare();
    for (qsizetype i = 0; i < paket->LayerList()->Count(); ++i) layers << paket->LayerList()->GetID(i);
    const QString expression = paket->PaketResult()->ResultExpression();
    if (!expression.isEmpty()) {
      QStringList macros;
      ListDollarMacros(expression, macros);
      for (const QString& m : macros) paket->ExprParams.Add(m);
    }
  }
  std::sort(layers.begin(), layers.end());
  layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
  // The run-time operation takes the lowest ID that neither a stored classification nor
  // another run-time one holds; it never enters the stored collection.
  qint32 id = 1;
  while (FindClassification(id)) ++id;
  TQuarloPtr<TGClass_SVQ_Operation> classification = TGClass_SVQ_Operation::CreateRoot();
  classification->SetOperationID(quint16(id));
  for (quint32 layer : layers) classification->IDs()->AddID(layer);
  FRunOperations.push_back(std::move(classification));
  return FRunOperations.back().get();
}

void TGClass_SVQ_LayerQuery::PrepareGeneralPakete(qint32 AnID) {
  const TGClass_SVQ_Operation* generalisation = FindGeneralisation(AnID);
  if (!generalisation) return;
  GeneralPakete.clear();
  QList<qint32> ids;
  for (const TGClass_SVQ_Paket* paket : PaketsOf(*this, *generalisation)) ids << qint32(paket->PaketID());
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (qint32 id : ids) GeneralPakete.append(id);
}

void TGClass_SVQ_LayerQuery::GeneraliseLayers(qint32 AnID, const TGClass_TableStructure& AStructure,
                                              TSVO_QSchichten& Schichten) {
  PrepareGeneralPakete(AnID);
  auto& list = Schichten.Schichten;
  // Packet assignment: the first packet (ascending ID) whose layer list holds the layer's
  // classification.
  for (TSVO_QMSchicht* m : list.List()) {
    TSVO_QSSchicht& layer = m->MSchicht;
    TSVO_QLQExecuteResult result;
    layer.GetExecuteResult(result);
    for (qint32 id : GeneralPakete) {
      const TGClass_SVQ_Paket* paket = FindPaket(id);
      if (!paket || !paket->LayerList()->HasID(result.MainID)) continue;
      layer.PaketID = quint16(id);
      layer.AddExecuteResultToGenDetails(layer);
      break;
    }
  }
  JoinEqualPakete(Schichten);

  // Storeys: one instance at a time into a new list.
  TSVO_QSchichten storeys;
  while (list.Count() > 0) {
    TSVO_QSSchicht& head = list.At(0)->MSchicht;
    if (head.PaketID == 0) {
      storeys.Schichten.Add(list.At(0));
      list.AtDelete(0);
      continue;
    }
    TGClass_SVQ_Paket* paket = FindPaket(head.PaketID);
    if (!paket) throw EQuarloError::CreateStr(QStringLiteral("SVQ: packet of a result layer missing"));
    const bool withIntercalations = paket->PaketThickness()->MaechtIncZw();
    // The thickness of the run from the head to index c.
    auto thickness = [&](qsizetype c) {
      double t = 0;
      for (qsizetype i = 0; i <= c; ++i) {
        const TSVO_QSSchicht& l = list.At(i)->MSchicht;
        if (withIntercalations || l.PaketID == head.PaketID) t += l.LG - l.HG;
      }
      return t;
    };
    auto runOK = [&](qsizetype c) {
      if (!paket->IsPaketMaxMaechtOK(thickness(c))) return false;
      if (c == 0) return true;
      if (!paket->AllowEinSchalt()) return false;
      const TGClass_SVQ_PaketGeneral* rules = paket->PaketGeneral();
      int count = 0;
      double largest = 0, sum = 0;
      for (qsizetype i = 1; i <= c; ++i) {
        const TSVO_QSSchicht& l = list.At(i)->MSchicht;
        if (l.PaketID == head.PaketID) continue;
        ++count;
        largest = std::max(largest, l.LG - l.HG);
        sum += l.LG - l.HG;
      }
      return (!rules->UseMaechtEinzel() || largest <= rules->MaechtEinzel()) &&
             (!rules->UseMaechtSumme() || sum <= rules->MaechtSumme()) &&
             (!rules->UseAnzahlEinzel() || rules->AnzahlEinzel() >= count);
    };
    qsizetype b = 0;
    for (qsizetype c = 0; c < list.Count(); ++c) {
      if (list.At(c)->MSchicht.PaketID != head.PaketID) continue;
      if (!runOK(c)) break;
      b = c;
    }
    if (runOK(b) && paket->IsPaketMinMaechtOK(thickness(b))) {
      head.StockNr = ++paket->ActStockNr;
      for (qsizetype i = 1; i <= b; ++i) {
        TSVO_QSSchicht& l = list.At(1)->MSchicht;
        head.LG = l.LG;
        head.RangeLG = l.RangeLG;
        head.MoveGenDetails(l);
        list.AtFree(1);
      }
    } else {
      head.PaketID = 0;
    }
    storeys.Schichten.Add(list.At(0));
    list.AtDelete(0);
  }
  Schichten.AddFrom(storeys);

  // Storeys the packet does not admit are released; neighbours join again.
  for (TSVO_QMSchicht* m : list.List()) {
    TSVO_QSSchicht& layer = m->MSchicht;
    const TGClass_SVQ_Paket* paket = layer.PaketID ? FindPaket(layer.PaketID) : nullptr;
    const TGClass_IDList* admitted = paket ? paket->PaketStockwerk()->StockwerkList() : nullptr;
    if (admitted && admitted->Count() > 0 && !admitted->HasID(quint32(layer.StockNr))) layer.PaketID = 0;
  }
  JoinEqualPakete(Schichten);

  for (TSVO_QMSchicht* m : list.List()) {
    TSVO_QSSchicht& layer = m->MSchicht;
    const TGClass_SVQ_Paket* paket = layer.PaketID ? FindPaket(layer.PaketID) : nullptr;
    if (paket && !paket->PaketResult()->ResultExpression().isEmpty()) CalculatePaketExpression(layer, AStructure, paket);
  }
}

void TGClass_SVQ_LayerQuery::CalculatePaketExpression(TSVO_QSSchicht& Schicht, const TGClass_TableStructure& Structure,
                                                      const TGClass_SVQ_Paket* Paket) const {
  Schicht.PaketExprValue = 0;
  Schicht.PaketExprError = true;
  if (!Paket || Paket->PaketResult()->ResultExpression().isEmpty()) return;
  QString expression = Paket->PaketResult()->ResultExpression();
  const double elevation = FQuarloObjectInfo.BoreholeElevation;
  const TGClass_FieldDefs* fields = Structure.FieldDefs();
  const int depthTo = Structure.GetDepthToFldNr();
  for (int i = 0; i < Paket->ExprParams.Count(); ++i) {
    const QString macro = Paket->ExprParams[i];
    QString name, table, unit, format, condition;
    bool percent = false;
    if (!ParseDollarMacro(macro, name, table, unit, format, condition, percent)) continue;
    QList<double> values;
    bool known = true;
    bool count = false;
    if (percent && name.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0) {
      Schicht.GetGenDetailValues(*Paket, 16, -1, elevation, values);
      count = true;
    } else if (percent) {
      qint32 varType = 0;
      QString varValue;
      const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
      qint32 kind = 0;
      known = definitions &&
              definitions->FindObjectTypeVarDefs(FQuarloObjectInfo.ObjectDescriptor, name, varType, varValue) &&
              varType == 1 && TryStrToIntText(varValue, kind) &&
              (kind == 2 || kind == 15 || kind == 16 || kind == 17 || kind == 18 || kind == 38);
      if (known) Schicht.GetGenDetailValues(*Paket, kind, -1, elevation, values);
    } else {
      int index = -1;
      const TGClass_FieldDef* field = fields ? fields->FindFieldDef(name.toUpper(), index) : nullptr;
      known = field && index > depthTo && field->Field_TypeC() == u'N';
      if (known) Schicht.GetGenDetailValues(*Paket, 0, index, elevation, values);
    }
    QString replacement = macro;
    if (count)
      replacement = QString::number(values.size());
    else if (known && !values.isEmpty())
      replacement = FloatToStrDot(TSVO_QSSchicht::CalcGenDetailValue(values, format));
    expression.replace(macro, replacement, Qt::CaseInsensitive);
  }
  double value = 0;
  const bool ok = CalculateFormelValue(expression, value);
  Schicht.PaketExprValue = ok ? value : 0;
  Schicht.PaketExprError = !ok;
}
