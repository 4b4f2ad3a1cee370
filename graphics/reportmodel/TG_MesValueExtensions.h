#pragma once
// The catalogue of the investigation methods, sample matrices and laboratories that the
// additional information of a measured value refers to: a value stores its method as the
// method's identifier, and the lab report and the measurement field frames show the
// method's name from here. One program-wide catalogue, read at the start of the system
// library from "MESVALEXT.SYS"; it takes over the methods of an older "METHODEN.SYS" once.
// The methods can be exported to and imported from a spreadsheet file.

#include <QString>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

inline constexpr const char* MesValueExtensionsFileName = "MESVALEXT.SYS";
inline constexpr const char* LegacyMethodsFileName = "METHODEN.SYS";

class TGClass_MesValueMethod : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesValueMethod, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Ident), (String, 2, Name), (String, 3, DIN), (String, 4, EU), (String, 5, ISO),
                    (String, 6, Comment))
 public:
  QString GetUserClassName() override { return Name(); }
  qint32 GetImageIndex() override { return 110; }
  void InitHelp() override;
  TVariant GetSortValue() override;
  // The next free identifier of the owning collection: the largest present plus 1.
  void AfterAddCollectionItem() override;
  // An empty name (8008); another method of the collection with this identifier and
  // another name (8007 with the identifier and that name); all of the same name, or no
  // owning collection: invalid without a message.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  // The name, then "[" DIN "]" when there is a DIN standard and the name does not contain
  // "DIN".
  QString GetNameWithDIN() const;

 protected:
  TGClass_MesValueMethod() = default;
};

class TGClass_MesValueMethods : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesValueMethods, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MesValueMethod))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void InitHelp() override;
  // Sorted by name, letter case counting.
  void AfterInitClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // After the generic export: asks for a spreadsheet file (the bridge's save-file handler)
  // and exports the methods into it.
  void AfterExportQuarloClass() override;
  // Asks for a spreadsheet file (the bridge's open-file handler); when the collection is
  // empty or the user agrees to overwrite it, imports the methods. True when it did.
  bool ImportCollectionClass() override;

  QList<TGClass_MesValueMethod*> MethodList() const;
  TGClass_MesValueMethod* AddMethod();
  TGClass_MesValueMethod* FindMethod(qint32 MethodIdent) const;
  QString GetMethodName(qint32 AMethodIdent) const;
  // An empty first line without object, then one line per method with the method as its
  // object: the name, or GetNameWithDIN with AWithDIN.
  void GetNameList(TStrings& AList, bool AWithDIN) const;
  // The index of the first line whose object is a method with MethodID; 0 (the empty
  // line) for MethodID <= 0 or no match.
  static int GetListIndex(const TStrings& List, qint32 MethodID);
  // Sheet 0 of a spreadsheet: captions in row 0, one method a row (name, identifier, DIN,
  // EU, ISO, comment). The import replaces every method only when the whole sheet was read
  // (8776: a row without name; 8777: an identifier that is no integer); a missing file
  // changes nothing. Both show message 1043 when done.
  void ExportMethods(const QString& AFileName);
  void ImportMethods(const QString& AFileName);
  // The same without the message: what the two above do.
  void WriteMethodsFile(const QString& AFileName) const;
  bool ReadMethodsFile(const QString& AFileName);

 protected:
  TGClass_MesValueMethods() = default;
};

class TGClass_MesValueMatrix : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesValueMatrix, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (String, 2, Comment))
 public:
  QString GetUserClassName() override { return Name(); }
  qint32 GetImageIndex() override { return 110; }
  void InitHelp() override;

 protected:
  TGClass_MesValueMatrix() = default;
};

class TGClass_MesValueMatrixes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesValueMatrixes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MesValueMatrix))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetNameList(TStrings& AList) const;

 protected:
  TGClass_MesValueMatrixes() = default;
};

class TGClass_MesValueLaboratory : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesValueLaboratory, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (String, 2, Comment))
 public:
  QString GetUserClassName() override { return Name(); }
  qint32 GetImageIndex() override { return 110; }
  void InitHelp() override;

 protected:
  TGClass_MesValueLaboratory() = default;
};

class TGClass_MesValueLaboratories : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesValueLaboratories, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MesValueLaboratory))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetNameList(TStrings& AList) const;

 protected:
  TGClass_MesValueLaboratories() = default;
};

// The catalogue root, stream "Quarlo-MESVALEXT" (version 2.2; a file whose first version
// byte is 1 or less is read with 8-bit texts).
class TGClass_MesValueExtensions : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_MesValueExtensions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Methods, TGClass_MesValueMethods, 1),
                    (Child, 2, Matrixes, TGClass_MesValueMatrixes, 2),
                    (Child, 3, Laboratories, TGClass_MesValueLaboratories, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  void InitHelp() override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;

  // Reads "MESVALEXT.SYS" of the system library folder when it exists (header checked),
  // then takes over the methods of "METHODEN.SYS" whose identifiers it lacks, writes the
  // catalogue and deletes the old file (a failure of those two is ignored). Reading errors
  // of either file propagate.
  void Initialize();
  void InitializeFrom(const QString& AFolder);
  // Writes "MESVALEXT.SYS" into the system library folder.
  void SaveStandard();
  // The name of the program-wide catalogue's method whose identifier is the integer text
  // AMethodId (> 0); empty otherwise.
  static QString GetMethodNameByID(const QString& AMethodId);

 protected:
  TGClass_MesValueExtensions() = default;
};

// The program-wide catalogue (nullptr until made).
TGClass_MesValueExtensions* MesValueExtensionsInstance();
// Makes it when missing and initialises it; an error of the initialisation propagates
// unless ASwallowErrors (the half-initialised catalogue stays in both cases).
TGClass_MesValueExtensions* MesValueExtensionsNeeded(bool ASwallowErrors);
// The start of the system library: made and initialised; freed again when that fails.
void LoadMesValueExtensions();
void FreeMesValueExtensions();
