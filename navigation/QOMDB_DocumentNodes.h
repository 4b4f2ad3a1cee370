#pragma once
// The documents of a database, project, object or measuring point in the tree: one
// documents node under the owner with one element per folder and document of the owner's
// folder structure; the run-time document groups of the extended object nodes and the
// plain selection folders that hold them.

#include <QString>

#include "navigation/DB_TREE.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"

class TGClass_DocumentStructureNode;
class TQOMDB_ObjectsSelectionDocElement;

class TQOMDB_Documents : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_Documents, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1117;
  // The owner's documents and folder structure; owned.
  TGClass_DocumentsOfObject* ADCObjects() const { return FADCObjects.get(); }

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 157; }
  QString GetDetails() override;
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }
  void GetMethodList() override;
  TGClass_DocumentsOfObject* GetADCObjects() override { return FADCObjects.get(); }
  bool GetADCIds(QStringList* AList, bool QGFOnly) override;
  bool Publication_CanSHPExport() override;
  // One element per node of the documents' folder structure below this node (the root
  // gets none), depth-first; with AHideEmptyAutoFolders a folder that takes documents only
  // in its physical folder and holds none is left out with its subfolders.
  void AddStructureElements(bool AHideEmptyAutoFolders);

 protected:
  TQOMDB_Documents() = default;

 private:
  TQuarloPtr<TGClass_DocumentsOfObject> FADCObjects;
};

class TQOMDB_DocumentElement : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_DocumentElement, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1118;
  TGClass_DocumentStructureNode* DocumentStructureNode = nullptr;  // not owned

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  QString GetHint() override;
  QString GetDetails() override { return GetHint(); }
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }
  void GetMethodList() override;
  bool IsDocument() override;
  bool IsDocumentFolder() override;
  qint32 ADC_ID() override;
  TGClass_DocumentItem* GetADCObject() override;
  TGClass_DocumentsOfObject* GetADCObjects() override;
  void CloseADCData() override;
  bool GetADCIds(QStringList* AList, bool QGFOnly) override;
  void RefreshDocuments() override;
  bool Publication_CanSHPExport() override;
  // True without a structure node.
  bool IsReadOnly();
  TQOMDB_DocumentElement* GetDocumentFolder();

 protected:
  TQOMDB_DocumentElement() = default;
};

class TQOMDB_ObjectsSelection : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_ObjectsSelection, TQOM_Elementar)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 238; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }

 protected:
  TQOMDB_ObjectsSelection() = default;
};

class TQOMDB_ObjectsSelectionSingle : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_ObjectsSelectionSingle, TQOM_Elementar)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 240; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }

 protected:
  TQOMDB_ObjectsSelectionSingle() = default;
};

class TQOMDB_ObjectsSelectionGroup : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_ObjectsSelectionGroup, TQOM_Elementar)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 241; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }

 protected:
  TQOMDB_ObjectsSelectionGroup() = default;
};

class TQOMDB_ObjectsSelectionDoc : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_ObjectsSelectionDoc, TQOM_Elementar)
 public:
  QString QOMName;

  void InitRuntime() override;
  QString GetUserClassName() override { return QOMName; }
  qint32 GetImageIndex() override { return 129; }
  TQOMDB_ObjectsSelectionDocElement* HasADCID(qint32 AADC_ID);

 protected:
  TQOMDB_ObjectsSelectionDoc() = default;
};

class TQOMDB_ObjectsSelectionDocElement : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_ObjectsSelectionDocElement, TQOM_Elementar)
 public:
  // The document; owned.
  TGClass_DocumentItem* ADCObject() const { return FADCObject.get(); }
  void SetADCObject(TQuarloPtr<TGClass_DocumentItem> AItem);

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  QString GetHint() override;
  void GetMethodList() override;
  bool IsDocument() override { return FADCObject != nullptr; }
  qint32 ADC_ID() override;
  TGClass_DocumentItem* GetADCObject() override { return FADCObject.get(); }
  void CloseADCData() override;

 protected:
  TQOMDB_ObjectsSelectionDocElement() = default;

 private:
  TQuarloPtr<TGClass_DocumentItem> FADCObject;
};
