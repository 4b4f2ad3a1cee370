#pragma once
// Link maps of portal pages: the clickable areas of a rendered layout, each with the service
// request it stands for, written as an HTML client-side image map whose areas call the
// page's script function sendGetPage. A second link map collects one static file per
// distinct page or report request for a static export of a portal.

#include <QPoint>
#include <QString>

#include "base/Ext_math.h"
#include "controller/TG_QLGraphicWebConfig.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_PolyPoints;

enum TLinkMapItemType : quint8 { lmitype_rectangle = 0 };
enum TLinkMapItemStaticCall : quint8 { lmisc_unknown = 0, lmisc_html = 1, lmisc_image = 2, lmisc_report = 3 };

class TGClass_LinkMapItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LinkMapItem, TG_Quarlo)
 public:
  void InitProperties() override;

  TLinkMapItemType ItemType() const { return TLinkMapItemType(GetPVByte(1)); }
  void SetItemType(TLinkMapItemType v) { SetPVByte(1, v); }
  TGClass_PolyPoints* PolyPoints() const;
  QString QuarloServiceAction() const { return GetPVString(3); }
  void SetQuarloServiceAction(const QString& v) { SetPVString(3, v); }
  QString URLParams() const { return GetPVString(4); }
  void SetURLParams(const QString& v) { SetPVString(4, v); }
  QString HintText() const { return GetPVString(5); }
  void SetHintText(const QString& v) { SetPVString(5, v); }
  QString HREFMacro() const { return GetPVString(6); }
  void SetHREFMacro(const QString& v) { SetPVString(6, v); }
  quint16 ClientJumpPageNumber() const { return GetPVWord16(7); }
  void SetClientJumpPageNumber(quint16 v) { SetPVWord16(7, v); }
  QString DynamicREF() const { return GetPVString(8); }
  void SetDynamicREF(const QString& v) { SetPVString(8, v); }
  TLinkMapItemStaticCall StaticCall() const { return TLinkMapItemStaticCall(GetPVByte(9)); }
  void SetStaticCall(TLinkMapItemStaticCall v) { SetPVByte(9, v); }
  QString StaticREF() const { return GetPVString(10); }
  void SetStaticREF(const QString& v) { SetPVString(10, v); }
  bool StaticREFProduced() const { return GetPVBoolean(11); }
  void SetStaticREFProduced(bool v) { SetPVBoolean(11, v); }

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
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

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
