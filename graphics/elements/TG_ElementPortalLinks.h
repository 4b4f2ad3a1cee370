#pragma once
// The portal links of an element on a page served by the portal (nothing when the graphic's
// portal output is off): the condition link chosen for one frame object with the link it
// gives, its texts expanded against the loaded object and the first record of the frame
// query's result for that object; and the change-page links of elements without data, which
// become one area of the page's link map.
#include <QString>
#include <QStringList>

#include "graphics/pages/TG_QLLinks.h"

class TGClass_GraphicElementar;
class TGClass_LinkMapItems;
class TGClass_QuarloObject;
class TWO_System;

// Link texts expanded against the object's general data for the frame object's identifier
// (record fields left for the next step when a record is given), then against the record;
// without an object only the record, through an object made for system variables; without
// both the text unchanged.
class TElementLinkTextSource : public IQLLinkTextSource {
 public:
  TGClass_QuarloObject* Object = nullptr;
  QString INVID;
  TGClass_Record* Record = nullptr;
  TGClass_TableStructure* Structure = nullptr;
  QString UnitSystem;
  QString ExpandLinkText(const QString& Text, const QStringList& ElementParameters) override;
};

// The link of frame object MFrameObjIndex (from 1): QLLinkParams is replaced by the chosen
// link's parameters, or nullptr when no condition holds or the link gives no request;
// ConditionFontColor takes the chosen condition's colour. An error of the frame query goes to
// the graphic's exception list and the link is chosen without record.
void PORTAL_CalculateLink(TGClass_GraphicElementar& Element, const QString& DataSourceQueryName, qint32 MFrameObjIndex,
                          TGClass_QLConditionLinks* ConditionLinks, const QString& ConditionText,
                          TQuarloPtr<TGClass_QLLinkParams>& QLLinkParams, qint32& ConditionFontColor);

// The change-page links of an element without data, in order: each that can go to its page
// fills QLLinkParams (made when nullptr) and gives its colour; each that cannot drops
// QLLinkParams and gives the element's font colour. With parameters left, one item with the
// element's device rectangle is added to LinkMapItems.
void PORTAL_BasicLinkMap(TGClass_GraphicElementar& Element, TGClass_QLConditionLinks* ConditionLinks,
                         const QString& HintText, const TWO_System& World, TGClass_LinkMapItems* LinkMapItems,
                         TQuarloPtr<TGClass_QLLinkParams>& QLLinkParams, qint32& ConditionFontColor);
