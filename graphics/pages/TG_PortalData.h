#pragma once
// Plain run-time classes around portal requests and the documents of objects (never stored):
// the parsed form of a portal request (TQO_PortalData with its queries TQO_PortalQuery), a
// clicked portal link prepared for execution (TQO_LinkJumpItem), the page images of a
// picture log (TADCPictureLogPages) and the operations on the documents of the objects a
// borehole element shows.
//
// A request is an ini text: section "Database" (Name, Username, Password), "Objects" (keys
// beginning with "ObjectID"), "QueryParams" (keys beginning with "Query": the query name and
// its parameters split at "~", or at "+" when the value holds no "~"), "QLConfigs" (keys
// beginning with "QLConfig"), "Params" (Scale) and "DOCUMENT" (Name). The object identifiers
// and the query names and parameters are decoded as a link encodes them
// (DecodeLinkParameterValue); the quick settings stay as sent, their selectors decode their
// parts once split.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "graphics/pages/TG_QLLinks.h"
#include "graphics/primitives/TG_Picture.h"
#include "objectmodel/Quarlo.Declare.h"

class TExtMemIniFile;
class TGClass_DocumentItems;

class TQO_PortalQuery {
 public:
  QString QueryName;
  QStringList QueryParams;  // one parameter a line, NAME=VALUE when the link gave it so
};

class TQO_PortalData {
 public:
  TQO_PortalData() = default;
  TQO_PortalData(const TQO_PortalData&) = delete;
  TQO_PortalData& operator=(const TQO_PortalData&) = delete;

  QString DataBase;
  QString UserName;
  QString Password;      // from the request; kept in memory only
  QString ReportName;    // not filled by the request parser
  QString DocumentName;
  qint32 Scale = 0;
  std::vector<std::unique_ptr<TQO_PortalQuery>> PortalQueries;  // in request order
  QStringList ObjectIDs;
  QStringList QLConfigs;  // the selector class identifier followed by its "~Param" parts
  bool ClientCall = false;

  // Reads the request's sections; the identifiers and quick settings are replaced, the
  // queries appended. Missing sections and keys read as empty or 0.
  void InitFromParams(const TExtMemIniFile& Params);
  // The same from the request's lines.
  void InitFromRequestString(const QString& Request);
  // True when the request's first object is the placeholder "SelectedQOMObject".
  bool ObjectIsSelectedQOMObject(const QString& Request);
  // Database, user, password and scale; copies of the source's queries in place of its own;
  // the source's identifiers and quick settings appended.
  void AssignPortalData(const TQO_PortalData& SourceData);
};

// A clicked portal link prepared for execution inside the program.
class TQO_LinkJumpItem {
 public:
  TGLinkType LinkType = glinkt_None;
  QString URL;                // path and parameters
  QStringList RequestParams;  // the request text built from the URL
  QString Hint;
  qint32 ClientJumpPageNumber = 0;

  // The link type of a service path ("/getportalpage?" and the others, any case); any other
  // text is a web address.
  static TGLinkType LinkTypeOfPath(const QString& Path);
};

class TADCPictureLogPage {
 public:
  TADCPictureLogPage() : PageImage(std::make_unique<TSJPGImage>()) {}
  qint32 Page = 0;
  double BegPage = 0;  // the depth range of the page
  double EndPage = 0;
  std::unique_ptr<TSJPGImage> PageImage;
};

class TADCPictureLogHeader {
 public:
  TADCPictureLogHeader() : HeaderImage(std::make_unique<TSJPGImage>()) {}
  std::unique_ptr<TSJPGImage> HeaderImage;
};

class TADCPictureLogPages {
 public:
  // Frees the pages and the header.
  void Clear();
  // The first page with that number and exactly these depths (two undefined depths are
  // equal); nullptr when none.
  TADCPictureLogPage* FindPage(qint32 Page, double BegPage, double EndPage) const;
  TADCPictureLogPage* AddPage(qint32 Page, double BegPage, double EndPage);
  qsizetype Count() const { return qsizetype(FPages.size()); }
  void ClearPages() { FPages.clear(); }

  std::unique_ptr<TADCPictureLogHeader> Header;

 private:
  std::vector<std::unique_ptr<TADCPictureLogPage>> FPages;
};

// The operations on the documents of the objects a borehole element shows (the documents
// request of the element's data binding holds the list):
// keeps the documents whose type is a picture extension;
void ADC_KeepImagesOnly(TGClass_DocumentItems& ADCList);
// removes the documents whose prepared picture is missing or has no width or height;
void ADC_RemoveEmptyPictures(TGClass_DocumentItems& ADCList);
// turns each prepared picture by the angle of its picture-log information.
void ADC_RotateImages(TGClass_DocumentItems& ADCList);
