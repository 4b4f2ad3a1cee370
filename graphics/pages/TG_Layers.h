#pragma once
// The drawing layers of a graphic or layout document: one layer with its number, name,
// visibility options and page visibility; the layer collection with the per-number
// visibility tables the document consults; and the document's layer child with the active
// layer.

#include <QString>
#include <array>

#include "objectmodel/Quarlo.Declare.h"

// On which pages of a multi-page output a layer is drawn.
enum TLayerPageVisibility : quint8 {
  gglpvi_AllPages = 0,
  gglpvi_ExceptFirstPage = 1,
  gglpvi_ExceptLastPage = 2,
  gglpvi_ExceptFirstLastPage = 3,
  gglpvi_FirstPageOnly = 4,
  gglpvi_LastPageOnly = 5,
};

// Bit numbers of a layer's Options.
enum TLayerOptionBit : int {
  lob_Visible = 0,
  lob_NoScreen = 1,
  lob_NoPrinter = 2,
  lob_SectionObjectLayer = 3,
  lob_SitePlanLayer = 4,
  lob_QuickSetting = 5,
  lob_EmbeddedLayoutLayer = 6,
};

class TGClass_Layer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Layer, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, Number),
                    (String, 2, Name),
                    (Int32, 3, Options, 1),
                    (Enum, 4, PageVisibility, TLayerPageVisibility, gglpvi_AllPages))
 public:
  void InitRuntime() override;
  // The layer's name.
  QString GetUserClassName() override;
  // Section-object layer 167, site-plan layer 94, embedded-layout layer 482, hidden on
  // screen 195, not printed 354, in this order; otherwise -1.
  qint32 GetImageIndex() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The name: layer collections sort by name.
  TVariant GetSortValue() override;
  // The name: collection comparisons match layers by name.
  bool CollectionCompareItemID(QString& ID) override;

  bool GetVisible() const { return GetItemOption(3, lob_Visible); }
  void SetVisible(bool v) { SetItemOption(3, lob_Visible, v); }
  bool GetNoScreen() const { return GetItemOption(3, lob_NoScreen); }
  void SetNoScreen(bool v) { SetItemOption(3, lob_NoScreen, v); }
  bool GetNoPrinter() const { return GetItemOption(3, lob_NoPrinter); }
  void SetNoPrinter(bool v) { SetItemOption(3, lob_NoPrinter, v); }
  bool GetSectionObjectLayer() const { return GetItemOption(3, lob_SectionObjectLayer); }
  void SetSectionObjectLayer(bool v) { SetItemOption(3, lob_SectionObjectLayer, v); }
  bool GetSitePlanLayer() const { return GetItemOption(3, lob_SitePlanLayer); }
  void SetSitePlanLayer(bool v) { SetItemOption(3, lob_SitePlanLayer, v); }
  bool GetQuickSetting() const { return GetItemOption(3, lob_QuickSetting); }
  void SetQuickSetting(bool v) { SetItemOption(3, lob_QuickSetting, v); }
  bool GetEmbeddedLayoutLayer() const { return GetItemOption(3, lob_EmbeddedLayoutLayer); }
  void SetEmbeddedLayoutLayer(bool v) { SetItemOption(3, lob_EmbeddedLayoutLayer, v); }
  TLayerPageVisibility GetPageVisibility() const { return PageVisibility(); }

  // The name made safe for DXF layer names: characters other than digits, ASCII letters and
  // codes 192 to 255 become "_", cut to 30 characters keeping a numeric suffix.
  QString GetDXFName() const;

  qint32 ObjCount = 0;  // run-time: the elements on the layer, filled by the owners

 protected:
  TGClass_Layer() = default;
};

// One Boolean per layer number 0..255.
using TQLO_LayerVisible = std::array<bool, 256>;

// The layers of a document, held in name order (with case). Never empty after creation or a
// load: an empty collection gets the layer 1 named with message 1079.
class TGClass_Layers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Layers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Layer))
 public:
  void AfterInitClass() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  QList<TGClass_Layer*> Layers() const;
  // Adds the layer a document without layers gets (number 1, named by message 1079) when the
  // collection holds none: the added layer, else nullptr.
  TGClass_Layer* AddDefaultLayerIfEmpty();
  // The first layer with that number, in collection order; -1 or nullptr when none.
  qsizetype IdxByNumber(qint32 LayerNumber) const;
  TGClass_Layer* ByNumber(qint32 LayerNumber) const;
  QString NameByNumber(qint32 LayerNumber) const;
  // The first layer whose name equals AName, A to Z without regard to case. The first form
  // leaves LayerNumber alone when none does; the second answers -1.
  bool NumberByName(const QString& AName, qint32& LayerNumber) const;
  qint32 NumberByName(const QString& AName) const;
  TGClass_Layer* FindLayer(const QString& AName) const;
  // The smallest number 1..255 no layer uses; 0 when all are used.
  qint32 GetFirstFree() const;
  // Rebuilds the three visibility tables: (false, true, true) for 0 and every number without
  // a layer; (Visible, not NoScreen, not NoPrinter) for a number with one.
  void CreateVisTab();
  // A new layer with the first free number (0 when none is free) and the name; re-sorts and
  // rebuilds the tables.
  TGClass_Layer* AddNewLayer(const QString& AName);
  TGClass_Layer* LayerNeeded(const QString& AName);
  // Frees the layer with that number, if any; the tables are not rebuilt.
  void DeleteLayer(qint32 ALayerNumber);
  bool IsSectionObjectLayer(qint32 LayerNumber) const;
  bool IsSitePlanLayer(qint32 LayerNumber) const;
  bool IsEmbeddedLayoutLayer(qint32 LayerNumber) const;
  // Bit Option of the layer's Options; false without such a layer.
  bool IsSpecialLayer(qint32 LayerNumber, qint32 Option) const;
  qint32 CountQVCLayers() const;
  bool HasQVCLayers() const { return CountQVCLayers() > 0; }
  // Puts the layers in name order (with case), equal names in their order.
  void SortByName();

  // Run-time tables, index = layer number.
  TQLO_LayerVisible LayerVisTab{};
  TQLO_LayerVisible LayerScreenTab{};
  TQLO_LayerVisible LayerPrinterTab{};
  quint8 ChgLayer = 0;

 protected:
  TGClass_Layers() = default;
};

// The layer child of a document: its layers, the active layer and whether all layers are
// enabled for selection.
class TGClass_GraphicLayers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicLayers, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Layers, TGClass_Layers),
                    (Byte, 2, ActLayer, 1),
                    (Bool, 3, UseAllLayers))
 public:
  void InitRuntime() override;
  qint32 GetImageIndex() override { return 11; }
  QString GetUserClassName() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void InitHelp() override;

  TGClass_Layers* GetLayers() const { return Layers(); }
  // The layer of that name (made when missing) with its Visible bit set to Visible; the
  // tables are rebuilt, and with Activate it becomes the active layer.
  TGClass_Layer* LayerNeeded(const QString& AName, bool Visible, bool Activate);

  bool IsQVC = false;
  qint32 SelectedLayer = 0;
  qint32 ZoomToLayer = 0;

 protected:
  TGClass_GraphicLayers() = default;
};
