#pragma once
// How the object model reaches the user interface without knowing any control or dialog:
// the tree and list view handlers (abstract; the controls derive their own and own them)
// and the process-wide bridge of optional user-interface callbacks.
//
// Node and item handles are the control's own node and item objects, handed out and taken
// back by the handler and owned by neither the handler nor the model. The data of a node or
// item is the model object itself; deleting a node or item never frees its data.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

class QObject;
class QWidget;
class QWindow;
class TG_Object;
class TG_Quarlo;
class TStringList;
struct TG_QuarloClassRecord;
using TG_QuarloClass = const TG_QuarloClassRecord*;

// Where a moved tree node goes, relative to a destination node.
enum TQuarloNodeAttachMode : quint8 {
  qnaAdd = 0,            // last sibling of the destination
  qnaAddFirst = 1,       // first sibling
  qnaInsert = 2,         // directly before the destination
  qnaAddChild = 3,       // last child of the destination
  qnaAddChildFirst = 4,  // first child
};

// ---------------------------------------------------------------------------------------
// Tree view handler

class TGE_CustomTreeViewHandler {
 public:
  TGE_CustomTreeViewHandler() = default;
  virtual ~TGE_CustomTreeViewHandler() = default;
  TGE_CustomTreeViewHandler(const TGE_CustomTreeViewHandler&) = delete;
  TGE_CustomTreeViewHandler& operator=(const TGE_CustomTreeViewHandler&) = delete;

  // The driven control, set by whoever creates the handler; never freed here.
  QObject* UITreeView = nullptr;

  // Batches nest; the control repaints once at the outer EndUpdate.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void Clear() = 0;
  // A new node holding QuarloClass as its data; ParentNode and SiblingNode may be nullptr.
  // HasChildren shows an expand button before the node has children.
  virtual void* Add(TG_Quarlo* QuarloClass, void* ParentNode, void* SiblingNode, const QString& Name,
                    const QString& Details, qint32 ImageIndex, qint32 StateIndex, bool HasChildren) = 0;
  // The node and its subtree.
  virtual void Delete(void* Node) = 0;
  virtual void DeleteChildren(void* Node) = 0;
  virtual qint32 ChildCount(void* Node) = 0;
  virtual void Expand(void* Node, bool Recurse) = 0;
  virtual void Collapse(void* Node, bool Recurse) = 0;
  virtual void Select(void* Node, bool Value) = 0;
  // The data object of the selected node when it is of ObjectClass or derived; else nullptr.
  virtual TG_Quarlo* SelectedObjectClass(TG_QuarloClass ObjectClass) = 0;
  virtual bool IsSelected(void* Node) = 0;
  virtual bool IsExpanded(void* Node) = 0;
  virtual void SetCaption(void* Node, const QString& Caption) = 0;
  virtual void SetNodeData(void* Node, TG_Quarlo* Data) = 0;
  virtual void SetImageIndex(void* Node, qint32 Idx) = 0;
  virtual void SetDetailText(void* Node, const QString& Details);
  virtual void SetStateIndex(void* Node, qint32 Idx);
  virtual qint32 GetStateIndex(void* Node);  // -1: no state image
  virtual void SetHasChildren(void* Node, bool Value) = 0;
  // Scrolls so that the node is the first visible one.
  virtual void AsTopItem(void* Node);
  // Moves Source with its subtree to the place Mode names relative to Destination.
  virtual void MoveTo(void* Source, void* Destination, TQuarloNodeAttachMode Mode) = 0;
  // A screen point at the node, where a popup for it can open.
  virtual QPoint ScreenPosition(void* Node);
  // Each node whose data is a model object asks it to rewrite its text (name / details).
  virtual void RefreshNodeNames() = 0;
  virtual void RefreshDetailTexts() = 0;
};

// ---------------------------------------------------------------------------------------
// List view handler

class TGE_CustomListViewHandler {
 public:
  TGE_CustomListViewHandler() = default;
  virtual ~TGE_CustomListViewHandler() = default;
  TGE_CustomListViewHandler(const TGE_CustomListViewHandler&) = delete;
  TGE_CustomListViewHandler& operator=(const TGE_CustomListViewHandler&) = delete;

  // The driven control, set by whoever creates the handler; never freed here.
  QObject* UIListView = nullptr;
  qint32 ItemsCount() { return GetItemsCount(); }

  virtual qint32 GetItemsCount() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // A new item (InsertIndex -1 appends) holding QuarloClass as its data: a model object,
  // or a property value shown as a plain line.
  virtual void* Add(TG_Object* QuarloClass, qint32 InsertIndex, const QString& Name,
                    const QString& Details, qint32 ImageIndex) = 0;
  // The further columns: S1, and S2 when it is not empty.
  virtual void AddSubItems(void* Item, const QString& S1, const QString& S2);
  virtual void SetImageIndex(void* Item, qint32 Idx) = 0;
  virtual qint32 GetImageIndex(void* Item) = 0;
  virtual void Clear() = 0;
  virtual bool IsSelected(void* Item) = 0;
  virtual void Select(void* Item, bool Value) = 0;
  // Appends the data of every selected item.
  virtual void GetSelectedClasses(QList<TG_Object*>& Classes) = 0;
  // Whether the item is shown (a filter can hide items).
  virtual bool IsVisible(void* Item) = 0;
  // Clears the data of every listed item, then deletes them, in one batch.
  virtual void DeleteItems(const QList<void*>& Items) = 0;
  virtual void UnSelectAll() = 0;
  // The positions of the selected items in item order; False when the item at
  // DestinationIndex is selected itself (MovedItems may be partly filled) or none is.
  virtual bool GetMovedItems(qint32 DestinationIndex, QList<qint32>& MovedItems) = 0;
  // Selects MovedItems.size() items from DestinationIndex on and scrolls to the first.
  virtual void SelectMovedItems(qint32 DestinationIndex, const QList<qint32>& MovedItems) = 0;
  virtual void AddDescItem(const QString& AName, const QString& ADescriptor, void* AData) = 0;
  // One AddDescItem per line, in one batch: the caption is the text before the bracket pair
  // that ends the line (no bracket: before the last TAB; neither: the whole line) without
  // trailing blanks, the descriptor the text inside that pair, the data the line's object.
  virtual void AddDescItems(const TStringList& List);
  virtual void AsTopItem(void* Item);

  // The caption and descriptor of one line of AddDescItems.
  static void SplitDescLine(const QString& Line, QString& AName, QString& ADescriptor);
};

// ---------------------------------------------------------------------------------------
// The bridge: optional callbacks into the user interface. Every caller tests whether a
// callback is set and calls it only then; without it the caller takes its no-dialog path.

using TUIOnGetCurrentActiveForm = std::function<QWidget*()>;
using TUIOnGetCurrentActiveCenter = std::function<QPoint()>;
using TUIOnInstallObjectType =
    std::function<bool(const QString& ObjectTypeDesc, const QString& ObjectTypeName)>;
using TUIOnGetSaveFileName = std::function<bool(const QString& AFilter, QString& FileName,
                                                const QString& QuarloRegKey, bool ExtensionDifferent)>;
using TUIOnGetOpenFileName =
    std::function<bool(const QString& AFilters, QString& FileName, const QString& QuarloRegKey)>;
using TUIOnCompareClasses = std::function<bool(
    TG_Quarlo* LeftQuarloClass, TG_Quarlo* RightQuarloClass, const QString& Caption,
    const QString& MainTitle, const QString& HintTitle, const QString& LeftColumnCaption,
    const QString& RightColumnCaption, qint32 HelpClassID)>;
using TUIOnChooseGraphicLinkDatabase =
    std::function<bool(const QString& DatabaseName, QString& NewDatabaseName)>;
// Databases and queries belong to later subsystems: passed as untyped references.
using TUIOnInputQueryParams = std::function<bool(void* Database, void* GQSingleQuery)>;
using TUIOnQuerySequence = std::function<bool(void* Database, void* GQQuery)>;
using TUIOnDatabaseOpen = std::function<void(const QString& DatabaseName)>;
using TUIOnProjectOpen = std::function<void(const QString& ProjectID)>;
using TUIOnShowProtokoll =
    std::function<void(TStringList& ALines, const QString& ACaption, const QString& AComment)>;
using TUIOnShowException = std::function<void(const std::exception& E)>;
using TUIOnAskDatatypeModelChange = std::function<bool(qint32 AAction, TG_Quarlo* ADataType)>;
using TUIOnShowObjectTypeVersion = std::function<void(TG_Quarlo* AObjectTypeVersionOptionSets)>;
using TUIOnDisplayDocument = std::function<bool(const QString& AFileName, TG_Quarlo* ADocumentItem)>;
using TUIOnSelectKelvorTemplate =
    std::function<bool(void* ADatabase, const QString& AProjectID, const QString& ADescriptor)>;
using TUIOnDuplicateUGL_Borhole =
    std::function<bool(const QString& ASourceDescriptionName, const TStringList& APossibleDescriptionTypes,
                       QString& ADestinationDescriptionTypeMacro)>;
using TUIOnSelectLinkObject =
    std::function<bool(void* ADatabase, void* ALnkTabStr, qint32 AObjectID, const QString& AObjectInvT,
                       QString& AInv, QString& AInvT)>;
using TUIOnDatabaseLogin = std::function<bool(const QString& ADatabaseName, QString& AUserName,
                                              QString& APassword, bool UserEnabled)>;
using TUIOnShowDBDataSequenceError = std::function<void(void* ADatabase, TStringList& AErrorList)>;
using TUIOnShowErrorMessage = std::function<void(const QString& AMessage)>;

#define QUARLO_UI_CALLBACK_(Name)                                  \
 public:                                                           \
  const T##Name& Name() const { return F##Name; }                  \
  void Set##Name(T##Name Value) { F##Name = std::move(Value); }    \
                                                                   \
 private:                                                          \
  T##Name F##Name;

class TQuarloUIBridge {
  QUARLO_UI_CALLBACK_(UIOnGetCurrentActiveForm)
  QUARLO_UI_CALLBACK_(UIOnGetCurrentActiveCenter)
  QUARLO_UI_CALLBACK_(UIOnInstallObjectType)
  QUARLO_UI_CALLBACK_(UIOnGetSaveFileName)
  QUARLO_UI_CALLBACK_(UIOnGetOpenFileName)
  QUARLO_UI_CALLBACK_(UIOnCompareClasses)
  QUARLO_UI_CALLBACK_(UIOnChooseGraphicLinkDatabase)
  QUARLO_UI_CALLBACK_(UIOnInputQueryParams)
  QUARLO_UI_CALLBACK_(UIOnQuerySequence)
  QUARLO_UI_CALLBACK_(UIOnDatabaseOpen)
  QUARLO_UI_CALLBACK_(UIOnProjectOpen)
  QUARLO_UI_CALLBACK_(UIOnShowProtokoll)
  QUARLO_UI_CALLBACK_(UIOnShowException)
  QUARLO_UI_CALLBACK_(UIOnAskDatatypeModelChange)
  QUARLO_UI_CALLBACK_(UIOnShowObjectTypeVersion)
  QUARLO_UI_CALLBACK_(UIOnDisplayDocument)
  QUARLO_UI_CALLBACK_(UIOnSelectKelvorTemplate)
  QUARLO_UI_CALLBACK_(UIOnDuplicateUGL_Borhole)
  QUARLO_UI_CALLBACK_(UIOnSelectLinkObject)
  QUARLO_UI_CALLBACK_(UIOnDatabaseLogin)
  QUARLO_UI_CALLBACK_(UIOnShowDBDataSequenceError)
  QUARLO_UI_CALLBACK_(UIOnShowErrorMessage)

 public:
  // The callback's form; nullptr without it.
  QWidget* UICurrentActiveForm() const;
  // The callback's point; else the centre of the main form; else the centre of the primary
  // screen ((0, 0) without one).
  QPoint UICurrentActiveCenter() const;

  // The application's main form, set by the main window when it is created (the window of
  // its widget); forgotten when that window goes away.
  QWindow* ApplicationMainForm() const;
  void SetApplicationMainForm(QWindow* Value);

  // Every callback unassigned and no main form: the state at start-up.
  void Reset();

 private:
  QPointer<QWindow> FApplicationMainForm;
};

#undef QUARLO_UI_CALLBACK_

// The one bridge of the process; no callback is set until the user interface sets one.
TQuarloUIBridge& QuarloUIBridge();

// The warning box of the views (a refused deletion), shown through the handler set here;
// without one nothing is shown. The message dialogs install it at start-up.
using TViewWarningHandler = std::function<void(const QString& Msg, const QString& Caption)>;
void SetViewWarningHandler(TViewWarningHandler Handler);
void ShowViewWarning(const QString& Msg, const QString& Caption);
