#pragma once
// The legacy objects of input masks and of the mask registration that older versions wrote
// ("Quarlo20-MASK", "Quarlo20-MSKREG"): the field validators (TVAL_*), the entries of a mask
// page (TMEntry), the pages (TMaske), the mask (TMasken), the registered descriptors
// (TLTO_GenericDes), the mask lists (TLTO_MaskList) and the registration (TLTO_MaskReg).
// Read only; the mask and the registration convert them.

#include <QString>
#include <memory>

#include "base/StringList.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyStreams.h"

// ---------------------------------------------------------------------------------------
// Validators

class TVAL_RangeValid : public TSObject {
  SOBJECT_CLASS(TVAL_RangeValid)
 public:
  TVAL_RangeValid() = default;
  TVAL_RangeValid(qint32 AMin, qint32 AMax) : Min(AMin), Max(AMax) {}
  void Load(TSReader& S) override;
  qint32 Min = 0;
  qint32 Max = 0;
};

class TVAL_RealValid : public TSObject {
  SOBJECT_CLASS(TVAL_RealValid)
 public:
  TVAL_RealValid() = default;
  TVAL_RealValid(quint8 AVorMin, quint8 AVorMax, quint8 ANachMin, quint8 ANachMax, bool ASigned)
      : VorMin(AVorMin), VorMax(AVorMax), NachMin(ANachMin), NachMax(ANachMax), Signed(ASigned) {}
  void Load(TSReader& S) override;
  quint8 VorMin = 0;  // digits before the decimal sign
  quint8 VorMax = 0;
  quint8 NachMin = 0;  // digits after it
  quint8 NachMax = 0;
  bool Signed = false;
};

class TVAL_PictureValid : public TSObject {
  SOBJECT_CLASS(TVAL_PictureValid)
 public:
  TVAL_PictureValid() = default;
  explicit TVAL_PictureValid(const QString& APicture) : Picture(APicture) {}
  void Load(TSReader& S) override;
  QString Picture;
};

class TVAL_LookUpValid : public TSObject {
  SOBJECT_CLASS(TVAL_LookUpValid)
 public:
  TVAL_LookUpValid();
  void Load(TSReader& S) override;
  std::unique_ptr<TStringList> LookUpStr;  // sorted
};

class TVAL_DictValid : public TSObject {
  SOBJECT_CLASS(TVAL_DictValid)
 public:
  TVAL_DictValid() = default;
  explicit TVAL_DictValid(qint32 AOptions) : Options(AOptions) {}
  void Load(TSReader& S) override;
  // The dictionary input kind (TVAL_InpFldType) the option bits give.
  quint8 GetDictionaryInputType() const;
  qint32 Options = 0;
};

// ---------------------------------------------------------------------------------------
// Masks

enum TMaskEType : quint8 { METext, MEStatic, MEFrame, MEEdit, MEVarText, MERadio, MEButton };

// The identification "Quarlo20-MASK" of legacy masks; its load versions are those read last.
TSTMIdf& LegacyMaskStmIdf();

// The parameters of a mask control (TMEntry.Params).
struct TMEntryParams {
  quint8 EType = METext;
  QString EText;
  QString DataFld;
  quint8 VType = 0;
  std::unique_ptr<TSObject> VObj;  // the validator of VType 1 to 6, else none
  QString ShortHlp, LongHlp;
  bool Pflicht = false;
  bool Disabled = false;
  quint8 CharCase = 0;
  bool AsMemo = false;
  bool JoinFields = false;
  quint8 Align = 0;
  quint8 Border = 0;
  qint32 Color = 0;
};

// One control of a mask page: its place and its parameters (the fields of TMEntryParams are
// the entry's own, Params() the record).
class TMEntry : public TSObject, public TMEntryParams {
  SOBJECT_CLASS(TMEntry)
 public:
  TMEntry() = default;
  // Align 1; Border 1 for MEStatic and MEFrame, 0 otherwise; no validator.
  TMEntry(quint8 AKind, const QString& AText, qint32 X, qint32 Y, qint32 AWidth, qint32 AHeight,
          const QString& ADataFld, quint8 AVType);
  void Load(TSReader& S) override;
  TMEntryParams& Params() { return *this; }
  const TMEntryParams& Params() const { return *this; }

  qint32 Left = 0, Top = 0, Width = 0, Height = 0;
};

class TMaske : public TSObject {
  SOBJECT_CLASS(TMaske)
 public:
  TMaske();
  explicit TMaske(const QString& AName);
  void Load(TSReader& S) override;
  int CountEntryType(quint8 AKind) const;
  TMEntry* Entry(int Index) const { return MaskItems ? MaskItems->AtAs<TMEntry>(Index) : nullptr; }

  QString Name;
  qint32 DummyIntB16 = 0;
  std::unique_ptr<TColl> MaskItems;  // items TMEntry
};

class TMasken : public TSObject {
  SOBJECT_CLASS(TMasken)
 public:
  TMasken() = default;
  // An empty page collection, 506 x 281, scaled, MaskLanguage -1.
  TMasken(const QString& ADescriptor, const QString& ADisplayName, qint32 AOptions, const QString& ACaption);
  // Reads the mask; a mask stored unscaled is scaled by 0.8 (see ScaleItems).
  void Load(TSReader& S) override;
  TMaske* Page(int Index) const { return MaskPages ? MaskPages->AtAs<TMaske>(Index) : nullptr; }
  // Frames scale all four values, text, static, edit, variable text and radio items their
  // left, top and width, buttons nothing; halves round to even. IsScaled becomes true.
  void ScaleItems();

  quint8 LoadVersionHi = 0;
  quint8 LoadVersionLo = 0;
  QString Descriptor;
  QString DisplayName;
  qint32 MaskOptions = 0;
  qint32 Width = 0, Height = 0;
  bool IsScaled = false;
  QString Caption;
  std::unique_ptr<TColl> MaskPages;  // items TMaske
  qint32 MaskLanguage = 0;
};

// ---------------------------------------------------------------------------------------
// Registration

class TLTO_GenericDes : public TSObject {
  SOBJECT_CLASS(TLTO_GenericDes)
 public:
  TLTO_GenericDes() = default;
  TLTO_GenericDes(const QString& ADescriptor, const QString& ADisplayName, qint32 AOptions)
      : Descriptor(ADescriptor), DisplayName(ADisplayName), LT_Options(AOptions) {}
  void Load(TSReader& S) override;
  QString Descriptor;
  QString DisplayName;
  qint32 LT_Options = 0;
};

class TLTO_MaskList : public TSObject {
  SOBJECT_CLASS(TLTO_MaskList)
 public:
  TLTO_MaskList() = default;
  void Load(TSReader& S) override;
  QString Gen_Desc;
  std::unique_ptr<TStringList> Masken;  // sorted
};

class TLTO_MaskReg : public TSObject {
  SOBJECT_CLASS(TLTO_MaskReg)
 public:
  TLTO_MaskReg() = default;
  void Load(TSReader& S) override;
  quint8 LoadVersionHi = 0;
  quint8 LoadVersionLo = 0;
  std::unique_ptr<TColl> LTP_MaskTypes;  // items TLTO_GenericDes (kind in LT_Options)
  std::unique_ptr<TColl> LTP_MaskList;   // items TLTO_MaskList
};

