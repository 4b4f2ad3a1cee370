// The column, data-sequence and report elements of old graphic documents: the element made
// by kind, and its parameters filled from the element's old parameter record. The same
// conversions fill the scene objects of old sections. Only the properties named are
// written; every other one keeps its class default.
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reports/TG_DrawReport.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "queries/TG_GQLegacyQuery.h"
#include "objecttypes/TG_Selectors.h"

namespace {

// The data source of a column: empty when the column takes its table itself.
QString SourceName(bool AAuto, const QString& AName) { return AAuto ? QString() : AName; }

// The first data selection of an old column, when it holds one, as the pre-selection.
void PreSelectionFrom(const TIVO_Selections* AOld, TGClass_PreSelection* ATarget) {
  // Only entry 0 is looked at. With an empty list, or a first entry of another class, the target
  // keeps what it has.
  if (!AOld || !ATarget || AOld->Count() == 0) return;
  if (const auto* first = dynamic_cast<const TIVO_DatSelection*>(AOld->At(0))) ConvertLegacyDatSelection(*first, *ATarget);
}

// This and the next three helpers accept a null target and then do nothing, so the conversions
// below can pass a getter's result without testing it.
void Font(const TSLogFont& AOld, quint32 AColor, TGClass_Font* AFont) {
  if (AFont) AssignLegacyFont(AOld, AColor, *AFont);
}

void Line(const TQLBT_BaseLineParam& AOld, TGClass_Line* ALine) {
  if (ALine) AssignLegacyLine(AOld, *ALine);
}

void TickLine(const TQLBT_BaseLineParam& AOld, TGClass_TickLine* ATick) {
  if (ATick) Line(AOld, ATick->Line());
}

// Gives both sides of an axis the same three pens: the axis line, the main ticks and the help
// ticks. A missing side is skipped without affecting the other.
void AxisLines(const TQLBT_BaseLineParam& AAxis, const TQLBT_BaseLineParam& AMain, const TQLBT_BaseLineParam& AHelp,
               TGClass_AxisGraphic* AGraphic) {
  if (!AGraphic) return;
  for (TGClass_Axis* side : {AGraphic->TopLeft(), AGraphic->BottomRight()}) {
    if (!side) continue;
    Line(AAxis, side->AxisLine());
    TickLine(AMain, side->MainTick());
    TickLine(AHelp, side->HelpTick());
  }
}

}  // namespace

// --- borehole log -----------------------------------------------------------------------

void AssignLegacyLog(const TQLPG_EDinColDP& AOld, TGClass_Log& ALog) {
  // Converts the three parts of a log in turn: where its layers come from, how they are drawn, and
  // the text beside them. Several old pens serve more than one new line, so a change to one
  // assignment does not reach the others.
  TGClass_LogDataSource* source = ALog.LogDataSource();
  source->SetDataSource(SourceName(AOld.ActTabAuto, AOld.ActTabDesc));
  source->SetSignSourceType(AOld.SignSVQuery ? dlogsst_query : dlogsst_data);
  TGClass_LogLayerQuery* query = source->LayerQuery();
  // SVQueryType 1 is the single query; 2 is generalisation, 3 the profile type, and every other
  // value, 0 included, classification.
  if (AOld.SVQueryType == 1) {
    query->SetLayerQueryType(dloglqt_singlequery);
  } else {
    query->SetLayerQueryType(dloglqt_operation);
    query->LayerQueryOperation()->SetOperationType(AOld.SVQueryType == 2   ? dloglct_generalisation
                                                   : AOld.SVQueryType == 3 ? dloglct_profiletype
                                                                           : dloglct_classification);
  }
  // The single query is filled whatever type was chosen above, as are the file and id of the
  // operation below. The parameters of the type not in use are thus kept as well.
  TGClass_LogLayerSingleQuery* single = query->LayerSingleQuery();
  single->SetQueryField(AOld.SVQueryField);
  single->SetQueryDefinition(AOld.SVQueryDef);
  TGClass_GraphicSign* sign = single->QuerySign();
  sign->SignDefs()->SetSignTab(AOld.SVQuerySign.SignTab);
  sign->SignDefs()->MainSign1()->SetIndex(quint16(AOld.SVQuerySign.SignNr1));
  // The old record has no intensity for the two signs, so both get 1.
  sign->SignDefs()->MainSign1()->SetIntensity(1);
  sign->SignDefs()->MainSign2()->SetIndex(quint16(AOld.SVQuerySign.SignNr2));
  sign->SignDefs()->MainSign2()->SetIntensity(1);
  sign->Colors()->SetBackColor(qint32(AOld.SVQuerySign.BackCol));
  sign->Colors()->SetSignColor(qint32(AOld.SVQuerySign.PenCol));
  sign->Colors()->SetUserDefined(true);
  query->LayerQueryOperation()->SetOperationFile(AOld.SVQueryFile);
  query->LayerQueryOperation()->SetOperationID(AOld.SVQueryID);

  TGClass_LogGraphic* graphic = ALog.LogGraphic();
  graphic->SetDrawType(AOld.ColDrawType == 1 ? dlogdt_Borhole : dlogdt_table);
  TGClass_LogLayers* layers = graphic->LogLayers();
  layers->SetDrawLayers(!AOld.NoDrawCol);
  layers->SetLogTRC(AOld.TrcDrvBS);
  // An old width of 0 stands for the automatic width. Only a width other than 0 is written;
  // otherwise LogWidth keeps its default beside the automatic switch.
  if (AOld.TrcDrvBSWide != 0) {
    layers->SetLogWidthAuto(false);
    layers->SetLogWidth(AOld.TrcDrvBSWide);
  } else {
    layers->SetLogWidthAuto(true);
  }
  TGClass_MainLayers* main = layers->MainLayers();
  main->SetDrawColors(AOld.BSColDraw != 0);
  main->SetTransparent(AOld.BSTransparent);
  main->SetSignPenWidth(AOld.SignLineWide ? 1 : 0);
  // The old numbers 1 to 5 each name one way to choose the layer sign. 0 and unknown numbers fall
  // back to the automatic choice.
  switch (AOld.TrcDrvBSArt) {
    case 1: main->LayerSign()->SetSignType(dlogst_merge); break;
    case 2: main->LayerSign()->SetSignType(dlogst_nen); break;
    case 3: main->LayerSign()->SetSignType(dlogst_maincols); break;
    case 4: main->LayerSign()->SetSignType(dlogst_firstmainprozent); break;
    case 5: main->LayerSign()->SetSignType(dlogst_mainprozent); break;
    default: main->LayerSign()->SetSignType(dlogst_auto); break;
  }
  main->LayerSignLevel()->SetMergedLevel(AOld.WhatSignUse ? 1 : 0);
  // LNGrenze is the pen between layers and LNRand the pen along the sides. The same two are used
  // again for the bottom and centre lines and for the table, because the old record has a single
  // pair for all of them.
  Line(AOld.LNGrenze, main->LayerBorders()->Boundaries());
  Line(AOld.LNRand, main->LayerBorders()->Sides());
  TGClass_LogSpecialElements* special = graphic->LogSpecialElements();
  special->LogPlasticity()->SetDrawPlasticity(AOld.KSDraw);
  special->LogPlasticity()->LineType()->SetColor(qint32(AOld.KSColor));
  special->LogLines()->SetDrawLines(AOld.DrawVertLine);
  Line(AOld.LNRand, special->LogLines()->CenterLine());
  Line(AOld.LNGrenze, special->LogLines()->BottomLine());
  special->LogFilters()->SetDrawFilters(AOld.BSDrawFilter);
  TGClass_LogTable* table = graphic->LogTable();
  // Types 1 to 3 are the framed shapes; any other value is the plain table.
  table->SetTableType(AOld.TabUmrType == 1   ? dlogtt_rectangle
                      : AOld.TabUmrType == 2 ? dlogtt_roundrectangle
                      : AOld.TabUmrType == 3 ? dlogtt_circle
                                             : dlogtt_table);
  Line(AOld.LNGrenze, table->Boundaries());
  Line(AOld.LNRand, table->Sides());
  // LNAnstrich also draws the ticks of the text below, so table ticks and text ticks look alike
  // after the conversion.
  Line(AOld.LNAnstrich, table->Ticks());
  AssignLegacyRasterFill(AOld.TabUmrFill, *table->SignOutLine());

  TGClass_LogText* text = ALog.LogText();
  TGClass_LogTextOptions* options = text->LogTextOptions();
  options->SetTextTRC(AOld.TrcDrvTxArt);
  options->SetDrawDepth(AOld.TXTeufe);
  options->SetAbsoluteDepth(AOld.TXTeufeNN);
  options->SetDrawData(AOld.TXGeologie);
  options->SetDepthRelatedComponents(AOld.DepthRelSubs);
  options->SetTextAlignTRC(AOld.TrcDrvTxAlign);
  Line(AOld.LNAnstrich, options->TextTicks());
  TGClass_LogTextMacro* macro = text->LogTextMacro();
  // The old number is cast to the enumeration only up to 3; a larger one becomes 0, so that no
  // value beyond the known text types gets in.
  macro->SetTextType(TWB_WhatText(AOld.TXWhat <= 3 ? AOld.TXWhat : 0));
  macro->SetTextMacro(AOld.TXFormel);
  macro->SetIgnoreBackSlashInDBFields(AOld.IgnDBBS);
  macro->SetReduce(AOld.TXReducEqual);
  TGClass_Font* font = text->Schriftart();
  AssignLegacyFont(AOld.TXFont, AOld.TXFontC, *font);
  // The old flag says opaque, the new one transparent, hence the negation. It is set after the
  // font conversion so that the value given here is the one that stays.
  font->SetTransparent(!AOld.TXFontOpaque);
  // The angle is read back from the new font, so this has to follow AssignLegacyFont. Only turned
  // text gets the other alignment; text at angle 0 keeps the one it has.
  if (font->FontAngle() != 0) font->SetTextAlign(6);
}

// --- well -------------------------------------------------------------------------------

void AssignLegacyWellTableText(const TColl* ATransOpts, TGClass_WellTableText& AText) {
  // The kind of text is asked of the target itself, and the first old option of the same TabType
  // is used; later ones of that type are ignored. Without a list or a matching option the text
  // keeps its defaults.
  const qint32 type = AText.TabType();
  for (int i = 0; ATransOpts && i < ATransOpts->Count(); ++i) {
    const auto* option = dynamic_cast<const TWBO_DSTransOpt*>(ATransOpts->At(i));
    if (!option || option->TabType != type) continue;
    AText.SetDrawText(option->UseText);
    // The old key is used as the text macro, which is why the type is set to the user-defined one
    // for each option found.
    AText.SetTextType(wtmt_user);
    AText.SetTextMacro(option->TransKey);
    AText.SetTickAlign(option->TxAlign);
    return;
  }
}

// Converts the well drawing: scale, source version, graphic, texts and the nine piezometers. The
// texts take their switches from a list of options, the piezometers from arrays with one place for
// each of them.
void AssignLegacyWell(const TQLPG_EAusbauDP& AOld, TGClass_Well& AWell) {
  TGClass_WellHorScale* scale = AWell.WellHorScale();
  scale->SetScale(quint16(AOld.ASBHorScale));
  scale->SetBoreHolePercent(AOld.ASBHorScaleKorr ? 1 : 0);
  // 0 means that no constant width is wanted, and the width then follows the scale. The new value
  // is ten times the old one: 25 becomes 250.
  if (AOld.ASBHorConst != 0) {
    scale->SetUseConstantWide(true);
    scale->SetConstantWide(quint16(AOld.ASBHorConst * 10));
  }
  AWell.WellSourceOptions()->SetWellSource_VersionName(AOld.DrawVersion);
  TGClass_WellGraphicOptions* graphic = AWell.WellGraphicOptions();
  graphic->SetWellTRC(AOld.TrcDrvASB);
  graphic->SetDrawColors(AOld.ASBColDraw != 0);
  graphic->SetSignPenWidth(AOld.SignLineWide ? 1 : 0);
  graphic->SetDrawWallThickness(AOld.ASBDrawWand);
  // The old record tells what to hide and the new one what to draw, so this flag, the next one and
  // HideRT below are negated.
  graphic->SetDrawBorehole(!AOld.HideBohrl);
  graphic->SetDrawSpecialCasing(!AOld.HideSEinb);
  graphic->SetWallColor(TColorRef(AOld.ASBWandColor));
  TGClass_Line* casing = graphic->Lines()->CasingLineOptions();
  casing->SetExtendedPen(false);
  casing->SetWidth(quint8(AOld.ASBLineWide & 0xFF));
  TGClass_WellText* text = AWell.WellText();
  TGClass_WellTextOptions* options = text->WellTextOptions();
  options->SetTextTRC(AOld.TrcDrvTxArt);
  options->SetDrawDepth(AOld.TXTeufe);
  options->SetAbsoluteDepth(AOld.TXTeufeNN);
  // Switched on for the well as a whole. Whether a single part shows its text is decided below by
  // the UseText of its option.
  options->SetDrawData(true);
  AssignLegacyFont(AOld.TXFont, AOld.TXFontC, *text->Schriftart());
  // Each of the five texts looks up its own option by its TabType, so their order here has no
  // effect on the result.
  for (TGClass_WellTableText* t :
       {text->TextBorehole(), text->TextBackfill(), text->TextWellDesign(), text->TextSpecial(), text->TextFilter()})
    if (t) AssignLegacyWellTableText(AOld.TXTransOpt.get(), *t);
  TGClass_Piezometers* piezometers = AWell.Piezometers();
  piezometers->SetAutoOffsets(AOld.ASBAutoDist);
  // Piezometers are numbered from 1 and the old arrays from 0: piezometer 3 takes HideRT[2] and
  // ASBDistanzen[2]. The upper bound of 9 must not exceed the size of these arrays.
  for (int k = 1; k <= 9; ++k) {
    TGClass_Piezometer* p = piezometers->Piezometer(k);
    p->SetDrawPiezometer(!AOld.HideRT[k - 1]);
    p->SetPiezometerOffset(AOld.ASBDistanzen[k - 1]);
  }
}

// --- samples, groundwater, depth scale, special symbols ---------------------------------

void AssignLegacySamples(const TQLPG_EProbenDP& AOld, TGClass_Samples& ASamples) {
  // PBArten holds the sample types and PBArtenAsExcl tells whether they are the ones to leave out.
  // The pair belongs together and is carried over unchanged, as in the data sequence and the
  // report.
  ASamples.SampleSourceOptions()->SetProbenarten(AOld.PBArten);
  ASamples.SampleSourceOptions()->SetProbenartenExl(AOld.PBArtenAsExcl);
  TGClass_SampleDrawType* draw = ASamples.SampleDrawType();
  draw->SetDrawType(AOld.PrbDrawType == 1 ? dsmpdt_graphic : dsmpdt_table);
  // Both forms, graphic and table, are filled below regardless of the draw type, so switching the
  // type later finds the old pens in place.
  draw->SetAutoXWide(AOld.PBCorrBreite);
  TGClass_SampleGraphicOptions* options = draw->SampleGraphicOptions();
  TGClass_SampleGraphic* graphic = options->SampleGraphic();
  graphic->SetSampleTRC(AOld.TrcDrvPB);
  graphic->SetDrawColors(AOld.PBColDraw != 0);
  graphic->SetDrawTicks(AOld.TXAnstrich);
  graphic->SetDrawIntervall(AOld.PBDrawInt);
  graphic->SetRectangleWidth(quint16(AOld.TrcDrvPBWide));
  // A height of 0 means that the rectangle is as high as the sampled interval. Any other height is
  // used as it stands, and the interval height is switched off.
  if (AOld.TrcDrvPBHigh != 0) {
    graphic->SetUseIntervallHeight(false);
    graphic->SetRectangleHeight(quint16(AOld.TrcDrvPBHigh));
  } else {
    graphic->SetUseIntervallHeight(true);
  }
  Line(AOld.LNGrenze, options->BottomTick());
  Line(AOld.LNAnstrich, options->DepthTick());
  TGClass_SampleTable* table = draw->SampleTable();
  Line(AOld.LNGrenze, table->Boundaries());
  Line(AOld.LNRand, table->Sides());
  Line(AOld.LNAnstrich, table->Ticks());
  // The old switch for ticks also governs the lines of the table: without it all three get style
  // 0. This comes after the Line calls above, so that the style set here is the one that remains.
  if (!AOld.TXAnstrich)
    for (TGClass_Line* l : {table->Boundaries(), table->Sides(), table->Ticks()}) l->SetStyle(0);
  TGClass_SampleText* text = ASamples.SampleText();
  text->SampleTextOptions()->SetTextTRC(AOld.TrcDrvTxArt);
  text->SampleTextOptions()->SetDrawData(AOld.TXText);
  text->SampleTextOptions()->SetTextAlignTRC(AOld.TrcDrvTxAlign);
  text->SampleTextOptions()->SetAllowOverlapping(AOld.PBIgnoreLapp);
  // The old record has just a formula for the text, so the type is the user-defined one in every
  // case.
  text->SampleTextMacro()->SetTextType(dstmt_user);
  text->SampleTextMacro()->SetTextMacro(AOld.TXFormel);
  AssignLegacyFont(AOld.TXFont, AOld.TXFontC, *text->Schriftart());
}

void AssignLegacyGroundwater(const TQLPG_EGrundwDP& AOld, TGClass_GWater& AWater) {
  // With ActTabAuto set, the name is passed on as empty even if the old record still holds one.
  // The symbol log, the log and the report follow the same rule.
  AWater.GWaterDataSource()->SetDataSource(SourceName(AOld.ActTabAuto, AOld.ActTabDesc));
  TGClass_GWaterTextOptions* text = AWater.TextOptions();
  text->SetDrawDepth(AOld.GWTiefe);
  text->SetAbsoluteDepth(AOld.GWNN);
  text->SetDecimals(AOld.TXKomma);
  text->SetDrawData(AOld.GWText);
  text->SetDrawDataExt(AOld.GWText2);
  AssignLegacyFont(AOld.TXFont, AOld.TXFontC, *text->Schriftart());
  // Follows the font conversion for the same reason as in the log, and with the same negation.
  text->Schriftart()->SetTransparent(!AOld.TXFontOpaque);
  TGClass_GWaterGraphicOptions* graphic = AWater.GraphicOptions();
  graphic->SetDrawTicks(AOld.GWAnstriche);
  graphic->SetAutoXWide(AOld.GWCorrBreite);
  // Only the colours of symbols and ticks exist in the old record. The other line properties keep
  // their class defaults.
  graphic->Symbols()->SetColor(qint32(AOld.GWDRColor));
  graphic->Ticks()->SetColor(qint32(AOld.GWASColor));
}

void AssignLegacyDepthScale(const TQLPG_EMSkalaDP& AOld, TGClass_DepthScale& AScale) {
  TGClass_DepthScaleAxis* axis = AScale.Axis();
  // MSTyp 1 counts downwards and 2 upwards; every other value shows absolute heights.
  axis->SetDirection(AOld.MSTyp == 1 ? dsc_down : AOld.MSTyp == 2 ? dsc_up : dsc_absolute);
  axis->SetStep(AOld.MSStep);
  // The limits are carried over even when MSUseO is off, so that the range is still there if the
  // switch is turned on later.
  axis->SetUserRange(AOld.MSUseO);
  axis->SetRangeFrom(AOld.MSBeg);
  axis->SetRangeTo(AOld.MSEnd);
  // The old switch knows only whether there is a subdivision, so the count is 1 or 0.
  axis->SetAnzahlTeil(AOld.MSTeil ? 1 : 0);
  TGClass_DepthScaleText* text = AScale.Text();
  text->SetTickOrientation(AOld.MSOrient != 0 ? dsto_left : dsto_right);
  AssignLegacyFont(AOld.TXFont, AOld.TXFontC, *text->Schriftart());
  text->SetAnzKomma(AOld.TXKomma);
  TGClass_DepthScaleGraphic* graphic = AScale.Graphic();
  graphic->SetDrawType(AOld.MSMess ? dsdt_rectangles : dsdt_simple);
  graphic->AxisLine()->SetColor(qint32(AOld.MSColSk));
  graphic->MainTick()->Line()->SetColor(qint32(AOld.MSColAn));
  // The old scale has one colour for its ticks, used here for the main and the help ticks alike.
  graphic->HelpTick()->Line()->SetColor(qint32(AOld.MSColAn));
}

void AssignLegacySymbolLog(const TQLPG_ESonderDP& AOld, TGClass_SymbolLog& ALog) {
  ALog.SymbolLogDataSource()->SetDataSource(SourceName(AOld.ActTabAuto, AOld.ActTabDesc));
  ALog.SymbolLogDataSource()->SetGroupCode(AOld.SpezCode);
  ALog.LineType()->SetColor(qint32(AOld.DrawColor));
}

// --- data sequence ----------------------------------------------------------------------

void AssignLegacyDataSequence(const TQLPG_ESondiDP& AOld, TGClass_DataSeq& ASeq) {
  // An old element shows exactly one series, so the list is emptied and a single new one added.
  // What the series needs comes first, then the value axis, the depth axis and the layout around
  // them.
  TGClass_DataSeqSeries* series = ASeq.DrawSeries()->Series();
  while (series->Count() > 0) series->AtFree(0);
  TGClass_DataSeqSerie* serie = AddItemOf<TGClass_DataSeqSerie>(series);
  TGClass_DataSeqParam* param = serie->ParamDef();
  param->SetParamName(SourceName(AOld.ActTabAuto, AOld.SondiName));
  param->SetProbenarten(AOld.PBArten);
  param->SetProbenartenExl(AOld.PBArtenAsExcl);
  PreSelectionFrom(AOld.MessSelections.get(), param->PreSelection());
  TGClass_DataSeqGraphic* graphic = serie->Graphic();
  // Types 1 to 3 are curve, bars and table. All others, type 4 among them, are drawn as symbols.
  graphic->SetDrawType(AOld.SOTypVerb == 1   ? dsqdt_Curve
                       : AOld.SOTypVerb == 2 ? dsqdt_bar
                       : AOld.SOTypVerb == 3 ? dsqdt_table
                                             : dsqdt_symbols);
  graphic->Curve()->SetCloseToAxis(AOld.SOLineToNull);
  AssignLegacyRasterFill(AOld.SOFill, *graphic->Curve()->SignOutLine());
  TGClass_DataSeqTable* table = graphic->Tabelle();
  // Type 4 suppresses the values of the table even when SOWertWHor is set. The link further down
  // uses the same flag without this exception.
  table->SetDrawValues(AOld.SOWertWHor && AOld.SOTypVerb != 4);
  table->SetUseNullValues(AOld.SOWertDNull);
  table->SetInterpretValues(AOld.SOWertINull);
  // SOWertFont and SOWertLine are shared: the table, the peak values and the link all take their
  // font and line from them.
  Font(AOld.SOWertFont, AOld.SOWertFontC, table->Schriftart());
  Line(AOld.SOWertLine, table->Zwischenlinie());
  AssignLegacySymbol(AOld.SymbParam, *graphic->Symbol()->Symbol());
  graphic->Symbol()->SetXWide(AOld.SOPointWideX);
  graphic->Symbol()->SetYWide(AOld.SOPointWideY);
  TGClass_DataSeqPeakValues* peaks = graphic->Ausreisser();
  peaks->SetDrawValues(AOld.SOWertOverX);
  Font(AOld.SOWertFont, AOld.SOWertFontC, peaks->Schriftart());
  Line(AOld.SOWertLine, peaks->Anstrich());
  TGClass_DataSeqLink* link = graphic->Link();
  // The second parameter exists only when it has a name, and the name alone switches the link on.
  // The link's other settings are written in either case.
  link->SetUseLink(!AOld.SecSondiName.isEmpty());
  link->SetDrawValues(AOld.SOWertWHor);
  link->ParamDef()->SetParamName(AOld.SecSondiName);
  link->ParamDef()->SetProbenarten(AOld.SecPBArten);
  link->ParamDef()->SetProbenartenExl(AOld.SecPBArtenAsExcl);
  PreSelectionFrom(AOld.SecMessSelections.get(), link->ParamDef()->PreSelection());
  Line(AOld.SOWertLine, link->Line());
  Font(AOld.SOWertFont, AOld.SOWertFontC, link->Schriftart());
  link->SetAnzahlKomma(AOld.SODiffKomma);

  TGClass_ValueAxis* value = ASeq.ParameterAchse();
  TGClass_ValueAxisParams* scale = value->Skala();
  scale->SetStep(AOld.SOHorStep);
  scale->SetAnzahlTeil(AOld.SOHorTeil ? 1 : 0);
  scale->SetUserRange(AOld.SOHorUser);
  scale->SetUserVon(AOld.SOHorUserVon);
  scale->SetUserBis(AOld.SOHorUserBis);
  // The distance is stored in tenths of the old unit: 15 becomes 150.
  scale->SetUserAbstCMM(qint16(AOld.SOHorAbstand * 10));
  scale->SetLogScale(AOld.SOHorLogScale);
  scale->SetSpiegel(AOld.SOHorSpiegel);
  // On a logarithmic scale the step is taken from SOHorKomma and replaces the SOHorStep written
  // above. The line therefore has to stay behind both SetStep and SetLogScale.
  if (scale->LogScale()) scale->SetStep(AOld.SOHorKomma);
  value->Beschriftung()->SetDrawText(AOld.SOHorText);
  value->Beschriftung()->SetAnzKomma(AOld.SOHorKomma);
  Font(AOld.SOGittFont, AOld.SOGittFontC, value->Beschriftung()->Schriftart());
  // The value axis runs horizontally, so its line takes the pen of the horizontal grid lines
  // (SOVerMainLine), while its ticks take the SOHor pens of the vertical ones. The depth axis
  // below is the mirror image. Swapping the arguments would give axis and grid different pens.
  AxisLines(AOld.SOVerMainLine, AOld.SOHorMainLine, AOld.SOHorHelpLine, value->Darstellung());
  // The series list is handed the scale only now, when step, range and logarithmic mode are
  // complete. Later changes to the scale belong before this call.
  series->ParamAxisChange(scale);

  TGClass_DepthAxis* depth = ASeq.TiefenAchse();
  depth->Skala()->SetStep(AOld.SOVerStep);
  depth->Skala()->SetAnzahlTeil(AOld.SOVerTeil ? 1 : 0);
  depth->Beschriftung()->SetDrawText(AOld.SOVerText);
  depth->Beschriftung()->SetAbsTiefe(AOld.SOVerNN);
  depth->Beschriftung()->SetAnzKomma(AOld.SOVerKomma);
  Font(AOld.SOGittFont, AOld.SOGittFontC, depth->Beschriftung()->Schriftart());
  AxisLines(AOld.SOHorMainLine, AOld.SOVerMainLine, AOld.SOVerHelpLine, depth->Darstellung());

  TGClass_DataSeqLayout* layout = ASeq.Layout();
  TGClass_DataSeqGrid* grid = layout->Gitter();
  // The old field is a number, of which only zero or not zero counts.
  grid->SetBisEndtiefe(AOld.SOGittEndLen != 0);
  grid->SetVordergrund(AOld.SOGittVorder);
  // The old SOVer values belong to the vertical depth axis, whose steps are marked by horizontal
  // lines. That is why the horizontal grid takes the SOVer pens and the vertical grid the SOHor
  // pens.
  Line(AOld.SOVerMainLine, grid->GridHor()->MainLine());
  Line(AOld.SOVerHelpLine, grid->GridHor()->HelpLine());
  Line(AOld.SOHorMainLine, grid->GridVer()->MainLine());
  Line(AOld.SOHorHelpLine, grid->GridVer()->HelpLine());
  Line(AOld.SOHorMainLine, grid->Begrenzungslinie());
  AssignLegacyRasterFill(AOld.GittFill, *layout->BackFill());
  layout->SeqCaption()->SetDrawCaption(AOld.SOHeaderDraw);
  Font(AOld.SOCaptFont, AOld.SOCaptFontC, layout->SeqCaption()->Schriftart());
}

// --- report -----------------------------------------------------------------------------

void AssignLegacyReportColumn(const TQLPG_LTableCol& AOld, TGClass_ReportCol& ACol) {
  // Fills one new column from one old one; AssignLegacyReport calls it in the order of the old
  // list, so the columns keep their sequence.
  TGClass_TextParams* text = ACol.TextParams();
  text->SetText(AOld.TextMakro);
  text->SetTranslation(AOld.TrcNumb);
  text->SetIgnoreDBBackSlash(AOld.IgnDBBS);
  text->SetReplaceDBBackSlash(AOld.ReplBS);
  TGClass_ReportColParams* params = ACol.ColParams();
  params->SetColumnWidth(quint16(AOld.ColWide));
  params->SetHorAlign(AOld.HorAlign);
  params->SetVerAlign(AOld.VerAlign);
  params->SetRemoveDuplicateEntrys(AOld.RemoveDups);
  AssignLegacyFont(AOld.TXFont, AOld.TXFontC, *ACol.Font());
}

void AssignLegacyReport(const TQLPG_LTableParam& AOld, TGClass_ReportParams& AParams) {
  TGClass_Report* report = AParams.Report();
  // An old table is always a basic report. Its default columns are removed below, as they would
  // otherwise stand beside the converted ones.
  report->SetReportType(grfrp_basic);
  TGClass_ReportCols* cols = report->ReportCols();
  while (cols->Count() > 0) cols->AtFree(0);
  // A missing column list leaves the report without columns, and entries of another class are
  // passed over without leaving a gap.
  for (int i = 0; AOld.ColDefs && i < AOld.ColDefs->Count(); ++i)
    if (const auto* old = dynamic_cast<const TQLPG_LTableCol*>(AOld.ColDefs->At(i)))
      AssignLegacyReportColumn(*old, *AddItemOf<TGClass_ReportCol>(cols));
  // Called once after the last column, so that the check sees the complete list and not one half
  // filled.
  cols->CheckAfterInit();
  TGClass_ReportLayout* layout = report->ReportLayout();
  layout->SetTopMargin(quint16(AOld.TopMargin));
  layout->SetBottomMargin(quint16(AOld.BottomMargin));
  layout->SetLeftMargin(quint16(AOld.LeftMargin));
  layout->SetRightMargin(quint16(AOld.RightMargin));
  Line(AOld.LNRand, layout->Boundaries());
  Line(AOld.LNHorLines, layout->HorLines());
  Line(AOld.LNVerLines, layout->VerLines());
  TGClass_ReportDataSource* source = report->ReportDataSource();
  source->SetDataSource(SourceName(AOld.ActTabAuto, AOld.ActTabDesc));
  source->SetINVArten(AOld.PBArten);
  source->SetINVArtenExcl(AOld.PBArtenAsExcl);
  source->SetRemoveEmptyLines(AOld.CheckEmptyLines);
  // Turns the flag CheckColBeg into a column number, 1 or 0, for the test on empty lines switched
  // by the call above.
  source->SetEmptyCheckCol(AOld.CheckColBeg ? 1 : 0);
  PreSelectionFrom(AOld.MessSelections.get(), source->PreSelection());
}

// --- the elements -----------------------------------------------------------------------

TGClass_GraphicElementar* NewLegacyColumnElement(TGClass_GraphicObjects& AList, quint16 AKind) {
  // The new element is added to AList, which holds it from then on; the pointer is only for
  // filling it. A kind not listed here adds nothing and gives nullptr, so the result has to be
  // tested before use.
  switch (AKind) {
    case QLOT_DrawLog: return AddItemOf<TGClass_DrawLog>(&AList);
    case QLOT_DrawWell: return AddItemOf<TGClass_DrawWell>(&AList);
    case QLOT_DrawDepthScale: return AddItemOf<TGClass_DrawDepthScale>(&AList);
    case QLOT_DrawGWater: return AddItemOf<TGClass_DrawGWater>(&AList);
    case QLOT_DrawSamples: return AddItemOf<TGClass_DrawSamples>(&AList);
    case QLOT_DrawDataSequence: return AddItemOf<TGClass_DrawDataSequence>(&AList);
    case QLOT_DrawSymbolLog: return AddItemOf<TGClass_DrawSymbolLog>(&AList);
    // The chart is made here but has no branch in AssignLegacyColumnParams;
    // AssignLegacyTimeLineChart is the conversion that fills chart parameters.
    case QLOT_DrawQXChart: return AddItemOf<TGClass_DrawQXChart>(&AList);
    case QLOT_DrawReport: return AddItemOf<TGClass_DrawReport>(&AList);
    default: return nullptr;
  }
}

void AssignLegacyColumnParams(const TSObject& AOld, TGClass_GraphicElementar& AElement) {
  // The class of the old object picks the conversion, and the new element must be of the class
  // that goes with it. If the two don't match, or the old class has no branch, nothing is written
  // and the element keeps its defaults. A new kind of element needs a branch here as well as a
  // case in NewLegacyColumnElement.
  if (const auto* o = dynamic_cast<const TQLO_EDinCol*>(&AOld)) {
    if (auto* e = QuarloDynCast<TGClass_DrawLog>(&AElement)) AssignLegacyLog(o->DrawParam, *e->LogParams());
  } else if (const auto* o = dynamic_cast<const TQLO_EAusbau*>(&AOld)) {
    if (auto* e = QuarloDynCast<TGClass_DrawWell>(&AElement)) AssignLegacyWell(o->DrawParam, *e->WellParams());
  } else if (const auto* o = dynamic_cast<const TQLO_EMSkala*>(&AOld)) {
    if (auto* e = QuarloDynCast<TGClass_DrawDepthScale>(&AElement)) AssignLegacyDepthScale(o->DrawParam, *e->DepthScale());
  } else if (const auto* o = dynamic_cast<const TQLO_EGrundW*>(&AOld)) {
    if (auto* e = QuarloDynCast<TGClass_DrawGWater>(&AElement)) AssignLegacyGroundwater(o->DrawParam, *e->GWaterParams());
  } else if (const auto* o = dynamic_cast<const TQLO_EProben*>(&AOld)) {
    if (auto* e = QuarloDynCast<TGClass_DrawSamples>(&AElement)) AssignLegacySamples(o->DrawParam, *e->SampleParams());
  } else if (const auto* o = dynamic_cast<const TQLO_ESondi*>(&AOld)) {
    if (auto* e = QuarloDynCast<TGClass_DrawDataSequence>(&AElement)) AssignLegacyDataSequence(o->DrawParam, *e->SOParams());
  } else if (const auto* o = dynamic_cast<const TQLO_ESonder*>(&AOld)) {
    if (auto* e = QuarloDynCast<TGClass_DrawSymbolLog>(&AElement)) AssignLegacySymbolLog(o->DrawParam, *e->SymbolLogParams());
  } else if (const auto* o = dynamic_cast<const TQLO_ELTable*>(&AOld)) {
    if (auto* e = QuarloDynCast<TGClass_DrawReport>(&AElement)) AssignLegacyReport(o->DrawParam, *e->ReportParams());
  }
}
