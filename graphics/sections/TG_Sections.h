#pragma once
// Three small persistent pieces around the cross-section: the collection of a graphic's
// further sections (shown in the class tree and list together with the master section, and
// guarded on deletion), the named outline style of a section layer, and the lines and
// polygons of a section drawing converted into world 3D points with their attributes.
#include <QString>

#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/sections/TG_Section.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_Record.h"

class TGClass_GraphicElementar;

// The sub-sections of a graphic document (its child 13).
class TGClass_Sections : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Sections, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Section))
 public:
  void InitHelp() override { SetHelpClassID(7393); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 167; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Only the collection's own sections (never the master section shown beside them).
  bool EnableDeleteCollectionItem(TG_Quarlo* Item) override;
  // A section without positioned objects goes without asking; any other only on Yes.
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  // The owning graphic's master section first (sort id 1), then the sections (index + 2);
  // nothing outside a graphic.
  void TreeViewUI_CreateChildNodes() override;
  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;

  qsizetype Count() const { return ItemCount(); }
  TGClass_Section* Section(qsizetype AIndex) const { return ItemAs<TGClass_Section>(this, int(AIndex)); }

 protected:
  TGClass_Sections() = default;

 private:
  // The graphic's master section and the own sections, with their sort ids set.
  QList<TG_Quarlo*> ShownSections();
};

class TGClass_SectionLayerInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionLayerInfo, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SectionLayername), (Child, 2, SignOutLine, TGClass_SignOutLine))
 public:
  QString GetUserClassName() override { return SectionLayername(); }
  // An empty name becomes "untitled" (1042) in the user-interface language.
  void SetUserClassName(const QString& AName) override;
  qint32 GetImageIndex() override { return 151; }

 protected:
  TGClass_SectionLayerInfo() = default;
};

class TGClass_SectionLayerInfos : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionLayerInfos, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SectionLayerInfo))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 180; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The item of object identifier 1, or nullptr.
  TGClass_SectionLayerInfo* SectionLayerInfo() const;

 protected:
  TGClass_SectionLayerInfos() = default;
};

class TGClass_World3DObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_World3DObject, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ObjectType, TQL_OType, TQL_OType(0)), (Child, 2, WorldPoints3D, TGClass_WorldPoints3D),
                    (Child, 3, AttributeRecord, TGClass_Record))
 public:
  // Not owned: the drawing element the object was made from.
  TGClass_GraphicElementar* GraphicDrawElement = nullptr;

 protected:
  TGClass_World3DObject() = default;
};

class TGClass_World3DObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_World3DObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_World3DObject))
 public:
  qsizetype Count() const { return ItemCount(); }
  TGClass_World3DObject* Object(qsizetype AIndex) const { return ItemAs<TGClass_World3DObject>(this, int(AIndex)); }
  TGClass_World3DObject* AddObject();

  // Run time, zeroed by Create3DObjects.
  qint32 PolyLineObjectCount = 0;
  qint32 LineObjectCount = 0;
  qint32 AttrPolyLineObjectCount = 0;
  qint32 AttrLineObjectCount = 0;

 protected:
  TGClass_World3DObjects() = default;
};

// Messages of the sections collection.
inline constexpr quint16 QX_SectionsCaption = 4310;
inline constexpr quint16 QX_SectionDeleteWarning = 4311;
inline constexpr quint16 QX_SectionDeleteBreakUp = 4312;
inline constexpr quint16 QX_SectionDeleteQuestion = 4313;
