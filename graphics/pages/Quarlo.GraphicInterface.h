#pragma once
// The graphic document as its elements, frames and settings see it: they find it up their
// parent chain (TG_Quarlo::ParentSupports).

#include <QString>

class TG_Quarlo;
class TGClass_EmbeddedLayout;

class IQuarloGraphic {
 public:
  static constexpr const char* IID = "{F9BFB64D-0DA3-4F19-AEC7-F7C05DD170F4}";
  virtual ~IQuarloGraphic() = default;
  // The document's file (full path); empty while it has none.
  virtual QString GraphicFileName() const = 0;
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
};
