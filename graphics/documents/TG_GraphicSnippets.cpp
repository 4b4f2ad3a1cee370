// Layout snippets: other layout files pulled into a layout, each on a drawing layer of its
// own, loaded when the layout is prepared and taken out again before it is saved, so that
// the stored layout holds only the reference. A snippet that would include itself, directly
// or through others, is refused (message 2003); so is one nested deeper than
// MaxSnippetNesting (message 20118), whatever the files hold. A document of a web request
// finds its snippets only by plain name inside the request's layout folders.

#include "base/EXT_EXC.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

using namespace graphicedit;

namespace {

inline constexpr quint16 QX_SnippetAlreadyIntegrated = 2003;  // %s
inline constexpr quint16 QX_SnippetErrorFrom = 2015;
inline constexpr quint16 QX_SnippetNestedTooDeep = 20118;  // %s, %d

// The documents above D (D itself not counted).
int NestingDepth(const TGClass_Graphic& D) {
  int depth = 0;
  for (TG_Quarlo* p = D.ParentQuarlo; p; p = p->ParentQuarlo)
    if (QuarloDynCast<TGClass_Graphic>(p)) ++depth;
  return depth;
}

TIntRect RectOf(TGClass_GraphicElementar* E) {
  const TGClass_GraphicBasic* b = E->GetBasic();
  return TIntRect{b->XPos(), b->YPos(), b->XPos() + b->XWide(), b->YPos() + b->YWide()};
}

void SetOwner(TG_Object* AItem, TG_Quarlo* AOwner) {
  if (TG_Quarlo* q = AItem ? AItem->AsQuarlo() : nullptr) q->ParentQuarlo = AOwner;
}

}  // namespace

TGClass_EmbeddedLayouts* TGClass_Graphic::SnippetList() const {
  return GetGraphicExtConfig()->EmbeddedLayoutsConfig()->EmbeddedLayouts();
}

bool TGClass_Graphic::LAYOUTSNIPPETS_InUse() const {
  return GetGraphicExtConfig()->EnableEmbeddedLayouts() && SnippetList()->HasActiveLayouts();
}

void TGClass_Graphic::LAYOUTSNIPPETS_AddLayouts() {
  if (!LAYOUTSNIPPETS_InUse()) return;
  for (TGClass_EmbeddedLayout* layout : SnippetList()->Layouts()) {
    if (!layout->IsActive()) continue;
    ParentEmbeddedLayout = nullptr;
    LAYOUTSNIPPETS_LoadLayout(layout);
  }
}

void TGClass_Graphic::LAYOUTSNIPPETS_ReportText(const QString& AText) {
  const QString text = ResStr(QX_SnippetErrorFrom) + QStringLiteral(": \"") + FClassFileName + QStringLiteral("\":\n") + AText;
  if (ParentEmbeddedLayout) ParentEmbeddedLayout->AddMessage(text);
}

void TGClass_Graphic::LAYOUTSNIPPETS_LoadLayout(TGClass_EmbeddedLayout* L) {
  L->CurrentMessage.clear();
  if (L->LayoutFileName().isEmpty()) return;
  TGClass_Graphic* top = this;
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo)
    if (auto* g = QuarloDynCast<TGClass_Graphic>(p)) top = g;
  if (!ParentEmbeddedLayout) ParentEmbeddedLayout = L;
  auto summary = [&] {
    if (top == this) L->BuildSummaryMessage();
  };
  // A document the web service loaded for a request names its snippets as data: only by a
  // plain name inside the request's layout folders (a link out of them is no file there),
  // and the snippet is a document of the request as well. The user's own documents name
  // them by any path, relative to the document's folder.
  const bool webRequest = PortalServiceDocument || top->PortalServiceDocument;
  if (webRequest) {
    const QString name = L->LayoutFileName();
    const QString found = IsPlainPortalLayoutName(name) ? PortalLayoutFile(name) : QString();
    L->SetFoundLayoutFileName(found);
    if (found.isEmpty()) {
      LAYOUTSNIPPETS_ReportText(IsPlainPortalLayoutName(name)
                                    ? ResStrFmt(QX_StreamFileDoesNotExist, {name})
                                    : ResStrFmt(QX_PortalLayoutNameRefused, {name}));
      summary();
      return;
    }
  } else {
    L->RefreshAbsoluteLayoutFileName();
  }
  const QString absolute = L->AbsoluteFileName();
  if (top->SnippetList()->HasLayoutName(absolute)) {
    LAYOUTSNIPPETS_ReportText(ResStrFmt(QX_SnippetAlreadyIntegrated, {u'"' + absolute + u'"'}));
    summary();
    return;
  }
  if (NestingDepth(*this) >= MaxSnippetNesting) {
    LAYOUTSNIPPETS_ReportText(ResStrFmt(QX_SnippetNestedTooDeep, {u'"' + absolute + u'"', QString::number(MaxSnippetNesting)}));
    summary();
    return;
  }
  TQuarloPtr<TGClass_Graphic> S = TGClass_Graphic::CreateRoot();
  try {
    S->ParentQuarlo = this;
    S->ParentEmbeddedLayout = L;
    S->PortalServiceDocument = webRequest;
    S->LoadFromFileExt(absolute, nullptr);
    // The snippets of the snippet are kept with it (copies; the document S is freed).
    if (TGClass_EmbeddedLayouts* children = L->EmbeddedChildLayouts()) {
      children->FreeAll();
      for (TGClass_EmbeddedLayout* c : S->SnippetList()->Layouts()) children->AddClassCopyToCollection(c);
    }
    S->DATA_ClearObjects();
    // The layer of the snippet.
    TGClass_Layers* layers = Layers();
    TGClass_Layer* layer = layers->AddNewLayer(L->GetUserClassName());
    layer->SetEmbeddedLayoutLayer(true);
    layer->SetVisible(L->LayoutLayer()->LayerVisible());
    layer->SetNoScreen(!L->LayoutLayer()->LayerScreen());
    layer->SetNoPrinter(!L->LayoutLayer()->LayerPrinter());
    layer->SetQuickSetting(L->LayoutLayer()->LayerQuickSetting());
    layers->CreateVisTab();
    const qint32 number = layer->Number();
    for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(S->GetGraphicObjects()))
      e->ChangeLayer(quint8(number), false);
    L->CurrentLayerID = number;
    if (L->FitToDestination()) S->SetNewPage(GetPageSizeX(), GetPageSizeY());
    // The elements of S into this document; further frames merge into the target frame.
    TGClass_GraphicObjects* own = GetGraphicObjects();
    TGClass_ObjectFrame* target = nullptr;
    for (TGClass_ObjectFrame* f : TopLevelObjectFrames(own)) {
      target = f;
      break;
    }
    TGClass_GraphicObjects* from = S->GetGraphicObjects();
    int front = 0;
    while (from->Count() > 0) {
      TG_Object* item = from->AtDelete(0);
      auto* frame = QuarloDynCast<TGClass_ObjectFrame>(item ? item->AsQuarlo() : nullptr);
      if (!frame || !target) {
        if (frame) target = frame;
        if (L->ForeGround())
          own->Insert(item);
        else
          own->AtInsert(front++, item);
        SetOwner(item, own);
        continue;
      }
      const TIntRect a = RectOf(target), b = RectOf(frame);
      const TIntRect both{qMin(a.Left, b.Left), qMin(a.Top, b.Top), qMax(a.Right, b.Right), qMax(a.Bottom, b.Bottom)};
      target->SetElementPosition(both.Left, both.Top, both.Right - both.Left, both.Bottom - both.Top);
      TGClass_GraphicObjects* members = frame->GroupObjects();
      TGClass_GraphicObjects* into = target->GroupObjects();
      int index = 0;
      while (members->Count() > 0) {
        TG_Object* m = members->AtDelete(0);
        if (L->ForeGround() || index > into->Count())
          into->Insert(m);
        else
          into->AtInsert(index, m);
        ++index;
        SetOwner(m, into);
      }
      into->SetSortIDsByOrder();
      if (L->AddFrameQueries())
        for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(frame->FrameQueries())) {
          auto* copy = QuarloDynCast<TGClass_GQSingleQuery>(target->FrameQueries()->AddClassCopyToCollection(q));
          if (copy) copy->EmbeddedLayoutLayer = number;
        }
      TQuarloPtr<TG_Quarlo> freed(item->AsQuarlo());
    }
    own->SetSortIDsByOrder();
  } catch (const std::exception& e) {
    LAYOUTSNIPPETS_ReportText(QString::fromUtf8(e.what()));
  }
  summary();
}

void TGClass_Graphic::LAYOUTSNIPPETS_RemoveLayout(TGClass_EmbeddedLayout* L) {
  if (!L || L->CurrentLayerID == -1) return;
  const qint32 number = L->CurrentLayerID;
  OBJECTS_DeleteByLayer(number);
  for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects())) {
    TGClass_GraphicObjects* members = f->GroupObjects();
    for (qint32 i = members->Count() - 1; i >= 0; --i) {
      TGClass_GraphicElementar* m = members->Element(i);
      if (m && m->GetBasic()->Layer() == number) members->AtFree(i);
    }
    f->FrameQueries()->RemoveEmbeddedLayoutQueries(number);
  }
  Layers()->DeleteLayer(number);
  Layers()->CreateVisTab();
  L->CurrentLayerID = -1;
  L->CurrentMessage.clear();
  if (TGClass_EmbeddedLayouts* children = L->EmbeddedChildLayouts()) children->FreeAll();
}

void TGClass_Graphic::LAYOUTSNIPPETS_RemoveLayouts() {
  for (TGClass_EmbeddedLayout* L : SnippetList()->Layouts()) LAYOUTSNIPPETS_RemoveLayout(L);
}

void TGClass_Graphic::LAYOUTSNIPPETS_RefreshLayouts() {
  LAYOUTSNIPPETS_RemoveLayouts();
  LAYOUTSNIPPETS_AddLayouts();
}

void TGClass_Graphic::LAYOUTSNIPPETS_LayerOptionChanged(TGClass_Layer* ALayer) {
  if (!ALayer) return;
  for (TGClass_EmbeddedLayout* L : SnippetList()->Layouts()) {
    if (L->CurrentLayerID != ALayer->Number()) continue;
    L->LayoutLayer()->SetLayerVisible(ALayer->GetVisible());
    L->LayoutLayer()->SetLayerScreen(!ALayer->GetNoScreen());
    L->LayoutLayer()->SetLayerPrinter(!ALayer->GetNoPrinter());
    L->LayoutLayer()->SetLayerQuickSetting(ALayer->GetQuickSetting());
  }
}

bool TGClass_Graphic::LAYOUTSNIPPETS_CheckChanges(const QString& AbsoluteName, bool ReCalculation) {
  bool reloaded = false;
  for (TGClass_EmbeddedLayout* L : SnippetList()->Layouts()) {
    if (!L->IsActive() || !L->DependingOn(AbsoluteName)) continue;
    LAYOUTSNIPPETS_RemoveLayout(L);
    ParentEmbeddedLayout = nullptr;
    LAYOUTSNIPPETS_LoadLayout(L);
    reloaded = true;
  }
  // The reloaded snippets bring their frames anew: every frame loads its data again.
  if (reloaded && ReCalculation) FullReCalculation(true);
  return reloaded;
}

void TGClass_Graphic::SaveQuarloClassToStream(TQuarloStream& S) {
  if (!LAYOUTSNIPPETS_InUse()) {
    TG_Quarlo::SaveQuarloClassToStream(S);
    return;
  }
  // Take every snippet's elements, layers and frame queries out for the write; put them
  // back as they were afterwards, also when the write fails.
  TGClass_GraphicObjects* own = GetGraphicObjects();
  TGClass_Layers* layers = Layers();
  QList<TG_Object*> elements, layerItems;
  for (int i = 0; i < own->Count(); ++i) elements << own->At(i);
  for (int i = 0; i < layers->Count(); ++i) layerItems << layers->At(i);
  QList<TGClass_GraphicGroup*> groups;
  for (TG_Object* e : elements)
    if (auto* g = QuarloDynCast<TGClass_GraphicGroup>(e->AsQuarlo())) groups << g;
  for (TGClass_GraphicGroup* g : groups) g->EMDLAYOUTS_SaveToBuffer();
  QList<qint32> snippetLayers;
  for (TGClass_Layer* l : layers->Layers())
    if (l->GetEmbeddedLayoutLayer()) snippetLayers << l->Number();
  auto layerOf = [](TG_Object* o) {
    auto* e = QuarloDynCast<TGClass_GraphicElementar>(o ? o->AsQuarlo() : nullptr);
    return e ? qint32(e->GetBasic()->Layer()) : -1;
  };
  // Written in place of the layers when all of them are snippet layers: the layer a load
  // gives a document without layers, so that the written file loads into what it describes.
  TGClass_Layer* placeholder = nullptr;
  auto restore = [&] {
    own->DeleteAll();
    for (TG_Object* e : elements) own->Insert(e);
    layers->DeleteAll();
    if (placeholder) placeholder->Free();
    for (TG_Object* l : layerItems) layers->Insert(l);
    for (TGClass_GraphicGroup* g : groups) g->EMDLAYOUTS_RestoreFromBuffer();
    layers->CreateVisTab();
  };
  try {
    for (int i = own->Count() - 1; i >= 0; --i)
      if (snippetLayers.contains(layerOf(own->At(i)))) own->AtDelete(i);
    // Inside the groups on the other layers: the members on snippet layers and the queries
    // a snippet brought.
    for (TGClass_GraphicGroup* g : groups) {
      if (snippetLayers.contains(layerOf(g))) continue;
      TGClass_GraphicObjects* members = g->GroupObjects();
      for (int i = members->Count() - 1; i >= 0; --i)
        if (snippetLayers.contains(layerOf(members->At(i)))) members->AtDelete(i);
      if (TG_Quarlo* queries = g->GetDATA_FrameQueries())
        for (int i = queries->Count() - 1; i >= 0; --i) {
          auto* q = QuarloDynCast<TGClass_GQSingleQuery>(queries->At(i)->AsQuarlo());
          if (q && q->EmbeddedLayoutLayer != -1) queries->AtDelete(i);
        }
    }
    for (int i = layers->Count() - 1; i >= 0; --i) {
      auto* l = QuarloDynCast<TGClass_Layer>(layers->At(i)->AsQuarlo());
      if (l && l->GetEmbeddedLayoutLayer()) layers->AtDelete(i);
    }
    placeholder = layers->AddDefaultLayerIfEmpty();
    TG_Quarlo::SaveQuarloClassToStream(S);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}
