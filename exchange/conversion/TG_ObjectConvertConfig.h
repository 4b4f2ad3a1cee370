#pragma once
// The object conversion configuration: for each group of object types, the options of the
// conversion, the field-by-field mapping of the general data, the layer-description code
// tables and the record transformers. Stored as "ABDBSEP3.CNV" in the configuration folder
// (a class stream with the identification "Quarlo20-ObjectConversion" 2.0); a file of major
// version 0 or 1 holds single-byte texts. "SVZ-SEP1-SEP3.trl" beside it fills a new
// conversion's code tables.

#include <QString>

#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "objectmodel/Quarlo.Streams.h"

class TGClass_ObjectConvertOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectConvertOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, HandleIncompleteTexts, false),
                    (Bool, 2, MainRockCorrection, false),
                    (Bool, 3, ExtractErrata, true),
                    (Bool, 4, ExtractSublayers, true),
                    (String, 5, ReportPath),
                    (Bool, 6, Casing, true),
                    (Bool, 7, Sampling, true),
                    (Bool, 8, DataSequences, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_ObjectConvertOptions() = default;
};

enum TObjConvType : quint8 { cotSep3, cotOther };

class TGClass_ObjectConversion : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectConversion, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (String, 2, ObjectTypes),
                    (Child, 3, ObjectConvertOptions, TGClass_ObjectConvertOptions, 3),
                    (Child, 4, GenCodeTransformer, TGClass_DictCodeTransformer, 4),
                    (Child, 5, SvzCodeTransformer, TGClass_SvzCodeTransformer, 5),
                    (Child, 6, DictTransformers, TGClass_DictCodeTransformers, 6))
 public:
  QString GetUserClassName() override { return Name(); }
  qint32 GetImageIndex() override { return 97; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The options and the general-data and layer transformers (SEP3 conversions), or the two
  // transformers and the record transformers (other conversions); none without an owning
  // configuration.
  void TreeViewUI_CreateChildNodes() override;

  // One line of ObjectTypes equals AObjectType, ignoring case.
  bool HasObjectType(const QString& AObjectType) const;
  // Without the import file in the configuration folder nothing happens; otherwise its code
  // tables are imported and the default field mapping appended.
  void Initialize();
  // The default field mapping of the general data (22 dictionaries into "S3STAMM").
  void DefaultFieldMapping();

  TGClass_ObjectConvertOptions* GetObjectConvertOptions() const { return ObjectConvertOptions(); }
  TGClass_DictCodeTransformer* GetGenCodeTransformer() const { return GenCodeTransformer(); }
  TGClass_SvzCodeTransformer* GetSvzCodeTransformer() const { return SvzCodeTransformer(); }
  TGClass_DictCodeTransformers* GetDictTransformers() const { return DictTransformers(); }

 protected:
  TGClass_ObjectConversion() = default;
};

class TGClass_ObjectConversions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectConversions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ObjectConversion, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 128; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The first conversion that lists the object type; nullptr when none does.
  TGClass_ObjectConversion* GetObjectConversion(const QString& AObjectType) const;

 protected:
  TGClass_ObjectConversions() = default;
};

class TGClass_ObjectConvertConfig : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_ObjectConvertConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ObjectConversions, TGClass_ObjectConversions, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  qint32 GetHelpClassID(TG_Quarlo*) override { return 7178; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // The header checked (1633 for another identifier, 1627 for a newer version); major
  // versions 0 and 1 read single-byte texts. The text mode is UTF-16 again afterwards, also
  // when the load fails.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;

  // The settings file when it exists, else one new conversion with its Initialize.
  void Initialize();
  // Loads "ABDBSEP3.CNV" of the configuration folder: 1044 with the full name when it is
  // missing; a file that does not load raises and leaves the configuration as it was.
  void LoadStandard();
  void SaveStandard();
  TGClass_ObjectConversion* GetObjectConversion(const QString& AObjectType) const {
    return ObjectConversions()->GetObjectConversion(AObjectType);
  }
  TGClass_ObjectConversions* GetObjectConversions() const { return ObjectConversions(); }

  // Not stored; decides which children of a conversion the class edit panel shows.
  TObjConvType ConversionType = cotSep3;

 protected:
  TGClass_ObjectConvertConfig() = default;
};

// The files of the configuration folder of the core configuration (empty without one).
QString ConversionSettingsFile();
QString ConversionImportFile();
