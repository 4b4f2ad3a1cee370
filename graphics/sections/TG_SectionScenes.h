#pragma once
// The scenes of a cross-section: what every section object shows (one kind of column
// element per scene) or which section-wide element it carries (ground level, distance
// ruler, horizontal scale, legend), with the element's size and offset; and their ordered
// collection with the default scenes, the free ids 1 to 50 and the stream "Quarlo20-SSCENE".
#include <QString>
#include <functional>

#include "graphics/elements/TG_GraphicBasic.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

class TGClass_GraphicElementar;

enum TSectionSceneObjectsType : quint8 { ssot_user = 0, ssot_left = 1, ssot_right = 2 };
enum TSectionSceneYPosition : quint8 { ssyp_top = 0, ssyp_bottom = 1 };

// The highest scene id.
inline constexpr qint32 MaxSectionSceneID = 50;

// Reads the stream of a scene collection (cross-section or site-plan scenes) of identifier
// AIdf: versions up to 0.15 (the old object model's) are refused with message ATooOld and the
// version as text, 0.16 is read in the old string mode, later ones as they are. ALoad reads
// the whole stream from its start.
void LoadSceneCollectionStream(TQuarloStream& S, const TSTMIdf& AIdf, quint16 ATooOld,
                               const std::function<void()>& ALoad);

// The tree node under a scene shown by chosen objects.
class TGClass_SectionSceneObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionSceneObjects, TG_Quarlo)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 222; }
  void InitHelp() override { SetHelpClassID(7410); }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_SectionSceneObjects() = default;
};

// The keys of the property frames of three kinds of scene (distance ruler, horizontal scale,
// legend); they carry no identifier and are never stored.
class TGFrame_SectionSceneObjectInfo : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_SectionSceneObjectInfo, TG_Quarlo)
 protected:
  TGFrame_SectionSceneObjectInfo() = default;
};

class TGFrame_SectionSceneHorScale : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_SectionSceneHorScale, TG_Quarlo)
 protected:
  TGFrame_SectionSceneHorScale() = default;
};

class TGFrame_SectionSceneLegend : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_SectionSceneLegend, TG_Quarlo)
 protected:
  TGFrame_SectionSceneLegend() = default;
};

// The scene producer: the cross-section gives a new scene its id.
class IQuarloSceneProducer {
 public:
  virtual ~IQuarloSceneProducer() = default;
  virtual void SceneCreated(TG_Quarlo* AScene) = 0;
};

class TGClass_SectionScene : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionScene, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Byte, 1, ID), (String, 3, SceneName), (Int16, 4, UserWide, -1), (Int16, 5, OffsetX),
                        (Int16, 6, OffsetY), (Bool, 7, SceneVisible, true),
                        (Enum, 8, SceneObjectsType, TSectionSceneObjectsType, ssot_user), (Int16, 9, UserHeight, 400),
                        (Enum, 10, SectionSceneYPosition, TSectionSceneYPosition, ssyp_bottom))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override { return SceneName(); }
  qint32 GetImageIndex() override;
  void TreeViewUI_CreateChildNodes() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  // The frame key of a distance-ruler, horizontal-scale or legend scene; else the scene's own.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  void AfterAddCollectionItem() override;
  TG_Quarlo* GetFrameInfoHandler() override;

  // Child 2: the parameter object of the element; writing frees the one before.
  TG_Quarlo* SceneObject() const { return GetChildObject(2); }
  void SetSceneObject(TG_Quarlo* AObject);
  TQL_OType SceneObjectType() const;
  // The element's name in every object frame: the id as decimal text.
  QString SceneElementNameIdent() const { return QString::number(ID()); }
  // A new scene for an element kind: a scene object of that kind, adjusted; none for a kind
  // without one.
  void PrepareScene(TQL_OType AType, TSectionSceneObjectsType ASceneObjectsType);
  bool RequiresObjectLink() const;
  void LoadSgnSymTabs();
  // Which frame the property frame of the scene is looked up under: 1 ruler, 2 scale,
  // 3 legend, 0 the scene's own.
  int FrameKind() const;

  // --- run time
  TG_Quarlo* FrameInfoHandler = nullptr;
  qint32 DefaultUserWide = 400;
  TQuarloPtr<TGClass_SectionSceneObjects> SectionSceneObjects;

 protected:
  TGClass_SectionScene() = default;
};

class TGClass_SectionScenes : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_SectionScenes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SectionScene))
 public:
  void InitHelp() override { SetHelpClassID(7404); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 180; }
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) override;
  // "Quarlo20-SSCENE" 0.18, old stream class 3101.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  qsizetype Count() const { return ItemCount(); }
  TGClass_SectionScene* Scene(qsizetype AIndex) const;
  // Inside a cross-section the section gives the new scene its id (IQuarloSceneProducer,
  // through AfterAddCollectionItem).
  TGClass_SectionScene* AddScene(const QString& AName, TQL_OType AType, TSectionSceneObjectsType ASceneObjectsType);
  void CheckDefaultScenes();
  void CheckDefaultScenesView3D();
  TGClass_SectionScene* FindSceneByID(qint32 AnID) const;
  // The smallest id from 1 to 50 no scene has; -1 when all are taken.
  qint32 GetFreeSceneID() const;
  bool RequiresObjectLink() const;
  void ResetFrameInfoHandler();

 protected:
  TGClass_SectionScenes() = default;
};

// The kinds of scene offered to the user, in the order shown: message and element kind.
struct TSectionSceneOffer {
  quint16 Message;
  TQL_OType Kind;
};
const QList<TSectionSceneOffer>& SectionSceneOffers();
