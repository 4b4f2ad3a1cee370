#pragma once
// Quick-view selectors: small value holders by which a layout offers one adjustable
// parameter (a scale, a time window, a text, co-ordinates ...) to the quick view and to
// portal requests. The selector only holds values; the element, layer collection, site plan
// or document that handles it copies its values in and applies them. This header holds the
// base, the element references of the bound selectors and the selectors that are not tied
// to a chart axis, with the two time-line selectors whose HTML templates the service
// configuration holds; the axis family is in TG_QVC_AxisSelectors.h.

#include "graphics/dataseqelement/Quarlo.QVRangeSelector.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/reports/Quarlo.QVReportSelectors.h"
#include <QList>
#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_TableComputeTypes.h"

class TStringList;

// --- base --------------------------------------------------------------------------------

class TGClass_QVC_Elementar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVC_Elementar, TG_Quarlo)
 public:
  void InitRuntime() override;
  // The handler the owning graphic document names for this selector; nullptr outside a
  // document.
  TG_Quarlo* GetFrameInfoHandler() override;

  // Appends the selector's current values to a calculation record (numeric id and value
  // text), so the layout's text macros can show them; the base appends nothing.
  virtual void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars* ACalculatedLocTypeVars);

  // The number of values taken from a portal request (-1: none); one description line per
  // value is appended to AList when given, in value order.
  virtual qint32 GetPortalParameterInfo(TStringList* AList);
  // The name by which a portal line may address the selector instead of its class id.
  virtual QString GetPortalName();
  // Sets the properties from the value texts of a portal line, in order. All or nothing:
  // values that do not fit (too few, not a number, out of range) change nothing and the
  // answer is false; a selector that takes no portal values answers false.
  virtual bool AssignPortalParams(const TStringList& Params);
  // Writes the current values as "Param1=...", "Param2=" ...; the base writes nothing.
  virtual void GetPortalParams(TStringList& Params);
  virtual QString GetPortalFrameHTML();
  virtual void SetPortalFrameHTML(const QString& AValue);

 protected:
  TGClass_QVC_Elementar() = default;
};

// A selector whose portal HTML is one string property.
class TGClass_QVC_WithFrameHTML : public TGClass_QVC_Elementar {
  QUARLO_ABSTRACT_CLASS(TGClass_QVC_WithFrameHTML, TGClass_QVC_Elementar)
 public:
  QString GetPortalFrameHTML() override { return GetPVString(FrameHTMLIdent()); }
  void SetPortalFrameHTML(const QString& AValue) override { SetPVString(FrameHTMLIdent(), AValue); }

 protected:
  TGClass_QVC_WithFrameHTML() = default;
  virtual int FrameHTMLIdent() const = 0;
};

// --- element references ------------------------------------------------------------------

// One candidate element for a selector bound to a single element. The two targets are not
// owned and not stored.
class TGClass_QVC_ElementReference : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVC_ElementReference, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ReferenceName))
 public:
  void InitRuntime() override;
  // Copies both targets, so that AssignClass copies name and targets.
  void AssignRuntime(TG_Quarlo* Source) override;
  TG_Quarlo* ElementarReference = nullptr;  // the element
  TG_Quarlo* DetailReference = nullptr;     // a part of it (one series ...), or nullptr

 protected:
  TGClass_QVC_ElementReference() = default;
};

class TGClass_QVC_ElementReferences : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVC_ElementReferences, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QVC_ElementReference))
 public:
  TGClass_QVC_ElementReference* AddReference(const QString& AReferenceName, TG_Quarlo* AElementarReference,
                                             TG_Quarlo* ADetailReference);
  // Clears AList and adds each reference's name with the reference attached, in order,
  // inside one update bracket.
  void BuildList(TStringList& AList);

 protected:
  TGClass_QVC_ElementReferences() = default;
};

// A selector bound to one element: the chosen reference lives at run time only; property 1
// stores its name.
class TGClass_QVC_BoundSelector : public TGClass_QVC_Elementar {
  QUARLO_ABSTRACT_CLASS(TGClass_QVC_BoundSelector, TGClass_QVC_Elementar)
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  TGClass_QVC_ElementReference* QVC_ElementReference() const { return FQVC_ElementReference.get(); }

 protected:
  TGClass_QVC_BoundSelector() = default;
  TQuarloPtr<TGClass_QVC_ElementReference> FQVC_ElementReference;
};

// The description of the portal values of the selector class registered under ClassID:
// their count (-1 for an unregistered class, one not built or one that is no selector),
// with the user class name and image of the class (message 2893 and -1 otherwise) and one
// line per value in AList when given.
qint32 QuickViewParameterInfo(quint16 ClassID, QString& UserClassName, qint32& ImageIndex, TStringList* AList);

// --- time-line selectors with HTML templates -------------------------------------------

// The time units of a relative time window (stored as a byte): TTimeRange of the tables.

// A time window that ends now and starts StartRelative units back.
class TGClass_QVC_TimeLineStartRelative : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_TimeLineStartRelative, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((Enum, 1, StartRelativeType, TTimeRange, tiaxrt_years),
                    (Plain(Byte), 2, StartRelative, 10),
                    (String, 3, FrameHTML))
 public:
  // The count is stored in a byte: values above 255 keep their low bits.
  quint32 StartRelative() const { return GetPVWord32(2); }
  void SetStartRelative(quint32 AValue) { SetPVWord32(2, AValue); }
  TTimeRange GetStartRelativeType() const { return StartRelativeType(); }

  void InitHelp() override { SetHelpClassID(3697); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 139; }
  quint16 GetClassChangeMsg() override { return 203; }
  // Two values: the count ("Value"), then the unit code ("Start type": 0 minutes, 1 hours,
  // 2 days, 3 months, any other integer years).
  qint32 GetPortalParameterInfo(TStringList* AList) override;
  QString GetPortalName() override;
  // Exactly two integers, the count 0 to 255.
  bool AssignPortalParams(const TStringList& Params) override;

 protected:
  TGClass_QVC_TimeLineStartRelative() = default;
  int FrameHTMLIdent() const override { return 3; }
};

// One calculated variable of a selector: its number and its value text.
struct TQVC_CalculatedVar {
  quint16 ID = 0;
  QString Value;
};

// An absolute time window.
class TGClass_QVC_TimeLineAxisRange : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_TimeLineAxisRange, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((DateTime, 1, StartAbsolute, DefaultStartAbsolute()),
                    (DateTime, 2, EndAbsolute, DefaultEndAbsolute()),
                    (String, 3, FrameHTML))
  // 1 January of last year and of next year, 00:00.
  static TDateTime DefaultStartAbsolute();
  static TDateTime DefaultEndAbsolute();

 public:
  void InitHelp() override { SetHelpClassID(4335); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 139; }
  quint16 GetClassChangeMsg() override { return 203; }
  qint32 GetPortalParameterInfo(TStringList* AList) override;
  QString GetPortalName() override;
  // Two values, each a date-time serial number (comma or point) or the fixed form
  // "dd.mm.yyyy[ hh:nn:ss.zzz]"; an empty value is serial 0.
  bool AssignPortalParams(const TStringList& Params) override;
  // Clears Params: "Param1=" start, "Param2=" end, in the locale's date-time display form.
  void GetPortalParams(TStringList& Params) override;
  // The eight date variables of the window, in order: 55 start, 56 end, 65 Monday 00:00 of
  // the start's week, 66 Sunday 23:59:59.999 of the end's week, 57 first day of the start's
  // month, 58 last day of the end's month, 59 1 January of the start's year, 60 31 December
  // of the end's year; each a serial number with a dot.
  QList<TQVC_CalculatedVar> CalculatedDateVars() const;
  // The eight date variables appended to the record.
  void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars* ACalculatedLocTypeVars) override;

  // The date rule of portal values; false for a text that gives no possible date.
  static bool PortalTextToDateTime(const QString& AText, TDateTime& AValue);

 protected:
  TGClass_QVC_TimeLineAxisRange() = default;
  int FrameHTMLIdent() const override { return 3; }
};

// --- selectors not tied to a chart axis --------------------------------------------------

// The text of one text or variable-text element.
class TGClass_QVC_TextSelElement : public TGClass_QVC_BoundSelector, public IQuarloQVTextSelector {
  QUARLO_CLASS(TGClass_QVC_TextSelElement, TGClass_QVC_BoundSelector)
  QUARLO_PROPERTIES((String, 1, ElementName),
                    (String, 2, Text),
                    (Bool, 3, AsRTF))
 public:
  // --- IQuarloQVTextSelector (the text elements read and write the selector through it)
  TG_Quarlo* QVC_ReferencedElement() const override {
    return QVC_ElementReference() ? QVC_ElementReference()->ElementarReference : nullptr;
  }
  QString QVC_Text() const override { return Text(); }
  void QVC_SetText(const QString& AText) override { SetText(AText); }
  void QVC_SetAsRTF(bool AValue) override { SetAsRTF(AValue); }
  // Every kind: the selector keeps no set of element kinds yet.
  bool QVC_ElementTypeIncluded(TG_Quarlo*, quint16) const override { return true; }
  void QVC_AddReference(TG_Quarlo* References, const QString& AName, TG_Quarlo* AElement) override;
  void InitHelp() override { SetHelpClassID(3663); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 202; }

 protected:
  TGClass_QVC_TextSelElement() = default;
};

// The parameter-axis interval of one data sequence (or one of its series): the element and
// serie of the chosen reference, read and written by the data-sequence element through
// IQuarloQVRangeSelector.
class TGClass_QVC_DataSeqRangeSelElement : public TGClass_QVC_BoundSelector, public IQuarloQVRangeSelector {
  QUARLO_CLASS(TGClass_QVC_DataSeqRangeSelElement, TGClass_QVC_BoundSelector)
  QUARLO_PROPERTIES((String, 1, ElementName),
                    (Real, 2, UserFrom),
                    (Real, 3, UserTo, 100),
                    (String, 4, FrameHTML))
 public:
  // --- IQuarloQVRangeSelector
  TG_Quarlo* QVC_ReferencedElement() const override {
    return QVC_ElementReference() ? QVC_ElementReference()->ElementarReference : nullptr;
  }
  TG_Quarlo* QVC_ReferencedDetail() const override {
    return QVC_ElementReference() ? QVC_ElementReference()->DetailReference : nullptr;
  }
  double QVC_UserFrom() const override { return UserFrom(); }
  double QVC_UserTo() const override { return UserTo(); }
  void QVC_SetUserRange(double AFrom, double ATo) override {
    SetUserFrom(AFrom);
    SetUserTo(ATo);
  }
  // The selector serves data sequences only (the element kind 35), whatever set is given:
  // the document keeps no set of element kinds yet.
  bool QVC_ElementTypeIncluded(TG_Quarlo*, quint16 AKind) const override { return AKind == QLOT_DrawDataSequence; }
  // Adds the reference (name, element and serie) to a TGClass_QVC_ElementReferences list.
  void QVC_AddRangeReference(TG_Quarlo* References, const QString& AName, TG_Quarlo* AElement,
                             TG_Quarlo* ADetail) override;
  void InitHelp() override { SetHelpClassID(3674); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 55; }
  quint16 GetClassChangeMsg() override { return 213; }
  QString GetPortalFrameHTML() override { return FrameHTML(); }
  void SetPortalFrameHTML(const QString& AValue) override { SetFrameHTML(AValue); }

 protected:
  TGClass_QVC_DataSeqRangeSelElement() = default;
};

// A named selection parameter defined inside an element; the document applies it.
class TGClass_QVC_SelectionSelElement : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_SelectionSelElement, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((String, 1, SelectorName),
                    (String, 2, Param),
                    (String, 3, FrameHTML))
 public:
  void InitHelp() override { SetHelpClassID(4276); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 119; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The selector object found under SelectorName (not owned); nullptr when none.
  TG_Quarlo* SelectorInstance = nullptr;

 protected:
  TGClass_QVC_SelectionSelElement() = default;
  int FrameHTMLIdent() const override { return 3; }
};

class TGClass_QVC_PrintPageStartNumber : public TGClass_QVC_Elementar {
  QUARLO_CLASS(TGClass_QVC_PrintPageStartNumber, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((Word16, 1, StartNumber, 1))
 public:
  void InitHelp() override { SetHelpClassID(3666); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 202; }

 protected:
  TGClass_QVC_PrintPageStartNumber() = default;
};

// The vertical and the horizontal scale: one denominator, taken from a portal line too.
class TGClass_QVC_ScaleParamsScale : public TGClass_QVC_WithFrameHTML {
  QUARLO_ABSTRACT_CLASS(TGClass_QVC_ScaleParamsScale, TGClass_QVC_WithFrameHTML)
 public:
  quint16 GetClassChangeMsg() override { return 206; }
  // One value: the user class name.
  qint32 GetPortalParameterInfo(TStringList* AList) override;
  // The user class name, in the current user-interface language.
  QString GetPortalName() override { return GetUserClassName(); }
  // At least one value; the first, an integer of 1 or more, becomes Scale.
  bool AssignPortalParams(const TStringList& Params) override;

 protected:
  TGClass_QVC_ScaleParamsScale() = default;
  int FrameHTMLIdent() const override { return 2; }
};

class TGClass_QVC_ScaleParamsVerScale : public TGClass_QVC_ScaleParamsScale {
  QUARLO_CLASS(TGClass_QVC_ScaleParamsVerScale, TGClass_QVC_ScaleParamsScale)
  QUARLO_PROPERTIES((Word32, 1, Scale, 100),
                    (String, 2, FrameHTML))
 public:
  void InitHelp() override { SetHelpClassID(3653); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 5; }

 protected:
  TGClass_QVC_ScaleParamsVerScale() = default;
};

class TGClass_QVC_ScaleParamsHorScale : public TGClass_QVC_ScaleParamsScale {
  QUARLO_CLASS(TGClass_QVC_ScaleParamsHorScale, TGClass_QVC_ScaleParamsScale)
  QUARLO_PROPERTIES((Word32, 1, Scale, 100),
                    (String, 2, FrameHTML))
 public:
  void InitHelp() override { SetHelpClassID(3656); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 80; }

 protected:
  TGClass_QVC_ScaleParamsHorScale() = default;
};

class TGClass_QVC_ListComparison : public TGClass_QVC_Elementar, public IQuarloQVReportSelector {
  QUARLO_CLASS(TGClass_QVC_ListComparison, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((String, 1, ListGroup),
                    (String, 2, Listname))
 public:
  void QVC_SetRuntimeDataType(const QString& ADataType) override { DataType = ADataType; }
  void QVC_SetWithDataTypeSelect(bool) override {}
  void InitHelp() override { SetHelpClassID(3685); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 131; }
  quint16 GetClassChangeMsg() override { return 203; }
  QString DataType;  // filled by the report that handles it

 protected:
  TGClass_QVC_ListComparison() = default;
};

class TGClass_QVC_MesProgram : public TGClass_QVC_Elementar, public IQuarloQVReportSelector {
  QUARLO_CLASS(TGClass_QVC_MesProgram, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((String, 1, DatType),
                    (String, 2, MesProgram))
 public:
  void QVC_SetRuntimeDataType(const QString&) override {}
  void QVC_SetWithDataTypeSelect(bool AWithSelect) override { WithDatTypeSelect = AWithSelect; }
  void InitRuntime() override;
  void InitHelp() override { SetHelpClassID(8483); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 390; }
  quint16 GetClassChangeMsg() override { return 203; }
  bool WithDatTypeSelect = true;  // the frame offers the data type

 protected:
  TGClass_QVC_MesProgram() = default;
};

// Scale and start of the master site plan.
class TGClass_QVC_SiteplanScale : public TGClass_QVC_Elementar {
  QUARLO_CLASS(TGClass_QVC_SiteplanScale, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((Real, 1, MapScale, 25000),
                    (Real, 2, MinX),
                    (Real, 3, MinY))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 185; }
  quint16 GetClassChangeMsg() override { return 244; }
  void SetParams(double AMapScale, double AMinX, double AMinY, double AStartStep);
  double StartStep = 0;  // the site plan's fit step

 protected:
  TGClass_QVC_SiteplanScale() = default;
};

class TGClass_QVC_MapRotation : public TGClass_QVC_Elementar {
  QUARLO_CLASS(TGClass_QVC_MapRotation, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((Word16, 1, Angle))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 493; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QVC_MapRotation() = default;
};

// The start co-ordinates of the document's special search function.
class TGClass_QVC_Coordinates : public TGClass_QVC_Elementar {
  QUARLO_CLASS(TGClass_QVC_Coordinates, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((Real, 1, X),
                    (Real, 2, Y))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 350; }
  quint16 GetClassChangeMsg() override { return 321; }
  qint32 GetPortalParameterInfo(TStringList* AList) override;
  QString GetPortalName() override;
  // Two numbers (comma or point as decimal separator, blanks trimmed): X and Y.
  bool AssignPortalParams(const TStringList& Params) override;

 protected:
  TGClass_QVC_Coordinates() = default;
};

// The quick-setting layers of the document (its frame lists them).
class TGClass_QVC_Layers : public TGClass_QVC_Elementar {
  QUARLO_CLASS(TGClass_QVC_Layers, TGClass_QVC_Elementar)
 public:
  void InitHelp() override { SetHelpClassID(8775); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 11; }
  quint16 GetClassChangeMsg() override { return 0; }

 protected:
  TGClass_QVC_Layers() = default;
};
