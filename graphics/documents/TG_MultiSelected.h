#pragma once
// The multiple selection of a graphic: the selected elements (referred to, not owned), the
// grouping commands possible for them, their common extent and layer, and the anchors of all
// of them at once. Its two children are the nodes of the grouping and anchor functions.

#include <QList>

#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Graphic;

class TGClass_MultiObjectsGrp : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MultiObjectsGrp, TG_Quarlo)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 62; }
  void InitHelp() override { SetHelpClassID(2417); }

 protected:
  TGClass_MultiObjectsGrp() = default;
};

class TGClass_MultiAnchorsGrp : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MultiAnchorsGrp, TG_Quarlo)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 408; }

 protected:
  TGClass_MultiAnchorsGrp() = default;
};

class TGClass_MultiSelectedObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MultiSelectedObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GroupFunctions, TGClass_MultiObjectsGrp),
                    (Child, 2, GroupAnchors, TGClass_MultiAnchorsGrp))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 20; }
  void InitHelp() override { SetHelpClassID(2419); }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return GroupFunctions(); }
  void TreeViewUI_CreateChildNodes() override;

  // The selected elements (not owned); the document fills them.
  QList<TGClass_GraphicElementar*> SelectedObjects;
  void ClearSelection() { SelectedObjects.clear(); }

  // The graphic (class 135) owning the first selected element; nullptr when none.
  TGClass_Graphic* GetParentGraphic() const;
  bool CanCreateGroup(qint32& C) const;
  bool CanDestroyGroup(qint32& C) const;
  bool CanDisableGrpElements(qint32& C) const;
  bool CanEnableGrpElements(qint32& C) const;
  bool CanJoinGroups(qint32& C) const;
  // The union of the extents; false with an empty rectangle when nothing is selected.
  bool GetExtRSumme(TIntRect& ARect) const;
  bool HasElementsInGroup() const;
  void SetAnchorType(TGraphicAnchorType Value, bool ADynamic);
  // The layer of the first selected element; "on different layers" and -1 when they differ;
  // empty and -1 for none.
  QString GetMultiSelectedLayerName(qint32& LayerNumber) const;

 protected:
  TGClass_MultiSelectedObjects() = default;
};
