#pragma once
// The quick-view selector base and the six selector classes whose HTML templates the
// service configuration holds: vertical and horizontal scale, data-sequence interval,
// time line of the last units, time interval and selection parameter. Here they carry
// their values and their portal HTML; the layouts that apply them come with the graphic
// documents.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"

class TStringList;

class TGClass_QVC_Elementar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVC_Elementar, TG_Quarlo)
 public:
  void InitRuntime() override;
  // The number of values taken from a portal request (-1: none); one description line per
  // value is appended to AList when given.
  virtual qint32 GetPortalParameterInfo(TStringList* AList);
  virtual QString GetPortalName();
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

class TGClass_QVC_ScaleParamsVerScale : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_ScaleParamsVerScale, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((Word32, 1, Scale, 100),
                    (Plain(String), 2, Prop2))
 public:
  void InitHelp() override { SetHelpClassID(3653); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 206; }

 protected:
  TGClass_QVC_ScaleParamsVerScale() = default;
  int FrameHTMLIdent() const override { return 2; }
};

class TGClass_QVC_ScaleParamsHorScale : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_ScaleParamsHorScale, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((Word32, 1, Scale, 100),
                    (Plain(String), 2, Prop2))
 public:
  void InitHelp() override { SetHelpClassID(3656); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 206; }

 protected:
  TGClass_QVC_ScaleParamsHorScale() = default;
  int FrameHTMLIdent() const override { return 2; }
};

class TGClass_QVC_DataSeqRangeSelElement : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_DataSeqRangeSelElement, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((Plain(String), 1, Prop1),
                    (Plain(Real), 2, Prop2),
                    (Plain(Real), 3, Prop3, 100),
                    (Plain(String), 4, Prop4))
 public:
  void InitHelp() override { SetHelpClassID(3674); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 213; }

 protected:
  TGClass_QVC_DataSeqRangeSelElement() = default;
  int FrameHTMLIdent() const override { return 4; }
};

class TGClass_QVC_TimeLineStartRelative : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_TimeLineStartRelative, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((Plain(Byte), 1, StartUnit, 4),  // years
                    (Plain(Byte), 2, StartCount, 10),
                    (Plain(String), 3, FrameHTML))
 public:
  void InitHelp() override { SetHelpClassID(3697); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 139; }

 protected:
  TGClass_QVC_TimeLineStartRelative() = default;
  int FrameHTMLIdent() const override { return 3; }
};

class TGClass_QVC_TimeLineAxisRange : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_TimeLineAxisRange, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((Plain(DateTime), 1, RangeStart, DefaultRangeStart()),
                    (Plain(DateTime), 2, RangeEnd, DefaultRangeEnd()),
                    (Plain(String), 3, FrameHTML))
  // 1 January of last year and of next year.
  static TDateTime DefaultRangeStart();
  static TDateTime DefaultRangeEnd();

 public:
  void InitHelp() override { SetHelpClassID(4335); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 139; }

 protected:
  TGClass_QVC_TimeLineAxisRange() = default;
  int FrameHTMLIdent() const override { return 3; }
};

class TGClass_QVC_SelectionSelElement : public TGClass_QVC_WithFrameHTML {
  QUARLO_CLASS(TGClass_QVC_SelectionSelElement, TGClass_QVC_WithFrameHTML)
  QUARLO_PROPERTIES((Plain(String), 1, Prop1),
                    (Plain(String), 2, Prop2),
                    (Plain(String), 3, Prop3))
 public:
  void InitHelp() override { SetHelpClassID(4276); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 203; }

 protected:
  TGClass_QVC_SelectionSelElement() = default;
  int FrameHTMLIdent() const override { return 3; }
};
