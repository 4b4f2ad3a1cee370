#include "graphics/reportmodel/TG_ReportLabor.h"

#include "base/Quarlo.Text.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

// --- parameter row ---------------------------------------------------------------------------

QString TGClass_ReportLaborLineParam::GetDatType() const {
  const QString name = ParameterName();
  const qsizetype colon = name.indexOf(u':');
  return colon < 0 ? QString() : name.left(colon);
}

QString TGClass_ReportLaborLineParam::GetUIMesParamName() const {
  IQuarloGraphicElementar* element = nullptr;
  if (ParentSupports(element)) return element->GetGraphicParamUIName(ParameterName());
  return ParameterName();
}

// --- text row ----------------------------------------------------------------------------------

void TGClass_ReportLaborLineText::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool newBackground = IsNewReportChild(*this, 3);
  InitDeclaredProperties();
  if (newBackground && BackGround() && BackGround()->OutLine()) BackGround()->OutLine()->SetStyle(0);
}

void TGClass_ReportLaborLineText::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Font() && TextParams()) Font()->CheckCyrillicProperty(TextParams(), 1);
}

void TGClass_ReportLaborLineText::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(5334);
  if (TextParams()) TextParams()->SetHelpClassID(5334);
  if (Font()) Font()->SetHelpClassID(5336);
  if (TGClass_SignOutLine* bg = BackGround()) {
    if (TGClass_GraphicSign* sign = bg->Sign()) {
      sign->SetHelpClassID(5338);
      if (sign->SignDefs()) sign->SignDefs()->SetHelpClassID(5340);
      if (sign->Colors()) sign->Colors()->SetHelpClassID(5342);
    }
    if (bg->OutLine()) bg->OutLine()->SetHelpClassID(5344);
  }
}

QString TGClass_ReportLaborLineText::GetUserClassName() {
  const QString text = TextParams() ? TextParams()->Text() : QString();
  return Ellipsis(ReplaceCharsWith(text, u"\\\r\t", 2, u' '), 30);
}

void TGClass_ReportLaborLineText::TreeViewUI_CreateChildNodes() {
  if (Font()) TreeViewUI_AddChildClass(Font());
  if (TGClass_SignOutLine* bg = BackGround()) {
    if (bg->Sign()) TreeViewUI_AddChildClass(bg->Sign());
    if (bg->OutLine()) TreeViewUI_AddChildClass(bg->OutLine());
  }
}

// --- measurement-program row ---------------------------------------------------------------------

QString TGClass_ReportLaborLineMesProg::GetUserClassName() {
  if (DatType().isEmpty()) return ResStr(3331);
  return DatType() + u':' + (MesProgName().isEmpty() ? ResStr(6367) : MesProgName());
}

void TGClass_ReportLaborDynamicCaptions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ReportListCollectionInfo(CollectionOptions);
}

// --- row definition -----------------------------------------------------------------------------------

void TGClass_ReportLaborLine::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(5328);
  if (LineParam()) LineParam()->SetHelpClassID(5332);
  if (LineMesProg()) LineMesProg()->SetHelpClassID(7085);
  if (DynamicCaptions()) DynamicCaptions()->SetHelpClassID(7111);
}

QString TGClass_ReportLaborLine::GetUserClassName() {
  QString name = QString::number(SortID) + QStringLiteral(": ");
  if (!LineName().isEmpty()) return name + LineName();
  switch (LineType()) {
    case rplb_MesParam: return name + (LineParam() ? LineParam()->ParameterName() : QString());
    case rplb_Text: return name + (LineText() ? LineText()->GetUserClassName() : QString());
    case rplb_NewPage: return name + ResStr(3685);
    case rplb_MesProg: return name + (LineMesProg() ? LineMesProg()->GetUserClassName() : QString());
    case rplb_DynamicCaptions: return name + ResStr(4067);
    default: return name;
  }
}

void TGClass_ReportLaborLine::TreeViewUI_CreateChildNodes() {
  TG_Quarlo* child = nullptr;
  switch (LineType()) {
    case rplb_MesParam: child = LineParam(); break;
    case rplb_Text: child = LineText(); break;
    case rplb_MesProg: child = LineMesProg(); break;
    case rplb_DynamicCaptions: child = DynamicCaptions(); break;
    default: break;
  }
  if (child) TreeViewUI_AddChildClass(child);
}

void TGClass_ReportLaborLines::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ReportListCollectionInfo(CollectionOptions);
}

void TGClass_ReportLaborLines::LoadSgnSymTabs(const QString& AKey) {
  for (TGClass_ReportLaborLine* line : Lines())
    if (line->LineText()) LoadSignOutLineSignLib(line->LineText()->BackGround(), AKey);
}

// --- header -----------------------------------------------------------------------------------------------

void TGClass_GReportHeader::TreeViewUI_CreateChildNodes() {
  if (Font()) TreeViewUI_AddChildClass(Font());
  if (TGClass_SignOutLine* design = Design()) {
    if (design->Sign()) TreeViewUI_AddChildClass(design->Sign());
    if (design->OutLine()) TreeViewUI_AddChildClass(design->OutLine());
  }
  if (Lines()) TreeViewUI_AddChildClass(Lines());
}

void TGClass_GReportHeader::LoadSgnSymTabs(const QString& AKey) { LoadSignOutLineSignLib(Design(), AKey); }
