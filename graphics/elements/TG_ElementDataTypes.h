#pragma once
// What an element's data binding hands its callers: the documents request of an element that
// shows documents of objects, the table-name choice of a property editor's combo box (a model
// of its entries), and the service of a frame query that loads the results of one object.

#include <QString>

#include "base/StringList.h"
#include "graphics/pages/TG_PortalData.h"
#include "objectmodel/TG_OBJ.h"
#include "project/TG_DocumentItem.h"

class TGClass_Database;

// A documents request: owned by the caller. ADCList holds copies of the cached documents, so
// that the cache may be cleared between two draws.
struct TADCGraphicADCs {
  TADCGraphicADCs();
  QString ActProblem;  // the reason when no documents can be shown
  quint16 ActProblemMsgID = 0;  // its message number (0 none)
  QString LastLoadedFile;       // the document file loaded last
  QString ADCObjectsPRJID, ADCObjectsINVID;  // the keys of the documents of the object
  TQuarloPtr<TGClass_DocumentItems> ADCList;  // the documents to show
  TStringList ForeignADCIDs;                  // identifiers not found among the object's
  TADCPictureLogPages PictureLogPages;        // the page images of a picture log

  // Empties the texts and the problem number, the documents, the foreign identifiers and the
  // picture-log pages (their header stays).
  void Clear();
  // The picture-log pages and their header.
  void ClearPictureLogPages() { PictureLogPages.Clear(); }
  // The operations on the documents: keep the pictures only, drop those without a prepared
  // picture or with no width or height, turn each by its picture-log angle.
  void KeepImagesOnly() { ADC_KeepImagesOnly(*ADCList); }
  void RemoveEmptyPictures() { ADC_RemoveEmptyPictures(*ADCList); }
  void RotateImages() { ADC_RotateImages(*ADCList); }
};

// The entries of a choice box, each ending with its descriptor in square brackets, and the
// selected entry (-1 none) with the box's text.
struct TTableNameChoice {
  TStringList Items;
  qint32 ItemIndex = -1;
  QString Text;
  void Select(qint32 AIndex) {
    ItemIndex = AIndex >= 0 && AIndex < Items.Count() ? AIndex : -1;
    Text = ItemIndex >= 0 ? Items[ItemIndex] : QString();
  }
  // The entry whose bracketed descriptor is ADescriptor (without case); -1 when none.
  qint32 IndexOfDescriptor(const QString& ADescriptor) const;
};

// The frame query of an object frame as the elements use it: the loaded result of one single
// query for one object of the frame. It raises what loading raises.
class IQuarloFrameQueryResults {
 public:
  static constexpr const char* IID = "{8E0B6E0D-6F61-4F0A-9C1E-2B8E7C9A1D47}";
  virtual ~IQuarloFrameQueryResults() = default;
  virtual TG_Quarlo* CurrentFrameResultNeeded(TGClass_Database* ADatabase, TG_Quarlo* AGQSingleQuery,
                                              qint32 AActFrameObjectType, const QString& AActFrameObjectID,
                                              const TStringList* AOptionalFieldList, bool AUseDistinct,
                                              const QString& AUnitSystemName, bool AForceReload) = 0;
};
