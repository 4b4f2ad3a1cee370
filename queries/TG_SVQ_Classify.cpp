// The classification steps of a layer query run: the layer classifications a run reports and
// the tokens of their conditions and expressions.
#include <algorithm>
#include <array>
#include <optional>

#include <QVarLengthArray>

#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.SQLText.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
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
  FTextAnswers.Clear();
  FConditionAnswers.clear();
  FValueAnswers.clear();
  FTrueClauseLists.clear();
  // The plan's fields point into the kept answers.
  FPlan.Valid = false;
  FPlan.Structure = nullptr;
}

void TGClass_SVQ_LayerQuery::SVQMain_NextLayerQueryObject(const TQuarloObjectLayerQueryInfo& Info) {
  FQuarloObjectInfo = Info;
  // The plan's fields are of the last object's table structure.
  FPlan.Structure = nullptr;
}

void TGClass_SVQ_LayerQuery::TTextAnswers::Clear() {
  ClauseForm.clear();
  ClauseCount = 0;
  Dictionaries.clear();
  ByDictionary.clear();
  Texts = 0;
}

bool TGClass_SVQ_LayerQuery::CheckTextAnswerClauses() {
  TGClass_SVQ_Clausels* clauses = Definitions()->Clausels();
  // The stored form (SaveQuarloClassToBytes) written into the room of the last one, so that
  // the stream neither grows by steps nor asks for new room at every run.
  QByteArray room = std::move(FFormRoom);
  room.resize(0);
  room.reserve(FTextAnswers.ClauseForm.size() + 256);
  TQuarloStream stream(room);
  room = QByteArray();
  clauses->SaveQuarloClassToStream(stream);
  const QByteArray form = stream.Bytes();
  FFormRoom = form;
  if (!FTextAnswers.ClauseForm.isEmpty() && form == FTextAnswers.ClauseForm) return true;
  FTextAnswers.Clear();
  FPlan.Valid = false;
  FPlan.Structure = nullptr;
  FTextAnswers.ClauseForm = form;
  FTextAnswers.ClauseCount = ItemsOf<TGClass_SVQ_Clausel>(clauses).ToList().size();
  return false;
}

void TGClass_SVQ_LayerQuery::CheckTextAnswerDictionaries(const QStringList& ADescriptors) {
  const auto codeCount = [](const TGClass_Dictionary* D) -> qsizetype {
    const TGClass_DictionaryCodes* codes = D ? D->Codes() : nullptr;
    return codes ? codes->CodeCount() : -1;
  };
  auto& known = FTextAnswers.Dictionaries;
  for (const TTextAnswers::TRead& k : known)
    if (const TGClass_Dictionary* now = LoadedDictionaryByDescriptor(k.Descriptor);
        now != k.Dictionary || codeCount(now) != k.CodeCount) {
      const QByteArray form = FTextAnswers.ClauseForm;
      const qsizetype count = FTextAnswers.ClauseCount;
      FTextAnswers.Clear();
      FTextAnswers.ClauseForm = form;
      FTextAnswers.ClauseCount = count;
      break;
    }
  for (const QString& descriptor : ADescriptors) {
    if (descriptor.isEmpty()) continue;
    bool noted = false;
    for (const TTextAnswers::TRead& k : known) noted = noted || k.Descriptor == descriptor;
    if (noted) continue;
    const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(descriptor);
    known.push_back({descriptor, d, codeCount(d)});
  }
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

namespace {
// The five search definitions of a clause, in the order its Prepare prepares them.
std::array<const TGClass_SVQ_SearchDef*, 5> SearchDefsOf(TGClass_SVQ_Clausel& AClause) {
  TGClass_SVQ_ClauselTransition* transition = AClause.ClauselTransition();
  TGClass_SVQ_ClauselAttributes* attributes = AClause.ClauselAttributes();
  return {AClause.ClauselDef(), transition->ClauselMainMust(), transition->ClauselMainOEDef(),
          attributes->ClauselAttrMust(), attributes->ClauselAttrOEDef()};
}
}  // namespace

bool TGClass_SVQ_LayerQuery::ClausesPrepared() {
  size_t n = 0;
  for (TGClass_SVQ_Clausel* c : ItemsOf<TGClass_SVQ_Clausel>(Definitions()->Clausels()))
    for (const TGClass_SVQ_SearchDef* d : SearchDefsOf(*c)) {
      if (n >= FPreparedDefs.size() || FPreparedDefs[n].first != d || FPreparedDefs[n].second != d->PrepareStamp ||
          d->PrepareStamp == 0)
        return false;
      ++n;
    }
  return n == FPreparedDefs.size();
}

void TGClass_SVQ_LayerQuery::PrepareClauses() {
  FPreparedDefs.clear();
  Definitions()->Clausels()->Prepare();
  for (TGClass_SVQ_Clausel* c : ItemsOf<TGClass_SVQ_Clausel>(Definitions()->Clausels()))
    for (const TGClass_SVQ_SearchDef* d : SearchDefsOf(*c)) FPreparedDefs.emplace_back(d, d->PrepareStamp);
}

bool TGClass_SVQ_LayerQuery::ReadPlanInputs(qint32 AnID, TPlanInputs& AInputs) const {
  // Emptied, their room kept for this run's values.
  AInputs.Keepable = false;
  AInputs.Values.clear();
  AInputs.Texts.clear();
  AInputs.ClassLayers.clear();
  std::vector<quint64>& v = AInputs.Values;
  const auto address = [](const void* P) { return quint64(quintptr(P)); };
  v.push_back(quint64(quint32(AnID)));
  const TGClass_SVQ_Operation* operation = FindClassification(AnID);
  v.push_back(address(operation));
  // The single ID 0 reads every layer classification's texts for the token list.
  if (!operation || AnID == 0) return false;

  // The layer classifications as FindLayer finds them: the first item of the ID.
  const TGClass_SVQ_Layers* collection = Definitions()->Layers();
  std::vector<std::pair<const TGClass_SVQ_Layer*, qint64>> items;
  items.reserve(size_t(collection->ItemCount()));
  for (qsizetype i = 0; i < collection->ItemCount(); ++i) {
    const auto* layer = QuarloDynCast<TGClass_SVQ_Layer>(collection->CollectionItemClass(int(i)));
    if (!layer) return false;
    items.emplace_back(layer, qint64(layer->LayerID()));
    v.push_back(address(layer));
    v.push_back(quint64(items.back().second));
  }
  const auto find = [&items](qint32 AnID) -> const TGClass_SVQ_Layer* {
    for (const auto& [layer, id] : items)
      if (id == qint64(AnID)) return layer;
    return nullptr;
  };

  // ClassLayers as PrepareClassLayers makes them.
  QList<qint32> taken;
  const bool all = operation->OperationID0();
  v.push_back(all ? 1 : 0);
  if (all) {
    for (const auto& [layer, id] : items) taken.append(qint32(id));
  } else {
    const TGClass_IDList* ids = operation->IDs();
    for (qsizetype i = 0; i < ids->Count(); ++i) taken.append(qint32(ids->GetID(i)));
  }
  TQuarloIntegerCollection classLayers{false};
  const auto addAll = [&](const TGClass_IDList* AList) {
    v.push_back(quint64(AList->Count()));
    for (qsizetype i = 0; i < AList->Count(); ++i) classLayers.Add(qint32(AList->GetID(i)));
  };
  for (qint32 id : taken) {
    v.push_back(quint64(quint32(id)));
    classLayers.Add(id);
    if (const TGClass_SVQ_Layer* layer = find(id)) {
      addAll(layer->LayerSearch()->LayerSubMust());
      addAll(layer->LayerSearch()->LayerSubOEDef());
    }
  }
  std::sort(classLayers.begin(), classLayers.end());
  for (qint32 id : classLayers) v.push_back(quint64(quint32(id)));
  AInputs.ClassLayers = classLayers;

  // What the plan reads of each of them.
  for (qint32 id : classLayers) {
    const TGClass_SVQ_Layer* layer = find(id);
    v.push_back(address(layer));
    if (!layer) continue;
    AInputs.Texts << layer->LayerDef() << layer->LayerResult()->ResultExpression();
    v.push_back(quint64(layer->LayerSearch()->LayerSearch()));
    v.push_back(quint64(layer->LayerGroundWater()->GroundWater()));
  }

  // The object type's depth variables (BuildLayerParamList).
  AInputs.Texts << FQuarloObjectInfo.ObjectDescriptor;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  v.push_back(address(definitions));
  if (definitions)
    for (const qint32 kind : {15, 17, 16, 18, 2}) {
      QStringList names;
      definitions->AddObjectTypeVarsToList(FQuarloObjectInfo.ObjectDescriptor, 1, kind, names);
      v.push_back(quint64(names.size()));
      AInputs.Texts << names;
    }

  // The clauses the tokens name (their content is in their stored form).
  const TGClass_SVQ_Clausels* clauses = Definitions()->Clausels();
  for (qsizetype i = 0; i < clauses->ItemCount(); ++i) {
    const auto* clause = QuarloDynCast<TGClass_SVQ_Clausel>(clauses->CollectionItemClass(int(i)));
    if (!clause) return false;
    v.push_back(address(clause));
  }
  return true;
}

void TGClass_SVQ_LayerQuery::PrepareClassification(qint32 AnID) {
  // The answers of conditions and expressions by their text stand for the whole execution
  // (the text alone decides); only their number is bounded.
  if (FConditionAnswers.size() > TTextAnswers::MaxKeptTexts) FConditionAnswers.clear();
  if (FValueAnswers.size() > TTextAnswers::MaxKeptTexts) FValueAnswers.clear();
  // The fields of the run's table structure are looked up at every run.
  FPlan.Structure = nullptr;
  const bool clausesKept = CheckTextAnswerClauses();
  if (!clausesKept || !ClausesPrepared()) PrepareClauses();
  TPlanInputs& inputs = FReadInputs;
  const bool keepable = ReadPlanInputs(AnID, inputs);
  if (keepable && FPlanInputs.Keepable && FPlan.Valid && FPlan.ID == AnID && inputs.Values == FPlanInputs.Values &&
      inputs.Texts == FPlanInputs.Texts && inputs.ClassLayers == FPlanInputs.ClassLayers) {
    static_cast<QList<qint32>&>(ClassLayers) = FPlanInputs.ClassLayers;
    for (qsizetype k = 0; k < FPlan.Layers.size(); ++k)
      if (TGClass_SVQ_Layer* layer = FPlan.Layers[k]; layer && !FPlan.LayerTests[size_t(k)].Expression.isEmpty()) {
        layer->ExprHasDepthF = FPlan.LayerTests[size_t(k)].DepthF;
        layer->ExprHasDepthT = FPlan.LayerTests[size_t(k)].DepthT;
      }
    return;
  }
  FPlan.Valid = false;
  std::swap(FPlanInputs, FReadInputs);
  PrepareClassLayers(AnID);
  // Kept only when the inputs name the layer classifications the run takes.
  FPlanInputs.Keepable = keepable && FPlanInputs.ClassLayers == static_cast<const QList<qint32>&>(ClassLayers);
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
    TPlanLayer test;
    if (layer) {
      test.Search = layer->LayerSearch()->LayerSearch();
      test.Water = layer->LayerGroundWater()->GroundWater();
      test.Def = layer->LayerDef();
      test.Expression = layer->LayerResult()->ResultExpression();
      test.DepthF = layer->ExprHasDepthF;
      test.DepthT = layer->ExprHasDepthT;
    }
    FPlan.LayerTests.push_back(std::move(test));
  }
  const QList<TGClass_SVQ_Clausel*> clauses = ItemsOf<TGClass_SVQ_Clausel>(Definitions()->Clausels()).ToList();
  for (const QString& token : FPlan.Params) {
    TPlanToken t;
    t.IsClause = IsClauselID(token);
    if (t.IsClause) {
      t.ClauseID = GetClauselID(token);
      t.Clause = t.ClauseID > 0 ? FindClausel(t.ClauseID) : nullptr;
      t.ClauseSlot = t.Clause ? qint32(clauses.indexOf(t.Clause)) : -1;
      t.TrueLine = token + u'\t' + TrueText;
      t.FalseLine = token + u'\t' + FalseText;
    } else {
      FPlan.HasValueTokens = true;
    }
    FPlan.Tokens.push_back(std::move(t));
  }
  FPlan.ID = AnID;
  FPlan.Valid = true;
}

void TGClass_SVQ_LayerQuery::PlanFields(const TGClass_TableStructure& AStructure) {
  FPlan.Structure = &AStructure;
  FPlan.ClauseOrder.clear();
  FPlan.FailAt = FPlan.Params.size();
  const TGClass_FieldDefs* fields = AStructure.FieldDefs();
  // Each field name looked up once (the clauses of a field name it alike).
  struct TFound {
    QString Name, Dictionary;
    int Field = -1;
  };
  std::vector<TFound> found;
  for (qsizetype i = 0; i < qsizetype(FPlan.Tokens.size()); ++i) {
    TPlanToken& t = FPlan.Tokens[size_t(i)];
    if (!t.IsClause || t.ClauseID == 0) continue;
    // A token that is no number, names no clause or a field the structure lacks ends the
    // evaluation of every layer there.
    const TFound* f = nullptr;
    if (t.Clause && fields) {
      const QString name = t.Clause->ClauselField();
      for (const TFound& k : found)
        if (k.Name == name) f = &k;
      if (!f) {
        TFound k{name, QString(), fields->FindFieldIndex(name)};
        if (k.Field >= 0) k.Dictionary = fields->Field(k.Field)->Field_Dic();
        found.push_back(std::move(k));
        f = &found.back();
      }
    }
    const int field = f ? f->Field : -1;
    if (t.ClauseID == -1 || field < 0) {
      FPlan.FailAt = i;
      break;
    }
    t.FieldNr = field;
    t.FieldDict = f->Dictionary;
    t.Clause->FieldNr = field;
    t.Clause->FieldDict = t.FieldDict;
    t.Clause->ParamIdx = qint32(i);
    FPlan.ClauseOrder.push_back(i);
  }
  // The dictionaries a code tree of these fields reads: the field's own and those its
  // prefixed codes name.
  QStringList read = TQuarloTreeSEP3::PrefixDictionaries();
  for (const qsizetype i : FPlan.ClauseOrder) read << FPlan.Tokens[size_t(i)].FieldDict;
  CheckTextAnswerDictionaries(read);
  for (const qsizetype i : FPlan.ClauseOrder) {
    TPlanToken& t = FPlan.Tokens[size_t(i)];
    t.Answers = t.ClauseSlot >= 0 ? &FTextAnswers.ByDictionary[t.FieldDict] : nullptr;
  }
  // Clauses on one field follow one another and share the field's code tree.
  std::stable_sort(FPlan.ClauseOrder.begin(), FPlan.ClauseOrder.end(), [this](qsizetype L, qsizetype R) {
    return FPlan.Tokens[size_t(L)].FieldNr < FPlan.Tokens[size_t(R)].FieldNr;
  });
}

void TGClass_SVQ_LayerQuery::EvaluateLayerTokens(qint32 AnID, TGClass_TableStructure& Structure, QStringList& List,
                                                 TSVO_QSSchicht& Schicht, bool& TokenError) {
  // The token list depends on the classification alone: it is made once per run.
  if (!FPlan.Valid || FPlan.ID != AnID) MakeRunPlan(AnID);
  if (FPlan.Structure != &Structure) PlanFields(Structure);
  // A list of the caller's own of the right length takes each line in place (the lines of
  // the last layer are overwritten); any other becomes a copy of the tokens first.
  const bool inPlace = List.size() == FPlan.Params.size() && List.isDetached();
  if (!inPlace) List = FPlan.Params;
  const auto bare = [&](qsizetype I) {
    if (inPlace) List[I] = FPlan.Params[I];
  };
  TokenError = false;
  if (List.isEmpty()) return;
  TokenError = true;
  // What this call has put in so far, for a list taken in place: should an evaluation
  // raise, every other line is the bare token, as in a fresh copy.
  qsizetype valuesDone = 0;
  size_t clausesDone = 0;
  // The IDs of the true clauses, added to the layer's list in one step (also should an
  // evaluation raise).
  QVarLengthArray<qint32, 32> trueIDs;
  const auto addTrueIDs = [&] {
    if (trueIDs.isEmpty()) return;
    TQuarloIntegerCollection& ids = Schicht.CalcLay.TrueClausels;
    // A layer without true clauses so far takes the list another layer got for these IDs.
    quint64 key = 0;
    bool keyed = ids.isEmpty() && trueIDs.size() <= 4;
    for (qsizetype n = 0; keyed && n < trueIDs.size(); ++n) {
      keyed = trueIDs[n] > 0 && trueIDs[n] <= 0xFFFF;
      key |= quint64(quint32(trueIDs[n])) << (16 * n);
    }
    if (keyed) {
      auto kept = FTrueClauseLists.constFind(key);
      if (kept == FTrueClauseLists.cend()) {
        if (FTrueClauseLists.size() >= TTextAnswers::MaxKeptTexts) FTrueClauseLists.clear();
        TQuarloIntegerCollection list{false};
        list.reserve(trueIDs.size());
        for (const qint32 id : trueIDs) list.Add(id);
        kept = FTrueClauseLists.insert(key, list);
      }
      static_cast<QList<qint32>&>(ids) = *kept;
      trueIDs.clear();
      return;
    }
    ids.reserve(ids.size() + trueIDs.size());
    for (const qint32 id : trueIDs) ids.Add(id);
    trueIDs.clear();
  };
  try {
    TGClass_Record* record = Schicht.PLayerRecord;
    // The values of the tokens before the first that cannot be evaluated; clause tokens are
    // tested after them.
    std::optional<TLTO_CalculatedLocTypeVars> variables;
    for (qsizetype i = 0; i < FPlan.FailAt; ++i) {
      const TPlanToken& t = FPlan.Tokens[size_t(i)];
      if (t.IsClause) {
        if (t.ClauseID == 0) {
          List[i] = t.TrueLine;
          Schicht.CalcLay.TrueClausels.Add(0);
          valuesDone = i + 1;
        } else if (FPlan.FailAt < FPlan.Params.size()) {
          bare(i);  // not tested: the layer's evaluation ends before the clauses
        }
        continue;
      }
      if (!variables) {
        variables.emplace();
        variables->SetLAYERInfo(Schicht.HG, Schicht.LG, FQuarloObjectInfo.BoreholeElevation, 1.0, 4);
      }
      const QString& token = FPlan.Params[i];
      QString value;
      TQuarloFieldType kind = quardft_Text;
      if (FQuarloObjectInfo.OnTranslateRecordData)
        value = FQuarloObjectInfo.OnTranslateRecordData(token, 0, CurrentUnitSystemName(), record, &Structure,
                                                         &*variables, kind);
      if (kind == quardft_Int || kind == quardft_Double)
        value = NumericTokenValue(token, value);
      else
        value = FieldValueToSqlLiteral(value, kind, false);
      List[i] = token + u'\t' + value;
      valuesDone = i + 1;
    }
    if (FPlan.FailAt < FPlan.Params.size()) {
      for (qsizetype i = FPlan.FailAt; i < FPlan.Params.size(); ++i) bare(i);
      return;
    }
    valuesDone = FPlan.FailAt;

    // The clauses of one field answer together for each field text: the first layer with the
    // text builds its code tree, later ones take the answers.
    if (!FCodeTree) FCodeTree = TQuarloTreeSEP3::CreateRoot();
    TSVQ_CodeNodes nodes;
    const std::vector<qsizetype>& order = FPlan.ClauseOrder;
    for (size_t g = 0; g < order.size();) {
      const qint32 field = FPlan.Tokens[size_t(order[g])].FieldNr;
      size_t end = g;
      while (end < order.size() && FPlan.Tokens[size_t(order[end])].FieldNr == field) ++end;
      const QString text = record ? record->GetValue(field) : QString();
      QHash<QString, std::vector<qint8>>& known = *FPlan.Tokens[size_t(order[g])].Answers;
      auto answers = known.find(text);
      if (answers == known.end()) {
        if (FTextAnswers.Texts >= TTextAnswers::MaxKeptTexts) {
          for (auto& [dictionary, texts] : FTextAnswers.ByDictionary) texts.clear();
          FTextAnswers.Texts = 0;
        }
        answers = known.insert(text, std::vector<qint8>(size_t(FTextAnswers.ClauseCount), qint8(-1)));
        ++FTextAnswers.Texts;
      }
      std::vector<qint8>& kept = *answers;
      bool built = false;
      for (size_t c = g; c < end; ++c) {
        const TPlanToken& t = FPlan.Tokens[size_t(order[c])];
        qint8& slot = kept.at(size_t(t.ClauseSlot));
        if (slot >= 0) continue;
        slot = t.Clause->ClauselTrue(*FCodeTree, t.FieldDict, text, !built, nodes) ? 1 : 0;
        built = true;
      }
      for (size_t c = g; c < end; ++c) {
        const TPlanToken& t = FPlan.Tokens[size_t(order[c])];
        const bool isTrue = kept.at(size_t(t.ClauseSlot)) == 1;
        const QString& line = isTrue ? t.TrueLine : t.FalseLine;
        // A line the list holds already (the last layer's answer) stays as it is.
        const QString& held = List.at(order[c]);
        if (held.constData() != line.constData() || held.size() != line.size()) List[order[c]] = line;
        if (isTrue) trueIDs.append(t.ClauseID);
      }
      clausesDone = end;
      g = end;
    }
    addTrueIDs();
  } catch (...) {
    addTrueIDs();
    if (inPlace) {
      QStringList lines = FPlan.Params;
      for (qsizetype i = 0; i < valuesDone; ++i)
        if (!FPlan.Tokens[size_t(i)].IsClause || FPlan.Tokens[size_t(i)].ClauseID == 0) lines[i] = List[i];
      for (size_t c = 0; c < clausesDone; ++c) lines[FPlan.ClauseOrder[c]] = List[FPlan.ClauseOrder[c]];
      List = lines;
    }
    throw;
  }
  TokenError = false;
}

qsizetype TGClass_SVQ_LayerQuery::EntriesPerLayer() const {
  qsizetype entries = 0;
  for (const TGClass_SVQ_Layer* layer : FPlan.Layers) entries += layer ? 1 : 0;
  return entries;
}

bool TGClass_SVQ_LayerQuery::CalculateLayerClassifications(qint32 AnID, TGClass_TableStructure& Structure,
                                                           TSVO_QSSchicht& Schicht, TSVQ_EntryRoom* ARoom) {
  bool tokenError = false;
  EvaluateLayerTokens(AnID, Structure, Tokens, Schicht, tokenError);
  // Unlike a run whose last condition decides, any failure of this layer counts: a token
  // error or a condition that raised is never reported as a success by a later condition.
  bool result = !tokenError;
  const bool isSub = Schicht.IsSub;
  QString key;
  Schicht.CalcLay.CalculatedLayers.Reserve(Schicht.CalcLay.CalculatedLayers.Count() + FPlan.Layers.size());
  // The layer's entries share one allocation (the run's room, or one of their own).
  std::optional<TSVQ_EntryRoom> own;
  if (!ARoom) ARoom = &own.emplace(EntriesPerLayer());
  TSVQ_EntryRoom& room = *ARoom;
  for (qsizetype k = 0; k < FPlan.Layers.size(); ++k) {
    TGClass_SVQ_Layer* layer = FPlan.Layers[k];
    if (!layer) continue;
    TPlanLayer& test = FPlan.LayerTests[size_t(k)];
    const qint32 id = ClassLayers[k];
    TSVQ_CalculatedSingleLayer* entry = room.Take();
    entry->LayerID = quint16(id);
    entry->LayerErr = tokenError;
    entry->LayerTrue = false;
    Schicht.CalcLay.CalculatedLayers.Add(entry);

    if ((test.Search == qls_subonly && !isSub) || (test.Search == qls_mainonly && isSub)) continue;
    if (test.Water != qlw_egal) {
      if (!FQuarloObjectInfo.HasGroundWaterLevel) continue;
      const double level = FQuarloObjectInfo.GroundWaterLevel;
      if (test.Water == qlw_oben ? !(Schicht.LG <= level) : !(Schicht.HG >= level)) continue;
    }
    if (test.Def.isEmpty()) continue;

    // The condition with its values put in depends on its tokens' lines alone: for clause
    // tokens that is whether each line is the token's true or false line.
    quint64 bits = 0;
    bool byClauses = FPlan.DefTokens[k].size() <= 64;
    for (qsizetype n = 0; byClauses && n < FPlan.DefTokens[k].size(); ++n) {
      const qsizetype t = FPlan.DefTokens[k][n];
      const TPlanToken& pt = FPlan.Tokens[size_t(t)];
      const QChar* line = Tokens[t].constData();
      if (pt.IsClause && line == pt.TrueLine.constData())
        bits |= quint64(1) << n;
      else if (!pt.IsClause || line != pt.FalseLine.constData())
        byClauses = false;
    }
    if (!byClauses) {
      key.clear();
      for (qsizetype t : FPlan.DefTokens[k]) {
        key += QString::number(Tokens[t].size());
        key += u':';
        key += Tokens[t];
      }
    }
    QHash<quint64, qint8>::const_iterator knownBits;
    QHash<QString, qint8>::const_iterator knownText;
    const qint8* known = nullptr;
    qint8* bitSlot = nullptr;
    if (byClauses && FPlan.DefTokens[k].size() <= TPlanLayer::MaxBitTokens) {
      if (test.BitAnswers.empty()) test.BitAnswers.assign(size_t(1) << FPlan.DefTokens[k].size(), qint8(-1));
      bitSlot = &test.BitAnswers[size_t(bits)];
      if (*bitSlot >= 0) known = bitSlot;
    } else if (byClauses) {
      knownBits = test.ClauseAnswers.constFind(bits);
      if (knownBits != test.ClauseAnswers.cend()) known = &*knownBits;
    } else {
      knownText = test.Answers.constFind(key);
      if (knownText != test.Answers.cend()) known = &*knownText;
    }
    if (!known) {
      if (test.Answers.size() > TTextAnswers::MaxKeptTexts) test.Answers.clear();
      if (test.ClauseAnswers.size() > TTextAnswers::MaxKeptTexts) test.ClauseAnswers.clear();
      const QString condition = ReplaceTokens(test.Def, Tokens, FPlan.DefTokens[k]);
      qint8 a = 3;
      if (!condition.contains(NumericNull)) {
        auto answer = FConditionAnswers.constFind(condition);
        if (answer == FConditionAnswers.cend()) {
          qint8 evaluated = 2;
          try {
            evaluated = CalculateFormelCondition(condition) ? 1 : 0;
          } catch (const std::exception&) {
          }
          answer = FConditionAnswers.insert(condition, evaluated);
        }
        a = *answer;
      }
      if (bitSlot) {
        *bitSlot = a;
        known = bitSlot;
      } else {
        known = byClauses ? &*test.ClauseAnswers.insert(bits, a) : &*test.Answers.insert(key, a);
      }
    }
    if (*known == 3) continue;  // an empty number: not true, no error
    if (*known == 2) {
      entry->LayerErr = true;
      result = false;
      continue;
    }
    entry->LayerTrue = *known == 1;
    entry->LayerErr = false;  // this condition could be evaluated, whatever the other tokens
    const QString& expression = test.Expression;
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
  // The entries of all layers of the run share one allocation; the plan that names the
  // layer classifications is the one the first layer's evaluation would make.
  std::optional<TSVQ_EntryRoom> room;
  if (count > 0) {
    if (!FPlan.Valid || FPlan.ID != AnID) MakeRunPlan(AnID);
    qsizetype layers = 0;
    for (const TSVO_QMSchicht* main : Schichten.Schichten.List()) layers += 1 + main->SubSchichten.Count();
    room.emplace(layers * EntriesPerLayer());
  }
  for (qsizetype i = 0; i < count; ++i) {
    // The step's text is made only for a progress sink to show it.
    if (progress && GAction) TProgressScope::Step(ResStr(2185) + QStringLiteral(" : ") + QString::number(i));
    TSVO_QMSchicht* main = Schichten.Schichten.At(i);
    if (!CalculateLayerClassifications(AnID, Structure, main->MSchicht, &*room)) result = false;
    for (TSVO_QSSchicht* sub : main->SubSchichten.List())
      if (!CalculateLayerClassifications(AnID, Structure, *sub, &*room)) result = false;
  }
  ApplyClassificationRules(*this, AnID, Schichten);
  return result;
}
