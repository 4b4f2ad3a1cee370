// Old layout lists (".QLL" of low version 15 and lower): the layouts, groups, reports and
// pictures of the legacy list object converted into a layout list.
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

void Empty(TG_Quarlo* AList) {
  while (AList && AList->Count() > 0) AList->AtFree(0);
}

// The identifiers of an old group or report (a collection of 16-bit values), in order.
void AppendIDs(const TSObject* AOld, TGClass_IDList* AIDs) {
  const auto* coll = dynamic_cast<const TColl*>(AOld);
  if (!coll || !AIDs) return;
  for (int i = 0; i < coll->Count(); ++i)
    if (const auto* v = dynamic_cast<const TInt16Obj*>(coll->At(i))) AIDs->AddID(quint32(quint16(v->Wert)));
}

}  // namespace

void AssignLegacyLayoutList(const TQL_LayoutList& AOld, TGClass_LayoutList& AList) {
  Empty(AList.Layouts());
  if (const auto* layouts = dynamic_cast<const TColl*>(AOld.LayoutList.get()))
    for (int i = 0; i < layouts->Count(); ++i)
      if (const auto* old = dynamic_cast<const TQL_Coll*>(layouts->At(i))) {
        auto* layout = AddItemOf<TGClass_Graphic>(AList.Layouts());
        AssignLegacyGraphic(*old, *layout);
        layout->SetIsLayout(true);
      }
  Empty(AList.LayoutListPictures());
  TQuarloPtr<TGClass_Graphic> scratch;  // the owner of the picture conversion's messages (none for image data)
  for (int i = 0; AOld.LayoutImages && i < AOld.LayoutImages->Count(); ++i)
    if (const auto* old = dynamic_cast<const TQL_LayoutImage*>(AOld.LayoutImages->At(i))) {
      auto* item = AddItemOf<TGClass_LayoutListPicture>(AList.LayoutListPictures());
      item->SetPictureName(old->ImageName);
      // The image is picture data, as an element's picture of that kind.
      TQLBT_PictParam param;
      param.BildType = 4;
      param.AnJPG = old->Image;
      if (!scratch) scratch = TGClass_Graphic::CreateRoot();
      TQuarloPtr<TGClass_Picture> picture = TGClass_Picture::CreateRoot();
      AssignLegacyPicture(param, *picture, *scratch, 0);
      item->SetObject(2, picture.release());
    }
  Empty(AList.LayoutGroups());
  for (int i = 0; AOld.LayoutGroups && i < AOld.LayoutGroups->Count(); ++i)
    if (const auto* old = dynamic_cast<const TQL_LayoutGroup*>(AOld.LayoutGroups->At(i))) {
      auto* group = AddItemOf<TGClass_LayoutGroup>(AList.LayoutGroups());
      group->SetName(old->GroupName);
      AppendIDs(old->LayoutIDs.get(), group->LayoutIDs());
    }
  Empty(AList.Reports());
  for (int i = 0; AOld.LayoutReports && i < AOld.LayoutReports->Count(); ++i)
    if (const auto* old = dynamic_cast<const TQL_LayoutReport*>(AOld.LayoutReports->At(i))) {
      auto* report = AddItemOf<TGClass_LayoutReport>(AList.Reports());
      report->SetName(old->ReportName);
      AppendIDs(old->LayoutIDs.get(), report->LayoutIDs());
    }
}

void LoadLegacyLayoutListStream(TGClass_LayoutList& AList, TQuarloStream& S) {
  std::unique_ptr<TSObject> object;
  {
    const TStreamStringModeScope mode(0);
    object = GetSObject(S);
  }
  auto* old = dynamic_cast<TQL_LayoutList*>(object.get());
  if (!old) RaiseStreamReadError();
  TQuarloPtr<TGClass_LayoutList> converted = TGClass_LayoutList::CreateRoot();
  AssignLegacyLayoutList(*old, *converted);
  object.reset();
  // Through the stored form: the list takes it over only whole, and its first calculation
  // repairs the ids and drops group and report entries that name no layout.
  TQuarloStream stored;
  converted->SaveQuarloClassToStream(stored);
  stored.SetPosition(0);
  AList.LoadQuarloClassFromStream(stored);
}
