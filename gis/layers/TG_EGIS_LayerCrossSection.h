#pragma once
// The map layer of the lines of section of graphic documents: one reference per document
// with the copies of its lines as last read, its time stamp and its EPSG code; the kit layer
// holds one line (Arc) per line of section with the fields "ADC_ID" and "Name".
#include <QDateTime>

#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "graphics/sections/TG_SectionParams.h"

class TGClass_DocumentItem;

// "The lines of cross-section to be inserted come from several coordinate systems. ..."
inline constexpr quint16 QX_CrossSectionSeveralSystems = 10326;
// "The selected Quarlo graphic does not contain a usable line of section"
inline constexpr quint16 QX_CrossSectionNoLine = 3747;

class TGClass_EGIS_BufferedSectionPoints : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_BufferedSectionPoints, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SectionPoints))
 public:
  QList<TGClass_SectionPoints*> Lines() const;

 protected:
  TGClass_EGIS_BufferedSectionPoints() = default;
};

class TGClass_CrossSectionRef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CrossSectionRef, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, ADCID), (DateTime, 2, CSTimeStamp),
                    (Child, 3, BufferedSectionPoints, TGClass_EGIS_BufferedSectionPoints), (Word32, 4, EPSG))
 protected:
  TGClass_CrossSectionRef() = default;
};

class TGClass_CrossSectionRefs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CrossSectionRefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CrossSectionRef))
 public:
  QList<TGClass_CrossSectionRef*> Refs() const;
  TGClass_CrossSectionRef* AddRef(quint32 AADCID);

 protected:
  TGClass_CrossSectionRefs() = default;
};

class TGClass_EGIS_LayerCrossSection : public TGClass_EGIS_LayerElementarVector {
  QUARLO_CLASS(TGClass_EGIS_LayerCrossSection, TGClass_EGIS_LayerElementarVector)
  QUARLO_PROPERTIES((Child, 3, CrossSectionRefs, TGClass_CrossSectionRefs),
                    (Child, 4, SingleObjectMethods, TGClass_EGIS_SingleObjectMethods), (Word32, 5, EPSGCode))
 public:
  qint32 GetImageIndex() override { return 210; }
  void AfterInitClass() override;
  // Each reference whose document number the change map names gets the new number.
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;
  void GetLayerParamsFromGIS() override;
  void ShapeSelectionChanged(TGISShape& AShape) override;
  QString GetObjIDFieldname() const override { return QStringLiteral("ADC_ID"); }
  // The layer without its "ADC_ID" fields as GeoJSON in its own system: a copy is written,
  // the shown layer keeps its fields.
  void WEBMAP_LayerToJSON(const QString& ATempFileName) override;

  TGClass_CrossSectionRef* AddDocReference(const TGClass_DocumentItem& ADoc);
  // One line of section of a document into the kit layer (see the class comment).
  void AddSectionLine(const TGClass_SectionPoints& APoints, qint32 AADCID, const QString& AADCName, qint32 AEPSG);

 protected:
  TGClass_EGIS_LayerCrossSection() = default;
  // Builds in the calling thread whatever the mode, from the references' lines as last
  // read, and reports exactly once; the error stack starts empty.
  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;
};
