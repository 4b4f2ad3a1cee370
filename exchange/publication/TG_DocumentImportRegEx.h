#pragma once
// The document import standards: a regular expression with named groups reads the object and
// further facts (a depth interval, or a suffix) from a file's name. The standards are kept in
// "CoreRegEx.cfg" of the configuration folder (a class file with the identifier
// "Quarlo-DocumentImportRegExStandards" 1.0, or an older file without header, which the next
// save writes once more without it). The whole pattern is lower-cased before it is used, as
// the stored standards expect: group names match in any case, and an escape with an
// upper-case letter ("\D") reads as its lower-case form ("\d"); the standard's frame warns.

#include <QHash>
#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

enum TDIRSType : quint8 { dirs_Depth = 0, dirs_standard = 1 };
using TDIRSTypes = quint8;  // bit 0 dirs_Depth, bit 1 dirs_standard

// The keys a type captures beside "OBJECTNAME", in the order of the document name.
QStringList DIRSTypeKeys(TDIRSType AType);
// The pattern holds a backslash before an upper-case letter (its meaning changes).
bool RegExHasUpperCaseEscape(const QString& APattern);

// The limits of an import format's matching.
inline constexpr int MaxRegExPatternLength = 1000;
inline constexpr int RegExMatchStepLimit = 1000000;
// Nanoseconds the matching of one file list may take (10 seconds; tests lower it).
qint64& RegExListTimeLimitNs();

class TGClass_DocumentImportRegExStandard : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentImportRegExStandard, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (String, 2, RegEx), (String, 3, Example), (Bool, 4, IsDefault, false),
                    (Enum, 5, DIRSType, TDIRSType, dirs_Depth))
 public:
  static constexpr quint16 ClassID = 1259;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  qint32 GetHelpClassID(TG_Quarlo*) override { return 10359; }
  TVariant GetSortValue() override { return TVariant(GetUserClassName()); }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_DocumentImportRegExStandard() = default;
};

class TGClass_DocumentImportRegExStandards : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_DocumentImportRegExStandards, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DocumentImportRegExStandard, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 1260;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  qint32 GetHelpClassID(TG_Quarlo*) override { return 10359; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // Nothing when a file was loaded before (unless AForceLoad) or the file does not exist;
  // otherwise the file (with or without header) replaces the standards, and with ATypes
  // only the standards of those types stay.
  void LoadConfigFile(const QString& AFileName, TDIRSTypes ATypes, bool AForceLoad);
  // Writes the file: without header once after a file without one, else with it.
  void SaveConfigFile(const QString& AFileName);
  // The first default standard is no longer the default.
  void RemoveDefault();
  QList<TGClass_DocumentImportRegExStandard*> Standards() const;

  bool LoadedFromFile() const { return FLoadedFromFile; }
  bool WithOutStreamVersion() const { return FWithOutStreamVersion; }

 protected:
  TGClass_DocumentImportRegExStandards() = default;

 private:
  bool FLoadedFromFile = false;
  bool FWithOutStreamVersion = false;
};

class TGClass_DocImportDepth : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocImportDepth, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FileName), (String, 2, ObjectName))
 public:
  static constexpr quint16 ClassID = 1257;
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  qint32 GetImageIndex() override { return 48; }
  TVariant GetSortValue() override { return TVariant(ObjectName()); }
  // The keys of the standard's type with empty values.
  void PrepareStructure(const TGClass_DocumentImportRegExStandard& AStandard);
  // ADocName, then "_" and the value of every key (DEPTHTO before DEPTHFROM; SUFFIX).
  QString GetDocumentName(const QString& ADocName) const;

  QHash<QString, QString> Params;
  QStringList ParamOrder;

 protected:
  TGClass_DocImportDepth() = default;
};

class TGClass_DocImportDepths : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocImportDepths, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DocImportDepth))
 public:
  static constexpr quint16 ClassID = 1258;
  // One entry per file name whose bare name (no folder, nothing from the last ".") the
  // standard's pattern matches; an invalid pattern raises its error. The expressions come
  // from a file that may have been downloaded: a pattern longer than MaxRegExPatternLength
  // is refused (20700), each match stops after RegExMatchStepLimit steps of the engine (a
  // name it could not decide counts as not matched), and a list that takes longer than
  // RegExListTimeLimitNs() in all is stopped (20701).
  void ProcessExpression(const QStringList& AFileList, const TGClass_DocumentImportRegExStandard* AStandard);
  // Copies of the entries of that object name (any case) into ADocImportDepths (emptied).
  void GetCollectionByObjectName(const QString& AObjectName, TGClass_DocImportDepths& ADocImportDepths) const;
  QList<TGClass_DocImportDepth*> Entries() const;

 protected:
  TGClass_DocImportDepths() = default;
};
