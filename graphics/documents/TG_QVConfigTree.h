#pragma once
// The tree in which a layout's author ticks the quick-view interfaces the layout offers.
// It lies below a layout graphic (its ParentQuarlo) and groups every quick-view selector
// class by the element it belongs to. Each node that can be ticked shows a state index:
//   1 the graphic lists the class and an element handles it, 2 not listed but handled,
//   3 listed but not handled, 4 neither;
// nodes without check box (the groups) keep -1. Toggling with 1 lists the node's class in
// the graphic's quick-view classes, with 2 or 4 removes it.
//
// The tree is built at run time for the editor and never stored: the data-sequence group
// has no class identifier in the committed tables.
#include "graphics/documents/TG_QVC_Groups.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Graphic;

// A group of the tree: its children, help page, caption (GetUserClassName, defined with
// the tree) and image.
#define QVC_CONFIG_GROUP(Cls, HelpID, ImageIndex, ...)               \
  class Cls : public TGClass_QVC_GroupNoClip {                       \
    QUARLO_CLASS(Cls, TGClass_QVC_GroupNoClip)                       \
    QUARLO_PROPERTIES(__VA_ARGS__)                                   \
   public:                                                           \
    void InitHelp() override { SetHelpClassID(HelpID); }             \
    QString GetUserClassName() override;                             \
    qint32 GetImageIndex() override { return ImageIndex; }           \
                                                                     \
   protected:                                                        \
    Cls() = default;                                                 \
  };

// The XY chart group (541).
QVC_CONFIG_GROUP(TGClass_QVC_XYChart, 4325, 123, (Child, 1, QVC_XAxisParam, TGClass_QVC_XAxisParam, 1),
                 (Child, 2, QVC_XAxisRange, TGClass_QVC_XAxisRange, 2),
                 (Child, 5, QVC_XAxisScale, TGClass_QVC_XAxisScale, 3),
                 (Child, 3, QVC_YAxisParam, TGClass_QVC_YAxisParam, 4),
                 (Child, 4, QVC_YAxisRange, TGClass_QVC_YAxisRange, 5),
                 (Child, 6, QVC_YAxisScale, TGClass_QVC_YAxisScale, 6))
// The data-sequence group (no class identifier).
QVC_CONFIG_GROUP(TGClass_QVC_DataSeq, 3673, 57,
                 (Child, 1, QVC_DataSeqRangeSelElement, TGClass_QVC_DataSeqRangeSelElement, 1))
#undef QVC_CONFIG_GROUP

// The tree (449).
class TGClass_QVConfigTree : public TGClass_QVC_GroupNoClip {
  QUARLO_CLASS(TGClass_QVConfigTree, TGClass_QVC_GroupNoClip)
  QUARLO_PROPERTIES((Child, 10, QVC_Layout, TGClass_QVC_Layout, 1),
                    (Child, 1, QVC_Scales, TGClass_QVC_Scales, 2),
                    (Child, 2, QVC_Texts, TGClass_QVC_Texts, 3),
                    (Child, 3, QVC_DataSeq, TGClass_QVC_DataSeq, 4),
                    (Child, 4, QVC_Reports, TGClass_QVC_Reports, 5),
                    (Child, 5, QVC_TimeLines, TGClass_QVC_TimeLines, 6),
                    (Child, 7, QVC_XYChart, TGClass_QVC_XYChart, 7),
                    (Child, 8, QVC_SchoellerChart, TGClass_QVC_SchoellerChart, 8),
                    (Child, 6, QVC_Selections, TGClass_QVC_Selections, 9),
                    (Child, 9, QVC_Siteplan, TGClass_QVC_Siteplan, 10),
                    (Child, 11, QVC_EGIS, TGClass_QVC_EGIS, 11))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 189; }
  void TreeViewUI_ToggleNodeState(TG_Quarlo* NodeClass, qint32 Idx) override;

  // The nearest graphic above the tree; nullptr when none.
  TGClass_Graphic* Graphic() const;
  void SetCheckState();

 protected:
  TGClass_QVConfigTree() = default;
};
