#include "graphics/primitives/TG_KonsSample.h"

void DrawKons(TDeviceContext*, TG_Quarlo*, const TWO_System&, quint8, const QString&, bool, qint32,
              qint32, qint32, qint32, qint32, const TConsistencyRefs&, const QString&,
              const QString&, TGClass_Line*) {}

void DrawSample(TDeviceContext*, TG_Quarlo*, const TWO_System&, quint8, bool,
                const TSVO_SamplePic&, TGClass_Line*, const TIntRect&, const QString&,
                const QString&, bool) {}
