#include "ui/QuarloActiveMethods.h"

#include <exception>

#include "base/ProcessState.h"
#include "base/Quarlo.Progress.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
const bool g_reset = RegisterProcessStateReset("ui/QuarloActiveMethods", [] {
  ActiveMethods().NodeChangeLocked = false;
  ActiveMethods().ActiveIdents.clear();
});

void PostHostCommand(quint32 ACode, qint32 AParam) {
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), ACode, AParam);
}
}  // namespace

TQuarloActiveMethods& ActiveMethods() {
  static TQuarloActiveMethods manager;
  return manager;
}

void TQuarloActiveMethods::FormCreated(TQuarloMethodForm* AForm) {
  if (!FForms.contains(AForm)) FForms.append(AForm);
}

void TQuarloActiveMethods::FormDestroyed(TQuarloMethodForm* AForm) { FForms.removeAll(AForm); }

void TQuarloActiveMethods::ListActiveMethodForms() {
  ActiveIdents.clear();
  for (const TQuarloMethodForm* f : FForms) ActiveIdents.append(QString::number(int(f->MIdent)));
}

TQuarloMethodForm* TQuarloActiveMethods::FindActiveMethodForm(TMethodIdent AIdent) const {
  for (TQuarloMethodForm* f : FForms)
    if (quint8(f->MIdent) == quint8(AIdent)) return f;
  return nullptr;
}

bool TQuarloActiveMethods::IsMethodActiveOn(TMethodIdent AIdent, const void* ANode) const {
  const TQuarloMethodForm* f = FindActiveMethodForm(AIdent);
  return f && f->QOMClass() == ANode;
}

QList<TQuarloMethodForm*> TQuarloActiveMethods::Broadcast() {
  ListActiveMethodForms();
  QList<TQuarloMethodForm*> forms;
  for (const QString& ident : ActiveIdents)
    if (TQuarloMethodForm* f = FindActiveMethodForm(TMethodIdent(quint8(ident.toInt())))) forms.append(f);
  return forms;
}

void TQuarloActiveMethods::NotifyMethodObjDataChange(TMethodIdent AIdent, void* AObject) {
  if (TQuarloMethodForm* f = FindActiveMethodForm(AIdent)) f->HandleObjDataChange(0, AObject);
}

void TQuarloActiveMethods::MethodsNodeReleased(const void* ANode) {
  if (!ANode) return;
  TMethodIdents nodeBound;
  nodeBound.set(CWT_ProjectAddObj);
  nodeBound.set(CWT_BuildLocGroup);
  // A copy that is only read: released nodes (thousands at a refresh) make no list of their own.
  const QList<TQuarloMethodForm*> forms = FForms;
  for (TQuarloMethodForm* f : forms) {
    if (f->QOMClass() != ANode) continue;
    if (nodeBound.test(quint8(f->MIdent))) PostHostCommand(HCM_CloseMethodForm, f->MIdent);
    // No form keeps a node that is gone.
    f->SetQOMClassSetting(nullptr);
  }
}

bool TQuarloActiveMethods::MethodsAllowNodeChange(bool AShowMessage, TMethodIdent& ARefusingIdent) {
  for (TQuarloMethodForm* f : Broadcast())
    if (!f->CanChangeNode(AShowMessage)) {
      ARefusingIdent = f->MIdent;
      return false;
    }
  return true;
}

void TQuarloActiveMethods::MethodsNodeExpanded(void* ANode) {
  for (TQuarloMethodForm* f : Broadcast()) f->QOMClassExpanded(ANode);
}

void TQuarloActiveMethods::MethodsLanguageChanged() {
  for (TQuarloMethodForm* f : Broadcast()) f->LanguageChanged();
}

void TQuarloActiveMethods::MethodsPostDataEdit() {
  for (TQuarloMethodForm* f : Broadcast()) f->QOMEvent_PostDataEdit();
}

void TQuarloActiveMethods::MethodsSaveObjectData() {
  for (TQuarloMethodForm* f : Broadcast()) f->QOMEvent_SaveObjectData();
}

void TQuarloActiveMethods::MethodsRemoveObject() {
  for (TQuarloMethodForm* f : Broadcast()) f->QOMEvent_RemoveObject();
}

void TQuarloActiveMethods::MethodsTreeViewChange(void* ANode) {
  for (TQuarloMethodForm* f : Broadcast()) f->TreeViewChange(ANode);
}

bool TQuarloActiveMethods::MethodsNodeChanging(bool ARemoveObject, bool AShowMessage) {
  if (NodeChangeLocked || ActionRunning) return false;
  try {
    TMethodIdent refusing = CWT_Unknown;
    if (!MethodsAllowNodeChange(AShowMessage, refusing)) {
      if (refusing != CWT_Unknown) PostHostCommand(HCM_StartMethod, refusing);
      return false;
    }
    MethodsPostDataEdit();
    MethodsSaveObjectData();
    if (ARemoveObject) MethodsRemoveObject();
    return true;
  } catch (const std::exception& e) {
    if (AShowMessage && QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    return false;
  } catch (...) {
    return false;
  }
}

void TQuarloActiveMethods::MethodsChangeNode(void* ANode) {
  if (MethodsNodeChanging(true, true)) MethodsTreeViewChange(ANode);
}

int TQuarloActiveMethods::ActiveMethodCount() {
  ListActiveMethodForms();
  return int(ActiveIdents.size());
}

bool TQuarloActiveMethods::MethodsCanShowCrossSection() const {
  TQuarloMethodForm* f = FindActiveMethodForm(CWT_GrfMain);
  return f ? f->CrossSection_CanShowMethod() : true;
}

bool TQuarloActiveMethods::MethodsCanAddToGroup(void* ANode) const {
  TQuarloMethodForm* f = FindActiveMethodForm(CWT_BuildLocGroup);
  return f ? f->CanAddToGroup(ANode) : false;
}

bool TQuarloActiveMethods::MethodsCanAddToProject(void* ANode) const {
  TQuarloMethodForm* f = FindActiveMethodForm(CWT_ProjectAddObj);
  return f ? f->CanAddToProject(ANode) : false;
}

bool TQuarloActiveMethods::MethodsUseDocument(const QString& ADatabaseName, qint32 ADocumentID) {
  for (TQuarloMethodForm* f : Broadcast())
    if (f->ADCUsedInMethod(ADatabaseName, ADocumentID)) return true;
  return false;
}

bool TQuarloActiveMethods::MethodsAllowDatabaseClose(const QString& ADatabaseName) {
  for (TQuarloMethodForm* f : Broadcast())
    if (!f->ADCCanDatabaseClose(ADatabaseName)) return false;
  return true;
}

void TQuarloActiveMethods::MethodsProjectDeleted(const QString& ADatabaseName, const QString& AProjectID) {
  for (TQuarloMethodForm* f : Broadcast()) f->ADCProjectDelete(ADatabaseName, AProjectID);
}

void TQuarloActiveMethods::MethodsDatabaseOpened(const QString& ADatabaseName) {
  for (TQuarloMethodForm* f : Broadcast()) f->DatabaseOpenEvent(ADatabaseName);
}
