/*
 * Supplies the texts of the groups and two special cases: the time-line group works out the sort
 * id of its assistant at run time, and the site-plan group picks its tree nodes itself.
 * ShownChildren makes that choice and TreeViewUI_CreateChildNodes turns it into nodes.
 */
#include "graphics/documents/TG_QVC_Groups.h"

#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

void TGClass_QVC_GroupNoClip::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  // A default-constructed info replaces whatever the caller passed in, whichever class was asked
  // for.
  ClipboardInfo = TTG_ClipboardInfo();
}

QString TGClass_QVC_Layout::GetUserClassName() { return ResStr(3032); }
QString TGClass_QVC_Scales::GetUserClassName() { return ResStr(3862); }
QString TGClass_QVC_Texts::GetUserClassName() { return ResStr(3463); }
QString TGClass_QVC_Reports::GetUserClassName() { return ResStr(2699); }
QString TGClass_QVC_TimeLines::GetUserClassName() { return ResStr(6209); }
QString TGClass_QVC_SchoellerChart::GetUserClassName() { return ResStr(5610); }
QString TGClass_QVC_Selections::GetUserClassName() { return ResStr(7550); }
QString TGClass_QVC_Siteplan::GetUserClassName() { return ResStr(2397); }
QString TGClass_QVC_EGIS::GetUserClassName() { return ResStr(4958); }

// A missing configuration or missing special functions count as switched off.
qint32 TGClass_QVC_TimeLines::WizzardSortID() {
  const TGClass_QuarloConfig* c = QuarloConfig();
  return c && c->ConfigSpecialFunctions() &&
                 c->ConfigSpecialFunctions()->CustomerSwitch(TCustomerSwitch(QVCTimeLineWizzardSwitch))
             ? 8
             : 0;
}

void TGClass_QVC_TimeLines::InitProperties() {
  TGClass_QVC_GroupNoClip::InitProperties();
  const TQuarloPropertyDecls& rows = QuarloDeclaredProperties();
  // Child 5 needs a sort id known only at run time, so the table is split: rows 0 to 3 give
  // children 1 to 4, row 4 is stepped over, and rows 5 to 7 give children 6 to 8. Adding or moving
  // a row means adjusting the offset and counts here.
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows, 4});  // 1 to 4
  InitQuarloClass(TGClass_QVC_TimeLine_Wizzard::StaticClass(), 5, WizzardSortID());
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows + 5, 3});  // 6 to 8
}

QList<TG_Quarlo*> TGClass_QVC_Siteplan::ShownChildren() const {
  QList<TG_Quarlo*> r;
  if (QVC_SiteplanScale()) r << QVC_SiteplanScale();
  // The special function belongs to the enclosing graphic, so a group outside a graphic lists no
  // coordinates.
  auto* graphic = QuarloDynCast<TGClass_Graphic>(GetParentClass(TGClass_Graphic::StaticClass()));
  if (graphic && graphic->HasGeothermicSpecialFunction() && QVC_Coordinates()) r << QVC_Coordinates();
  return r;
}

void TGClass_QVC_Siteplan::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* c : ShownChildren()) TreeViewUI_AddChildNode(c, nullptr);
}
