/*
 * Supplies the methods a click on a map object can run and the configuration object that carries
 * them. A fixed table holds text, icon, tag and cursor per method identifier, so a method object
 * stores just its identifier and looks the rest up on demand. A configuration created without
 * stored methods fills its method collection from that table, filtered by the kind of layer found
 * on the way up the parent chain.
 */
#include "gis/layers/TG_EGIS_LayerConfig.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// Row order matters: PrepareMethodes appends in this order, so the first row that passes its
// filter becomes MethodAt(0). The row of MethodID 2 is the one row with OnSectionLayer set.
const TEGISObjectMethodInfo EGISObjectMethodInfos[5] = {
    {18, 5818, 269, 1095, 3431, true, false}, {1, 2314, 97, 1089, 3432, true, false},
    {2, 2315, 59, 1090, 3434, true, true},    {3, 6210, 98, 1091, 3433, true, false},
    {8, 2843, 157, 1127, 3438, true, false},
};

const TEGISObjectMethodInfo* FindEGISObjectMethodInfo(quint8 MethodID) {
  for (const TEGISObjectMethodInfo& info : EGISObjectMethodInfos)
    if (info.MethodID == MethodID) return &info;
  return nullptr;
}

namespace {
constexpr quint16 kQueryLayerID = 686;
constexpr quint16 kCrossSectionLayerID = 814;
}  // namespace

// Export options

QString TGClass_EGIS_LayerExportOptions::GetUserClassName() { return ResStr(10223); }

// Object methods

QString TGClass_EGIS_ObjectMethod::GetUserClassName() {
  const TEGISObjectMethodInfo* info = FindEGISObjectMethodInfo(MethodID());
  return info ? ResStr(info->Message) : QString();
}

qint32 TGClass_EGIS_ObjectMethod::GetSmallMethodIcon() const {
  const TEGISObjectMethodInfo* info = FindEGISObjectMethodInfo(MethodID());
  return info ? info->SmallMethodIcon : -1;
}

qint32 TGClass_EGIS_ObjectMethod::GetTag() const {
  const TEGISObjectMethodInfo* info = FindEGISObjectMethodInfo(MethodID());
  return info ? info->Tag : -1;
}

qint32 TGClass_EGIS_ObjectMethod::GetCursorID() const {
  const TEGISObjectMethodInfo* info = FindEGISObjectMethodInfo(MethodID());
  return info ? info->CursorID : -1;
}

QString TGClass_EGIS_SingleObjectMethods::GetUserClassName() { return ResStr(2472); }

TEGISMethodOwner TGClass_EGIS_SingleObjectMethods::MethodOwnerOf(const TG_Quarlo* AObject) {
  // The walk starts at the parent, so the class of AObject itself does not count, and the nearest
  // matching owner wins. An id left at 0 matches neither layer kind and the walk goes on.
  for (const TG_Quarlo* owner = AObject ? AObject->ParentQuarlo : nullptr; owner; owner = owner->ParentQuarlo) {
    // A node kept as read carries its stored identifier; a class of no table has none.
    quint16 id = 0;
    if (const auto* kept = dynamic_cast<const TG_QuarloLoaded*>(owner))
      id = kept->LoadedQuarloClassID;
    else if (const TG_ClassRegistryEntry* e = QuarloClassRegistry().EntryByName(owner->ClassType()->ClassName()))
      id = e->QuarloClassGUID;
    if (id == kQueryLayerID) return mo_QueryLayer;
    if (id == kCrossSectionLayerID) return mo_CrossSectionLayer;
  }
  return mo_None;
}

// The object must already hang below its layer, since the filter follows ParentQuarlo. Rows are
// appended without clearing, so a second call would double them. Below a cross-section layer one
// method results, MethodID 2; below a query layer all five.
void TGClass_EGIS_SingleObjectMethods::PrepareMethodes() {
  const TEGISMethodOwner owner = MethodOwnerOf(this);
  for (const TEGISObjectMethodInfo& info : EGISObjectMethodInfos) {
    if (owner == mo_QueryLayer && !info.OnQueryLayer) continue;
    if (owner == mo_CrossSectionLayer && !info.OnSectionLayer) continue;
    auto* method = static_cast<TGClass_EGIS_ObjectMethod*>(AddClassToCollection(TGClass_EGIS_ObjectMethod::StaticClass()));
    method->SetMethodID(info.MethodID);
  }
}

TGClass_EGIS_ObjectMethod* TGClass_EGIS_SingleObjectMethods::MethodAt(qint32 Index) const {
  if (Index < 0 || Index >= ItemCount()) return nullptr;
  return QuarloDynCast<TGClass_EGIS_ObjectMethod>(Items()[Index]);
}

// Layer configuration

void TGClass_EGIS_LayerConfig::InitProperties() {
  TG_Quarlo::InitProperties();
  // Asked before the declared properties are set up; 2 is the number of the SingleObjectMethods
  // child. Methods that were read keep their stored selection, and preparing them again would add
  // the table rows on top.
  const bool methodsRead = LoaderHasClass(2);
  InitDeclaredProperties();
  if (!methodsRead)
    if (TGClass_EGIS_SingleObjectMethods* methods = SingleObjectMethods()) methods->PrepareMethodes();
}

QString TGClass_EGIS_LayerConfig::GetUserClassName() { return ResStr(1367); }

void TGClass_EGIS_LayerConfig::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : {static_cast<TG_Quarlo*>(SingleObjectMethods()), static_cast<TG_Quarlo*>(MiniLayouts()),
                           static_cast<TG_Quarlo*>(ExportOptions())})
    if (child) TreeViewUI_AddChildClass(child);
}
