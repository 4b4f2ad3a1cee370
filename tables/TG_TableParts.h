#pragma once
// What the parts of a table structure share: the system-data switch of the core
// configuration and the class identifiers of owners they ask about.

#include <QtGlobal>

// True when the core configuration allows the editing of system data (true without one).
bool SystemDataEditAllowed();

// An owner that decides whether the objects below it may be edited in their frames (a
// measurement data type answers for its rules, programs and parameter groups).
class IQuarloFrameEditOwner {
 public:
  virtual ~IQuarloFrameEditOwner() = default;
  virtual bool INFO_FrameCanEdit() const = 0;
};

class TG_Quarlo;
// Whether an object of a table structure's parts (a rule, a formula) may be edited in its
// frame: only with the editing of system data allowed, and then as the nearest owner that
// decides it answers; true where no owner decides.
bool FrameEditAllowedBelow(const TG_Quarlo* AObject);

inline constexpr int kReportClassID = 249;
inline constexpr int kTableStructureClassID = 330;
inline constexpr int kMeasurementDataTypeClassID = 578;
inline constexpr int kMeasurementDescriptionClassID = 582;
inline constexpr int kObjectTypeClassID = 818;
inline constexpr int kTableStructuresClassID = 820;
inline constexpr int kObjectTypeDefinitionsClassID = 951;
inline constexpr int kObjectTypeDefinitionsHolderClassID = 1256;
inline constexpr int kCompareObjectTypeClassID = 1532;
inline constexpr int kGQFrameQueriesClassID = 520;
