#pragma once
// Property frames: the frame base TQ3PropertyFrame with its binding kit, the frame class
// registry TQuarloFrameClasses and the frame handler TQuarloFrameHandler that builds the
// frames of the selected node of a class edit panel.
//
// ---------------------------------------------------------------------------------------
// Writing a frame (the binding kit)
//
//   class TGFRM_Server : public TQ3PropertyFrame {
//    public:
//     explicit TGFRM_Server(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
//       auto* panel = MakeFramePanel(360, 90);            // the "FramePanel", design size
//       EDName = new QLineEdit(panel);                     // any control, placed as you like
//       SEPort = new QSpinBox(panel);
//       Bind(EDName, 1, PCC_ServiceChange);                // string property 1, code 331
//       Bind(SEPort, 5, PCC_ServiceRestartChange);         // integer property 5, code 330
//     }
//     QLineEdit* EDName; QSpinBox* SEPort;
//   };
//   QuarloFrameClasses().Register<TGFRM_Server>(TGClass_Server::StaticClass());
//
// One Bind per control: SetupEdits (run by the hosts) fills every bound control from the
// object while FInSetup is on; a user edit writes the control's value into the property at
// once and calls PropertyChange(code), which posts the property-change message (wParam 100,
// lParam code) to the hosting window. Values set by the program (setText, setValue...) write
// nothing back and post nothing. Bind also puts the property number into the control's
// "Tag" property, which HighlightProperties reads.
//
// Built-in bindings: QLineEdit (text), QPlainTextEdit (text), QCheckBox (Boolean),
// QAbstractButton that is checkable (Boolean), QSpinBox (integer), QDoubleSpinBox (real),
// QComboBox (item index; BindText for its text). A control of its own binds with BindValue(control, number, code,
// read, write) and calls UserEdited() of the returned binding from its user-edit signal;
// or derives TPropertyBinding. A frame with hand-written handlers keeps the same rule:
// return at once while InSetup(), else write the value and call PropertyChange(code).

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValidInfo.h"
#include "platform/Variant.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloConnect.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TQ3PropertyFrame;
class TQuarloButtonEdit;
class TQuarloCaptionPanel;
class TQuarloFrameHandler;
class TQuarloImage;
class TGFRM_Collection;
class TQuarloPanel;
class TQuarloPopupMenu;
class TQuarloScrollBox;
class TQuarloTreeView;
class TGE_CustomTreeViewHandler;
class QTreeWidgetItem;

// ---------------------------------------------------------------------------------------
// Bindings

// One control bound to one numbered property of the frame's object.
class TPropertyBinding {
 public:
  TPropertyBinding(TQ3PropertyFrame* Frame, QWidget* Control, int PropertyIdent, quint16 ChangeCode);
  virtual ~TPropertyBinding() = default;
  TPropertyBinding(const TPropertyBinding&) = delete;
  TPropertyBinding& operator=(const TPropertyBinding&) = delete;

  QWidget* Control() const { return FControl; }
  int PropertyIdent() const { return FPropertyIdent; }
  quint16 ChangeCode() const { return FChangeCode; }

  // Fills the control from the object's property (the frame is in setup meanwhile).
  virtual void Load(TG_Quarlo* Object) = 0;
  // The control's value, written into the property.
  virtual void Store(TG_Quarlo* Object) = 0;
  // A user edit: ignored while the frame is in setup or has no object; otherwise Store,
  // then the frame's PropertyChange(ChangeCode).
  void UserEdited();

 protected:
  TQ3PropertyFrame* FFrame;
  QPointer<QWidget> FControl;
  int FPropertyIdent;
  quint16 FChangeCode;
};

// Writes a value into a numbered property by its kind (text, number, Boolean...); nothing
// when the object lacks the property.
void SetPropertyVariant(TG_Quarlo* Object, int PropertyIdent, const TVariant& Value);

// ---------------------------------------------------------------------------------------
// The frame class registry

// A property frame class: its name and how to make one.
struct TQuarloFrameClassRecord {
  const char* Name;
  TQ3PropertyFrame* (*Create)(QWidget* AOwner);
};
using TQ3PropertyFrameClass = const TQuarloFrameClassRecord*;

// The record of a frame class T (constructible from a QWidget* owner).
template <class T>
TQ3PropertyFrameClass FrameClassOf() {
  static const TQuarloFrameClassRecord record{typeid(T).name(), [](QWidget* owner) -> TQ3PropertyFrame* {
                                                return new T(owner);
                                              }};
  return &record;
}

// Key class to frame class. The first binding of a key wins; there is no walk up the class
// tree: a subclass without its own binding finds nothing.
class TQuarloFrameClasses {
 public:
  struct TQuarloFrameClass {
    TG_QuarloClass TheType = nullptr;
    TQ3PropertyFrameClass TheFrame = nullptr;
  };
  void RegisterClass(TG_QuarloClass TheType, TQ3PropertyFrameClass TheFrame);
  template <class TFrame>
  void Register(TG_QuarloClass TheType) {
    RegisterClass(TheType, FrameClassOf<TFrame>());
  }
  TQ3PropertyFrameClass FindClassType(TG_QuarloClass AType) const;
  // The frame of the key the object chooses (GetFrameClass with the context object).
  TQ3PropertyFrameClass FindClass(TG_Quarlo* ForType, TG_Quarlo* ReferenzType) const;
  int Count() const { return int(FItems.size()); }
  const std::vector<TQuarloFrameClass>& Items() const { return FItems; }
  void Clear() { FItems.clear(); }

 private:
  std::vector<TQuarloFrameClass> FItems;
};

// The program's registry, filled by the start-up registrations.
TQuarloFrameClasses& QuarloFrameClasses();

// ---------------------------------------------------------------------------------------
// The frame base

class TQ3PropertyFrame : public QFrame {
  Q_OBJECT
 public:
  explicit TQ3PropertyFrame(QWidget* AOwner = nullptr);
  ~TQ3PropertyFrame() override;

  // A frame of class FrameClass on AParent, named and placed, as wide as the parent
  // frame's "FramePanel" (or the parent).
  static TQ3PropertyFrame* CreateSubFrame(TQ3PropertyFrameClass FrameClass, QWidget* AParent, const QString& AName,
                                          int ALeft, int ATop);
  template <class T>
  static T* CreateSubFrame(QWidget* AParent, const QString& AName, int ALeft, int ATop) {
    return static_cast<T*>(CreateSubFrame(FrameClassOf<T>(), AParent, AName, ALeft, ATop));
  }

  // --- the binding kit
  TPropertyBinding* Bind(QLineEdit* Control, int PropertyIdent, quint16 ChangeCode);
  TPropertyBinding* Bind(QPlainTextEdit* Control, int PropertyIdent, quint16 ChangeCode);
  TPropertyBinding* Bind(QAbstractButton* Control, int PropertyIdent, quint16 ChangeCode);  // checkable
  TPropertyBinding* Bind(QSpinBox* Control, int PropertyIdent, quint16 ChangeCode);
  TPropertyBinding* Bind(QDoubleSpinBox* Control, int PropertyIdent, quint16 ChangeCode);
  TPropertyBinding* Bind(QComboBox* Control, int PropertyIdent, quint16 ChangeCode);  // item index
  TPropertyBinding* BindText(QComboBox* Control, int PropertyIdent, quint16 ChangeCode);  // its text
  TPropertyBinding* BindValue(QWidget* Control, int PropertyIdent, quint16 ChangeCode,
                              std::function<TVariant()> Read, std::function<void(const TVariant&)> Write);
  TPropertyBinding* AddBinding(std::unique_ptr<TPropertyBinding> Binding);
  const std::vector<std::unique_ptr<TPropertyBinding>>& Bindings() const { return FBindings; }

  // --- object and host
  virtual void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler);
  TG_Quarlo* GetPropertyClassObject() const { return FPropQuarlo; }
  TQuarloFrameHandler* ParentFrameHandler() const;
  // Fills the controls: the base fills every binding with InSetup on and clears InSetup.
  // Frames that fill more call the base first (or set FInSetup themselves).
  virtual void SetupEdits();
  virtual void RefreshPropertyFrameData(int Param);
  bool InSetup() const { return FInSetup; }

  // --- validation
  virtual bool ValidateContent(TTG_ValidInfo& ValidInfo);
  virtual void ShowInValidateContent(TTG_ValidInfo& ValidInfo);
  virtual bool FrameIsValid(bool ShowErrorMessage);
  bool CheckFrameValid(bool ShowErrorMessage);
  bool CheckClassValid(bool ShowErrorMessage);
  // Writes the trimmed name into the property; refuses (message 1036, old value back) a
  // name another item of the collection has, unless it is empty and AllowEmptyName.
  bool CheckDuplicateName(QLineEdit* EDName, int PropertyIdent, bool AllowEmptyName);

  // --- table-list entries
  // E is "<image index><TAB><text>": the text (all of E without a TAB) becomes the edit's
  // text and hint; Legend (when given) shows that image of the program's list (-1, nothing,
  // when E has no leading number).
  void SetTableListEntry(const QString& E, TQuarloButtonEdit* EDTable, TQuarloImage* Legend);
  // The entry of DataSource as the object's frame-info handler builds it (empty without a
  // handler), then SetTableListEntry.
  void SetupTableListEntry(const QString& DataSource, int DefaultImageIndex, TQuarloButtonEdit* EDTable,
                           TQuarloImage* Legend, int PropID, TSelectTableOptions SelectTableOptions);

  // --- modes
  virtual void SetFrameEditMode(bool EditMode);
  void CancelFrameEditMode();
  virtual void SetHelpCtrlClassMode(bool HelpCtrlClassMode);
  virtual int HorAlignInputPropertyValue(int MaxLength);
  virtual void AdjustFrameHandlerHeight();
  void HighlightProperties(const QStringList& Properties);
  bool EditFieldActive() const;
  bool MouseWheelFieldActive() const;
  bool ShowDisabled() const;
  bool ShowEnabled() const { return !ShowDisabled(); }
  bool ShowCompareFrame() const;

  // --- layout
  // Makes the "FramePanel" (a TQuarloPanel) of the design size; the frame takes its size.
  TQuarloPanel* MakeFramePanel(int DesignWidth, int DesignHeight);
  // The width the frame was designed for (its frame panel's width when it was made).
  TQuarloPanel* FindFramePanel() const;
  TQuarloPanel* FindPanel(const QString& PanelName) const;
  int DesignWidth() const;
  void AdjustToFramePanel();
  void ClientAlignFramePanel();
  void SetNewWidth(int NewWidth);
  int BottomEnd() const { return y() + height(); }
  QPoint GetCenterPos() const;

  // --- reporting and navigation
  void PropertyChange(quint16 ChangeType);
  void PostTVChangeMsg();
  void SetFocusToTreeView();
  void SelectTVNode(TG_Quarlo* QuarloClass, bool WithDblClick);
  void RefreshClassName();
  void RefreshClassNames();
  void RefreshClassImage();
  void RefreshClassNameImage();
  // Opens the frame dialog for the object; on OK refreshes and posts ChangeMessage.
  bool ExecuteAsDialog(quint16 ChangeMessage);
  void ExecAsDialogButtonClick();

  // The frames directly owned by this one (not those inside sub-frames).
  QList<TQ3PropertyFrame*> OwnedFrames() const;

  bool AlignClient = false;
  bool AutoClassValid = false;
  bool PostPropertyChange = true;
  int IPVLabelLength = 0;
  int IPVInputStartLeft = 0;
  quint16 ExecAsDialogMsg = 0;
  bool InDialog = false;

 protected:
  bool event(QEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;  // Tab does not move through a frame

  bool FInSetup = true;
  TG_Quarlo* FPropQuarlo = nullptr;
  QPointer<TQuarloFrameHandler> FParentFrameHandler;

 private:
  std::vector<std::unique_ptr<TPropertyBinding>> FBindings;
  int FDesignWidth = 0;
};

// Sets FInSetup for the length of a scope and restores it.
class TFrameSetup {
 public:
  explicit TFrameSetup(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
  ~TFrameSetup() { FFlag = FOld; }
  TFrameSetup(const TFrameSetup&) = delete;
  TFrameSetup& operator=(const TFrameSetup&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

// ---------------------------------------------------------------------------------------
// The frame handler

class TQuarloFrameHandler : public QObject {
  Q_OBJECT
 public:
  TQuarloFrameHandler();
  ~TQuarloFrameHandler() override;

  // --- links
  void InitTreeViewLink(TQuarloTreeView* TV, TQuarloPanel* CB, TQuarloScrollBox* SB);
  void DoneTreeViewLink();
  TQuarloTreeView* PropertyTreeView() const { return FPropertyTreeView; }
  TG_Quarlo* PropertyObject() const { return FPropertyObject; }
  void SetPropertyObject(TG_Quarlo* Value);
  bool AutoExpand() const { return FAutoExpand; }
  void SetAutoExpand(bool Value);
  QObject* MsgHandler = nullptr;  // receiver of the property-change message (not owned)
  QEvent::Type MsgIdent = QEvent::None;
  TG_Quarlo* FrameSenderClass = nullptr;
  QWidget* ClassEditPreview = nullptr;  // repainted after each property change
  bool ShowDisabled = false;
  bool ChangingValidate = true;
  bool SelectDefaultClass = true;
  bool InBuildingTree = false;
  TG_Quarlo* GoToThisNode = nullptr;
  int MaxDesignWidth = 0;

  // --- frames
  void MakePropertyFrame(QWidget* AParent, TG_Quarlo* ForQuarloClass, TG_Quarlo* ReferenzType, int& SumHeight);
  int AddFramePanel(QWidget* AParent, TG_Quarlo* AObject, TQ3PropertyFrameClass FrameClass, int& DesignWidth);
  void ClearFrames();
  void ReCreatePropertyFrame();
  void AdjustScrollBoxHeight(TQuarloCaptionPanel* CaptionPanel, int NewHeight);
  void PropertyBoxResize();
  void AdjustPropsBox() { PropertyBoxResize(); }
  void RefreshCaptions();
  void RefreshPropertyFrameData(int Param);
  void RefreshPropertyClassObject(TG_Quarlo* AQuarloClass);
  void RefreshFrameData(TG_Quarlo* AQuarloClass);
  void SetFrameEditMode(bool EditMode);
  void CancelFrameEditMode();
  void SetExecuteAsDialogButton(bool SetVisible);
  bool EditFieldActive() const;
  bool MouseWheelFieldActive() const;
  void HighlightProperties(const QStringList& Properties);
  bool ValidateContent(TTG_ValidInfo& ValidInfo);
  void ShowInValidateContent(TTG_ValidInfo& ValidInfo);
  bool CheckFramesValid(bool ShowMessages);
  bool CheckValid();
  void ShowValidMsg(bool JumpToNode);
  QList<TQ3PropertyFrame*> Frames() const;
  // The first frame shown that is a collection frame; nullptr when none is.
  TGFRM_Collection* FindCollectionFrame() const;
  const QList<QPointer<TQuarloCaptionPanel>>& ActivePropertyFrames() const { return FActivePropertyFrames; }
  int InputFramesHeight() const;

  // --- tree and navigation
  TG_Quarlo* GetNodeQuarloClass(QTreeWidgetItem* ANode) const;
  TG_Quarlo* GetFirstNodeQuarloClass() const;
  TG_Quarlo* GetFrameSelectedClass() const;
  TG_Quarlo* FrameSelectedClass() const { return GetFrameSelectedClass(); }
  TG_Quarlo* GetSelectedObjectClassByType(TG_QuarloClass AObjectClass) const;
  TG_Quarlo* GetParentClassOfSelected(int QuarloClass) const;
  void DoTVSelectNode();
  void DoTVSelectNodeByObject(TG_Quarlo* AnObject);
  void DoTVDblClick();
  int GetHelpID() const;
  void LanguageChanged();
  TQuarloPopupMenu* TreePopupMenu() const { return FPopupMenu; }
  // Sets each menu item's visibility and caption from the selected node (before it opens).
  void TreePopupMenuPopup();
  void CopyToClipboard();
  void PasteFromClipboard(TClipInsertOption InsertOption);
  void ExecuteCollectionCommand(TClipInsertOption Option);
  void RefreshCollectionNode(TG_Quarlo* AObject);

  // The tree's events (public so hosts and tests can drive them).
  bool TreeViewChanging(QTreeWidgetItem* From, QTreeWidgetItem* To);
  void TreeViewChange(QTreeWidgetItem* Node);
  void TreeViewMouseDown(QTreeWidgetItem* Node, const QPoint& GlobalPos);

 protected:
  // Caption panels pass their new width on to their frames.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Post(quint32 WParam, qint32 LParam);
  void CreateTreePopupMenu();
  QPoint SelectedNodePos() const;

  QPointer<TQuarloTreeView> FPropertyTreeView;
  TGE_CustomTreeViewHandler* FTreeViewHandler = nullptr;
  QPointer<TQuarloPanel> FPropertyPanel;
  QPointer<TQuarloScrollBox> FPropertyBox;
  TG_Quarlo* FPropertyObject = nullptr;
  bool FAutoExpand = true;
  QList<QPointer<TQuarloCaptionPanel>> FActivePropertyFrames;
  QPointer<TQuarloPopupMenu> FPopupMenu;
  bool FBreak2Hidden = false;
};
