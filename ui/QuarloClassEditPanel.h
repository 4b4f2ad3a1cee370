#pragma once
// The class edit panel: the tree of an object and everything below it on the left, the
// property frames of the selected node stacked in a scrolling box on the right. The frame
// handler does the work; the panel builds the controls and links them.

#include <QEvent>
#include <memory>

#include "ui/Quarlo.Controls.h"

class QSplitter;
class TG_Quarlo;
class TQuarloFrameHandler;

// Edit options of the panel and of the dialogs that host one (bits by ordinal).
enum TPropertyEditOption : quint8 {
  tprop_ShowStateImages,
  tprop_AllowUncheckDisabled,
  tprop_ShowDisabled,
  tprop_ShowSaveButton,
  trpop_CheckValidOKOnly,
  trpop_EffectDesign,
  trpop_QuickSettings,
  trpop_ConfirmAbort,
  trpop_EditWithoutBackup,
  trpop_RemoveTopPanel,
  trpop_NoCancelButton,
};
using TPropertyEditOptions = quint16;
constexpr TPropertyEditOptions EditOptionBit(TPropertyEditOption o) { return TPropertyEditOptions(1u << o); }

class TQuarloClassEditPanel : public TQuarloPanel {
  Q_OBJECT
 public:
  explicit TQuarloClassEditPanel(QWidget* AOwner = nullptr);
  ~TQuarloClassEditPanel() override;

  TQuarloFrameHandler* FrameHandler() const { return FFrameHandler.get(); }
  TQuarloPanel* PropertyPanel;
  TQuarloTreeView* PropertyTV;
  TQuarloPanel* PreviewPanel;
  QWidget* PreviewBox;
  TQuarloPanel* FramePanel;
  TQuarloScrollBox* FrameBox;
  QSplitter* Splitter;
  bool ShowStateImages = false;

  // Links the handler to the tree and frame area; the property-change messages go to
  // MsgHandler as MsgIdent events.
  void InitLink(QObject* MsgHandler, QEvent::Type MsgIdent, bool AutoExpand);
  void PrepareEditOptions(TPropertyEditOptions EditOptions);
  void InitClassConnection(TG_Quarlo* PropertyObject);
  void ClearClassConnection();
  void SetEditMode(bool EditMode);
  // Expands (one level) and selects the object's node; nullptr: the first node.
  void CheckExpandNode(TG_Quarlo* AClass);
  void SetPropertyPanelWidth(int Value);
  void GetStateIndexes();
  void AlignVertical();
  void CheckSyntax();
  void ScrollFrameBox(int Y);
  // The tree, its panel and the splitter beside it shown or hidden together.
  void SetClassTreeVisible(bool Value);
  // The property panel's height (half of it the preview's, when the preview is shown).
  void SetPropertyPanelHeight(int Value);
  bool PreviewVisible() const;
  void SetPreviewVisible(bool Value);
  QRect FrameBoxScreenRectangle() const;

 private:
  std::unique_ptr<TQuarloFrameHandler> FFrameHandler;
  void PropertyTVToggleNodeState(QTreeWidgetItem* Node);
};
