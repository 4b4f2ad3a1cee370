/*
 * Combines map shapes by topological operations whose inputs come from a layer or from another
 * operation of the same list. Execute asks its sources for shapes: a layer source searches a copy
 * of its layer on a separate thread and keeps the identifiers found, while a link runs the named
 * operation first. What comes out is collected in the operation's own result layer, each shape
 * with the identifier and layer name of its origin. A search that is not waited for hands its
 * results over by a queued call, where a generation number sorts out superseded ones.
 */
#include "gis/tools/TG_EGIS_Topology.h"

#include <QCoreApplication>
#include <QThread>

#include "base/EXT_EXC.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISAttributeQuery.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {

struct TOpName {
  quint16 Message;
  TTopoOpType Type;
};
// tot_Compare has no entry: GetOperationNames does not offer it, and OpNameByType answers the name
// of tot_Intersect for it.
constexpr TOpName kOpNames[] = {{8198, tot_Union},         {8199, tot_Intersect}, {8200, tot_Difference},
                                {8201, tot_SymDifference}, {8202, tot_ConvexHull}, {8203, tot_Buffer}};

struct TSourceTypeDesc {
  TTSQSourceType Type;
  quint16 Message;
};
// The first entry is also the answer of GetSourceTypeByName for an unknown name, so the order
// matters.
constexpr TSourceTypeDesc kSourceTypes[] = {{st_Layer, 3834}, {st_ResultLink, 7897}};

// AddResult fills Values by position, so the order of these two fields must match the order it
// writes.
TGISLayerVector ResultLayerTemplate() {
  TGISLayerVector layer;
  layer.Fields = {{QStringLiteral("SourceUID"), TGISFieldType::Number, 10, 0},
                  {QStringLiteral("LayerName"), TGISFieldType::String, 254, 0}};
  return layer;
}

}  // namespace

// TEGISObjectSearch

TEGISObjectSearch::TEGISObjectSearch(QList<TGISShape> AShapes, TTSQLayerSourceType ASourceType, bool AUseMergeMode,
                                     const QString& ACondition, const TGISLayerVector& AFields)
    : FShapes(std::move(AShapes)), FSourceType(ASourceType), FMerge(AUseMergeMode), FCondition(ACondition) {
  // Just the field layout and the caption are taken over, for building the query; the shapes to
  // test are in FShapes.
  FFields.Fields = AFields.Fields;
  FFields.Caption = AFields.Caption;
}

// The thread works on members of this object, so it has to be joined before they go. Destroying a
// std::thread that is still joinable would also end the program.
TEGISObjectSearch::~TEGISObjectSearch() {
  Stop();
  Wait();
}

// AFinished is called on the new thread. Start is meant for one call per object: assigning to a
// std::thread that is still joinable terminates the program.
void TEGISObjectSearch::Start(TFinished AFinished) {
  FThread = std::thread([this, finished = std::move(AFinished)] { Execute(finished); });
}

// Returns at once when the thread was not started or has been joined already, so an explicit Wait
// followed by the destructor's is fine.
void TEGISObjectSearch::Wait() {
  if (FThread.joinable()) FThread.join();
}

// Runs on the search thread. It ends either stopped, without calling AFinished, or with one call
// to it, also when nothing was found or the condition did not parse.
void TEGISObjectSearch::Execute(const TFinished& AFinished) {
  TThreadResultObj results;
  std::optional<TGISShape> merged;
  try {
    // The condition is handed over for lst_Condition alone, so text left over from that setting is
    // not parsed for the other source types.
    const TGISAttributeQuery query(FSourceType == lst_Condition ? FCondition : QString(), FFields);
    QList<qint64> ids;
    QList<const TGISShape*> shapes;
    for (const TGISShape& s : std::as_const(FShapes)) {
      const bool take = FSourceType == lst_activeSelection ? s.IsSelected
                        : FSourceType == lst_Condition     ? query.Matches(s)
                                                           : true;
      if (take) {
        ids.append(s.Uid);
        shapes.append(&s);
      }
      if (FStop) return;  // told to stop: no results at all
    }
    // A single match needs no union and is passed on by its identifier. With matches 4, 7 and 9
    // the union replaces the identifiers; if no union comes about, the list 4, 7, 9 is returned
    // after all.
    if (FMerge && ids.size() > 1) {
      merged = GISUnionAll(shapes);
      results.HasGeneratedResult = merged.has_value();
      if (!merged) results.ResultUIDs = ids;
    } else {
      results.ResultUIDs = ids;
    }
  } catch (const EQuarloError&) {
    // A condition that does not parse finds nothing.
  }
  // Stop may have come during the union, after the last test in the loop; the results are dropped
  // then as well.
  if (FStop) return;
  AFinished(std::move(results), std::move(merged));
}

// TGClass_EGIS_TSQLinkSource

void TGClass_EGIS_TSQLinkSource::GetPossibleLinkSources(QStringList& AList) {
  // Offers the names that Linked later compares with. The own operation is left out, but longer
  // circles can still be chosen and are detected when the operation is executed.
  auto* operations = static_cast<TGClass_EGIS_TopoOperations*>(GetParentClass(TGClass_EGIS_TopoOperations::StaticClass()));
  if (!operations) return;
  auto* own = static_cast<TGClass_EGIS_TopoOperation*>(GetParentClass(TGClass_EGIS_TopoOperation::StaticClass()));
  AList.clear();
  for (TGClass_EGIS_TopoOperation* op : ItemsOf<TGClass_EGIS_TopoOperation>(operations))
    if (op != own) AList.append(op->GetUserClassName());
}

// TGClass_EGIS_TSQLayerSource

void TGClass_EGIS_TSQLayerSource::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // A plain QObject gives queued calls a target: they run on the thread that created it and are
  // discarded when it is deleted.
  FReceiver = std::make_unique<QObject>();
  FTempResultLayer = TGISLayerVector();
}

void TGClass_EGIS_TSQLayerSource::FreeRuntime() {
  FSearch.reset();  // stops and joins a running search
  // Deleted after the join, because the search thread posts to it until then. Its deletion also
  // discards results still queued, whose handler uses this object.
  FReceiver.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_EGIS_TSQLayerSource::GetUserClassName() {
  switch (SourceType()) {
    case lst_activeSelection:
      return ResStr(4891);
    case lst_Condition: {
      const QString condition = Condition();
      if (condition.isEmpty()) return ResStr(8217);
      // Just the first line of a condition is shown: "A = 1", a line break and "AND B = 2" become
      // "A = 1...". A carriage return before the line feed is cut off too.
      const qsizetype lf = condition.indexOf(u'\n');
      if (lf < 0) return condition;
      QString first = condition.left(lf);
      if (first.endsWith(u'\r')) first.chop(1);
      return first + QStringLiteral("...");
    }
    default:
      return ResStr(2316);
  }
}

// While a search runs the source counts as invalid, whatever its properties hold; otherwise the
// inherited check decides.
bool TGClass_EGIS_TSQLayerSource::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (FIsSearching) {
    ValidInfo.IsValid = false;
    ValidInfo.InvalidClass = this;
    ValidInfo.ErrorMessage = ResStr(QX_TopoSearching);
    return false;
  }
  return TG_Quarlo::ClassIsValid(AClass, ValidInfo);
}

void TGClass_EGIS_TSQLayerSource::GetMapLayerNames(QStringList& AList) {
  AList.clear();
  auto* op = static_cast<TGClass_EGIS_TopoOperation*>(GetParentClass(TGClass_EGIS_TopoOperation::StaticClass()));
  TGClass_EGIS_Map* map = op ? op->GetTargetMap() : nullptr;
  if (!map) return;
  for (qint32 i = 0; i < map->EGIS_Layers()->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* layer = map->EGIS_Layers()->LayerAt(i); layer && layer->IsVectorLayer())
      AList.append(layer->DisplayName());
}

// The layer is looked up by name, ignoring case, and the first match in map order is kept. While
// FSourceLayer is set, neither the name nor the map is consulted again.
TGISLayerVector* TGClass_EGIS_TSQLayerSource::GetSourceLayer() {
  if (FSourceLayer) return FSourceLayer;
  auto* op = static_cast<TGClass_EGIS_TopoOperation*>(GetParentClass(TGClass_EGIS_TopoOperation::StaticClass()));
  TGClass_EGIS_Map* map = op ? op->GetTargetMap() : nullptr;
  if (!map) return nullptr;
  for (qint32 i = 0; i < map->EGIS_Layers()->LayerCount(); ++i) {
    TGClass_EGIS_LayerElementar* layer = map->EGIS_Layers()->LayerAt(i);
    if (layer && layer->IsVectorLayer() && layer->DisplayName().compare(LayerName(), Qt::CaseInsensitive) == 0)
      return FSourceLayer = layer->AsVectorLayer();
  }
  return nullptr;
}

// Without a source layer nothing is started and earlier results stay as they are. A new search
// always replaces a running one, which is stopped and joined first.
void TGClass_EGIS_TSQLayerSource::StartGetSourceObjects(bool AWaitForFinish) {
  TGISLayerVector* layer = GetSourceLayer();
  if (!layer) return;
  FIsSearching = true;
  FWaiting = AWaitForFinish;
  if (FSearch) FSearch->Stop();
  std::unique_ptr<TEGISObjectSearch> previous = std::move(FSearch);
  previous.reset();  // joins; a stopped search writes nothing
  const bool merge = AllowMerge && MergeMode() == mm_Union;
  // Joining cannot recall a result that is already queued. Raising the number makes such a result
  // recognisable as superseded when it arrives.
  const quint64 generation = ++FGeneration;
  // The thread works on a copy, so the layer may change while it runs.
  FSearch = std::make_unique<TEGISObjectSearch>(layer->Shapes, SourceType(), merge, Condition(), *layer);
  if (AWaitForFinish) {
    TThreadResultObj results;
    std::optional<TGISShape> merged;
    bool finished = false;
    // Capturing locals by reference works because Wait below joins the thread before they go out
    // of scope. The join also makes the thread's writes visible here, so no lock is needed.
    FSearch->Start([&](TThreadResultObj r, std::optional<TGISShape> m) {
      results = std::move(r);
      merged = std::move(m);
      finished = true;
    });
    FSearch->Wait();
    FSearch.reset();
    FIsSearching = false;
    // The search object and the flag are cleared beforehand, so a callback run by TakeResults
    // finds the source idle and can start another search.
    if (finished) TakeResults(generation, std::move(results), std::move(merged));
    return;
  }
  // The thread changes no result members itself: FResults and FExecuted are written when the
  // queued call runs on the receiver's thread.
  QPointer<QObject> receiver(FReceiver.get());
  FSearch->Start([this, receiver, generation](TThreadResultObj r, std::optional<TGISShape> m) {
    if (!receiver) return;
    // Handed to the user-interface thread; a later search makes this one stale there.
    QMetaObject::invokeMethod(
        receiver.data(),
        [this, generation, r = std::move(r), m = std::move(m)]() mutable {
          // A result of search 4 that arrives after search 5 was started finds FGeneration at 5
          // and is ignored; FIsSearching then still belongs to search 5.
          if (generation != FGeneration) return;
          FIsSearching = false;
          TakeResults(generation, std::move(r), std::move(m));
        },
        Qt::QueuedConnection);
  });
}

// A merged shape belongs to no map layer, so it is kept in the temporary layer under Uid 1 and the
// identifier list is set to match. The callback comes last, when all the state it may read is in
// place.
void TGClass_EGIS_TSQLayerSource::TakeResults(quint64, TThreadResultObj AResults, std::optional<TGISShape> AMerged) {
  FTempResultLayer.Shapes.clear();
  if (AMerged) {
    AMerged->Uid = 1;
    FTempResultLayer.Shapes.append(std::move(*AMerged));
    AResults.ResultUIDs = {1};
  }
  FResults = std::move(AResults);
  FExecuted = true;
  ++FSearchCount;
  if (OnSearchResultAvailable) OnSearchResultAvailable();
}

// Earlier results are reused while FExecuted is set. Otherwise the search runs to its end within
// this call, without the callback, which is removed first. True tells that a search was asked for,
// not that it found anything.
bool TGClass_EGIS_TSQLayerSource::ExecuteIfNeeded() {
  if (FExecuted) return false;
  OnSearchResultAvailable = nullptr;
  StartGetSourceObjects(true);
  return true;
}

// Returns nullptr for an index out of range and for an identifier whose shape is no longer in the
// layer. The pointer leads into a layer's shape list, so it must not be kept across a change of
// that list or a new search.
const TGISShape* TGClass_EGIS_TSQLayerSource::GetResultObject(qsizetype AIndex) {
  if (AIndex < 0 || AIndex >= FResults.ResultUIDs.size()) return nullptr;
  const qint64 uid = FResults.ResultUIDs[AIndex];
  // Both tests are needed: in union mode a single match, or a union that gave nothing, still
  // refers to the source layer.
  if (MergeMode() == mm_Union && FResults.HasGeneratedResult) return FTempResultLayer.FindUid(uid);
  TGISLayerVector* layer = GetSourceLayer();
  return layer ? layer->FindUid(uid) : nullptr;
}

// TGClass_EGIS_TSQSource

QString TGClass_EGIS_TSQSource::GetUserClassName() {
  // IndexOf counts from 0, so the first source has position 1 and is "A"; one without a parent is
  // named "A" as well.
  const int position = ParentQuarlo ? ParentQuarlo->IndexOf(this) + 1 : 1;
  const QString prefix = position == 1 ? QStringLiteral("A: ") : QStringLiteral("B: ");
  return prefix + (SourceType() == st_Layer ? EGIS_TSQLayerSource()->LayerName() : ResStr(7897));
}

void TGClass_EGIS_TSQSource::GetSourceTypeNames(QStringList& AList) {
  AList.clear();
  for (const TSourceTypeDesc& d : kSourceTypes) AList.append(ResStr(d.Message));
}

TTSQSourceType TGClass_EGIS_TSQSource::GetSourceTypeByName(const QString& AName) {
  for (const TSourceTypeDesc& d : kSourceTypes)
    if (ResStr(d.Message).compare(AName, Qt::CaseInsensitive) == 0) return d.Type;
  return kSourceTypes[0].Type;
}

QString TGClass_EGIS_TSQSource::GetSourceTypeNameByType(TTSQSourceType ASourceType) {
  for (const TSourceTypeDesc& d : kSourceTypes)
    if (d.Type == ASourceType) return ResStr(d.Message);
  return ResStr(3834);
}

void TGClass_EGIS_TSQSources::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // One source is enough for the convex hull and the buffer, which read source A alone.
  CollectionOptions.MinItemCount = 1;
}

// Counts from 0 and returns nullptr past the end, which Execute tests for before using either
// source.
TGClass_EGIS_TSQSource* TGClass_EGIS_TSQSources::Source(int AIndex) const {
  int i = 0;
  for (TGClass_EGIS_TSQSource* s : ItemsOf<TGClass_EGIS_TSQSource>(this))
    if (i++ == AIndex) return s;
  return nullptr;
}

// TGClass_EGIS_TopoOperation

void TGClass_EGIS_TopoOperation::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FResultLayer = ResultLayerTemplate();
}

void TGClass_EGIS_TSQSource::TreeViewUI_CreateChildNodes() {
  if (SourceType() == st_ResultLink)
    TreeViewUI_AddChildClass(EGIS_TSQLinkSource());
  else
    TreeViewUI_AddChildClass(EGIS_TSQLayerSource());
}

void TGClass_EGIS_TopoOperation::TreeViewUI_CreateChildNodes() {
  TGClass_EGIS_TSQSources* sources = EGIS_TSQSources();
  if (!sources) return;
  TreeViewUI_AddChildClass(SourceA());
  bool twoSources = false;
  // Convex hull and buffer work on one shape, so source B gets no node for them even though it may
  // exist.
  switch (OperationType()) {
    case tot_Union:
    case tot_Intersect:
    case tot_Difference:
    case tot_SymDifference:
    case tot_Compare: twoSources = true; break;
    default: break;
  }
  if (twoSources && sources->Count() >= 2) TreeViewUI_AddChildClass(SourceB());
}

// Links are resolved by comparing this text. Without a display name it contains the type and the
// position, such as a name followed by "(2)", so moving the operation changes the name a link must
// hold.
QString TGClass_EGIS_TopoOperation::GetUserClassName() {
  if (!DisplayName().isEmpty()) return DisplayName();
  const int position = ParentQuarlo ? ParentQuarlo->IndexOf(this) + 1 : 1;
  return OpNameByType(OperationType()) + QStringLiteral(" (%1)").arg(position);
}

void TGClass_EGIS_TopoOperation::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // The count test makes repeated calls harmless to the list: sources A and B are added just when
  // there are none yet.
  if (EGIS_TSQSources()->ItemCount() == 0) {
    AddItemOf<TGClass_EGIS_TSQSource>(EGIS_TSQSources());
    AddItemOf<TGClass_EGIS_TSQSource>(EGIS_TSQSources());
  }
}

void TGClass_EGIS_TopoOperation::GetOperationNames(QStringList& AList) {
  AList.clear();
  for (const TOpName& n : kOpNames) AList.append(ResStr(n.Message));
}

TTopoOpType TGClass_EGIS_TopoOperation::OpTypeByName(const QString& AOpName) {
  for (const TOpName& n : kOpNames)
    if (ResStr(n.Message).compare(AOpName, Qt::CaseInsensitive) == 0) return n.Type;
  return tot_Intersect;
}

QString TGClass_EGIS_TopoOperation::OpNameByType(TTopoOpType AOpType) {
  for (const TOpName& n : kOpNames)
    if (n.Type == AOpType) return ResStr(n.Message);
  return ResStr(8199);
}

// Intersection is also the answer for types not listed, tot_Compare among them. Hull and buffer
// take one shape and raise, so callers must branch off before this call.
TGISCombine TGClass_EGIS_TopoOperation::TranslateToTatukCombineType(TTopoOpType AOpType) {
  switch (AOpType) {
    case tot_Union:
      return TGISCombine::Union;
    case tot_Difference:
      return TGISCombine::Difference;
    case tot_SymDifference:
      return TGISCombine::SymmetricalDifference;
    case tot_ConvexHull:
    case tot_Buffer:
      throw EQuarloError::CreateStr(QStringLiteral("internal error: %1 is no combination").arg(OpNameByType(AOpType)));
    default:
      return TGISCombine::Intersection;
  }
}

// Found through the enclosing processes object and then kept; as long as none is found, each call
// looks again.
TGClass_EGIS_Map* TGClass_EGIS_TopoOperation::GetTargetMap() {
  if (!FTargetMap)
    if (auto* p = static_cast<TGClass_EGIS_TopoProcesses*>(GetParentClass(TGClass_EGIS_TopoProcesses::StaticClass())))
      FTargetMap = p->Map();
  return FTargetMap;
}

// The preview type is stored in the enclosing processes object, so all operations below it share
// one setting. Without that object the answer is false and setting it has no effect.
bool TGClass_EGIS_TopoOperation::RealDataPreview() {
  auto* p = static_cast<TGClass_EGIS_TopoProcesses*>(GetParentClass(TGClass_EGIS_TopoProcesses::StaticClass()));
  return p && p->PreviewType == pt_RealData;
}

void TGClass_EGIS_TopoOperation::SetRealDataPreview(bool Value) {
  if (auto* p = static_cast<TGClass_EGIS_TopoProcesses*>(GetParentClass(TGClass_EGIS_TopoProcesses::StaticClass())))
    p->PreviewType = Value ? pt_RealData : pt_Symbol;
}

void TGClass_EGIS_TopoOperation::ResetResults() { FResultLayer = ResultLayerTemplate(); }

// Results are numbered 1, 2, 3 in the order they are added, and the incoming Uid moves to the
// SourceUID field. Shape 57 added as the third result gets Uid 3 and the value 57. Callers with a
// computed shape must therefore set its Uid to that of the source first.
void TGClass_EGIS_TopoOperation::AddResult(const TGISShape& AShape, const QString& ALayerName) {
  TGISShape copy = AShape;
  copy.Uid = qint64(FResultLayer.Shapes.size()) + 1;
  copy.IsSelected = copy.IsHidden = false;
  copy.Values = {QVariant::fromValue<qint64>(AShape.Uid), ALayerName.isEmpty() ? QVariant() : QVariant(ALayerName)};
  copy.Extent = GISShapeExtent(copy);
  FResultLayer.Shapes.append(std::move(copy));
}

const TGISShape* TGClass_EGIS_TopoOperation::GetResult(qsizetype AIndex) const {
  return AIndex >= 0 && AIndex < FResultLayer.Shapes.size() ? &FResultLayer.Shapes[AIndex] : nullptr;
}

// For inputs that must be one shape: none raises an error, and so do several unless the source is
// set to unite them.
void TGClass_EGIS_TopoOperation::CheckCount(qsizetype ACount, bool AMerged) {
  if (ACount == 0) throw EQuarloError::CreateResFmt(QX_TopoNoResults, {DisplayName()});
  if (ACount > 1 && !AMerged)
    throw EQuarloError::CreateResFmt(QX_TopoMultipleResults, {DisplayName(), OpNameByType(OperationType())});
}

void TGClass_EGIS_TopoOperation::CheckLayerSource(TGClass_EGIS_TSQLayerSource* ASource) {
  ASource->ExecuteIfNeeded();
  CheckCount(ASource->GetResultCount(), ASource->MergeMode() == mm_Union);
}

// Executes the linked operation anew on each call instead of using its last results. FExecuting
// marks every operation of the running chain: if X links to Y and Y back to X, Y finds X marked
// and raises the cycle error.
TGClass_EGIS_TopoOperation* TGClass_EGIS_TopoOperation::Linked(TGClass_EGIS_TSQSource* ASource) {
  const QString name = ASource->EGIS_TSQLinkSource()->LinkName();
  auto* operations = static_cast<TGClass_EGIS_TopoOperations*>(GetParentClass(TGClass_EGIS_TopoOperations::StaticClass()));
  if (operations)
    for (TGClass_EGIS_TopoOperation* op : ItemsOf<TGClass_EGIS_TopoOperation>(operations))
      if (op->GetUserClassName() == name) {
        if (op == this || op->FExecuting) throw EQuarloError::CreateResFmt(QX_TopoLinkCycle, {GetUserClassName()});
        op->Execute();
        return op;
      }
  throw EQuarloError::CreateResFmt(QX_TopoLinkMissing, {GetUserClassName(), name});
}

// The shape is copied into the caller's storage because its origin may not last. If sources A and
// B link to the same operation, resolving B executes it again and clears the results that A's
// shape came from.
const TGISShape* TGClass_EGIS_TopoOperation::FirstOfSource(TGClass_EGIS_TSQSource* ASource, TGISShape& AStorage) {
  if (ASource->SourceType() == st_Layer) {
    TGClass_EGIS_TSQLayerSource* layer = ASource->EGIS_TSQLayerSource();
    CheckLayerSource(layer);
    const TGISShape* shape = layer->GetResultObject(0);
    if (!shape) return nullptr;
    AStorage = *shape;
    return &AStorage;
  }
  TGClass_EGIS_TopoOperation* op = Linked(ASource);
  CheckCount(op->GetResultCount(), false);
  // CheckCount has raised for any count other than 1, so the first result exists.
  AStorage = *op->GetResult(0);
  return &AStorage;
}

// Reports each whole percentage once. With 200 pairs the first gives 0 and the second 1;
// FLastProgress starts at -1 so that 0 is reported too.
void TGClass_EGIS_TopoOperation::Progress(qint64 ADone, qint64 ATotal) {
  if (ATotal <= 0 || !OnProgress) return;
  const qint32 value = qint32(ADone * 100 / ATotal);
  if (value == FLastProgress) return;
  FLastProgress = value;
  OnProgress(value);
}

void TGClass_EGIS_TopoOperation::Execute() {
  if (FExecuting) throw EQuarloError::CreateResFmt(QX_TopoLinkCycle, {GetUserClassName()});
  FExecuting = true;
  // Clears the mark on each way out, including the early returns and exceptions. If it stayed set,
  // the next run would be taken for a cycle.
  struct TDone {
    bool& flag;
    ~TDone() { flag = false; }
  } done{FExecuting};
  // Cleared before the sources are examined, so a run that returns early or raises leaves no
  // results of the previous one.
  ResetResults();
  FLastProgress = -1;
  TGClass_EGIS_TSQSource* a = SourceA();
  if (!a) return;
  const TTopoOpType type = OperationType();
  if (type == tot_Compare) {
    TGClass_EGIS_TSQSource* b = SourceB();
    if (!b || a->SourceType() != st_Layer || b->SourceType() != st_Layer) return;
    TGClass_EGIS_TSQLayerSource* la = a->EGIS_TSQLayerSource();
    TGClass_EGIS_TSQLayerSource* lb = b->EGIS_TSQLayerSource();
    // The counts are not checked here as for the other operations: a comparison takes any number
    // of shapes from both layers, also none.
    la->ExecuteIfNeeded();
    lb->ExecuteIfNeeded();
    ResetResults();
    QList<const TGISShape*> sa, sb;
    for (qsizetype i = 0; i < la->GetResultCount(); ++i)
      if (const TGISShape* s = la->GetResultObject(i)) sa.append(s);
    for (qsizetype i = 0; i < lb->GetResultCount(); ++i)
      if (const TGISShape* s = lb->GetResultObject(i)) sb.append(s);
    const QString nameA = la->LayerName(), nameB = lb->LayerName();
    const TLayerCompareType compare = EGIS_TopoOperationParams()->CompareOptions()->CompareType();
    const qint64 total = qint64(sa.size()) * sb.size();
    // Each shape of A is paired with the first shape of B it meets, and the loop then moves on. If
    // x1 and x2 both meet y1, the results are x1, y1, x2, y1, so a shape of B can appear more than
    // once.
    if (compare == lct_Match) {
      qint64 k = 0;
      for (const TGISShape* x : sa) {
        TGISPreparedShape prepared(*x);
        for (const TGISShape* y : sb) {
          Progress(++k, total);
          if (prepared.Intersects(*y)) {
            AddResult(*x, nameA);
            AddResult(*y, nameB);
            break;
          }
        }
      }
      return;
    }
    // The shape is prepared once and tested against all the others. With an empty list the answer
    // is true, so every shape of A counts as unmatched when B found nothing.
    auto meetsNone = [](const TGISShape& s, const QList<const TGISShape*>& others) {
      TGISPreparedShape prepared(s);
      for (const TGISShape* o : others)
        if (prepared.Intersects(*o)) return false;
      return true;
    };
    // lct_NoMatch passes both tests and lists the unmatched shapes of A before those of B; the
    // other two types pass one each.
    if (compare == lct_NoMatch || compare == lct_MatchAOnly)
      for (const TGISShape* x : sa)
        if (meetsNone(*x, sb)) AddResult(*x, nameA);
    if (compare == lct_NoMatch || compare == lct_MatchBOnly)
      for (const TGISShape* y : sb)
        if (meetsNone(*y, sa)) AddResult(*y, nameB);
    return;
  }
  if (type == tot_ConvexHull || type == tot_Buffer) {
    // Hull and buffer accept a layer source only; with a linked operation the result stays empty.
    if (a->SourceType() != st_Layer) return;
    TGClass_EGIS_TSQLayerSource* la = a->EGIS_TSQLayerSource();
    CheckLayerSource(la);
    const TGISShape* shape = la->GetResultObject(0);
    if (!shape) return;
    const std::optional<TGISShape> r = type == tot_ConvexHull
                                           ? GISConvexHull(*shape)
                                           : GISBuffer(*shape, EGIS_TopoOperationParams()->BufferOptions()->Distance());
    if (r) {
      TGISShape result = *r;
      // The computed shape takes over the source's Uid, which AddResult then records as SourceUID.
      result.Uid = shape->Uid;
      AddResult(result, la->LayerName());
    }
    return;
  }
  // Has to outlive combineWith, since shapeA points into it for a layer source as well as for a
  // link.
  TGISShape storage;
  const TGISShape* shapeA = FirstOfSource(a, storage);
  if (!shapeA) return;
  const QString nameA = a->SourceType() == st_Layer ? a->EGIS_TSQLayerSource()->LayerName() : QString();
  TGClass_EGIS_TSQSource* b = SourceB();
  if (!b) return;
  const TGISCombine combine = TranslateToTatukCombineType(type);
  // Source A is one shape, while each shape of B is combined with it separately: three shapes in B
  // give up to three results, and a combination that yields nothing adds none.
  auto combineWith = [&](const TGISShape& other) {
    if (std::optional<TGISShape> r = GISCombine(*shapeA, other, combine)) {
      r->Uid = shapeA->Uid;
      AddResult(*r, nameA);
    }
  };
  if (b->SourceType() == st_Layer) {
    TGClass_EGIS_TSQLayerSource* lb = b->EGIS_TSQLayerSource();
    lb->ExecuteIfNeeded();
    for (qsizetype i = 0; i < lb->GetResultCount(); ++i)
      if (const TGISShape* s = lb->GetResultObject(i)) combineWith(*s);
  } else {
    TGClass_EGIS_TopoOperation* op = Linked(b);
    const TGISLayerVector results = op->ResultLayer();  // a copy: the linked operation may run again
    for (const TGISShape& s : results.Shapes) combineWith(s);
  }
}

// Computes from the shapes passed in and leaves the result layer alone: C serves hull and buffer,
// A and B the rest. The buffer is drawn with a distance of 1.0 rather than the one set, and a
// comparison is shown as the intersection.
std::optional<TGISShape> TGClass_EGIS_TopoOperation::CalculatePreview(const TGISShape* A, const TGISShape* B,
                                                                     const TGISShape* C) {
  const TTopoOpType type = OperationType();
  if (type == tot_ConvexHull) return C ? GISConvexHull(*C) : std::nullopt;
  if (type == tot_Buffer) return C ? GISBuffer(*C, 1.0) : std::nullopt;
  if (!A || !B) return std::nullopt;
  return GISCombine(*A, *B, type == tot_Compare ? TGISCombine::Intersection : TranslateToTatukCombineType(type));
}

// Collections

QString TGClass_EGIS_TopoOperations::GetUserClassName() { return ResStr(8221); }

void TGClass_EGIS_TopoOperations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.MinItemCount = 0;
}

TGClass_EGIS_TopoOperation* TGClass_EGIS_TopoOperations::AddOperation(TTopoOpType AType, const QString& ADisplayName) {
  TGClass_EGIS_TopoOperation* op = AddItemOf<TGClass_EGIS_TopoOperation>(this);
  op->SetOperationType(AType);
  op->SetDisplayName(ADisplayName);
  // Called once type and name are set; it supplies the two sources, so the operation returned has
  // both A and B.
  op->AfterAddCollectionItem();
  return op;
}

QString TGClass_EGIS_TopoProcess::GetUserClassName() { return DisplayName().isEmpty() ? ResStr(8219) : DisplayName(); }

QString TGClass_EGIS_TopoProcesses::GetUserClassName() { return ResStr(8220); }

void TGClass_EGIS_TopoProcesses::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.MinItemCount = 0;
}
