#pragma once
// Scene streams of the old object format (low version 15 and lower): their load is installed
// by the library that converts old objects (the graphic documents, when they register their
// classes). Each loader reads the stream from its start and gives the scenes the converted
// list, or raises and leaves them as they were. Without a loader such a stream is refused.

class TQuarloStream;
struct TSTMIdf;
class TGClass_SectionScenes;
class TGClass_SitePlanScenes;

using TLegacySectionScenesLoader = void (*)(TGClass_SectionScenes& AScenes, TQuarloStream& S);
using TLegacySitePlanScenesLoader = void (*)(TGClass_SitePlanScenes& AScenes, TQuarloStream& S);
void SetLegacySceneLoaders(TLegacySectionScenesLoader ASection, TLegacySitePlanScenesLoader ASitePlan);
TLegacySectionScenesLoader LegacySectionScenesLoader();
TLegacySitePlanScenesLoader LegacySitePlanScenesLoader();

// Whether the scene stream at the stream's position is of the old object format; the
// position is left where it was.
bool IsLegacySceneStream(TQuarloStream& S, const TSTMIdf& AIdf);
