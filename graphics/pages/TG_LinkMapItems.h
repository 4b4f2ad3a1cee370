#pragma once
// Link maps of portal pages: the clickable areas of a rendered layout, each with the service
// request it stands for, written as an HTML client-side image map whose areas call the
// page's script function sendGetPage. A second link map collects one static file per
// distinct page or report request for a static export of a portal.

#include <QPoint>
#include <QString>

#include "base/Ext_math.h"
#include "graphics/pages/TG_QLGraphicWebConfig.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.Declare.h"

enum TLinkMapItemType : quint8 { lmitype_rectangle = 0 };
enum TLinkMapItemStaticCall : quint8 { lmisc_unknown = 0, lmisc_html = 1, lmisc_image = 2, lmisc_report = 3 };

class TGClass_LinkMapItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LinkMapItem, TG_Quarlo)
 QUARLO_PROPERTIES((Enum, 1, ItemType, TLinkMapItemType, lmitype_rectangle),
                    (Child, 2, PolyPoints, TGClass_PolyPoints),
                    (String, 3, QuarloServiceAction),
                    (String, 4, URLParams),
                    (String, 5, HintText),
                    (String, 6, HREFMacro),
                    (Word16, 7, ClientJumpPageNumber),
                    (String, 8, DynamicREF),
                    (Enum, 9, StaticCall, TLinkMapItemStaticCall, lmisc_unknown),
                    (String, 10, StaticREF),
                    (Bool, 11, StaticREFProduced))
 public:
  // Point 0 (Left, Top), point 1 (Right, Bottom), in picture pixels.
  void SetRectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
  // False, Rect unchanged, when the item has fewer than two points.
  bool GetRectangle(TIntRect& Rect) const;
  QString FullURL() const { return QuarloServiceAction() + URLParams(); }
  QString HintURL() const;
  // StaticREF with the extension of its kind; empty outside a link map.
  QString StaticRefWithExtension() const;

 protected:
  TGClass_LinkMapItem() = default;
};

class TGClass_LinkMapItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LinkMapItems, TG_Quarlo)
 QUARLO_PROPERTIES((Items, TGClass_LinkMapItem))
 public:
  QList<TGClass_LinkMapItem*> Items() const;
  TGClass_LinkMapItem* AddItem();
  // The first rectangle that holds the point (left <= x < right, top <= y < bottom).
  TGClass_LinkMapItem* FindItem(const QPoint& APoint);
  // Registers the static file of a page or report request (on the collection of static
  // pages) and answers its file name; any other request comes back unchanged.
  QString CheckAddStaticRef(TGClass_LinkMapItem* Item);
  // The image map "LinkMap"; empty for an empty map unless CreateNULLMap. Each area's
  // request is written escaped for a JavaScript string inside an HTML attribute.
  QString GetHTML(TGClass_LinkMapItems* StaticPages, bool CreateNULLMap);
  TGClass_LinkMapItem* GetNotExecuted() const;
  void CheckPageNumber(qint32 AGraphicPageCount);

  qint32 Portal = 0;
  TGClass_LinkMapItem* FoundedItem = nullptr;
  qint32 PageNumber = 1;
  qint32 Resolution = 800;
  QString Service;
  QString ServiceQuery;
  QString ImageURL;
  QString TmpImageFileName;
  TQuarloPortalImageType ImageType = gpimt_png;

 protected:
  TGClass_LinkMapItems() = default;
};
