#pragma once
// A layer query for object type AObjectType whose one layer class ("Any layer", "1=1") every
// layer falls into, with one classification ("Every layer") of all its layer classes: what the
// tests and the benchmark of stored layer-query executions run.
#include <QString>

#include "objectmodel/Quarlo.TypedAccess.h"
#include "queries/TG_SVQ_LayerQuery.h"

inline TQuarloPtr<TGClass_SVQ_LayerQuery> NewEveryLayerQuery(const QString& AObjectType, qint32* AOperationID = nullptr) {
  TQuarloPtr<TGClass_SVQ_LayerQuery> query = TGClass_SVQ_LayerQuery::CreateRoot();
  query->SetObjectTypeDesc(AObjectType);
  auto* layer = AddItemOf<TGClass_SVQ_Layer>(query->Definitions()->Layers());
  layer->SetLayerName(QStringLiteral("Any layer"));
  layer->SetLayerDef(QStringLiteral("1=1"));
  auto* op = AddItemOf<TGClass_SVQ_Operation>(query->Execute()->Classifications());
  op->SetOperationName(QStringLiteral("Every layer"));
  op->IDs()->SetSeparatedIDs(QStringLiteral("0"), u',', false, false);
  if (AOperationID) *AOperationID = op->OperationID();
  return query;
}
