#pragma once
// The graphic document as its elements, frames and settings see it: they find it up their
// parent chain (TG_Quarlo::ParentSupports). Every operation but the first four has a neutral
// answer here, so a document (or a test double) overrides only what it offers.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "graphics/primitives/World.h"

class TG_Quarlo;
class TGClass_EmbeddedLayout;
class TGClass_Font;
class TGClass_GraphicSymbol;
class TGClass_OutLine;
class TGClass_SignOutLine;
class TGClass_GraphicPage;
class TStringList;
class TLTO_CalculatedLocTypeVars;
struct TQL_ELM_UngResult;

class IQuarloGraphic {
 public:
  static constexpr const char* IID = "{F9BFB64D-0DA3-4F19-AEC7-F7C05DD170F4}";
  virtual ~IQuarloGraphic() = default;
  // The document's file (full path); empty while it has none.
  virtual QString GraphicFileName() const = 0;
  // True for a document the web service loaded for a request: names its elements take from
  // data are then looked up only inside the configured folders.
  virtual bool GraphicForWebRequest() const { return false; }
  // The object currently selected in the document, or nullptr.
  virtual TG_Quarlo* GraphicCurrentObject() const = 0;
  // Removes what one embedded layout (all embedded layouts) added to the document.
  virtual void RemoveEmbeddedLayout(TGClass_EmbeddedLayout* ALayout) = 0;
  virtual void RemoveAllEmbeddedLayouts() = 0;
  // The object that handles a quick-view selector of this document (an element, the layer
  // collection, the site plan or the document itself); nullptr when none does. Answers
  // nullptr until the document finds handlers.
  virtual TG_Quarlo* QView_GetQVClassHandler(TG_Quarlo* ASelector) {
    (void)ASelector;
    return nullptr;
  }

  // --- what the elements ask
  // The document is a layout; portal output is on; the document is in its first
  // calculation.
  virtual bool GetIsLayout() { return false; }
  virtual bool GetPortalEnabled() { return false; }
  virtual bool IsInFirstCalculation() { return false; }
  // Marks the document changed.
  virtual void SetGraphicChanged() {}
  // Appends the document's calculated values to a calculation record: current page, page
  // count, print page, date, time, file name and folder, description, the quick-view
  // selectors' values, the scales of the master section and site plan, the version names.
  virtual void GetPageMacroValues(TLTO_CalculatedLocTypeVars* CalcVars) { (void)CalcVars; }
  // The GUID text of the document's unit system; empty when it names none.
  virtual QString GetUnitSystemName() { return {}; }
  // Appends error lines to the document's exception list.
  virtual void AddExceptionMessages(const TStringList& AList) { (void)AList; }
  // The layout list that owns the document (or its quick-view layout list), or nullptr.
  virtual TG_Quarlo* GetLayoutList() { return nullptr; }
  // The layers, by number: the name (empty when none), the number of a name (-1 when none),
  // the active layer and the layer tests (false when there is no such layer).
  virtual QString LAYER_GetName(qint32 ALayer) {
    (void)ALayer;
    return {};
  }
  virtual qint32 LAYER_NumberByName(const QString& AName) {
    (void)AName;
    return -1;
  }
  virtual qint32 LAYER_GetActLayer() { return 0; }
  virtual bool LAYER_IsVisible(qint32 ALayer) { return (void)ALayer, false; }
  virtual bool LAYER_IsSectionObjectLayer(qint32 ALayer) { return (void)ALayer, false; }
  virtual bool LAYER_IsSitePlanLayer(qint32 ALayer) { return (void)ALayer, false; }
  virtual bool LAYER_IsEmbeddedLayoutLayer(qint32 ALayer) { return (void)ALayer, false; }
  // None of the three special layers.
  virtual bool LAYER_IsUserLayer(qint32 ALayer) { return (void)ALayer, false; }
  // (The active layer, or all layers enabled and the layer visible) and a user layer.
  virtual bool LAYER_IsEditable(qint32 ALayer) { return (void)ALayer, false; }
  virtual bool LAYER_AllEnabled() { return false; }
  virtual bool LAYER_IsVisibleOnOutput(qint32 ALayer, TQL_DestType ADestination) {
    (void)ALayer;
    (void)ADestination;
    return false;
  }
  // The graphic page, ready for use; nullptr without one.
  virtual TGClass_GraphicPage* GetPreparedGraphicPage() { return nullptr; }
  // The name of a section scene of the section that owns the layer; AName unchanged when
  // there is none.
  virtual void GetSectionSceneName(qint32 ALayer, qint32 ANumber, QString& AName) {
    (void)ALayer;
    (void)ANumber;
    (void)AName;
  }
  // The new and old update regions of the document, unions of rectangles in page units.
  virtual void ClearUpdateRect() {}
  virtual void AddToUpdateRect(const TIntRect& ARect) { (void)ARect; }
  virtual void AddToOldUpdateRect(const TIntRect& ARect) { (void)ARect; }
  // The document-wide cache of the documents of objects; nullptr without one.
  virtual TG_Quarlo* GetADCObjectsCache() { return nullptr; }
  // The document's attribute definitions of lines and polylines; nullptr without them.
  virtual TG_Quarlo* GetGraphicAttributesIntf() { return nullptr; }

  // --- further services of the document
  // Asks the document's window to refresh the selection (posted).
  virtual void PostSelectionRefresh() {}
  // Asks the document's window to tell its shown frames what the layout changed beside their
  // edits (posted; AParam is the number the frames know, a section's size 8, say).
  virtual void PostFramesRefresh(int AParam) { (void)AParam; }
  // An undo step is being stored.
  virtual bool IsInBackStepStore() { return false; }
  // The loaded object behind the first object of the first single-object frame; nullptr.
  virtual TG_Quarlo* GetFirstFrameObject() { return nullptr; }
  // Clears the objects of the object frames.
  virtual void DATA_ClearObjects() {}
  virtual void LAYER_Delete(qint32 ALayer) { (void)ALayer; }
  virtual void LAYER_SetLayerName(qint32 ALayer, const QString& AName) {
    (void)ALayer;
    (void)AName;
  }
  // Renames layer ALayer when it exists and is not 0; otherwise adds a layer named AName
  // (with option bit AOption set unless it is -1). The layer's number; -1 without layers.
  virtual qint32 LAYER_Define(qint32 ALayer, const QString& AName, qint32 AOption) {
    (void)ALayer;
    (void)AName;
    (void)AOption;
    return -1;
  }
  // The page size in page units; 2100 x 2970 without a page.
  virtual qint32 GetPageSizeX() { return 2100; }
  virtual qint32 GetPageSizeY() { return 2970; }
  // The top-level element list (a TGClass_GraphicObjects); nullptr without one.
  virtual TG_Quarlo* GetGraphicObjectsIntf() { return nullptr; }
  // Numbers the top-level elements in their order.
  virtual void SetObjectSortIDs() {}
  // Frees every element on the layer.
  virtual void OBJECTS_DeleteByLayer(qint32 ALayer) { (void)ALayer; }
  // Moves the top-level elements of the layer to the front; whether any moved.
  virtual bool OBJECTS_ArangeElementsForward(qint32 ALayer) { return (void)ALayer, false; }
  // New elementary elements appended to AElementList (an element list); each returns the
  // element, nullptr where the document makes none. The outline, line, font and symbol are
  // copied; nullptr leaves the element's own.
  virtual TG_Quarlo* OBJECTS_AddRectangle(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                          qint32 AYWide, qint32 ALayer, TGClass_SignOutLine* ASignOutLine) {
    (void)AElementList, (void)AXPos, (void)AYPos, (void)AXWide, (void)AYWide, (void)ALayer, (void)ASignOutLine;
    return nullptr;
  }
  virtual TG_Quarlo* OBJECTS_AddLine(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                     qint32 AYWide, qint32 ALayer, TGClass_OutLine* ALine) {
    (void)AElementList, (void)AXPos, (void)AYPos, (void)AXWide, (void)AYWide, (void)ALayer, (void)ALine;
    return nullptr;
  }
  virtual TG_Quarlo* OBJECTS_AddText(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 ALayer,
                                     const QString& AText, quint16 AAlign, TGClass_Font* AFont) {
    (void)AElementList, (void)AXPos, (void)AYPos, (void)ALayer, (void)AText, (void)AAlign, (void)AFont;
    return nullptr;
  }
  // The text shortened with "..." until it is narrower than AWidth; nullptr for an empty
  // text.
  virtual TG_Quarlo* OBJECTS_AddTextClipped(TG_Quarlo* AElementList, qint32 ALayer, const QString& AText,
                                            TGClass_Font* AFont, qint32 AX, qint32 AY, qint32 AWidth) {
    (void)AElementList, (void)ALayer, (void)AText, (void)AFont, (void)AX, (void)AY, (void)AWidth;
    return nullptr;
  }
  virtual TG_Quarlo* OBJECTS_AddSymbol(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                       qint32 AYWide, qint32 ALayer, TGClass_GraphicSymbol* AGraphicSymbol) {
    (void)AElementList, (void)AXPos, (void)AYPos, (void)AXWide, (void)AYWide, (void)ALayer, (void)AGraphicSymbol;
    return nullptr;
  }
  // The polylines of an ungenerate line file appended to AElementList on APolyLayer, what was
  // read in AResult (the graphic document's import); a document without it adds nothing.
  virtual void OBJECTS_LoadUngenerateLin(TG_Quarlo* AElementList, const QString& AFileName, quint8 APolyLayer,
                                         TQL_ELM_UngResult& AResult) {
    (void)AElementList, (void)AFileName, (void)APolyLayer, (void)AResult;
  }
  // The first calculation after loading: selectors, all elements, selection reset.
  virtual void CALC_Initialization() {}
  // Loads the document from the file (no message window).
  virtual void LoadFromFileExt(const QString& AFileName) { (void)AFileName; }

  // --- links between elements and quick-view texts
  // Appends the names of the site plans (the master first, then the named sub site plans).
  virtual void LINK_GetSitePlanNames(TStringList& AList) { (void)AList; }
  // The site plan of that name (without case); nullptr when none.
  virtual TG_Quarlo* LINK_FindSitePlan(const QString& AName) { return (void)AName, nullptr; }
  // The section whose objects lie on that layer (the master cross-section or a sub-section).
  virtual TG_Quarlo* LINK_GetSectionOfLayer(qint32 ALayer) { return (void)ALayer, nullptr; }
  // The text with its "$%SELECTORCONTENT:name[@option]$" fields replaced by the content of
  // the quick-view selectors (plain or rich text); AHasSelectorContent whether one was.
  virtual QString QView_ReplaceSelectorContent(const QString& AText, bool AUseRTF, bool& AHasSelectorContent) {
    (void)AUseRTF;
    AHasSelectorContent = false;
    return AText;
  }
  // The selector (a TGClass_Selector) of that name offered by the frames; nullptr when none.
  virtual TG_Quarlo* QView_GetSelectorByName(const QString& AName) { return (void)AName, nullptr; }
  // --- end of links

  // --- a linked layout of the document's folder, as the link frames show it
  // A node "Queries" with the frame query names of the layout ALayoutName (beside the
  // document's file) appended to ATree (a TGClass_QuarloTree); nothing without a file name.
  virtual void PORTAL_GetLayoutQueryTree(const QString& ALayoutName, TG_Quarlo* ATree) {
    (void)ALayoutName;
    (void)ATree;
  }
  // The quick-view selectors of that layout: "user name [class id]" with the image index.
  virtual void PORTAL_GetLayoutSelectorList(const QString& ALayoutName, QList<std::pair<QString, qint32>>& AList) {
    (void)ALayoutName;
    (void)AList;
  }
};

// What a graphic document offers beside its element factories for pictures: a picture
// element from image bytes (PNG) at that place and size, appended to AElementList. The map
// legend and the image overlays ask the document for it; without it they make their own.
class IQuarloGraphicImages {
 public:
  virtual ~IQuarloGraphicImages() = default;
  virtual TG_Quarlo* OBJECTS_AddImage(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                      qint32 AYWide, qint32 ALayer, const QByteArray& AImage) = 0;
};

// A quick-view text selector as the elements see it: the element it refers to, the text
// and its rich-text flag it offers for editing, and the references it collects.
class IQuarloQVTextSelector {
 public:
  virtual ~IQuarloQVTextSelector() = default;
  virtual TG_Quarlo* QVC_ReferencedElement() const = 0;
  virtual QString QVC_Text() const = 0;
  virtual void QVC_SetText(const QString& AText) = 0;
  virtual void QVC_SetAsRTF(bool AValue) = 0;
  // Whether the set of element kinds ElementTypes holds AKind (nullptr: every kind).
  virtual bool QVC_ElementTypeIncluded(TG_Quarlo* ElementTypes, quint16 AKind) const = 0;
  // Adds a reference (name and element) to the reference list References.
  virtual void QVC_AddReference(TG_Quarlo* References, const QString& AName, TG_Quarlo* AElement) = 0;
};
