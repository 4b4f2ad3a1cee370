#pragma once
// The extended settings of a layout document: portal functions, the layout overview and
// layout snippets (other layout files embedded into the layout, each on its own layer).
// The document does the embedding; these classes hold the settings and its bookkeeping.

#include <QString>

#include "graphics/pages/TG_QLGraphicWebConfig.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_EmbeddedLayouts;

class TGClass_GraphicLayoutOverviewConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicLayoutOverviewConfig, TG_Quarlo)
 QUARLO_PROPERTIES((String, 1, ObjectCondition))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 444; }
  quint16 GetClassChangeMsg() override { return 293; }
  // The parameters of the type of the graphic's current object (IQuarloObjectTypeSource):
  // its head tables, then its calculated parameters of value type 3. Always true; the hint
  // is cleared.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                          QString& InfoHint) override;

 protected:
  TGClass_GraphicLayoutOverviewConfig() = default;
};

// The drawing layer of one snippet: bit 0 visible, 1 on screen, 2 printed, 3 quick setting.
class TGClass_EmbeddedLayoutLayer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EmbeddedLayoutLayer, TG_Quarlo)
 QUARLO_PROPERTIES((Plain(Int32), 1, Options, 0b0111))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 210; }
  bool LayerVisible() const { return GetItemOption(1, 0); }
  void SetLayerVisible(bool v) { SetItemOption(1, 0, v); }
  bool LayerScreen() const { return GetItemOption(1, 1); }
  void SetLayerScreen(bool v) { SetItemOption(1, 1, v); }
  bool LayerPrinter() const { return GetItemOption(1, 2); }
  void SetLayerPrinter(bool v) { SetItemOption(1, 2, v); }
  bool LayerQuickSetting() const { return GetItemOption(1, 3); }
  void SetLayerQuickSetting(bool v) { SetItemOption(1, 3, v); }

 protected:
  TGClass_EmbeddedLayoutLayer() = default;
};

class TGClass_EmbeddedLayout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EmbeddedLayout, TG_Quarlo)
 QUARLO_PROPERTIES((String, 1, LayoutFileName),
                    (Bool, 2, IsActive, true),
                    (GetOnly(Bool), 3, ForeGround),
                    (GetOnly(Bool), 4, FitToDestination),
                    (Child, 5, EmbeddedLayoutLayer, TGClass_EmbeddedLayoutLayer, 1),
                    (String, 6, Name),
                    (GetOnly(String), 7, AbsoluteFileName),
                    (GetOnly(Bool), 8, AddFrameQueries, true))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return 301; }
  // The copy carries the absolute file name.
  void CopyToClipboard() override;
  // A snippet pasted over this one: the document first removes this snippet's objects; the
  // file name is then taken relative to this document from the pasted absolute name.
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;

  TGClass_EmbeddedLayoutLayer* LayoutLayer() const { return EmbeddedLayoutLayer(); }

  // FileName relative to the owning document's folder; FileName itself without document.
  QString GetRelativeLayoutFileName(const QString& FileName) const;
  // LayoutFileName resolved against the owning document's folder; as stored without one.
  QString GetAbsoluteLayoutFileName() const;
  void RefreshAbsoluteLayoutFileName() { SetPVString(7, GetAbsoluteLayoutFileName()); }
  // The file a web request's document found for LayoutFileName (empty: none).
  void SetFoundLayoutFileName(const QString& AFile) { SetPVString(7, AFile); }
  void AddMessage(const QString& AMessage);
  QString BuildSummaryMessage() const;
  // This snippet's absolute name, or that of any snippet embedded in it, equals
  // AbsoluteName (any case).
  bool DependingOn(const QString& AbsoluteName) const;
  // A snippet embedded in this one (at any depth) has the absolute name AbsoluteName.
  bool HasChildLayoutName(const QString& AbsoluteName) const;

  // The last embedding: its layer (-1: none), its messages and the snippets of its file.
  qint32 CurrentLayerID = -1;
  QString CurrentMessage;
  TGClass_EmbeddedLayouts* EmbeddedChildLayouts() const { return FEmbeddedChildLayouts.get(); }

 protected:
  TGClass_EmbeddedLayout() = default;

 private:
  TQuarloPtr<TGClass_EmbeddedLayouts> FEmbeddedChildLayouts;
};

class TGClass_EmbeddedLayouts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EmbeddedLayouts, TG_Quarlo)
 QUARLO_PROPERTIES((Items, TGClass_EmbeddedLayout, tcfb_SpecialButtonSet))
 public:
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  QString GetClipboardName() override;
  qint32 GetImageIndex() override { return 480; }
  quint16 GetClassChangeMsg() override { return 301; }
  void CopyToClipboard() override;
  // Pasting into the collection: the document removes all embedded layouts first; every
  // snippet's file name is then recomputed relative to this document from its absolute name.
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  // The document removes the snippet's objects before it is deleted.
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;

  QList<TGClass_EmbeddedLayout*> Layouts() const;
  TGClass_EmbeddedLayout* AddLayout();
  void RefreshAbsoluteLayoutFileNames();
  bool HasActiveLayouts() const;
  // The owning document's file, or a snippet embedded at any depth, has this name.
  bool HasLayoutName(const QString& AbsoluteName) const;

 protected:
  TGClass_EmbeddedLayouts() = default;
};

class TGClass_EmbeddedLayoutsConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EmbeddedLayoutsConfig, TG_Quarlo)
 QUARLO_PROPERTIES((Child, 1, EmbeddedLayouts, TGClass_EmbeddedLayouts))

 protected:
  TGClass_EmbeddedLayoutsConfig() = default;
};

class TGClass_GraphicExtConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicExtConfig, TG_Quarlo)
  // Property 3 (free parameter lines) has no member in the class JSON form.
  QUARLO_PROPERTIES((Bool, 1, EnablePortalFunctions),
                    (Child, 2, QLGraphicPortalConfig, TGClass_QLGraphicPortalConfig),
                    (NotInForms(Child), 3, GraphicExtParameters, TGClass_StringList),
                    (Bool, 4, LayoutOverviewConfiguration),
                    (Child, 5, LayoutOverviewConfig, TGClass_GraphicLayoutOverviewConfig),
                    (Bool, 6, EnableEmbeddedLayouts),
                    (Child, 7, EmbeddedLayoutsConfig, TGClass_EmbeddedLayoutsConfig))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  quint16 GetClassChangeMsg() override { return 292; }
  // The extended settings are neither copied nor pasted as a whole.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_QLGraphicWebConfig* WebConfig() const;

 protected:
  TGClass_GraphicExtConfig() = default;
};
