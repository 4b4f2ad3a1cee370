/*
 * Gives the curve type and the user polyline their display names, image and message numbers, help
 * IDs and child nodes in the object tree. TreeChildNodes alone decides which children appear and
 * in which order; TreeViewUI_CreateChildNodes just hands that list to the tree.
 */
#include "graphics/primitives/TG_PolyCurve.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "objectmodel/TG_StringResources.h"

namespace {
constexpr qint32 kGrainChartSetupID = 724;
}  // namespace

QString TGClass_PolyCurve::GetUserClassName() { return ResStr(1205); }
qint32 TGClass_PolyCurve::GetImageIndex() { return 301; }
quint16 TGClass_PolyCurve::GetClassChangeMsg() { return 202; }

void TGClass_UserPolyLine::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1680);
  // The owner sets the help IDs of its children here, after its own, so they belong to the role a
  // child plays in a polyline. The tests let a missing child pass without an ID.
  if (PolyPoints()) PolyPoints()->SetHelpClassID(4050);
  if (TGClass_SignOutLine* outline = SignOutLine()) {
    if (outline->Sign() && outline->Sign()->SignDefs()) outline->Sign()->SignDefs()->SetHelpClassID(4053);
    if (outline->Sign() && outline->Sign()->Colors()) outline->Sign()->Colors()->SetHelpClassID(4055);
    if (outline->OutLine()) outline->OutLine()->SetHelpClassID(4057);
  }
}

QString TGClass_UserPolyLine::GetUserClassName() {
  // An unnamed polyline shows the resource text instead of an empty entry.
  return Name().isEmpty() ? ResStr(3458) : Name();
}

qint32 TGClass_UserPolyLine::GetImageIndex() { return 150; }
quint16 TGClass_UserPolyLine::GetClassChangeMsg() { return 208; }

QList<TG_Quarlo*> TGClass_UserPolyLine::TreeChildNodes() const {
  QList<TG_Quarlo*> nodes;
  if (!HasAsParent(kGrainChartSetupID)) nodes.append(PolyPoints());
  nodes.append(SignOutLine()->Sign()->SignDefs());
  nodes.append(SignOutLine()->Sign()->Colors());
  nodes.append(SignOutLine()->OutLine());
  nodes.append(PolyCurve());
  return nodes;
}

void TGClass_UserPolyLine::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* node : TreeChildNodes()) TreeViewUI_AddChildNode(node, this);
}
