#pragma once
// A foundation of the geotechnical module: the structure whose behaviour in the ground the
// calculation program analyses (a spudcan, for example). It has a foundation type, its own
// input values, optionally a list of sections with input values each, and the analyses to
// run. The same class serves as a foundation object's class data, as the predefined
// foundations of a foundation type and as the template of new foundation objects. For
// spudcan types it draws a schematic preview of its profile and footprint.

#include <QRect>
#include <QString>

#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_KelvorObjectAnalyses.h"
#include "objectmodel/Quarlo.Declare.h"

class QXmlStreamWriter;
class TDeviceContext;
struct TTG_ClassPreviewOptions;

// The foundation type of old spudcans and the analysis they gain.
inline const QString KelvorSpudcanTypeGUID = QStringLiteral("{80E96BE2-3C89-42E6-9501-B970EE9F043D}");
// Input properties of the spudcan preview: section diameter and height, footprint shape and
// its ratio.
inline const QString KelvorSectionDiameterGUID = QStringLiteral("{F3F3D393-E517-4367-BEBC-F3F18F9978DF}");
inline const QString KelvorSectionHeightGUID = QStringLiteral("{80D273AE-2167-4ADA-A07A-A75FF1E32EF6}");
inline const QString KelvorFootprintShapeGUID = QStringLiteral("{4C10E884-2922-4210-9DAC-C9F08CED4BE9}");
inline const QString KelvorFootprintRatioGUID = QStringLiteral("{F445865E-E052-42ED-942D-4EA1B95D4DF7}");

class TGClass_KelvorO_Foundation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Foundation, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, Name),
                        (String, 2, GUID, NewGuidText()),
                        (Child, 3, InputPropertiesValues, TGClass_InputPropertiesValues),
                        (Child, 4, SubInputPropertyValues, TGClass_InputPropertiesValuesCollection),
                        (String, 5, FoundationTypeGUID),
                        (String, 6, Comment),
                        (String, 7, TreeName),
                        (Child, 8, KelvorO_Analyses, TGClass_KelvorO_Analyses),
                        (String, 9, UnitSystemGUID, QStringLiteral("{023F5472-502D-4222-B303-084E59527B23}")),
                        (Bool, 10, IsConfigCustom),
                        (String, 11, VariationName),
                        (String, 12, FullName),
                        (String, 13, ConfigVersion))
 public:
  // The rows; notes whether the analyses came from the stream.
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return IsProjectTemplate ? 97 : 341; }
  void GObjectClassData_AfterLoad() override;
  void GObjectClassData_AfterCreate(bool CreateCopy) override;
  void GObjectClassData_SetName(const QString& NewName) override { SetName(NewName); }
  QString GObjectClassData_GetVersion() override { return ConfigVersion(); }
  void GObjectClassData_SetVersion() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // A fresh GUID; under a foundation type its GUID and prepared values.
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  void AfterInitEditor() override;
  QString ClassBaseEditTitle() override;
  bool HasClassEditPreview() override { return true; }
  // The spudcan preview through a device context over the painter.
  void DrawClassEditPreview(QPainter* DrawDC, const QRect& DestinationRectangle,
                            const TTG_ClassPreviewOptions& ClassPreviewOptions) override;

  // The preview on any device context; nothing unless the type draws spudcans.
  void DrawSpudcanPreview(TDeviceContext& DC, const QRect& DestinationRectangle, bool WithFootprint);
  QList<TG_Quarlo*> TreeChildren() const;
  bool IsGenerator() const;
  TGClass_Kelvor_FoundationType* GetFoundationType() const;
  void PrepareProperties();
  void PrepareOldSpudcans();
  void RefreshFieldContentOnSVObject();
  void SetupUnitSystem();
  void UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem);
  int GetVariationCount() const;
  // ActionGenerator or, with WriteAnalysisResult, Action; nothing without foundation type.
  // A sections name that gives no XML element name raises a clear error before anything
  // is written.
  void KelvorXML(QXmlStreamWriter& Writer, bool UseActionInAnalysisName, bool WriteAnalysisResult) const;
  // The element name of the sections in that form.
  QString SectionElementName(bool WriteAnalysisResult) const;

  TGClass_InputPropertiesValues* GetInputPropertiesValues() const { return InputPropertiesValues(); }
  TGClass_InputPropertiesValuesCollection* GetSubInputPropertyValues() const { return SubInputPropertyValues(); }
  TGClass_KelvorO_Analyses* GetKelvorO_Analyses() const { return KelvorO_Analyses(); }

  // --- run-time members
  // The analyses were made new (the stream had none).
  bool AnalysesAdded = true;
  bool IsProjectTemplate = false;

 protected:
  TGClass_KelvorO_Foundation() = default;
};

class TGClass_KelvorO_Foundations : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Foundations, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_KelvorO_Foundation, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 374; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_KelvorO_Foundation*> Foundations() const;

 protected:
  TGClass_KelvorO_Foundations() = default;
};
