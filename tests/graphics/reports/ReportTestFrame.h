// The frame of objects the report tests put a report element in: each object with its INVID,
// a sample table SMP and a table WAS of pH values.
#pragma once

#include "../../objects/ObjectFixture.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/reports/TG_DrawReport.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "tables/TG_Table.h"

namespace reporttest {

class TGClass_ReportTestFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_ReportTestFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  // The test's class identifier.
  static constexpr quint16 ClassID = 60932;
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    if (AIndex < 0) AIndex = 0;
    return AIndex < GetDATA_ObjectCount() ? Objects[size_t(AIndex)].get() : nullptr;
  }
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID, QString& AMesINVID) override {
    if (AIndex < 0) AIndex = 0;
    AObjectType = 0;
    AINVID = AIndex < INVIDs.size() ? INVIDs[AIndex] : QString();
    AMesINVID.clear();
  }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TG_Quarlo* GetDATA_MesData() override { return MesData.get(); }
  // Object number ANumber of project P00012, with one WAS row of pH APH unless it is empty.
  TGClass_QuarloObject* AddObject(quint32 ANumber, const QString& APH = QString()) {
    auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
    loaded->LoadedObject = objectfixture::MakeObject(QStringLiteral("B"),
                                                     {{"SMP", 9, {"INVID", "NAME"}, "PRB"}, {"WAS", 3, {"PH:N"}}},
                                                     QStringLiteral("P00012"), ANumber)
                               .release();
    loaded->HoldQuarloObjectInstance = true;
    TGClass_QuarloObject* object = loaded->LoadedObject;
    if (TGClass_Table* was = object->TABLES_TableNeeded(QStringLiteral("WAS")))
      if (!APH.isEmpty()) objectfixture::AddRow(was, {{0, APH}});
    Objects.push_back(std::move(loaded));
    INVIDs << QStringLiteral("P0001200%1").arg(ANumber, 2, 10, QLatin1Char('0'));
    return object;
  }
  std::vector<TQuarloPtr<TGClass_LoadedQuarloObject>> Objects;
  QStringList INVIDs;
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  TQuarloPtr<TGClass_MesdataInvidList> MesData = TGClass_MesdataInvidList::CreateRoot();

 protected:
  TGClass_ReportTestFrame() = default;
};

}  // namespace reporttest
