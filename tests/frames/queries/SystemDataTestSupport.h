#pragma once
// What the tests of the system-data frames share: a measurement description read back from
// its class stream, and a frame the registry finds, filled twice, checked to leave the
// stream as it was and to post nothing.
#include "FramesTestSupport.h"
#include "measurements/TG_MeasurementDescription.h"

namespace framestest {

class SystemDataTest : public FramesTest {
 protected:
  // "WQS" (water quality) in ADescription with the group "FLD" (Field) holding PH and WTEMP.
  static TGClass_MeasurementDataType* AddWaterType(TGClass_MeasurementDescription& ADescription) {
    TGClass_MeasurementDataType* t = ADescription.DataTypes()->AddDataType(QStringLiteral("WQS"));
    t->SetDataTypeName(QStringLiteral("Water quality"));
    TGClass_MeasurementParameterGroup* field = AddGroup(*t, QStringLiteral("FLD"), QStringLiteral("Field"));
    AddParameter(*field, QStringLiteral("PH"), QStringLiteral("pH value"), QStringLiteral("-"));
    AddParameter(*field, QStringLiteral("WTEMP"), QStringLiteral("Water temperature"), QString::fromUtf8("°C"));
    return t;
  }
  // AMade's class stream read into a new description, as the system reads its file.
  static TQuarloPtr<TGClass_MeasurementDescription> ReadBack(TGClass_MeasurementDescription& AMade) {
    auto loaded = TGClass_MeasurementDescription::CreateRoot();
    EXPECT_TRUE(loaded->LoadQuarloClassFromBytes(AMade.SaveQuarloClassToBytes()));
    return loaded;
  }
  // The frame of AObject under its registered name AName, filled twice; ARoot's stream
  // stays byte-identical and no change is posted.
  template <class TFrame>
  std::unique_ptr<TFrame> FilledWithoutWrites(TG_Quarlo& ARoot, TG_Quarlo* AObject, const char* AName) {
    const QByteArray before = ARoot.SaveQuarloClassToBytes();
    auto frame = FrameFor<TFrame>(AObject);
    if (!frame) return frame;
    frame->SetupEdits();
    EXPECT_EQ(ARoot.SaveQuarloClassToBytes(), before);
    EXPECT_TRUE(Posted().isEmpty());
    EXPECT_EQ(DataTypeFrameClassByName(QLatin1String(AName)), FrameClassOf<TFrame>());
    return frame;
  }
};

}  // namespace framestest
