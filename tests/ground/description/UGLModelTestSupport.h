/*
 * SetUp builds a configuration with one standard, three properties and two ground types, hands it
 * to the process-wide list and creates a borehole that names it by descriptor and standard ID.
 * Tests extend either side with the Add helpers, whose results can be set further. SimpleSheet
 * supplies short style sheets with predictable output, and DumpXML makes a layer document
 * comparable as text. TearDown lets go of the borehole before it resets the shared state.
 */
#pragma once
// A ground-description standard built in memory and registered under "BORE1", and a
// borehole that finds it, for the tests of the ground descriptions.
#include <gtest/gtest.h>

#include <QStringList>
#include <QXmlStreamReader>

#include "base/FakeDialogs.h"
#include "base/FormatSettings.h"
#include "base/ProcessState.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "SEP3TestSupport.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Model.h"
#include "ground/description/TG_UGL_Styles.h"
#include "objectmodel/TG_StringResources.h"

// A sheet that writes "M" + the layer's To for a main layer and "S" + the depths of a
// sub-layer.
inline QString SimpleSheet(const QString& APrefix = QStringLiteral("M")) {
  // The prefix replaces %1: with "N", a main layer whose To is 2.5 gives N2.5. It goes into the
  // sheet unescaped, so it must not contain markup characters such as < or &.
  return QStringLiteral(
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
             "<xsl:output method=\"text\"/>"
             "<xsl:template match=\"/MAINLAYER\">%1<xsl:value-of select=\"@To\"/></xsl:template>"
             "<xsl:template match=\"/SUBLAYER\">S<xsl:value-of select=\"@At\"/></xsl:template>"
             "</xsl:stylesheet>")
      .arg(APrefix);
}

// The elements of a layer document as NAME(attr=value,...)[children], attributes in order.
inline QString DumpXML(const QByteArray& AXML) {
  QXmlStreamReader r(AXML);
  QString out;
  // One counter for each open element, with the document itself at the bottom. The last entry
  // tells whether the next element needs a comma before it.
  QList<int> childCount{0};
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      if (childCount.last()++ > 0) out += u',';
      out += r.name().toString();
      QStringList attrs;
      for (const QXmlStreamAttribute& a : r.attributes()) attrs << a.name().toString() + u'=' + a.value().toString();
      // Attributes are joined by semicolons and siblings by commas: an L with To=2 and At=1
      // holding two empty P elements gives L(To=2;At=1)[P,P]. Text between elements is left out.
      if (!attrs.isEmpty()) out += u'(' + attrs.join(u';') + u')';
      out += u'[';
      childCount << 0;
    } else if (r.isEndElement()) {
      childCount.removeLast();
      // An element without children still ends in its own opening bracket, which is taken off
      // instead of closed.
      if (out.endsWith(u'[')) out.chop(1);
      else out += u']';
    }
  }
  return out;
}

class UGLModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    FPreviousFormat = FormatSettings();
    auto conf = TGClass_UGL_Conf::CreateRoot();
    // The plain pointer is taken now because conf is moved into the file object below and is empty
    // afterwards.
    Conf = conf.get();
    Standard = AddItemOf<TGClass_UGL_Conf_Standard>(Conf->UGL_Conf_Standards());
    Standard->SetStandardID(1);
    Standard->SetName(QStringLiteral("Std"));
    Standard->SetInterbeddedDictionary(QStringLiteral("S3PETRO"));
    AddProperty(1, "Soil", "S3PETRO");
    // No dictionary is named for this property, unlike the other two.
    AddProperty(2, "Remark", "");
    AddProperty(3, "Colour", "S3FARBE");
    AddGroundType(10, "Clay", {1, 2});
    AddGroundType(20, "Sand", {1, 3});
    // Both slots can take the same sheet, as it holds a template for either kind of layer.
    Standard->UGL_Conf_TransStyleSheets()->MainLayerXSL()->SetContent(SimpleSheet());
    Standard->UGL_Conf_TransStyleSheets()->SubLayerXSL()->SetContent(SimpleSheet());
    Conf->VersionHistory()->SetStreamGUID(QStringLiteral("{STREAM}"));
    auto* file = new TUGLFile;
    file->UGL_Descriptor = QStringLiteral("BORE1");
    file->UGL_Conf = std::move(conf);
    UGLConfigs().Add(file);
    Borehole = TGClass_UGL_Borehole::CreateRoot();
    // Must equal the UGL_Descriptor above, and the standard ID must be one that the configuration
    // contains.
    Borehole->FSampleGD_Config_Descriptor = QStringLiteral("BORE1");
    Borehole->SetStandardID(1);
  }
  void TearDown() override {
    Borehole.reset();
    SetFormatSettings(FPreviousFormat);
    UGLStyleSheetCacheClear();
    ResetProcessState();
  }

  TGClass_UGL_Conf_Property* AddProperty(quint16 AID, const char* AName, const char* ADictionary) {
    auto* p = AddItemOf<TGClass_UGL_Conf_Property>(Standard->UGL_Conf_Properties());
    p->SetPropertyID(AID);
    p->Name_LocalizeStrings()->SetString(gstr_english, QString::fromUtf8(AName));
    p->SetDictionary(QString::fromUtf8(ADictionary));
    return p;
  }
  TGClass_UGL_Conf_GroundType* AddGroundType(quint16 AID, const char* AName, QList<quint16> AProperties) {
    auto* g = AddItemOf<TGClass_UGL_Conf_GroundType>(Standard->UGL_Conf_GroundTypes());
    g->SetGroundTypeID(AID);
    // The code is the first letter of the name, "C" for Clay. Two names with the same initial get
    // the same code.
    g->SetCode(QString::fromUtf8(AName).left(1));
    g->Name_LocalizeStrings()->SetString(gstr_english, QString::fromUtf8(AName));
    for (quint16 id : AProperties) AddItemOf<TGClass_UGL_Conf_PropertyLink>(g->UGL_Conf_PropertyLinks())->SetPropertyID(id);
    return g;
  }
  // A main layer with that bottom whose main ground type is of that id.
  TGClass_UGL_Layer* AddLayer(double ABottom, quint16 AGroundType = 10, TGClass_UGL_LayerData* AData = nullptr) {
    // Without AData the layer goes to the borehole's own layer data. Layers are added in call
    // order and not sorted by bottom here.
    auto* layer = AddItemOf<TGClass_UGL_Layer>((AData ? AData : Borehole->LayerData())->UGL_Layers());
    layer->SetBottom(ABottom);
    SetGroundType(layer->UGL_Description(), AGroundType);
    return layer;
  }
  // The ground type is fixed at 10, which SetUp defines. The depths are left for the test to set.
  TGClass_UGL_SubLayer* AddSubLayer(TGClass_UGL_Layer* ALayer) {
    auto* sub = AddItemOf<TGClass_UGL_SubLayer>(ALayer->UGL_SubLayers());
    SetGroundType(sub->UGL_Description(), 10);
    return sub;
  }
  // The ID is set before the properties are prepared for it. Value searches that property list, so
  // call this first for a ground type made by other means.
  static void SetGroundType(TGClass_UGL_Description* ADescription, quint16 AID) {
    TGClass_UGL_GroundType* g = ADescription->MainGroundType();
    g->SetGroundTypeID(AID);
    g->PrepareNeededProperties(AID, true);
  }
  static TGClass_UGL_Property* Value(TGClass_UGL_GroundType* AGroundType, quint16 AID) {
    return AGroundType->UGL_Properties()->FindProperty(AID);
  }

  // As a member it is constructed before SetUp runs, so S3PETRO and S3FARBE exist when the
  // standard names them, and it is destroyed only after TearDown.
  TLayerDictionaries Dictionaries;
  TGClass_UGL_Conf* Conf = nullptr;
  TGClass_UGL_Conf_Standard* Standard = nullptr;
  TQuarloPtr<TGClass_UGL_Borehole> Borehole;

 private:
  TFormatSettings FPreviousFormat;
};
