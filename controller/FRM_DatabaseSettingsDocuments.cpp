/*
 * Lays out nine check boxes, two directly on the panel and seven in two group boxes, then binds
 * each to its property through one table. The frame has no handlers of its own, so filling and
 * storing rest on these bindings.
 */
#include "controller/FRM_DatabaseSettingsDocuments.h"

#include <QGroupBox>

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"

TGFRM_DatabaseSettingsDocuments::TGFRM_DatabaseSettingsDocuments(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  PostPropertyChange = false;
  TQuarloPanel* panel = MakeFramePanel(440, 262);
  Check_AllowDocuments = FrameCheck(panel, 11060, 8, 8, 420);
  Check_RegisteredDocTypesOnly = FrameCheck(panel, 11062, 8, 32, 420);

  Group_AllowInsert = new QGroupBox(FrameCaption(11063), panel);
  Group_AllowInsert->setGeometry(8, 60, 424, 88);
  // Positions inside a group box count from that box's corner, not from the panel.
  Check_AllowURL = FrameCheck(Group_AllowInsert, 11064, 12, 20, 400);
  Check_AllowLinks = FrameCheck(Group_AllowInsert, 2223, 12, 42, 400);
  Check_NullDocs = FrameCheck(Group_AllowInsert, 11065, 12, 64, 400);

  Group_DocOnNodes = new QGroupBox(FrameCaption(11061), panel);
  Group_DocOnNodes->setGeometry(8, 156, 424, 100);
  Check_DB = FrameCheck(Group_DocOnNodes, 2324, 12, 20, 400);
  Check_Project = FrameCheck(Group_DocOnNodes, 2084, 12, 40, 400);
  Check_Object = FrameCheck(Group_DocOnNodes, 2385, 12, 60, 400);
  Check_Measurement = FrameCheck(Group_DocOnNodes, 6211, 12, 80, 400);

  // Pairs each box with the property number given to Bind, which is unrelated to its caption
  // number: Check_DB has caption 2324 and property 4. A new check box needs a row here to be
  // bound.
  const struct {
    TQuarloCheckBox* check;
    int property;
  } bindings[] = {{Check_AllowDocuments, 1},   {Check_DB, 4},         {Check_Project, 5},
                  {Check_Object, 6},           {Check_Measurement, 7}, {Check_RegisteredDocTypesOnly, 10},
                  {Check_AllowURL, 11},        {Check_AllowLinks, 12}, {Check_NullDocs, 13}};
  for (const auto& b : bindings) Bind(b.check, b.property, 0);
}
