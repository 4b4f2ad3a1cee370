#pragma once
// The active-method manager: one object for the whole program that knows the open method
// forms (in the order they were made, the program's form order) and passes node changes and
// database and document events to them, so that an open method can refuse to leave its node
// or to let its database close. The host command message is the application message
// (ui/Quarlo.WindowMessages.h) with the codes below.

#include <QList>
#include <QString>
#include <QStringList>

#include "config/QuarloMethods.h"

class TQuarloMethodForm;

// wParam codes of the host command message that the methods and the navigation tree post.
inline constexpr quint32 HCM_StartMethod = 2;         // lParam: the method identifier
inline constexpr quint32 HCM_RefreshSelectedNode = 6;  // lParam 0
inline constexpr quint32 HCM_NewObjectSelected = 8;    // lParam 0
inline constexpr quint32 HCM_CloseMethodForm = 48;     // lParam: the method identifier

class TQuarloActiveMethods {
 public:
  // The host's method definitions (config/QuarloMethods.h).
  QList<TMethodDefinition>& MethodDefinitions() const { return ::MethodDefinitions(); }
  // The identifiers of the open method forms as decimal text, in form order; rebuilt by
  // every operation that reads it.
  QStringList ActiveIdents;
  // While set, every node change is refused.
  bool NodeChangeLocked = false;

  void ListActiveMethodForms();
  TQuarloMethodForm* FindActiveMethodForm(TMethodIdent AIdent) const;
  bool IsMethodActive(TMethodIdent AIdent) const { return FindActiveMethodForm(AIdent) != nullptr; }
  bool IsMethodActiveOn(TMethodIdent AIdent, const void* ANode) const;
  void NotifyMethodObjDataChange(TMethodIdent AIdent, void* AObject);
  // The node goes: the group-building and add-to-project forms on it are asked to close
  // (code 48), and every form that works on it forgets it.
  void MethodsNodeReleased(const void* ANode);
  bool MethodsAllowNodeChange(bool AShowMessage, TMethodIdent& ARefusingIdent);
  void MethodsNodeExpanded(void* ANode);
  // The user switched the language: every open form shows its texts in it.
  void MethodsLanguageChanged();
  void MethodsPostDataEdit();
  void MethodsSaveObjectData();
  void MethodsRemoveObject();
  void MethodsTreeViewChange(void* ANode);
  bool MethodsNodeChanging(bool ARemoveObject, bool AShowMessage);
  void MethodsChangeNode(void* ANode);
  int ActiveMethodCount();
  bool MethodsCanShowCrossSection() const;
  bool MethodsCanAddToGroup(void* ANode) const;
  bool MethodsCanAddToProject(void* ANode) const;
  bool IsEGISMethodClosed() const { return !IsMethodActive(CWT_EGIS); }
  bool MethodsUseDocument(const QString& ADatabaseName, qint32 ADocumentID);
  bool MethodsAllowDatabaseClose(const QString& ADatabaseName);
  void MethodsProjectDeleted(const QString& ADatabaseName, const QString& AProjectID);
  void MethodsDatabaseOpened(const QString& ADatabaseName);

  // The method forms join when they are made and leave when they go.
  void FormCreated(TQuarloMethodForm* AForm);
  void FormDestroyed(TQuarloMethodForm* AForm);

 private:
  // The forms named by ActiveIdents after a fresh listing, in order (one per entry).
  QList<TQuarloMethodForm*> Broadcast();
  QList<TQuarloMethodForm*> FForms;
};

TQuarloActiveMethods& ActiveMethods();
