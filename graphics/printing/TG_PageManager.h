#pragma once
// The pages of one print preview: each page keeps its recorded page, a copy of the graphic
// document it came from (with that page active), its paper size, the layout's name, its
// number in the layout and the object it was made for. The manager sorts the pages, tells
// whether they come from several layouts or objects, and renders any page again into a new
// recorded page that carries the preview's own running page number and page total.
//
// Everything here runs in the user-interface thread. An index outside 0 to count - 1 raises
// std::out_of_range (the list's index error).

#include <QImage>
#include <QPicture>
#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

#include "base/StringList.h"
#include "objectmodel/TG_OBJ.h"

class QObject;
class QPaintDevice;
class TGClass_Graphic;

enum TPageSortType : quint8 { pst_ByLayoutName = 0, pst_ByObjectName = 1 };

class TPageInfo {
 public:
  TPageInfo();
  ~TPageInfo();
  TPageInfo(const TPageInfo&) = delete;
  TPageInfo& operator=(const TPageInfo&) = delete;

  std::unique_ptr<TStringList> AdditionsValues;  // name=value lines; empty at creation
  qint32 ID = 0;                                  // pages registered before it
  std::unique_ptr<QPicture> Meta;                 // the page as shown in the preview
  TQuarloPtr<TG_Quarlo> QuarloGraphic;            // the document the page came from; may be absent
  QImage Bitmap;                                  // the thumbnail; null until built
  QPoint PageSize;                                // hundredths of a millimetre
  QString GeneratorName;                          // the layout's name
  qint32 PageOfLayout = 0;                        // from 1
  qint32 MaxPageOfLayout = 0;
  QString ConnectedTo;  // the object's name; empty when none
  qint32 ObjectIndex = 0;
  // The running number and page count the page texts of Meta show; 0 when not known. An
  // export that numbers the page the same takes Meta as it is instead of drawing it again.
  qint32 MetaPageNumber = 0;
  qint32 MetaPageCount = 0;
  // True when Meta shows the page numbered APageNumber of AMaxPageNumber.
  bool MetaShowsNumbering(qint32 APageNumber, qint32 AMaxPageNumber) const {
    return Meta && MetaPageNumber > 0 && MetaPageNumber == APageNumber && MetaPageCount == AMaxPageNumber;
  }
};

// Layout names ordinally (case-sensitive, by character code), ties by ID.
class TPageComparer_ByLayoutName {
 public:
  static int Compare(const TPageInfo& Left, const TPageInfo& Right);
};
// Object names likewise.
class TPageComparer_ByObjectName {
 public:
  static int Compare(const TPageInfo& Left, const TPageInfo& Right);
};

// One PDF of the export per object: the indexes of its first and last page (inclusive) and
// the object's name, which names the file too.
class TExportJob {
 public:
  qint32 Index_StartPageNumber = 0;
  qint32 Index_EndPageNumber = 0;
  QString Title;
};

class TPageManager {
 public:
  TPageManager();
  ~TPageManager();
  TPageManager(const TPageManager&) = delete;
  TPageManager& operator=(const TPageManager&) = delete;

  const std::vector<std::unique_ptr<TPageInfo>>& PageInfos() const { return FPageInfos; }
  qint32 Count() const { return qint32(FPageInfos.size()); }
  // The page at AIndex; std::out_of_range outside the list.
  TPageInfo& Page(qint32 AIndex) const;

  // The recorded page and the copy belong to the new page. The numbering the recorded page
  // shows is the copy's preview page number and count, which PrintPreviewGraph sets (none
  // when the copy is no graphic document or they are not set).
  void RegisterPage(std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo> AQuarloGraphic, qint32 APaperWidth,
                    qint32 APaperHeight, const QString& AGeneratorName, qint32 APageOfLayout,
                    qint32 AMaxPageOfLayout, const QString& AObjectName, qint32 AObjectIndex);
  // Into the last registered page; std::out_of_range without pages.
  void AddAdditionalPageInfo(const QString& AKey, const QString& AValue);
  // The first page with the longest side; -1 without pages of a positive size.
  qint32 GetBiggestPageIndex() const;
  QPoint BiggestPage() const;
  // "Papersize" for every page.
  QString GetPaperTypeName(qint32 AIndex) const;
  bool HasMultipleLayouts() const { return HasMultipleValues(0); }
  bool HasMultipleObjects() const { return HasMultipleValues(1); }
  void DoSort();
  void InitializeDatabindingOnGraphic(TGClass_Graphic& AGraphic, qint32 AObjectIndex);
  // A new recorded page of the page, numbered APageNumber of AMaxPageNumber; nullptr when
  // the page has no graphic copy. ACanvas is the device the page goes to (may be null).
  std::unique_ptr<QPicture> CreateExportMetafile(QPaintDevice* ACanvas, qint32 APageIndex, qint32 APageNumber,
                                                 qint32 AMaxPageNumber);
  // The copy holds a picture element (at the top level or in a group).
  bool Graphic_HasPicture(qint32 APageIndex) const;

  // Set by the window (not owned); the window draws through them.
  QObject* SnapshotPanel = nullptr;
  QObject* SnapshotPreview = nullptr;
  TPageSortType PageSortType = pst_ByLayoutName;
  bool InQVLayoutMode = true;
  // Set by the layout run; not owned.
  TG_Quarlo* QOMNode = nullptr;
  TG_Quarlo* GQResult = nullptr;

 private:
  // Kind 0: the layout names; 1: the object names. At least two that differ other than in case.
  bool HasMultipleValues(int AKind) const;
  std::vector<std::unique_ptr<TPageInfo>> FPageInfos;
};
