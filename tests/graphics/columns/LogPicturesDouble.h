#pragma once
// A stand-in for the object graphics of a location, as a borehole log asks for them: it
// hands out prepared layer, component and filter pictures and layer texts, and remembers
// what it was asked. And an object frame that answers a loaded object, scale parameters,
// flexible pages, its master and the depth range of a page (over its members as a frame
// does), so that a log can be calculated and drawn without a database.
#include <QList>
#include <QMap>
#include <functional>
#include <QString>

#include "graphics/columns/log/Quarlo.LogPictures.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/elements/TG_PageDepthRange.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectdata/TG_QuarloObjectsCache.h"

namespace logtest {

namespace gp = SV_GraphicPics;

// A layer sign of one main sign of a library with its back and sign colours.
inline TLayerSign Sign(qint32 AIndex, quint32 ABack, quint32 ASignColor = 0) {
  TLayerSign s;
  s.MainSignsC = 1;
  s.MainSigns[0].Index = AIndex;
  s.MainSigns[0].Quantity = 1;
  s.MainSigns[0].Percent = 100;
  s.MainSigns[0].BackColor = ABack;
  s.MainSigns[0].SignColor = ASignColor;
  return s;
}

struct TLayer {
  double Top, Bottom;
  TLayerSign FillSign;
  QString Text;
  gp::TSVO_LayerDrawType DrawType = gp::svoldt_mainlayer;
  QList<std::pair<qint32, TLayerSign>> Parts{};  // share in percent, sign
};

struct TSample {
  double Top, Bottom;
  QString Text;
  quint8 DrawType = 0;
  quint32 Color = 0x00A0FF;
  bool Plain = false;  // a colour only, without a sign over it
};

struct TSymbol {
  double Top, Bottom;
  quint8 DrawType = 1;
};

struct TFilter {
  double Top, Bottom;
  quint32 Color;
};

class TLogPicturesDouble : public IQuarloLogPictures {
 public:
  QString Type = QStringLiteral("ABDBSEP3");
  TLogTableInfo Info{true, 1, false, 2, QStringLiteral("m"), 0};
  QString Macro = QStringLiteral("%DEFAULT");
  QList<TLayer> Layers;
  QList<TFilter> Filters;
  QString ExtraText;  // the text below the last layer of null-based layers
  QList<std::pair<double, QString>> SubTexts;  // depth-related component texts: depth, text
  // What was asked.
  QString AskedMacro;
  quint32 AskedOptions = 0;
  qint32 AskedTextTRC = -1;
  TWB_WhatText AskedType = TWB_WhatText::DIN;
  int ComponentCalls = 0;
  TLogComponentKind AskedKind = TLogComponentKind::Q1;
  QString AskedField;

  QString ObjectType(TGClass_LoadedQuarloObject&) override { return Type; }
  TLogTableInfo TableInfo(TGClass_LoadedQuarloObject&, const QString&, const QString&, const QString&) override {
    return Info;
  }
  QString DefaultMacro(TGClass_LoadedQuarloObject&, const QString&, const QString&, qint32 ATextTRC,
                       TWB_WhatText AType) override {
    AskedTextTRC = ATextTRC;
    AskedType = AType;
    return Macro;
  }
  bool LayerPictures(TGClass_LoadedQuarloObject&, const QString&, gp::TSVO_LayerPics& APics) override {
    for (const TLayer& l : Layers) {
      auto* pic = new gp::TSVO_LayerPic(l.Top, l.Bottom, l.FillSign, TConsistencyRefs{});
      pic->DrawType = l.DrawType;
      int order = 0;
      for (const auto& [share, sign] : l.Parts) {
        auto* c = new gp::TSVO_ComponentPic;
        c->HG = l.Top;
        c->LG = l.Bottom;
        c->FillSign = sign;
        c->Anteil = share;
        c->Folge = ++order;
        pic->AddSubPic(c);
      }
      APics.Insert(pic);
    }
    return APics.Count() > 0;
  }
  QList<gp::TSVO_ComponentPic> Components;
  bool ComponentPictures(TGClass_LoadedQuarloObject&, const QString&, TLogComponentKind AKind,
                         const QString& AField, gp::TSVO_ComponentPics& APics) override {
    ++ComponentCalls;
    AskedKind = AKind;
    AskedField = AField;
    for (const gp::TSVO_ComponentPic& c : Components) APics.Insert(new gp::TSVO_ComponentPic(c));
    return !Components.isEmpty();
  }
  void LayerTexts(TGClass_LoadedQuarloObject&, const QString&, qint32, const QString&, double, double, bool,
                  quint32 AOptions, const QString& AMacro, double, gp::TSVO_LayerTexts& ATexts,
                  gp::TSVO_SubLayerTexts* ASubTexts) override {
    AskedMacro = AMacro;
    if (ASubTexts)
      for (const auto& [depth, text] : SubTexts) {
        auto* t = new gp::TSVO_SubLayerText(depth, depth, depth, depth);
        t->TheText = text;
        ASubTexts->Insert(t);
      }
    AskedOptions = AOptions;
    for (const TLayer& l : Layers) {
      auto* t = new ::TSVO_LayerText(l.Bottom, nullptr);
      t->TheText = l.Text;
      ATexts.Insert(t);
    }
    if (Info.NullBased) {
      auto* t = new ::TSVO_LayerText(-1, nullptr);
      t->TheText = ExtraText;
      ATexts.Insert(t);
    }
  }
  // The texts of a layer-query operation: one per layer picture, "<macro> <bottom depth>".
  QString AskedQueryMacro;
  bool QueryLayerTexts(TGClass_LoadedQuarloObject&, const QString& AMacro, const gp::TSVO_LayerPics& APics,
                       gp::TSVO_LayerTexts& ATexts) override {
    AskedQueryMacro = AMacro;
    for (qsizetype i = 0; i < APics.Count(); ++i) {
      auto* t = new ::TSVO_LayerText(APics.At(i)->LG, nullptr);
      t->TheText = AMacro + u' ' + QString::number(APics.At(i)->LG);
      ATexts.Insert(t);
    }
    return APics.Count() > 0;
  }
  // --- samples and symbol logs
  TSampleTableInfo SampleInfo{true, 4, QStringLiteral("$PROBENART$"), QStringLiteral("m"), 0};
  QList<TSample> Samples;
  qint32 SampleResult = 0;  // what the builder answers when it makes no picture
  TSamplePictureRequest AskedSamples;
  QList<TSymbol> Symbols;
  qint32 AskedGroup = -1, AskedLanguage = -1;
  TSampleTableInfo SampleTableInfo(TGClass_LoadedQuarloObject&, const QString&) override { return SampleInfo; }
  qint32 SamplePictures(TGClass_LoadedQuarloObject&, const TSamplePictureRequest& ARequest,
                        gp::TSVO_SamplePics& APics) override {
    AskedSamples = ARequest;
    for (const TSample& s : Samples) {
      TDrawSign sign;
      sign.MainSignC = s.Plain ? 0 : 1;
      if (!s.Plain) sign.MainSign[0] = {1, 1};
      sign.BackColor = s.Color;
      sign.SignColor = s.Color;
      APics.Insert(new TSVO_SamplePic(s.Top, s.Bottom, sign, s.DrawType, 1, s.Text, s.Text, 1));
    }
    return APics.Count() > 0 ? 0 : SampleResult;
  }
  bool SymbolLogPictures(TGClass_LoadedQuarloObject&, const QString&, qint32 AGroupCode, bool, qint32 ALanguage,
                         gp::TQOG_SymbolLogPictures& APics) override {
    AskedGroup = AGroupCode;
    AskedLanguage = ALanguage;
    for (const TSymbol& s : Symbols) {
      auto* pic = new gp::TQOG_SymbolLogPicture(s.Top, s.Bottom);
      pic->ConsistencyRefs[0].DrawType = s.DrawType;
      pic->ConsistencyRefs[0].SymbolNr = 1;
      APics.Insert(pic);
    }
    return APics.Count() > 0;
  }
  // --- groundwater
  QList<::TSVO_GWaterPic> Levels;
  bool LevelsFound = true;
  TGroundwaterSourceInfo LevelInfo{0, 1, 0};
  QString AskedLevelSource;
  bool GroundwaterPictures(TGClass_LoadedQuarloObject&, const QString& ADataSourceDesc, gp::TSVO_GWaterPics& APics,
                           TGroundwaterSourceInfo& AInfo) override {
    AskedLevelSource = ADataSourceDesc;
    AInfo = LevelInfo;
    if (!LevelsFound) return false;
    for (const ::TSVO_GWaterPic& l : Levels) APics.Insert(new ::TSVO_GWaterPic(l));
    return true;
  }
  // --- the well
  TWellSourceInfo WellFacts{1, false, 0, QStringLiteral("m"), QStringLiteral("mm"), QString()};
  std::function<void(gp::TSVO_DrawWellElements&)> FillWell;
  qint32 AskedWellVersion = -1;
  QString AskedDefaultMacro;
  TWellSourceInfo WellInfo(TGClass_LoadedQuarloObject&, const QString&, const QString&) override { return WellFacts; }
  void WellPictures(TGClass_LoadedQuarloObject&, qint32 AVersion, gp::TSVO_DrawWellElements& AElements,
                    const TGClass_Piezometers*, const TGClass_WellText*, double, const QString&) override {
    AskedWellVersion = AVersion;
    if (FillWell) FillWell(AElements);
  }
  void WellDefaultMacro(TGClass_LoadedQuarloObject&, quint8 ATextTRC, TGClass_WellTableText& AText) override {
    AText.SetTextMacro(QStringLiteral("%DEFAULT") + QString::number(ATextTRC));
  }
  // --- a picture log: fills the documents as the element's cache and database would
  std::function<void(TADCGraphicADCs&)> FillDocuments;
  QString AskedDocumentSource;
  void PictureLogDocuments(TGClass_GraphicElementar&, TGClass_LoadedQuarloObject&, const QString& ADocumentSource,
                           const QString&, TADCGraphicADCs& ADocuments) override {
    AskedDocumentSource = ADocumentSource;
    if (FillDocuments) FillDocuments(ADocuments);
  }
  // --- the property frames
  QStringList LayerEntries;                // the layer tables, "image<TAB>name"
  QString GroundwaterName;                 // the display name of "ONGRUNDW"; empty: none
  QMap<qint32, QStringList> TableEntries;  // per table type
  QList<qint32> TypeTables;                // the table types of the object's type
  QString VersionName;
  QString AskedVersionSource;
  QList<std::pair<TLogParameterSource, QString>> AskedParameters;
  QList<qint32> AskedTableTypes;
  QList<bool> AskedLocationVariables;
  void LayerTableEntries(TGClass_LoadedQuarloObject&, TStrings& AList) override {
    for (const QString& e : LayerEntries) AList.Add(e);
  }
  QString TableDisplayName(TGClass_LoadedQuarloObject&, const QString& ATableDesc) override {
    return ATableDesc == QLatin1String("ONGRUNDW") ? GroundwaterName : QString();
  }
  void TableEntriesOfType(TGClass_LoadedQuarloObject&, qint32 ATableType, TStrings& AList) override {
    for (const QString& e : TableEntries.value(ATableType)) AList.Add(e);
  }
  bool HasTableOfType(TGClass_LoadedQuarloObject&, qint32 ATableType) override {
    return TypeTables.contains(ATableType);
  }
  QString LayerVersionName(TGClass_LoadedQuarloObject&, const QString& ADataSourceDesc) override {
    AskedVersionSource = ADataSourceDesc;
    return VersionName;
  }
  void AddTableTypeParameters(TGClass_LoadedQuarloObject&, qint32 ATableType, TGClass_QuarloTree*,
                              bool AWithLocationVariables) override {
    AskedTableTypes << ATableType;
    AskedLocationVariables << AWithLocationVariables;
  }
  void AddParameters(TGClass_LoadedQuarloObject&, TLogParameterSource ASource, const QString& ATableDesc,
                     TGClass_QuarloTree*) override {
    AskedParameters.append({ASource, ATableDesc});
  }
  bool FilterPictures(TGClass_LoadedQuarloObject&, quint8, gp::TSVO_WellPics& APics) override {
    for (const TFilter& f : Filters) {
      TDrawSign sign;
      sign.MainSignC = 1;
      sign.MainSign[0] = {1, 1};
      sign.BackColor = f.Color;
      sign.SignColor = f.Color;
      APics.Insert(new gp::TSVO_WellPic(1, f.Top, f.Bottom, 0, 0, 0, sign, 0, 0, 1, 0));
    }
    return APics.Count() > 0;
  }
};

// The object frame of a log: one loaded object (or none), scale parameters, pages, the
// master, and optionally a common elevation.
class TGClass_LogTestFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_LogTestFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Object.get() : nullptr; }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TFlexPages* CALC_GetFlexPages() override { return &Pages; }
  TGClass_GraphicElementar* CALC_GetFrameMaster() override { return Master; }
  TGClass_GraphicObjects* GetGroupObjects() override { return Objects; }
  // As a frame answers it over its members: the elements of Objects, or without them the
  // master alone.
  void CALC_GetPageDepthRange(qint32 APage, double& AMinDepth, double& AMaxDepth, qint32& AYOffset) override {
    QList<TGClass_GraphicElementar*> members;
    if (Objects)
      for (qint32 i = 0; i < Objects->ElementCount(); ++i) members << Objects->Element(i);
    else if (Master)
      members << Master;
    PageDepthRangeOf(members, *Scale, GetBasic()->YPos(), CALC_GetFrameMaxYBaseOffset(), APage, AMinDepth, AMaxDepth,
                     AYOffset);
  }
  bool DATA_MFrameUseElevation(double& AMaxElevation) override {
    AMaxElevation = MaxElevation;
    return UseElevation;
  }
  TQuarloPtr<TGClass_LoadedQuarloObject> Object = TGClass_LoadedQuarloObject::CreateRoot();
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  TFlexPages Pages;
  TGClass_GraphicElementar* Master = nullptr;
  TGClass_GraphicObjects* Objects = nullptr;  // the elements of the frame (not owned)
  bool UseElevation = false;
  double MaxElevation = 0;

 protected:
  TGClass_LogTestFrame() = default;
};

// Installs a double for the lifetime of the scope.
struct TLogPicturesScope {
  explicit TLogPicturesScope(IQuarloLogPictures& APictures) { SetLogPictures(&APictures); }
  ~TLogPicturesScope() { SetLogPictures(nullptr); }
};

}  // namespace logtest
