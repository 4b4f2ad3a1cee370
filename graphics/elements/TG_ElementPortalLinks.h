#pragma once
// The portal links of an element on a page served by the portal (nothing when the graphic's
// portal output is off): the condition link chosen for one frame object with the link it
// gives, its texts expanded against the loaded object and the first record of the frame
// query's result for that object; and the change-page links of elements without data, which
// become one area of the page's link map.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "graphics/pages/TG_QLLinks.h"

class TGClass_GraphicElementar;
class TGClass_LinkMapItems;
class TGClass_QuarloObject;
class TGClass_QuarloTree;
class TStringList;
using TStrings = TStringList;
class TWO_System;

// Link texts expanded against the object's general data for the frame object's identifier
// (record fields left for the next step when a record is given), then against the record;
// without an object only the record, through an object made for system variables; without
// both the text unchanged.
class TElementLinkTextSource : public IQLLinkTextSource {
 public:
  // The element whose macro parameters (object count, scale, depth range and its frames'
  // values) the link texts may name; none expands no such macro.
  TGClass_GraphicElementar* Element = nullptr;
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

// The portal information offered while a link is edited; nothing when the graphic has no
// source file name. What 1, the layouts: inside a layout collection a node "Available
// layouts" for the source file with one node per layout name of the collection (sorted),
// otherwise a node for the source folder with one node per "*.QLO" file there (the name
// without extension). What 2, the layout lists: a node "Available layout lists" for the
// source folder with one node per "*.QLL" and "*.QLC" file there.
void PORTAL_AddPortalInformation(TGClass_GraphicElementar& Element, TGClass_QuarloTree* Tree, qint32 What);

// The parameter tree offered while the part PropQuarlo of a portal link is edited: for a
// condition link with a record condition the fields of the data-source query, for another
// condition link the cell-text placeholders; for a portal page or portal data target the
// data-source fields and the layouts; for a portal report target the data-source fields and,
// for property 1, the layout lists, else the reports of the chosen list; for an object
// identifier the object's variables and the data-source fields; for query and quick-setting
// parameters, web addresses, documents and the link itself the object's fields, the
// data-source fields and the object's variables; for a query the query names of the
// destination layout. The object's parts are left out without CurrentObject.
void PORTAL_BuildLinkParameters(TGClass_GraphicElementar& Element, TGClass_QuarloObject* CurrentObject,
                                const QString& DataSourceQueryName, TG_Quarlo* PropQuarlo, qint32 PropID,
                                TGClass_QuarloTree* Tree);

// The frame queries of the layout DestinationLayout as the graphic document lists them (a
// node "Queries" with one child per name); the form with an object uses the destination
// layout of the link that encloses it (a query of a link), nothing when there is none.
void PORTAL_AddLayoutQueryNames(TGClass_GraphicElementar& Element, const QString& DestinationLayout,
                                TGClass_QuarloTree* Tree);
void PORTAL_AddLayoutQueryNames(TGClass_GraphicElementar& Element, TG_Quarlo* LinkPart, TGClass_QuarloTree* Tree);

// The quick-view selectors of the layout DestinationLayout as the graphic document lists them
// ("user name [class id]" with the image), as pick-list items; the form with an object (a quick setting of a link) uses the enclosing link's destination
// layout, nothing when there is none.
void PORTAL_AddLayoutQVCNames(TGClass_GraphicElementar& Element, const QString& DestinationLayout, TStrings& List);
void PORTAL_AddLayoutQVCNames(TGClass_GraphicElementar& Element, TG_Quarlo* LinkPart, TStrings& List);
