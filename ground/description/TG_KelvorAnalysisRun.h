#pragma once

// The analysis run (the analysis execution object) as the analyses it holds see it: whether
// it is a generator, its process type (0 basic, 1 post-processing) and the preparation of its
// input values after its analyses changed. The run implements it; the analyses find it with
// ParentSupports on their owners.
class IKelvorAnalysisRun {
 public:
  static constexpr const char* IID = "{3E8A61C5-47B2-4D09-A1F6-9C2B7E05D813}";
  virtual ~IKelvorAnalysisRun() = default;
  virtual bool KelvorRunIsGenerator() const = 0;
  virtual bool KelvorRunIsPostProcessing() const = 0;
  virtual void KelvorRunPrepareProperties() = 0;
};
