/*
 * Declares tree groups whose make-up lies almost wholly in their property tables: a row gives a
 * child's number, its accessor name, its selector class and, where present, its sort id. The
 * number identifies the child within the object while the sort id places it in the tree, so the
 * two may differ. Two groups go beyond their table: the time lines set up their children in an
 * InitProperties of their own, and the site plan decides itself which children become nodes.
 */
#pragma once
// The groups of the quick-view configuration tree: each bundles related quick-view
// selectors as its numbered children and orders them in the tree by their sort ids. A
// group has no data of its own. The time-line assistant is shown (sort id 8) only where a
// customer switch of the core configuration enables it; the site-plan group shows its
// coordinates selector only in a graphic whose geothermal special function is on.
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.Declare.h"

// The customer switch of the core configuration that enables the time-line assistant.
inline constexpr quint8 QVCTimeLineWizzardSwitch = 8;  // cs_CustomerI

// Adds a Get-prefixed accessor that forwards to the accessor of the property row, so both give the
// same pointer. Name therefore has to match the row's name exactly. The macro is undefined at the
// end of the header and does not reach files that include it.
#define QVC_GROUP_GET(Name, Cls) \
  Cls* Get##Name() const { return Name(); }

// Derives straight from TG_Quarlo and not from the no-clipboard base, so the inherited clipboard
// answer stays in force for this group.
class TGClass_QVC_Layout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVC_Layout, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QVC_Layers, TGClass_QVC_Layers, 1))
 public:
  void InitHelp() override { SetHelpClassID(8774); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 59; }
  QVC_GROUP_GET(QVC_Layers, TGClass_QVC_Layers)

 protected:
  // Protected, so outside code cannot construct a group directly; the other groups here keep to
  // the same rule.
  TGClass_QVC_Layout() = default;
};

// The groups that cannot be copied to the clipboard.
class TGClass_QVC_GroupNoClip : public TG_Quarlo {
  // Abstract and without a property table: it exists so that the groups derived from it share one
  // clipboard override.
  QUARLO_ABSTRACT_CLASS(TGClass_QVC_GroupNoClip, TG_Quarlo)
 public:
  // The answer does not depend on ClipboardClass, and ClipboardInfo is overwritten, not added to.
  // A derived group that is to be copied after all has to override this again.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_QVC_GroupNoClip() = default;
};

// Child numbers and sort ids agree here, so the order is vertical scale, horizontal scale, start
// elevation.
class TGClass_QVC_Scales : public TGClass_QVC_GroupNoClip {
  QUARLO_CLASS(TGClass_QVC_Scales, TGClass_QVC_GroupNoClip)
  QUARLO_PROPERTIES((Child, 1, QVC_ScaleParamsVerScale, TGClass_QVC_ScaleParamsVerScale, 1),
                    (Child, 2, QVC_ScaleParamsHorScale, TGClass_QVC_ScaleParamsHorScale, 2),
                    (Child, 3, QVC_MFrameStartElevation, TGClass_QVC_MFrameStartElevation, 3))
 public:
  void InitHelp() override { SetHelpClassID(3651); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 5; }
  QVC_GROUP_GET(QVC_ScaleParamsVerScale, TGClass_QVC_ScaleParamsVerScale)
  QVC_GROUP_GET(QVC_ScaleParamsHorScale, TGClass_QVC_ScaleParamsHorScale)
  QVC_GROUP_GET(QVC_MFrameStartElevation, TGClass_QVC_MFrameStartElevation)

 protected:
  TGClass_QVC_Scales() = default;
};

class TGClass_QVC_Texts : public TGClass_QVC_GroupNoClip {
  QUARLO_CLASS(TGClass_QVC_Texts, TGClass_QVC_GroupNoClip)
  QUARLO_PROPERTIES((Child, 1, QVC_TextSelElement, TGClass_QVC_TextSelElement, 1),
                    (Child, 2, QVC_PrintPageStartNumber, TGClass_QVC_PrintPageStartNumber, 2))
 public:
  void InitHelp() override { SetHelpClassID(3662); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  QVC_GROUP_GET(QVC_TextSelElement, TGClass_QVC_TextSelElement)
  QVC_GROUP_GET(QVC_PrintPageStartNumber, TGClass_QVC_PrintPageStartNumber)

 protected:
  TGClass_QVC_Texts() = default;
};

class TGClass_QVC_Reports : public TGClass_QVC_GroupNoClip {
  QUARLO_CLASS(TGClass_QVC_Reports, TGClass_QVC_GroupNoClip)
  QUARLO_PROPERTIES((Child, 1, QVC_ListComparison, TGClass_QVC_ListComparison, 1),
                    (Child, 2, QVC_MesProgram, TGClass_QVC_MesProgram, 2))
 public:
  void InitHelp() override { SetHelpClassID(3684); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  QVC_GROUP_GET(QVC_ListComparison, TGClass_QVC_ListComparison)
  QVC_GROUP_GET(QVC_MesProgram, TGClass_QVC_MesProgram)

 protected:
  TGClass_QVC_Reports() = default;
};

// The tree order differs from the child numbers. Sort ids 1 to 7 put child 1 (relative start)
// first, then 4 (interval), 8 (time axis ticks), 2 and 6 (left axis parameter and scale), and 3
// and 7 (the same for the right axis). The row of child 5 has no sort id because WizzardSortID
// supplies it.
class TGClass_QVC_TimeLines : public TGClass_QVC_GroupNoClip {
  QUARLO_CLASS(TGClass_QVC_TimeLines, TGClass_QVC_GroupNoClip)
  QUARLO_PROPERTY_DECLS((Child, 1, QVC_TimeLineStartRelative, TGClass_QVC_TimeLineStartRelative, 1),
                        (Child, 2, QVC_TimeLineLeftAxisParam, TGClass_QVC_TimeLineLeftAxisParam, 4),
                        (Child, 3, QVC_TimeLineRightAxisParam, TGClass_QVC_TimeLineRightAxisParam, 6),
                        (Child, 4, QVC_TimeLineAxisRange, TGClass_QVC_TimeLineAxisRange, 2),
                        (Child, 5, QVC_TimeLine_Wizzard, TGClass_QVC_TimeLine_Wizzard),
                        (Child, 6, QVC_TimeLineYAxisScaleLeft, TGClass_QVC_TimeLineYAxisScaleLeft, 5),
                        (Child, 7, QVC_TimeLineYAxisScaleRight, TGClass_QVC_TimeLineYAxisScaleRight, 7),
                        (Child, 8, QVC_TimeLineTimeAxisScale, TGClass_QVC_TimeLineTimeAxisScale, 3))
 public:
  // Asks the configuration while the properties are being set up, so the configuration has to be
  // available by then for the assistant to get sort id 8. Child 5 is set up either way; the switch
  // changes its sort id, not its existence.
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(3692); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 134; }
  // 8 when the customer switch of the core configuration is on, else 0.
  static qint32 WizzardSortID();
  QVC_GROUP_GET(QVC_TimeLineStartRelative, TGClass_QVC_TimeLineStartRelative)
  QVC_GROUP_GET(QVC_TimeLineLeftAxisParam, TGClass_QVC_TimeLineLeftAxisParam)
  QVC_GROUP_GET(QVC_TimeLineRightAxisParam, TGClass_QVC_TimeLineRightAxisParam)
  QVC_GROUP_GET(QVC_TimeLineAxisRange, TGClass_QVC_TimeLineAxisRange)
  QVC_GROUP_GET(QVC_TimeLine_Wizzard, TGClass_QVC_TimeLine_Wizzard)
  QVC_GROUP_GET(QVC_TimeLineYAxisScaleLeft, TGClass_QVC_TimeLineYAxisScaleLeft)
  QVC_GROUP_GET(QVC_TimeLineYAxisScaleRight, TGClass_QVC_TimeLineYAxisScaleRight)
  QVC_GROUP_GET(QVC_TimeLineTimeAxisScale, TGClass_QVC_TimeLineTimeAxisScale)

 protected:
  TGClass_QVC_TimeLines() = default;
};

// Has no selector classes of its own: range and scale are the general y-axis selectors, so a
// change to those classes shows up here as well.
class TGClass_QVC_SchoellerChart : public TGClass_QVC_GroupNoClip {
  QUARLO_CLASS(TGClass_QVC_SchoellerChart, TGClass_QVC_GroupNoClip)
  QUARLO_PROPERTIES((Child, 1, QVC_YAxisRange, TGClass_QVC_YAxisRange, 1),
                    (Child, 2, QVC_YAxisScale, TGClass_QVC_YAxisScale, 2))
 public:
  void InitHelp() override { SetHelpClassID(4325); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 355; }
  QVC_GROUP_GET(QVC_YAxisRange, TGClass_QVC_YAxisRange)
  QVC_GROUP_GET(QVC_YAxisScale, TGClass_QVC_YAxisScale)

 protected:
  TGClass_QVC_SchoellerChart() = default;
};

class TGClass_QVC_Selections : public TGClass_QVC_GroupNoClip {
  QUARLO_CLASS(TGClass_QVC_Selections, TGClass_QVC_GroupNoClip)
  QUARLO_PROPERTIES((Child, 1, QVC_SelectionSelElement, TGClass_QVC_SelectionSelElement, 1))
 public:
  void InitHelp() override { SetHelpClassID(4275); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 121; }
  QVC_GROUP_GET(QVC_SelectionSelElement, TGClass_QVC_SelectionSelElement)

 protected:
  TGClass_QVC_Selections() = default;
};

// The rows carry no sort id. ShownChildren settles both order and visibility, so a further child
// has to be added there as well as in the table before it appears in the tree.
class TGClass_QVC_Siteplan : public TGClass_QVC_GroupNoClip {
  QUARLO_CLASS(TGClass_QVC_Siteplan, TGClass_QVC_GroupNoClip)
  QUARLO_PROPERTIES((Child, 1, QVC_SiteplanScale, TGClass_QVC_SiteplanScale),
                    (Child, 2, QVC_Coordinates, TGClass_QVC_Coordinates))
 public:
  // Sets no help id, unlike the other groups derived from the no-clipboard base.
  void InitHelp() override {}
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 94; }
  // Replaces the inherited node creation without calling it, so the nodes added are exactly those
  // ShownChildren returns.
  void TreeViewUI_CreateChildNodes() override;
  // The children the tree shows: the scale always, the coordinates in a graphic with the
  // geothermal special function.
  QList<TG_Quarlo*> ShownChildren() const;
  // Hiding concerns the tree nodes alone: the getters do not ask for the special function, so code
  // can reach the coordinates selector even where the tree leaves it out.
  QVC_GROUP_GET(QVC_SiteplanScale, TGClass_QVC_SiteplanScale)
  QVC_GROUP_GET(QVC_Coordinates, TGClass_QVC_Coordinates)

 protected:
  TGClass_QVC_Siteplan() = default;
};

// Stands outside the no-clipboard base like the layout group, and leaves InitHelp as inherited.
class TGClass_QVC_EGIS : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVC_EGIS, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QVC_MapRotation, TGClass_QVC_MapRotation, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 166; }
  QVC_GROUP_GET(QVC_MapRotation, TGClass_QVC_MapRotation)

 protected:
  TGClass_QVC_EGIS() = default;
};

#undef QVC_GROUP_GET
