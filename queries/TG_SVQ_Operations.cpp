// What a layer query offers besides a run: its operations by kind with their names and IDs,
// the description rows of the results an operation can produce, and the readable preview
// of how one layer record is classified.
#include "base/Quarlo.StringLists.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace SVQ_ResultLayers;

// Each kind has its own lookup, but the items share the base TG_Quarlo, through which the name is
// read as property 2. An unknown kind or ID gives an empty string.
QString TGClass_SVQ_LayerQuery::GetOperationName(qint32 QLQOp, qint32 AOperationID) const {
  const TG_Quarlo* item = nullptr;
  switch (QLQOp) {
    case qlqo_class: item = FindClassification(AOperationID); break;
    case qlqo_general: item = FindGeneralisation(AOperationID); break;
    case qlqo_abfolge: item = FindProfileType(AOperationID); break;
    case qlqo_calculation: item = FindCalculation(AOperationID); break;
    case qlqo_geothermic: item = FindGeothermic(AOperationID); break;
    default: break;
  }
  return item ? item->GetPVString(2) : QString();
}

// Kinds other than the four named cases fall to the geothermic list, whereas GetOperationName
// returns nothing for a kind it doesn't know. CalculationBasis matters for calculations alone.
void TGClass_SVQ_LayerQuery::GetOperations(qint32 QLQOp, TStringList& List,
                                           TSVQ_CalculationBasis CalculationBasis) const {
  List.BeginUpdate();
  switch (QLQOp) {
    case qlqo_class: Execute()->Classifications()->GetOperationList(List); break;
    case qlqo_general: Execute()->Generalisations()->GetOperationList(List); break;
    case qlqo_abfolge: Execute()->ProfileTypes()->GetOperationList(List); break;
    case qlqo_calculation: Execute()->Calculations()->GetOperationList(List, CalculationBasis); break;
    default: Execute()->Geothermics()->GetOperationList(List); break;
  }
  List.EndUpdate();
}

// Works backwards from the list GetOperations builds, whose lines carry the ID in brackets after
// the name. For "Sand [12]" the brackets stand at 5 and 8, so mid(6, 2) yields 12. The result is
// -1 when no line fits or the ID can't be read.
qint32 TGClass_SVQ_LayerQuery::GetOperationID(qint32 QLQOp, const QString& OperationName) const {
  TStringList list;
  // Asking for every basis keeps a calculation findable whatever it is based on.
  GetOperations(QLQOp, list, qlcb_all);
  const int index = IndexOfTextBeforeBracket(list, OperationName.trimmed(), false);
  if (index < 0) return -1;
  const QString line = list[index];
  // Taking the last brackets lets a name contain some itself: "Sand [fine] [12]" still gives 12.
  const qsizetype open = line.lastIndexOf(u'[');
  const qsizetype close = line.lastIndexOf(u']');
  // A missing closing bracket is -1 and thus also less than open.
  if (open < 0 || close < open) return -1;
  bool ok = false;
  const qint32 id = line.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
  return ok ? id : -1;
}

// Appends one row for each result the operation can produce and leaves rows already in the table
// alone. An unknown ID adds nothing, and neither does a geothermic operation, which ends in the
// default case.
void TGClass_SVQ_LayerQuery::GetResultDescriptions(qint32 QLQOp, qint32 AOperationID, const QString& AQLQID,
                                                   TGClass_Table& DescriptionTable) const {
  const auto row = [&](quint32 AnID, const QString& AName, const QString& AExpression, const QString& AGUID) {
    TGClass_Record* r = DescriptionTable.AppendRecord();
    r->SetValue(0, AQLQID);
    r->SetValue(1, QString::number(AnID));
    r->SetValue(2, AName);
    r->SetValue(3, AExpression);
    r->SetValue(4, AGUID);
  };
  const auto guid = [](const TGClass_SVQ_ResultParams* P) { return QString::number(P->ResultGUID()); };
  // The items an operation names: all of the collection for the single ID 0, else those of
  // its list that exist, in list order.
  const auto chosen = [](const TGClass_SVQ_Operation& AOperation, auto AAll, auto AFind) {
    if (AOperation.OperationID0()) return AAll();
    // decltype takes only the list type from AAll, which is not called here; both ways thus return
    // the same type.
    decltype(AAll()) items;
    for (qsizetype i = 0; i < AOperation.IDs()->Count(); ++i)
      if (auto* item = AFind(qint32(AOperation.IDs()->GetID(i)))) items << item;
    return items;
  };
  switch (QLQOp) {
    case qlqo_class:
      if (const TGClass_SVQ_Operation* op = FindClassification(AOperationID))
        for (const TGClass_SVQ_Layer* l :
             chosen(*op, [&] { return ItemsOf<TGClass_SVQ_Layer>(Definitions()->Layers()).ToList(); },
                    [&](qint32 AnID) { return FindLayer(AnID); }))
          row(l->LayerID(), l->LayerName(), l->LayerResult()->ResultExpression(), guid(l->LayerResult()));
      break;
    case qlqo_general:
      if (const TGClass_SVQ_Operation* op = FindGeneralisation(AOperationID))
        for (const TGClass_SVQ_Paket* p :
             chosen(*op, [&] { return ItemsOf<TGClass_SVQ_Paket>(Definitions()->Pakete()).ToList(); },
                    [&](qint32 AnID) { return FindPaket(AnID); }))
          row(p->PaketID(), p->PaketName(), p->PaketResult()->ResultExpression(), guid(p->PaketResult()));
      break;
    // Sequences have no result expression, so that column stays empty.
    case qlqo_abfolge:
      if (const TGClass_SVQ_Operation* op = FindProfileType(AOperationID))
        for (const TGClass_SVQ_Folge* f :
             chosen(*op, [&] { return ItemsOf<TGClass_SVQ_Folge>(Definitions()->Folgen()).ToList(); },
                    [&](qint32 AnID) { return FindFolge(AnID); }))
          row(f->FolgeID(), f->FolgeName(), QString(), guid(f->FolgeResult()));
      break;
    case qlqo_calculation:
      // The row carries the ID of the calculation's basis, not that of the calculation, and no
      // GUID.
      if (const TGClass_SVQ_Calculation* c = FindCalculation(AOperationID))
        row(c->BasisID(), c->CalculationName(), c->Expression(), QString());
      break;
    default: break;
  }
}

// Classifies a single record outside a full run and writes the outcome as text. False means that
// the query, the classification or the table structure is missing; in the last case
// AResultSignDesc has already been set.
bool TSVQ_LayerQueries::SVQMain_LayerQueryPreview(const QString& AQLQFileName, qint32 AClassificationID,
                                                  const TQuarloObjectLayerQueryInfo& Info, TGClass_Table& ALayerTable,
                                                  TGClass_Record& ALayerRecord, QString& AResultSignDesc,
                                                  TLayerSign& AResultLayerSign, TStringList& AResultText) {
  TGClass_SVQ_LayerQuery* query = LoadLayerQuery(AQLQFileName, true);
  if (!query || !query->FindClassification(AClassificationID)) return false;
  // The object information is set before the classification is prepared, and both precede the
  // calculation below.
  query->SVQMain_InitLayerQueryExecute(Info);
  query->PrepareClassification(AClassificationID);
  AResultSignDesc = query->SignDesc();
  TGClass_TableStructure* structure = ALayerTable.TableStructure();
  if (!structure) return false;
  TSVO_QSchichten layers;
  // UseRange is false, so the two zeros have no effect. The call adds exactly one main layer,
  // which makes At(0) below valid.
  AddLayerRecord(ALayerTable, &ALayerRecord, 0, 0, false, layers);
  query->CalculateClassification(AClassificationID, *structure, layers);
  const TSVO_QMSchicht* main = layers.Schichten.At(0);
  // Besides filling the sign, this writes IDs, names and value into the three fields of
  // ALayerRecord that follow the defined ones, so the caller's record changes.
  main->MSchicht.GetClassSign(*query, *structure, AResultLayerSign);

  const QString rule(120, u'-');
  // Writes two sections for one layer: the classifications that are true with the result value,
  // then the clauses that are true. Number 0 marks the main layer and is not printed.
  const auto block = [&](const TSVO_QSSchicht& ALayer, int ANumber) {
    QString heading = ResStr(ALayer.IsSub ? 2660 : 2659);
    if (ANumber != 0) heading += u' ' + QString::number(ANumber);
    // Sub-layer 2 from 1.2 to 3.5 gets the text 2660 followed by "2 (1.20 - 3.50)".
    heading += QStringLiteral(" (") + QString::number(ALayer.HG, 'f', 2) + QStringLiteral(" - ") +
               QString::number(ALayer.LG, 'f', 2) + u')';
    AResultText.Add(heading + u' ' + ResStr(4089) + u':');
    AResultText.Add(QString());
    for (const TSVQ_CalculatedSingleLayer* e : ALayer.CalcLay.CalculatedLayers.List())
      if (e->LayerTrue)
        if (const TGClass_SVQ_Layer* l = query->FindLayer(e->LayerID))
          AResultText.Add(QStringLiteral("%1: ").arg(e->LayerID, 4, 10, QLatin1Char('0')) + l->LayerName());
    TSVO_QLQExecuteResult result;
    // The value belongs to the first true classification, even when several are listed above; a
    // dash replaces it when its expression failed.
    ALayer.GetExecuteResult(result);
    AResultText.Add(ResStr(4430) +
                    (result.ExprError ? QStringLiteral(": -") : QStringLiteral(": ") + QString::number(result.ExprValue, 'f', 2)));
    AResultText.Add(rule);
    AResultText.Add(QString());
    AResultText.Add(heading + u' ' + ResStr(4085) + u':');
    AResultText.Add(QString());
    for (qint32 id : ALayer.CalcLay.TrueClausels)
      if (const TGClass_SVQ_Clausel* c = query->FindClausel(id))
        AResultText.Add(QStringLiteral("%1: ").arg(id, 4, 10, QLatin1Char('0')) + c->ClauselName());
    AResultText.Add(rule);
    AResultText.Add(QString());
  };
  block(main->MSchicht, 0);
  int number = 0;
  // Sub-layers count from 1, since 0 would drop the number from the heading.
  for (const TSVO_QSSchicht* s : main->SubSchichten.List()) block(*s, ++number);
  return true;
}
