#include "graphics/documents/GraphicDocumentClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/documents/TG_LayoutListCollections.h"
#include "graphics/documents/TG_QVC_Groups.h"
#include "graphics/documents/TG_QVConfigTree.h"

#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "base/EXT_EXC.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditHooks.h"
#include "graphics/primitives/TG_Picture.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "graphics/reports/GraphicReportClasses.h"
#include "graphics/sections/GraphicSectionClasses.h"
#include "graphics/sections/TG_LegacySceneStreams.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& GraphicDocumentClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_QVC_Elementar::StaticClass()},
      {TGClass_QVC_ScaleParamsVerScale::StaticClass()},
      {TGClass_QVC_ScaleParamsHorScale::StaticClass()},
      {TGClass_QVC_DataSeqRangeSelElement::StaticClass()},
      {TGClass_QVC_TimeLineStartRelative::StaticClass()},
      {TGClass_QVC_TimeLineAxisRange::StaticClass()},
      {TGClass_QVC_SelectionSelElement::StaticClass()},
      // element references
      {TGClass_QVC_ElementReference::StaticClass()},
      {TGClass_QVC_ElementReferences::StaticClass()},
      // axis selectors (their three bases are abstract and never stored)
      {TGClass_QVC_XAxisParam::StaticClass()},
      {TGClass_QVC_YAxisParam::StaticClass()},
      {TGClass_QVC_TimeLineLeftAxisParam::StaticClass()},
      {TGClass_QVC_TimeLineRightAxisParam::StaticClass()},
      {TGClass_QVC_XAxisRange::StaticClass()},
      {TGClass_QVC_YAxisRange::StaticClass()},
      {TGClass_QVC_XAxisScale::StaticClass()},
      {TGClass_QVC_YAxisScale::StaticClass()},
      {TGClass_QVC_TimeLineYAxisScaleLeft::StaticClass()},
      {TGClass_QVC_TimeLineYAxisScaleRight::StaticClass()},
      {TGClass_QVC_TimeLineTimeAxisScale::StaticClass()},
      {TGClass_QVC_TimeLine_Wizzard::StaticClass()},
      // the other selectors
      {TGClass_QVC_TextSelElement::StaticClass()},
      {TGClass_QVC_PrintPageStartNumber::StaticClass()},
      {TGClass_QVC_ListComparison::StaticClass()},
      {TGClass_QVC_MesProgram::StaticClass()},
      {TGClass_QVC_SiteplanScale::StaticClass()},
      {TGClass_QVC_MapRotation::StaticClass()},
      {TGClass_QVC_Coordinates::StaticClass()},
      {TGClass_QVC_Layers::StaticClass()},
      // the quick-view configuration
      {TGClass_QVConfigs::StaticClass()},
      {TGClass_GraphicQVClass::StaticClass()},
      {TGClass_GraphicQVClasses::StaticClass()},
      {TGClass_GraphicQVConfig::StaticClass()},
      // the document, its groups and its multiple selection
      {TGClass_GraphicGroup::StaticClass()},
      {TGClass_MultiObjectsGrp::StaticClass()},
      {TGClass_MultiAnchorsGrp::StaticClass()},
      {TGClass_MultiSelectedObjects::StaticClass()},
      // the object frames
      {TGClass_ObjectFrameLinkOptions::StaticClass()},
      {TGClass_SObjectFrameParams::StaticClass()},
      {TGClass_GQFrameQueries::StaticClass()},
      {TGClass_SObjectFrameProperties::StaticClass()},
      {TGClass_SObjectFrame::StaticClass()},
      {TGClass_MObjectFrameParams::StaticClass()},
      {TGClass_MObjectFrameElevation::StaticClass()},
      {TGClass_MObjectFrameProperties::StaticClass()},
      {TGClass_QVC_MFrameStartElevation::StaticClass()},
      {TGClass_MObjectFrame::StaticClass()},
      {TGClass_Graphic::StaticClass()},
      // layout lists and layout collections
      {TGClass_LayoutCollection::StaticClass()},
      {TGClass_LayoutListPicture::StaticClass()},
      {TGClass_LayoutListPictures::StaticClass()},
      {TGClass_NamedIDList::StaticClass()},
      {TGClass_LayoutGroup::StaticClass()},
      {TGClass_LayoutReport::StaticClass()},
      {TGClass_LayoutGroups::StaticClass()},
      {TGClass_LayoutReports::StaticClass()},
      {TGClass_LayoutList::StaticClass()},
      {TGClass_LayoutReference::StaticClass()},
      {TGClass_LayoutReferences::StaticClass()},
      {TGClass_LayoutReferenceList::StaticClass()},
      // the quick-view groups and the layout-list collections
      {TGClass_QVC_Layout::StaticClass()},
      {TGClass_QVC_Scales::StaticClass()},
      {TGClass_QVC_Texts::StaticClass()},
      {TGClass_QVC_Reports::StaticClass()},
      {TGClass_QVC_TimeLines::StaticClass()},
      {TGClass_QVC_SchoellerChart::StaticClass()},
      {TGClass_QVC_Selections::StaticClass()},
      {TGClass_QVC_Siteplan::StaticClass()},
      {TGClass_QVC_EGIS::StaticClass()},
      // the quick-view configuration tree's XY chart group (the tree itself and its
      // data-sequence group are run-time objects, never stored)
      {TGClass_QVC_XYChart::StaticClass()},
      {TGClass_LayoutLists::StaticClass()},
      {TGClass_LayoutReferenceLists::StaticClass()},
  };
  return rows;
}

namespace {
// The picture element of PNG bytes; nullptr when the bytes are no picture.
TQuarloPtr<TGClass_GraphicElementar> PictureElementOfPng(const QByteArray& APng) {
  TSJPGImage image;
  try {
    image.LoadFromBytes(APng, qifmt_png);
  } catch (const EQuarloError&) {
    return {};  // no picture: nothing is offered
  }
  if (image.IsEmpty()) return {};
  TQuarloPtr<TGClass_GraphicElementar> element(TGClass_DrawPicture::CreateRoot().release());
  auto* picture = static_cast<TGClass_DrawPicture*>(element.get());
  picture->GetBasic()->SetIdentKind(QLOT_DrawPicture);
  TGClass_PictureDataSource* source = picture->Source();
  source->SetPictureBytes(APng);
  source->SetPictureType(gpt_mcm);
  source->SetPictureSubType(TQuarloImageFormat(qifmt_png));
  source->ClearPRDATA();
  return element;
}
}  // namespace

void RegisterGraphicDocumentClasses() {
  // The hooks are set by every call (tests reset them apart from the classes); the
  // classes once until the registry is emptied.
  // The quick settings of portal links describe the selector classes of this library.
  SetQLSelectorInfo(&QuickViewParameterInfo);
  // User palettes of the earlier format are converted by this library.
  SetLegacyUserPaletteLoader(&LoadLegacyUserPaletteStream);
  // So are scene streams of the old format.
  SetLegacySceneLoaders(&LoadLegacySectionScenesStream, &LoadLegacySitePlanScenesStream);
  // The macro parser classifies records by the areas of a layout's chart.
  InstallGraphicParserLayouts();
  // A picture pasted into a document becomes a picture element holding the PNG's bytes.
  SetPictureElementFactory(&PictureElementOfPng);
  const TQuarloRegistrationOnce once(&RegisterGraphicDocumentClasses);
  if (!once.Due()) return;
  RegisterGraphicChartClasses();
  RegisterGraphicReportClasses();
  RegisterGraphicColumnClasses();
  RegisterGraphicSectionClasses();
  RegisterQuarloClassTable(GraphicDocumentClassTable());
}
