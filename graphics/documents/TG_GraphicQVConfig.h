#pragma once
// The quick-view configuration of a graphic or layout document: which selector classes the
// layout offers (by class id), a thumbnail, free comment lines and a write-protection
// switch; at run time the live selector instances, which take the parameter lines of
// portal requests.

#include <QString>
#include <QStringList>

#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.Declare.h"

class TStringList;
class TGClass_Picture;

// A collection of live objects of any registered class: in practice the selector instances.
class TGClass_QVConfigs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVConfigs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))
 public:
  // The first selector whose portal name equals APortalName, A to Z without regard to
  // case; nullptr when none and for an empty name.
  TGClass_QVC_Elementar* FindConfigByPortalName(const QString& APortalName);

 protected:
  TGClass_QVConfigs() = default;
};

// One offered selector class.
class TGClass_GraphicQVClass : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicQVClass, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, QVClassID))
 public:
  // Those of the class registered under QVClassID; message 2893 and -1 for none.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;

 protected:
  TGClass_GraphicQVClass() = default;
};

// The offered selector classes (stored) and the live selectors (run time, QVConfigs). The
// document rebuilds the live list from the stored one, dropping classes without handler.
class TGClass_GraphicQVClasses : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicQVClasses, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GraphicQVClass))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override { SetHelpClassID(2896); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 189; }
  // The live selectors, one node each in order (not the stored class ids).
  void TreeViewUI_CreateChildNodes() override;

  TGClass_QVConfigs* QVConfigs() const { return FQVConfigs.get(); }
  // The first stored item whose class id is that of the class registered under
  // AClassName; nullptr when none (also for a name the registry does not know).
  TGClass_GraphicQVClass* FindQVClass(const QString& AClassName);
  // The class ids of the stored items, in order.
  QList<quint16> QVClassIDs();

  // Hands portal parameter lines to the live selectors. A line is cut at "~" when it holds
  // one, else at "+" (items trimmed, empty ones skipped); its first item names the selector
  // (a class id, the selector class or a subclass of it, or a portal name), the others are
  // "name=value" items of which the values are passed on. Lines with fewer than two items
  // or no live selector are ignored. Answers the lines that were refused because their
  // values did not fit their selector; each line stands alone.
  QStringList SetPortalParams(const TStringList& AList);
  // Every live selector appends its values to the calculation record, in order.
  void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars* ACalculatedLocTypeVars);

 protected:
  TGClass_GraphicQVClasses() = default;
  TQuarloPtr<TGClass_QVConfigs> FQVConfigs;
};

// The quick-view configuration of a document (its child 10). Child 2, the stored thumbnail,
// is a picture; a configuration has one only when it was read with one or a thumbnail was
// stored since, so the stored form of a configuration without thumbnail stays as it was.
class TGClass_GraphicQVConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicQVConfig, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, GraphicQVClasses, TGClass_GraphicQVClasses),
                        (String, 3, Comments),
                        (Bool, 4, SaveQVWriteProtect))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 189; }

  TGClass_GraphicQVClasses* GetGraphicQVClasses() const { return GraphicQVClasses(); }
  // The stored thumbnail (child 2); nullptr when there is none.
  TGClass_Picture* GetThumb() const;
  // The stored thumbnail, made (empty, in its stored place after child 1) when there is none.
  TGClass_Picture* ThumbNeeded();
  // The value of the Comments line "AParamName=value" (name without regard to case);
  // empty when there is none.
  QString GetCommentParam(const QString& AParamName) const;

 protected:
  TGClass_GraphicQVConfig() = default;
};
