/*
 * Connects the object model's questions to the program's Qt dialogs. InstallQuarloUIBridge stores
 * plain functions and lambdas in the object that QuarloUIBridge() returns; from then on a call
 * through the bridge ends in one of them. Most handlers only convert arguments, open a dialog and
 * hand its result back, and none keeps state between calls. Databases, queries and table
 * structures arrive as void pointers and are cast back unchecked, so both sides must agree on the
 * exact class.
 */
#include "controller/QuarloUIBridgeHandlers.h"

#include <QApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "gui/queries/DLG_QueryParams.h"
#include "methods/DLG_BaseEdit_LinkInvId.h"
#include "methods/Dlg_SelectKelvorTemplate.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSingleQuery.h"
#include "ui/DLG_DatabaseLogin.h"
#include "ui/DLG_SelectCollectionItem.h"
#include "ui/DLG_ShowText.h"
#include "ui/Dlg_CompareClasses.h"

namespace {
// Numbers of message texts. ResStr turns them into text when a handler runs, not when it is
// installed; QX_Database is passed on to the selection dialog as a number.
constexpr quint16 QX_Database = 7656;
constexpr quint16 QX_InvalidDataSequence = 10546;  // "Invalid data sequence registration."
constexpr quint16 QX_ContactSupport = 8645;
constexpr quint16 QX_Error = 2787;

// An open modal dialog comes first because it blocks the program's other windows, so a new dialog
// has to belong to it. The result is null while no window of the program is active, which callers
// must expect.
QWidget* ActiveForm() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

// Falls back step by step: the active form, the main window, the primary screen, and (0, 0) when
// there is no screen, so a caller gets a point in every case.
QPoint ActiveCenter() {
  if (const QWidget* form = ActiveForm()) return form->frameGeometry().center();
  if (const QWindow* main = QuarloUIBridge().ApplicationMainForm()) {
    // Halves the width rather than using center(): left 100 and width 800 give x = 500, where
    // center() would give 499 because a QRect's right edge is left + width - 1.
    const QRect r = main->frameGeometry();
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return QPoint(0, 0);
  const QSize size = screen->geometry().size();
  return QPoint(size.width() / 2, size.height() / 2);
}

// One line per version option: the object type, the database's and the system's versions,
// and the message of the option.
void ShowObjectTypeVersions(TG_Quarlo* ASets) {
  QStringList lines;
  for (TGClass_ObjectTypeVersionOptionSet* set : ItemsOf<TGClass_ObjectTypeVersionOptionSet>(ASets)) {
    QString line = set->OTLongName() + QStringLiteral(": ") + set->DBVersionStr() + QStringLiteral(" / ") +
                   set->SysVersionStr();
    // An option may have no message, or one without text in the user's language. Its line then
    // ends after the versions, as in "X: 3 / 5"; otherwise the message follows after two spaces.
    const TGClass_LocalizeStrings* message = set->ValidVersionMessage();
    const QString text = message ? message->GetUIString(UserLanguage) : QString();
    if (!text.isEmpty()) line += QStringLiteral("  ") + text;
    lines << line;
  }
  ShowTextDialog(lines, ASets ? ASets->GetUserClassName() : QString(), QString());
}

// True means that a different database was chosen. On every other way out ANewDatabaseName keeps
// the caller's value, so it may be read only after true.
bool ChooseGraphicLinkDatabase(const QString& ADatabaseName, QString& ANewDatabaseName) {
  TGClass_QuarloApplication* application = QuarloApplicationInstance();
  TGClass_Databases* databases = application ? application->GetDatabases() : nullptr;
  if (!databases) return false;
  TG_Quarlo* chosen = nullptr;
  if (!ExecuteSelectCollectionItemDialog(QX_Database, databases, chosen)) return false;
  auto* database = QuarloDynCast<TGClass_Database>(chosen);
  // The cast gives null for a chosen object that is no database. Names are compared without case,
  // so choosing "MAIN" in place of "Main" counts as no replacement.
  if (!database || database->DatabaseName().compare(ADatabaseName, Qt::CaseInsensitive) == 0) return false;
  ANewDatabaseName = database->DatabaseName();
  return true;
}
}  // namespace

// No lambda here captures anything, so the hooks depend on no object that could be destroyed
// before them.
void InstallQuarloUIBridge() {
  TQuarloUIBridge& bridge = QuarloUIBridge();
  bridge.SetUIOnGetCurrentActiveForm(ActiveForm);
  bridge.SetUIOnGetCurrentActiveCenter(ActiveCenter);
  // UIOnInstallObjectType and UIOnDuplicateUGL_Borhole stay unassigned.
  bridge.SetUIOnGetSaveFileName([](const QString& AFilter, QString& FileName, const QString& RegKey, bool Other) {
    // The save dialog takes its filters as a list, hence the split; the open dialog below takes
    // the same kind of text whole. FileName is passed by reference in both, so the dialog can
    // change the caller's variable.
    return SaveFileDialog(SplitTextLines(AFilter), FileName, RegKey, Other);
  });
  bridge.SetUIOnGetOpenFileName([](const QString& AFilters, QString& FileName, const QString& RegKey) {
    return OpenFileDialog(AFilters, FileName, RegKey);
  });
  bridge.SetUIOnCompareClasses([](TG_Quarlo* Left, TG_Quarlo* Right, const QString& Caption, const QString& MainTitle,
                                  const QString& HintTitle, const QString& LeftCaption, const QString& RightCaption,
                                  qint32 HelpClassID) {
    return ExecuteCompareClasses(Left, Right, Caption, MainTitle, HintTitle, LeftCaption, RightCaption, HelpClassID,
                                 ccmpstd_All, false);
  });
  bridge.SetUIOnChooseGraphicLinkDatabase(ChooseGraphicLinkDatabase);
  bridge.SetUIOnInputQueryParams([](void* Database, void* Query) {
    // A static_cast from void* is valid only if the caller's pointer had exactly this class when
    // it became void*. Passing a base class pointer instead compiles but may give a wrong address.
    return ExecuteQueryParamsDialog(static_cast<TGClass_Database*>(Database),
                                    static_cast<TGClass_GQSingleQuery*>(Query));
  });
  bridge.SetUIOnQuerySequence([](void* Database, void* Query) {
    // Expects a TGClass_GQQuery, unlike the parameter hook above with its TGClass_GQSingleQuery;
    // the compiler cannot notice if the two are mixed up.
    return ExecuteQuerySequenceDialog(static_cast<TGClass_Database*>(Database), static_cast<TGClass_GQQuery*>(Query));
  });
  bridge.SetUIOnShowProtokoll([](TStringList& ALines, const QString& ACaption, const QString& AComment) {
    ShowTextDialog(ALines.ToStringList(), ACaption, AComment);
  });
  bridge.SetUIOnAskDatatypeModelChange([](qint32 AAction, TG_Quarlo* ADataType) {
    // AAction is itself the number of the question's text and is cut to 16 bits, so it must lie
    // between 0 and 65535: 70000 would ask question 4464. Any answer other than Yes counts as no.
    return AskMessage(ResStr(quint16(AAction)), ADataType ? ADataType->GetUserClassName() : QString(),
                      MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) == mrYes;
  });
  bridge.SetUIOnShowObjectTypeVersion(ShowObjectTypeVersions);
  // The document opens in the desktop's viewer, which may still read the file: it is kept
  // until the program ends.
  bridge.SetUIOnDisplayDocument([](const QString& AFileName, TG_Quarlo*) {
    QuarloDialogs().OpenUrl(QUrl::fromLocalFile(AFileName));
    return true;
  });
  bridge.SetUIOnSelectKelvorTemplate([](void* Database, const QString& AProjectID, const QString& ADescriptor) {
    return ExecuteSelectKelvorTemplate(static_cast<TGClass_Database*>(Database), AProjectID, ADescriptor);
  });
  // The object a new object is linked to: the link table's structure names its kind.
  bridge.SetUIOnSelectLinkObject([](void* Database, void* ALnkTabStr, qint32 AObjectID, const QString& AObjectInvT,
                                    QString& AInv, QString& AInvT) {
    return ExecuteSelectLinkedInvestigation(static_cast<TGClass_Database*>(Database),
                                            static_cast<TGClass_TableStructure*>(ALnkTabStr), AObjectID, AObjectInvT,
                                            AInv, AInvT);
  });
  bridge.SetUIOnDatabaseLogin(ExecuteDatabaseLoginDialog);
  bridge.SetUIOnShowDBDataSequenceError([](void*, TStringList& AErrorList) {
    // The findings are the body, the first message is the caption and the support message the
    // comment, in the same argument order as for the protocol above.
    ShowTextDialog(AErrorList.ToStringList(), ResStr(QX_InvalidDataSequence), ResStr(QX_ContactSupport));
  });
  bridge.SetUIOnShowErrorMessage([](const QString& AMessage) { ShowMessageText(AMessage, ResStr(QX_Error), mtError); });
}
