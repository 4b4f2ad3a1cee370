// The classification steps of a layer query run: the layer classifications a run reports and
// the tokens of their conditions and expressions.
#include <algorithm>
#include <optional>

#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.SQLText.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

using namespace SVQ_ResultLayers;

void TGClass_SVQ_LayerQuery::SVQMain_InitLayerQueryExecute(const TQuarloObjectLayerQueryInfo& Info) {
  FQuarloObjectInfo = Info;
}

void TGClass_SVQ_LayerQuery::PrepareClassLayers(qint32 AnID) {
  ClassLayers.clear();
  const TGClass_SVQ_Operation* classification = FindClassification(AnID);
  if (!classification) return;
  QList<qint32> taken;
  if (classification->OperationID0()) {
    for (const TGClass_SVQ_Layer* layer : ItemsOf<TGClass_SVQ_Layer>(Definitions()->Layers()))
      taken.append(qint32(layer->LayerID()));
  } else {
    const TGClass_IDList* ids = classification->IDs();
    for (qsizetype i = 0; i < ids->Count(); ++i) taken.append(qint32(ids->GetID(i)));
  }
  const auto addAll = [this](const TGClass_IDList* AList) {
    for (qsizetype i = 0; i < AList->Count(); ++i) ClassLayers.Add(qint32(AList->GetID(i)));
  };
  for (qint32 id : taken) {
    ClassLayers.Add(id);
    if (const TGClass_SVQ_Layer* layer = FindLayer(id)) {
      addAll(layer->LayerSearch()->LayerSubMust());
      addAll(layer->LayerSearch()->LayerSubOEDef());
    }
  }
  std::sort(ClassLayers.begin(), ClassLayers.end());
}

void TGClass_SVQ_LayerQuery::AddLayerParamsToList(const QString& Inhalt, QStringList& ParamList, bool IDsOnly) {
  QString work = Inhalt;
  qsizetype start = work.indexOf(u'$');
  while (start >= 0) {
    // A clause token ends at its ":", a variable or field token at its closing "$"; the
    // nearer one ends the token, so a variable before a clause stays a token of its own.
    const qsizetype colon = work.indexOf(u':', start + 1);
    const qsizetype dollar = work.indexOf(u'$', start + 1);
    qsizetype end = -1;
    if (colon >= 0 && dollar >= 0)
      end = std::min(colon, dollar);
    else
      end = colon >= 0 ? colon : dollar;
    if (end < 0) break;
    const QString token = work.mid(start, end - start + 1);
    if ((!IDsOnly || IsClauselID(token)) && !ParamList.contains(token, Qt::CaseInsensitive)) ParamList.append(token);
    work.replace(start, end - start + 1, QStringLiteral("#"));
    start = work.indexOf(u'$', start + 1);
  }
}

// ---------------------------------------------------------------------------------------
// Tokens and their values

void TGClass_SVQ_LayerQuery::PrepareClassification(qint32 AnID) {
  FConditionAnswers.clear();
  FValueAnswers.clear();
  FPlan.Valid = false;
  Definitions()->Clausels()->Prepare();
  PrepareClassLayers(AnID);
}

void TGClass_SVQ_LayerQuery::BuildLayerParamList(qint32 AnID, QStringList& List, bool IDsOnly) {
  // The object type's depth variables of variable type 1 by their value kinds.
  QStringList depthFrom, depthTo, thickness;
  if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions()) {
    const auto names = [&](qint32 AKind, QStringList& AOut) {
      definitions->AddObjectTypeVarsToList(FQuarloObjectInfo.ObjectDescriptor, 1, AKind, AOut);  // "%" + name
    };
    names(15, depthFrom);
    names(17, depthFrom);
    depthFrom << QStringLiteral("DEPTHFROM");
    names(16, depthTo);
    names(18, depthTo);
    depthTo << QStringLiteral("DEPTHTO");
    names(2, thickness);
  } else {
    depthFrom << QStringLiteral("DEPTHFROM");
    depthTo << QStringLiteral("DEPTHTO");
  }
  const auto usesAny = [](const QString& AText, const QStringList& ANames) {
    for (const QString& n : ANames)
      if (!n.isEmpty() && AText.contains(n, Qt::CaseInsensitive)) return true;
    return false;
  };

  QList<TGClass_SVQ_Layer*> layers;
  if (AnID != 0) {
    PrepareClassLayers(AnID);
    for (qint32 id : ClassLayers)
      if (TGClass_SVQ_Layer* l = FindLayer(id)) layers << l;
  } else {
    layers = ItemsOf<TGClass_SVQ_Layer>(Definitions()->Layers()).ToList();
  }
  for (TGClass_SVQ_Layer* layer : layers) {
    if (!layer->LayerDef().isEmpty()) AddLayerParamsToList(layer->LayerDef(), List, IDsOnly);
    const QString expression = layer->LayerResult()->ResultExpression();
    if (expression.isEmpty()) continue;
    layer->ExprHasDepthF = false;
    layer->ExprHasDepthT = false;
    AddLayerParamsToList(expression, List, IDsOnly);
    const bool both = usesAny(expression, thickness);
    layer->ExprHasDepthF = both || usesAny(expression, depthFrom);
    layer->ExprHasDepthT = both || usesAny(expression, depthTo);
  }
}

namespace {

const QString TrueText = QStringLiteral("(1=1)");
const QString FalseText = QStringLiteral("(1=0)");
const QString NumericNull = QStringLiteral("NumericNULL");

// The text inside the last square brackets of a token; empty without.
QString LastBracketText(const QString& AToken) {
  const qsizetype close = AToken.lastIndexOf(u']');
  if (close < 0) return {};
  const qsizetype open = AToken.lastIndexOf(u'[', close);
  return open < 0 ? QString() : AToken.mid(open + 1, close - open - 1);
}

// The value of a numeric token: with a "NULL" comparison option ("[NULL>=5]") the truth of
// the comparison, an empty value counting as true; else the number itself, NumericNULL
// when it is empty. A value that is not a number goes in as a text literal, so that it
// cannot change what the condition says: comparing it fails.
QString NumericTokenValue(const QString& AToken, const QString& AValue) {
  const QString option = LastBracketText(AToken);
  if (option.startsWith(QLatin1String("NULL"))) {
    if (AValue.trimmed().isEmpty()) return TrueText;
    const QString rest = option.mid(4).trimmed();
    for (const char* op : {">=", "<=", "<>", "<", ">", "="}) {
      const QLatin1String o(op);
      if (!rest.startsWith(o)) continue;
      const qsizetype null = AValue.indexOf(QLatin1String("NULL"));
      const QString number = (null < 0 ? AValue : AValue.left(null)).trimmed();
      return CompareNumberTexts(number, rest.mid(o.size()).trimmed(), o) ? TrueText : FalseText;
    }
    return FalseText;
  }
  const QString value = AValue.trimmed();
  if (value.isEmpty()) return NumericNull;
  if (IsSqlNumberText(value)) return value;
  if (QString dot = value; IsSqlNumberText(dot.replace(u',', u'.'))) return dot;
  return FieldValueToSqlLiteral(value, quardft_Text, false);
}

// The value text of a token line ("token\tvalue"); false when it has none.
bool TokenValue(const QString& ALine, QString& AToken, QString& AValue) {
  const qsizetype tab = ALine.indexOf(u'\t');
  if (tab < 0) return false;
  AToken = ALine.left(tab);
  AValue = ALine.mid(tab + 1);
  return true;
}

// AText with every token of AList that has a value replaced by it (any case, in order);
// ATokens: the indices of the tokens AText holds.
QString ReplaceTokens(QString AText, const QStringList& AList, const QList<qsizetype>& ATokens) {
  QString token, value;
  for (qsizetype i : ATokens)
    if (TokenValue(AList[i], token, value)) AText.replace(token, value, Qt::CaseInsensitive);
  return AText;
}

// The indices of the tokens of AList that AText holds, in list order.
QList<qsizetype> TokensIn(const QString& AText, const QStringList& AList) {
  QList<qsizetype> out;
  for (qsizetype i = 0; i < AList.size(); ++i)
    if (AText.contains(AList[i], Qt::CaseInsensitive)) out << i;
  return out;
}

}  // namespace

void TGClass_SVQ_LayerQuery::MakeRunPlan(qint32 AnID) {
  FPlan = TRunPlan{};
  BuildLayerParamList(AnID, FPlan.Params, false);
  for (qint32 id : ClassLayers) {
    TGClass_SVQ_Layer* layer = FindLayer(id);
    FPlan.Layers << layer;
    FPlan.DefTokens << (layer ? TokensIn(layer->LayerDef(), FPlan.Params) : QList<qsizetype>());
    FPlan.ExprTokens << (layer ? TokensIn(layer->LayerResult()->ResultExpression(), FPlan.Params) : QList<qsizetype>());
  }
  FPlan.ID = AnID;
  FPlan.Valid = true;
}

void TGClass_SVQ_LayerQuery::EvaluateLayerTokens(qint32 AnID, TGClass_TableStructure& Structure, QStringList& List,
                                                 TSVO_QSSchicht& Schicht, bool& TokenError) {
  // The token list depends on the classification alone: it is made once per run.
  if (!FPlan.Valid || FPlan.ID != AnID) MakeRunPlan(AnID);
  List = FPlan.Params;
  TokenError = false;
  if (List.isEmpty()) return;
  TokenError = true;
  TLTO_CalculatedLocTypeVars variables;
  variables.SetLAYERInfo(Schicht.HG, Schicht.LG, FQuarloObjectInfo.BoreholeElevation, 1.0, 4);
  const TGClass_FieldDefs* fields = Structure.FieldDefs();
  TGClass_Record* record = Schicht.PLayerRecord;
  QList<TGClass_SVQ_Clausel*> clauses;
  for (qsizetype i = 0; i < List.size(); ++i) {
    const QString token = List[i];
    if (IsClauselID(token)) {
      const qint32 id = GetClauselID(token);
      if (id == -1) return;
      if (id == 0) {
        List[i] = token + u'\t' + TrueText;
        Schicht.CalcLay.TrueClausels.Add(0);
        continue;
      }
      TGClass_SVQ_Clausel* clause = FindClausel(id);
      const int field = clause && fields ? fields->FindFieldIndex(clause->ClauselField()) : -1;
      if (field < 0) return;
      clause->FieldNr = field;
      clause->FieldDict = fields->Field(field)->Field_Dic();
      clause->ParamIdx = qint32(i);
      clauses << clause;
      continue;
    }
    QString value;
    TQuarloFieldType kind = quardft_Text;
    if (FQuarloObjectInfo.OnTranslateRecordData)
      value = FQuarloObjectInfo.OnTranslateRecordData(token, 0, CurrentUnitSystemName(), record, &Structure,
                                                       &variables, kind);
    if (kind == quardft_Int || kind == quardft_Double)
      value = NumericTokenValue(token, value);
    else
      value = FieldValueToSqlLiteral(value, kind, false);
    List[i] = token + u'\t' + value;
  }
  // Clauses on one field follow one another and share the field's code tree.
  std::stable_sort(clauses.begin(), clauses.end(),
                   [](const TGClass_SVQ_Clausel* L, const TGClass_SVQ_Clausel* R) { return L->FieldNr < R->FieldNr; });
  if (!FCodeTree) FCodeTree = TQuarloTreeSEP3::CreateRoot();
  qint32 previous = -1;
  TSVQ_CodeNodes nodes;
  for (TGClass_SVQ_Clausel* clause : clauses) {
    const bool rebuild = clause->FieldNr > previous;
    previous = clause->FieldNr;
    const QString text = record ? record->GetValue(clause->FieldNr) : QString();
    const bool isTrue = clause->ClauselTrue(*FCodeTree, clause->FieldDict, text, rebuild, nodes);
    List[clause->ParamIdx] += u'\t' + (isTrue ? TrueText : FalseText);
    if (isTrue) Schicht.CalcLay.TrueClausels.Add(qint32(clause->ClauselID()));
  }
  TokenError = false;
}

bool TGClass_SVQ_LayerQuery::CalculateLayerClassifications(qint32 AnID, TGClass_TableStructure& Structure,
                                                           TSVO_QSSchicht& Schicht) {
  bool tokenError = false;
  EvaluateLayerTokens(AnID, Structure, Tokens, Schicht, tokenError);
  // Unlike a run whose last condition decides, any failure of this layer counts: a token
  // error or a condition that raised is never reported as a success by a later condition.
  bool result = !tokenError;
  const bool isSub = Schicht.IsSub;
  for (qsizetype k = 0; k < FPlan.Layers.size(); ++k) {
    TGClass_SVQ_Layer* layer = FPlan.Layers[k];
    if (!layer) continue;
    const qint32 id = ClassLayers[k];
    auto* entry = new TSVQ_CalculatedSingleLayer;
    entry->LayerID = quint16(id);
    entry->LayerErr = tokenError;
    entry->LayerTrue = false;
    Schicht.CalcLay.CalculatedLayers.Add(entry);

    const TSVQ_LayerSearch search = layer->LayerSearch()->LayerSearch();
    if ((search == qls_subonly && !isSub) || (search == qls_mainonly && isSub)) continue;
    const TSVQ_GrundWasser water = layer->LayerGroundWater()->GroundWater();
    if (water != qlw_egal) {
      if (!FQuarloObjectInfo.HasGroundWaterLevel) continue;
      const double level = FQuarloObjectInfo.GroundWaterLevel;
      if (water == qlw_oben ? !(Schicht.LG <= level) : !(Schicht.HG >= level)) continue;
    }
    if (layer->LayerDef().isEmpty()) continue;

    const QString condition = ReplaceTokens(layer->LayerDef(), Tokens, FPlan.DefTokens[k]);
    if (condition.contains(NumericNull)) continue;  // an empty number: not true, no error
    auto answer = FConditionAnswers.constFind(condition);
    if (answer == FConditionAnswers.cend()) {
      qint8 a = 2;
      try {
        a = CalculateFormelCondition(condition) ? 1 : 0;
      } catch (const std::exception&) {
      }
      answer = FConditionAnswers.insert(condition, a);
    }
    if (*answer == 2) {
      entry->LayerErr = true;
      result = false;
      continue;
    }
    entry->LayerTrue = *answer == 1;
    entry->LayerErr = false;  // this condition could be evaluated, whatever the other tokens
    const QString expression = layer->LayerResult()->ResultExpression();
    if (!entry->LayerTrue || expression.isEmpty()) continue;
    if (isSub && ((Schicht.HGTCalc && layer->ExprHasDepthF) || (Schicht.LGTCalc && layer->ExprHasDepthT))) continue;
    const QString replaced = ReplaceTokens(expression, Tokens, FPlan.ExprTokens[k]);
    auto value = FValueAnswers.constFind(replaced);
    if (value == FValueAnswers.cend()) {
      double v = 0;
      const bool ok = CalculateFormelValue(replaced, v);
      value = FValueAnswers.insert(replaced, {ok, ok ? v : 0});
    }
    entry->ExprErr = !value->first;
    entry->ExprValue = value->second;
  }
  return result;
}

bool TGClass_SVQ_LayerQuery::CalculateClassification(qint32 AnID, TGClass_TableStructure& Structure,
                                                     TSVO_QSchichten& Schichten) {
  const qsizetype count = Schichten.Schichten.Count();
  std::optional<TProgressScope> progress;
  if (count > 1) progress.emplace(quint16(1494), qint32(count + 1));
  bool result = true;
  for (qsizetype i = 0; i < count; ++i) {
    if (progress) TProgressScope::Step(ResStr(2185) + QStringLiteral(" : ") + QString::number(i));
    TSVO_QMSchicht* main = Schichten.Schichten.At(i);
    if (!CalculateLayerClassifications(AnID, Structure, main->MSchicht)) result = false;
    for (TSVO_QSSchicht* sub : main->SubSchichten.List())
      if (!CalculateLayerClassifications(AnID, Structure, *sub)) result = false;
  }
  ApplyClassificationRules(*this, AnID, Schichten);
  return result;
}
