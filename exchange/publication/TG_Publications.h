#pragma once
// The user publications: each one a ".QPC" file of the configuration folder holding one
// TGClass_Publication (caption, hint, icon, the conditions under which it is offered, shared
// parameters and its elements). At core start the single collection reads them all; a file
// that does not load stays in the collection with its error and is never offered. A file that
// other users may change is refused, since a publication holds SQL that runs in the user's
// name.

#include <QImage>
#include <QString>

#include "exchange/publication/TG_PublicationElements.h"
#include "exchange/publication/TG_PublicationNode.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_Database;

inline constexpr quint16 QX_PublicationFileWritable = 20147;  // "The publication file %s may be changed by other users and is not read."
inline constexpr qint32 PublicationDefaultIcon = 150;

class TGClass_PublicationConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PublicationConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Memo, 1, DatabaseConditions), (Child, 2, QOMClassIDs, TGClass_IDList))
 public:
  TGClass_IDList* GetQOMClassIDs() const { return QOMClassIDs(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  void InitHelp() override { SetHelpClassID(10613); }

 protected:
  TGClass_PublicationConfig() = default;
};

class TGClass_PublicationElements : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PublicationElements, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo, tcfb_addnewclassinstance | tcfb_SpecialButtonSet | tcfb_SearchPanel))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  void InitHelp() override { SetHelpClassID(10612); }
  // The classes a user may add, in the order offered (caption message 1084).
  static QList<TG_QuarloClass> NewElementClasses();
  // The new-item dialog's offers: one of each of NewElementClasses, captioned 1084.
  QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) override;

 protected:
  TGClass_PublicationElements() = default;
};

class TGClass_Publication : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_Publication, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QOMNameLocalizeStrings, TGClass_LocalizeStrings), (Stream, 2, MethodIconData),
                    (Child, 3, MethodHintLocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 4, Config, TGClass_PublicationConfig), (Child, 5, Elements, TGClass_PublicationElements),
                    (Child, 6, SQLParamsDef, TGClass_SQLParamsDef))
 public:
  TGClass_LocalizeStrings* GetQOMNameLocalizeStrings() const { return QOMNameLocalizeStrings(); }
  TQuarloStream* GetMethodIconData() const { return MethodIconData(); }
  TGClass_LocalizeStrings* GetMethodHintLocalizeStrings() const { return MethodHintLocalizeStrings(); }
  TGClass_PublicationConfig* GetConfig() const { return Config(); }
  TGClass_PublicationElements* GetElements() const { return Elements(); }
  TGClass_SQLParamsDef* GetSQLParamsDef() const { return SQLParamsDef(); }
  void SetMethodIconData(const QByteArray& APNG);
  void MethodIconDataNeeded();
  void MethodIconImageClear();
  // The icon: the PNG data, or the shared icon 150 when there is none or it does not decode
  // (AUsedDefault tells which).
  QImage GetMethodIconImage(bool* AUsedDefault = nullptr);

  // Run-time members.
  QString FileName;
  QString LoadException;

  bool CheckPublicationConditions(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode);
  bool CloseDatabaseAfterExecute() const;
  QString MethodHint() const;
  // Parameter names unique (ignoring case) across its own definitions and those of its
  // active SQL-execute elements (8331).
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 492; }
  void InitHelp() override { SetHelpClassID(10612); }
  void InitRuntime() override;
  // The requirements, the parameters, then the elements.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_Publication() = default;
};

class TGClass_Publications : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Publications, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Publication))
 public:
  // Frees every item, then reads every "*.QPC" of the folder (the configuration folder of the
  // core configuration when empty), in sorted order of the paths.
  void ReadFromConfig(const QString& AFolder = QString());
  // A file in the publication form; raises the loader's error, or 20147 for a file others may
  // write.
  static void LoadPublicationFile(TGClass_Publication& APublication, const QString& AFileName);

 protected:
  TGClass_Publications() = default;
};

// The program's single collection (core start step 18); nullptr outside it.
TGClass_Publications* GlobalPublications();
void LoadGlobalPublications();
void FreeGlobalPublications();
