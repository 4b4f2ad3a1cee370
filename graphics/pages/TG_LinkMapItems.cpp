/*
 * Keeps the clickable rectangles of a page, finds the one under a point and writes them as an HTML
 * image map whose areas call sendGetPage with the item's request. While writing, it can also
 * gather page and report requests in a second collection, where each new request is given a file
 * name for a static export. GetNotExecuted then hands out the gathered items not yet marked as
 * produced.
 */
#include "graphics/pages/TG_LinkMapItems.h"

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/Quarlo.NetUtils.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

const QString kPageRequest = QStringLiteral("/getportalpage?");
const QString kReportRequest = QStringLiteral("/getportalreport?");

// The value of the request parameter AName (any case) in the text after the first "?".
QString RequestParameter(const QString& ARequest, const QString& AName) {
  // For "/getportalpage?LAYOUT=Plan&PORTAL=3" the name "layout" gives "Plan". The first match
  // wins, parts without "=" are skipped, and the value is cut at the first "=" only, so "A=b=c"
  // gives "b=c". Nothing is percent-decoded here.
  const qsizetype q = ARequest.indexOf(QLatin1Char('?'));
  if (q < 0) return {};
  for (const QString& part : ARequest.mid(q + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const QString line = part.trimmed();
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && SameText(line.left(eq), AName)) return line.mid(eq + 1);
  }
  return {};
}

}  // namespace

// --- item -----------------------------------------------------------------------------

void TGClass_LinkMapItem::SetRectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  SetItemType(lmitype_rectangle);
  TGClass_PolyPoints* points = PolyPoints();
  if (!points) return;
  // Old points must go first, because GetRectangle reads the corners from points 0 and 1.
  points->FreeAll();
  points->AddSimplePoint(Left, Top);
  points->AddSimplePoint(Right, Bottom);
}

bool TGClass_LinkMapItem::GetRectangle(TIntRect& Rect) const {
  const TGClass_PolyPoints* points = PolyPoints();
  // Rect is left untouched when the answer is false, so callers must check the result before using
  // it.
  if (!points || points->PointCount() < 2) return false;
  Rect.Left = points->PointAt(0)->X();
  Rect.Top = points->PointAt(0)->Y();
  Rect.Right = points->PointAt(1)->X();
  Rect.Bottom = points->PointAt(1)->Y();
  return true;
}

QString TGClass_LinkMapItem::HintURL() const {
  QString url = FullURL();
  url.replace(QLatin1Char('|'), QLatin1Char(' '));
  return url;
}

QString TGClass_LinkMapItem::StaticRefWithExtension() const {
  // The image extension depends on the ImageType of the owning collection, so an item outside a
  // link map gets an empty name.
  const auto* map = QuarloDynCast<TGClass_LinkMapItems>(ParentQuarlo);
  if (!map) return {};
  switch (StaticCall()) {
    case lmisc_html: return StaticREF() + QStringLiteral(".html");
    case lmisc_image: return StaticREF() + (map->ImageType == gpimt_jpg ? QStringLiteral(".JPG") : QStringLiteral(".PNG"));
    case lmisc_report: return StaticREF() + QStringLiteral(".PDF");
    default: return StaticREF() + QStringLiteral(".unknown");
  }
}

// --- link map -------------------------------------------------------------------------

QList<TGClass_LinkMapItem*> TGClass_LinkMapItems::Items() const { return ItemsOf<TGClass_LinkMapItem>(this).ToList(); }

TGClass_LinkMapItem* TGClass_LinkMapItems::AddItem() { return AddItemOf<TGClass_LinkMapItem>(this); }

TGClass_LinkMapItem* TGClass_LinkMapItems::FindItem(const QPoint& APoint) {
  // Cleared first so that a miss does not leave the previous hit in FoundedItem.
  FoundedItem = nullptr;
  for (TGClass_LinkMapItem* item : Items()) {
    TIntRect r;
    if (item->ItemType() != lmitype_rectangle || !item->GetRectangle(r)) continue;
    // Left and top edges belong to the rectangle, right and bottom do not: with Left 10 and Right
    // 20, x from 10 to 19 hits. Neighbours sharing an edge therefore never both claim a point, and
    // a rectangle of zero width is never hit.
    if (r.Left <= APoint.x() && APoint.x() < r.Right && r.Top <= APoint.y() && APoint.y() < r.Bottom) {
      FoundedItem = item;
      break;
    }
  }
  return FoundedItem;
}

QString TGClass_LinkMapItems::CheckAddStaticRef(TGClass_LinkMapItem* Item) {
  if (!Item) return {};
  const QString ref = Item->DynamicREF();
  const bool page = ref.contains(kPageRequest, Qt::CaseInsensitive);
  const bool report = !page && ref.contains(kReportRequest, Qt::CaseInsensitive);
  // Other links are handed back unchanged and are not gathered for the export.
  if (!page && !report) return ref;
  // The whole request is compared, parameters included, so the same layout with different
  // parameters becomes a separate entry.
  for (TGClass_LinkMapItem* existing : Items())
    if (SameText(existing->DynamicREF(), ref)) return existing->StaticRefWithExtension();
  TGClass_LinkMapItem* added = AddItem();
  added->AssignClass(Item);
  // The base name becomes a file of the static export: it stays a plain name in its folder.
  QString base = MakeValidFileName(RequestParameter(ref, page ? QStringLiteral("LAYOUT") : QStringLiteral("REPORTNAME")));
  // The new item is already counted, so if it is the third in the collection it becomes
  // "Page0003".
  if (base.isEmpty()) base = QStringLiteral("Page%1").arg(ItemCount(), 4, 10, QLatin1Char('0'));
  added->SetStaticREF(base);
  if (page)
    added->SetStaticCall(ref.contains(QStringLiteral("IMAGEONLY"), Qt::CaseInsensitive) ? lmisc_image : lmisc_html);
  else
    added->SetStaticCall(lmisc_report);
  return added->StaticRefWithExtension();
}

QString TGClass_LinkMapItems::GetHTML(TGClass_LinkMapItems* StaticPages, bool CreateNULLMap) {
  const QList<TGClass_LinkMapItem*> items = Items();
  if (items.isEmpty() && !CreateNULLMap) return {};
  const QString crlf = QStringLiteral("\r\n");
  QString html = QStringLiteral("<MAP NAME=\"LinkMap\">") + crlf;
  for (TGClass_LinkMapItem* item : items) {
    TIntRect r;
    if (item->ItemType() != lmitype_rectangle || !item->GetRectangle(r)) continue;
    // DynamicREF is set on the item itself and has to be ready before CheckAddStaticRef, which
    // reads it. Without a service action the parameters stand alone as the request.
    if (item->QuarloServiceAction().isEmpty())
      item->SetDynamicREF(item->URLParams());
    else
      item->SetDynamicREF(Service + item->QuarloServiceAction() + item->URLParams() + QStringLiteral("&PORTAL=") +
                          QString::number(Portal));
    // Called only to gather the request; the returned file name is not used, and the area below
    // still carries the dynamic request.
    if (StaticPages) StaticPages->CheckAddStaticRef(item);
    html += QStringLiteral("  <AREA SHAPE=RECT COORDS=\"%1,%2,%3,%4\"").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    // The escaping order matters: the browser undoes the HTML escaping of the attribute first and
    // then reads the result as a script string, so the script escaping has to be the inner one.
    html += QStringLiteral(" HREF=\"#\" onClick=\"sendGetPage('") +
            HTMLEscaped(JavaScriptStringEscaped(item->DynamicREF())) + QStringLiteral("')\">") + crlf;
  }
  // Reached with an empty list only when CreateNULLMap is set; the map then holds one tiny
  // placeholder area.
  if (items.isEmpty()) html += QStringLiteral("  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\">");
  html += QStringLiteral("</MAP>") + crlf;
  return html;
}

TGClass_LinkMapItem* TGClass_LinkMapItems::GetNotExecuted() const {
  // The same item comes back on every call until its StaticREFProduced is set, so a loop over this
  // method must mark each item. Items added in the meantime are found too.
  for (TGClass_LinkMapItem* item : Items())
    if (!item->StaticREFProduced()) return item;
  return nullptr;
}

void TGClass_LinkMapItems::CheckPageNumber(qint32 AGraphicPageCount) {
  // An out-of-range page goes back to the first, not to the nearest: page 7 of 5 becomes 1. With a
  // count of 0 the result is also 1.
  if (PageNumber < 1 || PageNumber > AGraphicPageCount) PageNumber = 1;
}
