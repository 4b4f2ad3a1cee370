#pragma once
// An element that adds macro values of its own to the values of its frame: the frame asks each
// member that implements it (a well column its scales and piezometer lengths, a list-comparison
// report its list group and name).

class TLTO_CalculatedLocTypeVars;

class IQuarloMacroParameterSource {
 public:
  virtual ~IQuarloMacroParameterSource() = default;
  // Adds the element's values that CalcVars has none for yet.
  virtual void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) = 0;
};
