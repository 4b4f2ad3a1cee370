/*
 * Presents a graphic's master section and its further sections as one ordered list in the class
 * tree and the list view, and guards the deletion of the further ones. Both views go through
 * ShownSections, which sets the sort ids anew on each call. Deletion is split into a check of
 * ownership, a question to the user and the section's own cleanup. The remaining methods supply
 * names and collection settings for section layers and add items to the world 3D objects.
 */
#include "graphics/sections/TG_Sections.h"

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr qint32 kGraphicClassID = 135;
constexpr qint32 kMasterCrossChild = 8;
constexpr quint16 kMsgConfirmation = 1732;
constexpr quint16 kMsgUntitled = 1042;
constexpr quint16 kMsgGridLayer = 3908;
constexpr quint16 kMsgHintDoubleClick = 3256;
}  // namespace

// --- sub-sections

QString TGClass_Sections::GetUserClassName() { return ResStr(QX_SectionsCaption); }

void TGClass_Sections::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  // Overwrites whatever the caller passed in with a default info, regardless of the class asked
  // for.
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_Sections::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(192);
  CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(13);
  CollectionOptions.CollectionClass = TGClass_Section::StaticClass();
  CollectionOptions.PropsMsg = 293;
  CollectionOptions.HintRes = kMsgHintDoubleClick;
  CollectionOptions.MinItemCount = 0;
}

bool TGClass_Sections::EnableDeleteCollectionItem(TG_Quarlo* Item) { return Item && Item->ParentQuarlo == this; }

bool TGClass_Sections::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  (void)MessageText;
  auto* section = QuarloDynCast<TGClass_Section>(Item);
  // An item of another class is refused without a question.
  if (!section) return false;
  if (!section->SectionObjects() || section->SectionObjects()->SchnittBrgC() < 1) return true;
  const QString text = ResStr(QX_SectionDeleteWarning) + QStringLiteral("\n") + ResStr(QX_SectionDeleteBreakUp) +
                       QStringLiteral("\n\n") + ResStr(QX_SectionDeleteQuestion);
  // "No" is the preselected button, and an answer other than Yes keeps the section.
  return AskMessage(text, ResStr(kMsgConfirmation), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) == mrYes;
}

void TGClass_Sections::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  // The section's cleanup runs whatever value the base method left in ItemRemoved.
  if (auto* section = QuarloDynCast<TGClass_Section>(Item)) section->BeforeDelete();
}

QList<TG_Quarlo*> TGClass_Sections::ShownSections() {
  QList<TG_Quarlo*> shown;
  TG_Quarlo* graphic = GetParentClass(kGraphicClassID);
  if (!graphic) return shown;
  if (auto* master = QuarloDynCast<TGClass_Section>(graphic->GetChildObject(kMasterCrossChild))) {
    master->SortID = 1;
    shown << master;
  }
  for (qsizetype i = 0; i < Count(); ++i) {
    TGClass_Section* s = Section(i);
    if (!s) continue;
    // The id follows the position in the collection, so the section at index 2 gets 4. An index
    // that yields no section leaves a gap and does not shift the ids after it.
    s->SortID = qint32(i) + 2;
    shown << s;
  }
  return shown;
}

void TGClass_Sections::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* s : ShownSections()) TreeViewUI_AddChildNode(s, this);
}

void TGClass_Sections::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (!ListViewClasses) return;
  for (TG_Quarlo* s : ShownSections()) ListViewClasses->ReInsertObject(s);
}

// --- section layer infos

void TGClass_SectionLayerInfo::SetUserClassName(const QString& AName) {
  SetSectionLayername(AName.isEmpty() ? ResStr(kMsgUntitled) : AName);
}

QString TGClass_SectionLayerInfos::GetUserClassName() { return ResStr(kMsgGridLayer); }

void TGClass_SectionLayerInfos::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_SectionLayerInfo::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = kMsgHintDoubleClick;
  CollectionOptions.MinItemCount = 0;
}

TGClass_SectionLayerInfo* TGClass_SectionLayerInfos::SectionLayerInfo() const {
  TG_Object* o = GetObject(1);
  return o ? QuarloDynCast<TGClass_SectionLayerInfo>(o) : nullptr;
}

// --- world 3D objects

TGClass_World3DObject* TGClass_World3DObjects::AddObject() { return AddItemOf<TGClass_World3DObject>(this); }
