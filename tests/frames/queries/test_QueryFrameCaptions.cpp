// Every frame and dialog of the data-type, system-data, layer-query and publication frames
// shows its captions whole in English and in German (each label, check box and radio button
// caption measured with its font metrics against its room, as support/FrameCaptionFit.h does
// for every library).
#include "FramesTestSupport.h"
#include "frames/queries/DLG_AddParameterGroup.h"
#include "frames/queries/DLG_CreateDictionary.h"
#include "frames/queries/DLG_QLQ_WildcardCode.h"
#include "frames/queries/DLG_SelectAccessDB.h"
#include "frames/queries/DLG_SelectMethod.h"
#include "frames/queries/DLG_SelectParameters.h"
#include "frames/queries/DataTypeFramesTable.h"
#include "frames/queries/Frm_Dlg_PropertyValueEnumeration.h"
#include "support/FrameCaptionFit.h"

using namespace framestest;

namespace {
using namespace caption_fit;

class QueryFrameCaptions : public FramesTest {};

TEST_F(QueryFrameCaptions, EveryFrameAndDialogShowsItsCaptionsWholeInEnglishAndGerman) {
  std::vector<TCaptionSubject> subjects;
  using TFamily = const TDataTypeFrameRow* (*)(qsizetype& Count);
  for (TFamily family : {&MesValueFrameRows, &SystemDataFrameRows, &LayerQueryFrameRows, &DataTypeSystemFrameRows,
                         &PublicationFrameRows, &GraphicFrameParamFrameRows}) {
    qsizetype count = 0;
    const TDataTypeFrameRow* rows = family(count);
    for (qsizetype i = 0; i < count; ++i) subjects.push_back(FrameSubject(QLatin1String(rows[i].Name), rows[i].FrameClass()));
  }
  EXPECT_GT(subjects.size(), 50u) << "every family";
  subjects.push_back(WindowOf<TAddParameterGroup>());
  subjects.push_back(WindowOf<TDlgCreateDictionary>());
  subjects.push_back(WindowOf<TDlgQueryCode>());
  subjects.push_back(WindowOf<TFrmSelectAccessDB>());
  subjects.push_back(WindowOf<TDlgSelectMethod>());
  subjects.push_back(WindowOf<TDlgSelectParameters>());
  subjects.push_back(WindowOf<TFRM_Dlg_PropertyValueEnumeration>());
  const QStringList cut = CutCaptionsInEnglishAndGerman(subjects);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
