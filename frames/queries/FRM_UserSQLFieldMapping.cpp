#include "frames/queries/FRM_UserSQLFieldMapping.h"

#include <QHeaderView>

#include "base/StringList.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_QueryParts.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloValueListEditor.h"

namespace {
constexpr quint16 QX_Database = 2324;
constexpr quint16 QX_TableStructure = 8604;
constexpr int kKeyWidth = 150;
constexpr int kValueWidth = 105;
constexpr int kRowHeight = 21;
}  // namespace

QString FieldMappingKeyRefusal(const QString& AKey) {
  if (AKey.isEmpty() || IsValidQualifiedSQLName(AKey)) return QString();
  return ResStrFmt(QX_InvalidSQLName, {AKey});
}

TGFRM_UserSQLFieldMapping::TGFRM_UserSQLFieldMapping(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(340, 236);
  Panel_Main = FrameControl<TQuarloPanel>(panel, QStringLiteral("Panel_Main"), 0, 0, 340, 236);
  FVLEditor = FrameControl<TQuarloValueListEditor>(Panel_Main, QStringLiteral("FVLEditor"), 4, 4, 332, 8 * 22 + 6);
  FVLEditor->SetShowButtons(false);
  FVLEditor->SetDefaultRowHeight(kRowHeight);
  FVLEditor->SetTitleCaptions(ResStr(QX_Database), ResStr(QX_TableStructure));
  FVLEditor->setColumnWidth(0, kKeyWidth);
  FVLEditor->setColumnWidth(1, kValueWidth);
  FVLEditor->SetKeyOptions(keyEdit | keyAdd | keyDelete | keyUnique);
  FVLEditor->OnCheckKey = &FieldMappingKeyRefusal;
  IMGRefused = FrameControl<TQuarloImage>(Panel_Main, QStringLiteral("IMGRefused"), 4, 190, 16, 16);
  LBRefused = FrameControl<TQuarloLabel>(Panel_Main, QStringLiteral("LBRefused"), 24, 188, 312, 44);
  LBRefused->setWordWrap(true);
  LBRefused->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ShowRefused(QString());
  QuarloConnect(FVLEditor, &TQuarloValueListEditor::StringsChanged, this, [this] { FVLEditorStringsChange(); });
  QuarloConnect(FVLEditor, &TQuarloValueListEditor::KeyRefused, this,
          [this](int, const QString&, const QString& AReason) { ShowRefused(AReason); });
}

void TGFRM_UserSQLFieldMapping::ShowRefused(const QString& AReason) {
  IMGRefused->SetImageFromImageList(PropertyImages, AReason.isEmpty() ? -1 : FieldMappingRefusedImage);
  IMGRefused->setVisible(!AReason.isEmpty());
  IMGRefused->setToolTip(AReason);
  LBRefused->setText(AReason);
  LBRefused->setVisible(!AReason.isEmpty());
}

void TGFRM_UserSQLFieldMapping::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  const TFrameSetup setup(FInSetup);
  auto* m = QuarloDynCast<TGClass_UserSQLFieldMapping>(FPropQuarlo);
  TStringList lines;
  if (m) lines.SetText(m->FieldMapping());
  QStringList strings;
  for (int i = 0; i < lines.Count(); ++i) strings << lines[i];
  FVLEditor->SetStrings(strings);
  ShowRefused(QString());
}

void TGFRM_UserSQLFieldMapping::SetupEdits() { TQ3PropertyFrame::SetupEdits(); }

void TGFRM_UserSQLFieldMapping::FVLEditorStringsChange() {
  auto* m = QuarloDynCast<TGClass_UserSQLFieldMapping>(FPropQuarlo);
  if (InSetup() || !m) return;
  ShowRefused(QString());
  TStringList lines;
  for (const QString& line : FVLEditor->Strings()) lines.Add(line);
  m->SetFieldMapping(lines.Text());
}
