// The document's cross-sections: the master section (child 8) and the further sections
// (child 13) handed to the document's section operations through IQuarloSection, and what a
// section asks of its document (IQuarloSectionGraphic): single-object frames on the
// section's layers, the column elements and the objects loaded from their databases.
#include "base/EXT_EXC.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_ProjectParams.h"

namespace {
// Thrown by SECTION_LoadObject in two cases: there is no list of databases at all, or the list has
// no database to give for the project.
constexpr quint16 QX_NoDatabase = 2354;  // the database of the project is not known

// The section scene (and with it the section) a legend element lies in; nullptr outside one.
TGClass_SectionScene* SceneOfLegend(TG_Quarlo* ALegend) { return ParentAs<TGClass_SectionScene>(ALegend); }

// One cross-section as the document's operations see it.
class TSectionDocumentLink : public IQuarloSection {
 public:
  // The link does not own its section. SECTION_ConnectSections drops the link once the section is
  // no longer among the document's children.
  explicit TSectionDocumentLink(TGClass_Section* ASection) : FSection(ASection) {}
  TGClass_Section* Section() const { return FSection; }
  QList<qint32> GetLayerNumbers() override {
    TQuarloPtr<TGClass_IDList> ids = TGClass_IDList::CreateRoot();
    FSection->GetLayerNumbers(ids.get());
    QList<qint32> out;
    for (qsizetype i = 0; i < ids->Count(); ++i) out << qint32(ids->GetID(i));
    return out;
  }
  bool IsLayerOfSection(qint32 ALayer) override { return FSection->SectionObjects()->IsLayerOfSection(ALayer); }
  bool WorkStarted() override { return FSection->WorkStarted; }
  // The order matters: CheckSectionObjects gets the break-off while the section's objects,
  // projects and points are still there, and only then are the lists emptied. WorkStarted falls
  // last, so it stays true until nothing of the work is left.
  void BreakOffObjects() override {
    FSection->CheckSectionObjects(socfl_BreakOff);
    FSection->SectionObjects()->FreeAll();
    FSection->ProjectList()->FreeAll();
    FSection->SectionPoints()->FreeAll();
    FSection->WorkStarted = false;
  }
  bool MustShowFinishSectionDialog() override { return FSection->MustShowFinishSectionDialog(); }
  bool FinishSection(const TSectionFinishDialog& ADialog) override {
    TSectionFinishCallback callback;
    // The callback holds ADialog by reference, which is good only because FinishSection is called
    // while ADialog still lives. Without a dialog the callback stays empty, so the section can
    // tell that nobody is to be asked.
    if (ADialog) callback = [&ADialog](TG_Quarlo*, bool CanChange, bool& Link) { return ADialog(CanChange, Link); };
    return FSection->FinishSection(false, callback);
  }
  qint32 SchnittBrgC() override { return FSection->SectionObjects()->SchnittBrgC(); }
  bool FindSectionSceneName(quint8 ALayer, qint32 ASceneID, QString& AName) override {
    return FSection->FindSectionSceneName(ALayer, ASceneID, AName);
  }
  bool KonfigurePage() override { return FSection->SectionParams()->KonfigurePage(); }
  bool KonfigureProjection() override { return FSection->SectionParams()->KonfigureProjection(); }
  qint32 SchnittLCMM() override { return FSection->SchnittLCMM; }
  qint32 SchnittHCMM() override { return FSection->SchnittHCMM; }
  double MaxElevation() override { return FSection->MaxElevation; }
  void PrepareProjectionParams(TGClass_ProjectionParams* AParams, double AMaxElevation) override {
    FSection->SectionParams()->PrepareProjectionParams(AParams, AMaxElevation);
  }
  bool HasSectionPoints() override { return FSection->SectionPoints()->Count() > 0; }
  bool LoadTin(const TGClass_WorldPoints3D& APoints, TGClass_ProjectionParams* AParams,
               TGClass_PolyPoints* AResult) override {
    // The section takes the params first and the points as a non-const pointer, hence the changed
    // order and the const_cast.
    return FSection->LoadTin(AParams, const_cast<TGClass_WorldPoints3D*>(&APoints), AResult);
  }
  bool OwnsLegendScene(TG_Quarlo* ALegend) override {
    TGClass_SectionScene* scene = SceneOfLegend(ALegend);
    return scene && ParentAs<TGClass_Section>(scene) == FSection;
  }
  void BreakOffLegendScene(TG_Quarlo* ALegend) override {
    // The check makes this a no-op for a legend of another section or outside any scene; after it
    // the scene is known not to be nullptr.
    if (OwnsLegendScene(ALegend)) FSection->BreakOffLegendScene(SceneOfLegend(ALegend));
  }

 private:
  TGClass_Section* FSection;
};
}  // namespace

TGClass_Section* TGClass_Graphic::GetMasterCross() const { return QuarloDynCast<TGClass_Section>(GetChildObject(8)); }

// Makes the master section on first need. The links are renewed at once, so MasterSection already
// points to the new section when the caller gets it.
TGClass_Section* TGClass_Graphic::MasterCrossNeed() {
  if (TGClass_Section* section = GetMasterCross()) return section;
  SetObject(8, TGClass_Section::CreateRoot().release());
  SECTION_ConnectSections();
  return GetMasterCross();
}

TGClass_Sections* TGClass_Graphic::GetSubSections() const {
  return QuarloDynCast<TGClass_Sections>(GetChildObject(13));
}

TGClass_Sections* TGClass_Graphic::SubSectionsNeed() {
  if (TGClass_Sections* sections = GetSubSections()) return sections;
  SetObject(13, TGClass_Sections::CreateRoot().release());
  SECTION_ConnectSections();
  return GetSubSections();
}

// Rebuilds FSectionLinks, which owns the links; MasterSection and SubSectionList only point into
// it. Example: with links for master M and section A, adding section B moves the links of M and A
// into the new vector and makes one for B. Moving a unique_ptr leaves the link itself at its
// address, so pointers to it stay valid.
void TGClass_Graphic::SECTION_ConnectSections() {
  TGClass_Section* master = GetMasterCross();
  TGClass_Sections* subs = GetSubSections();
  // A section keeps the link it was handed before, so that a link the caller holds stays
  // good while its section lives; links of sections gone are dropped.
  QList<IQuarloSection*> old;
  // Taken before linkOf moves entries out of FSectionLinks. The list tells the links made here
  // from others that MasterSection or SubSectionList may hold.
  for (const auto& l : FSectionLinks) old << l.get();
  std::vector<std::unique_ptr<IQuarloSection>> links;
  auto linkOf = [&](TGClass_Section* s) -> IQuarloSection* {
    // An entry already moved is null, hence the test of l. Section() is only compared here, not
    // followed, so a link whose section is gone does no harm. The cast relies on FSectionLinks
    // holding nothing but TSectionDocumentLink.
    for (auto& l : FSectionLinks)
      if (l && static_cast<TSectionDocumentLink*>(l.get())->Section() == s) {
        links.push_back(std::move(l));
        return links.back().get();
      }
    links.push_back(std::make_unique<TSectionDocumentLink>(s));
    return links.back().get();
  };
  // Without a master section the pointer is cleared only if it is one of our own links; a link set
  // by someone else stays.
  if (master)
    MasterSection = linkOf(master);
  else if (old.contains(MasterSection))
    MasterSection = nullptr;
  if (subs) {
    SubSectionList.clear();
    for (TGClass_Section* s : ItemsOf<TGClass_Section>(subs)) SubSectionList << linkOf(s);
  } else {
    SubSectionList.removeIf([&](IQuarloSection* s) { return old.contains(s); });
  }
  // Frees the links that were not moved. It must come last, after MasterSection and SubSectionList
  // have let go of them.
  FSectionLinks = std::move(links);
}

// Gives nullptr for no section, and also for one that is neither the master nor among the further
// sections, even after the links were renewed.
IQuarloSection* TGClass_Graphic::SECTION_LinkOf(TGClass_Section* ASection) {
  if (!ASection) return nullptr;
  auto find = [&]() -> IQuarloSection* {
    for (const auto& l : FSectionLinks)
      if (static_cast<TSectionDocumentLink*>(l.get())->Section() == ASection) return l.get();
    return nullptr;
  };
  if (IQuarloSection* link = find()) return link;
  // A section added since the last hand-over gets its link now.
  SECTION_ConnectSections();
  return find();
}

// --- what the sections ask of the document

TGClass_GraphicElementar* TGClass_Graphic::SECTION_AddObjectFrame(qint32 ALayer) {
  auto* frame = AddItemOf<TGClass_SObjectFrame>(GetGraphicObjects());
  // The layer is stored in eight bits, so ALayer must lie between 0 and 255.
  frame->GetBasic()->SetLayer(quint8(ALayer));
  return frame;
}

QList<TGClass_GraphicElementar*> TGClass_Graphic::SECTION_ObjectFramesOnLayer(qint32 ALayer) {
  QList<TGClass_GraphicElementar*> out;
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects()))
    if (e->GetBasic() && e->GetBasic()->GetIdent() == QLOT_SObjectFrame && e->GetBasic()->Layer() == ALayer) out << e;
  return out;
}

// Collects in one pass what SECTION_ObjectFramesOnLayer finds for a single layer. A layer without
// frames has no entry in the result.
QHash<qint32, QList<TGClass_GraphicElementar*>> TGClass_Graphic::SECTION_ObjectFramesByLayer() {
  QHash<qint32, QList<TGClass_GraphicElementar*>> out;
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects()))
    if (e->GetBasic() && e->GetBasic()->GetIdent() == QLOT_SObjectFrame) out[e->GetBasic()->Layer()] << e;
  return out;
}

TQuarloPtr<TGClass_GraphicElementar> TGClass_Graphic::SECTION_CreateElement(TQL_OType AKind) {
  // Every element kind of a scene is made by the section itself.
  return (void)AKind, nullptr;
}

// Sees to it that the frame holds the object of AProject and ALocationID in its cache. An object
// already there is kept unless ARefresh is set or a frame of type QLSCon_Data is now to be linked;
// both empty the cache and so force the load below.
void TGClass_Graphic::SECTION_LoadObject(TGClass_GraphicElementar* AFrame, TGClass_ProjectParams* AProject,
                                         qint16 ALocationID, bool ARefresh, bool ALinkToObjects) {
  auto* frame = QuarloDynCast<TGClass_SObjectFrame>(AFrame);
  if (!frame || !AProject) return;
  TGClass_QuarloObjectsCache* cache = frame->ObjectsCache();
  if (frame->ConnectionType() == QLSCon_Data) {
    if (ALinkToObjects) cache->ClearCache();
  } else if (!ALinkToObjects) {
    frame->SetConnectionType(QLSCon_Data);
  }
  if (ARefresh) cache->ClearCache();
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  TGClass_Databases* list = app ? app->GetDatabases() : nullptr;
  // DatabaseNeeded may give the project another database name. The old one is kept so that
  // markChanged can compare and mark the document as changed.
  const QString before = AProject->PrjDatabaseName();
  auto markChanged = [&] {
    if (AProject->DatabaseNameChanged || AProject->PrjDatabaseName() != before) SetGraphicChanged();
  };
  if (cache->GetQuarloObjects()->Count() == 1) {
    // The object is there: its database is opened, failures do not matter.
    try {
      if (list) list->DatabaseNeeded(AProject, pno_CheckChooseDatabaseName);
    } catch (const EQuarloError&) {
    }
    // Runs after a failed opening too, since the name may have changed before the failure.
    markChanged();
    return;
  }
  if (!list) throw EQuarloError::CreateRes(QX_NoDatabase, EC_ValidationError);
  TGClass_Database* db = list->DatabaseNeeded(AProject, pno_CheckChooseDatabaseName);
  // Stands before the check of db, so that a changed name is noted even when the load ends in the
  // exception.
  markChanged();
  if (!db) throw EQuarloError::CreateRes(QX_NoDatabase, EC_ValidationError);
  // Until the cache takes the object over by release(), this pointer owns it. If OBJECT_LoadData
  // throws, the object is freed and the frame's project and location stay as they were.
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Graphic_Create(this);
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  access->OBJECT_LoadData(*db, *object, AProject->PrjID(), ALocationID, TLTO_TabSet(), TLTO_TabSet(),
                          TObjectLoadOptionSet(1u << oblopt_bit_WithoutGeneralDataDefaults), GetUnitSystemName());
  // Written only after the load succeeded, so the frame does not name an object it could not get.
  frame->SetConnectionType(ALinkToObjects ? QLSCon_Link : QLSCon_Data);
  frame->FrameParams()->GetProjectParams()->AssignClass(AProject);
  frame->FrameParams()->SetLocationID(ALocationID);
  cache->AddLoadedGraphicQuarloObject(*db, object.release(), GetUnitSystemName());
  frame->DATA_CheckPrepareGroupMessData();
}
