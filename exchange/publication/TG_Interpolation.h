/*
 * Declares the settings as property classes that nest into a tree: a monitoring holds processes,
 * and a process holds data sources, output themes and difference calculations. The accessors the
 * methods rely on, such as Name() and SetName(), come from the QUARLO_PROPERTIES lists, so
 * renaming an entry there changes the interface. Constructors are protected, so outside code
 * cannot build the objects directly; list items are appended with AddItemOf. Kriging, variogram
 * and label settings stand in lists of their own and are looked up by name. The script templates
 * form a second tree with its own file.
 */
#pragma once
// The configuration of surface interpolations calculated with an outside gridding program:
// the tree of a monitoring (calculations, their data sources with measuring points, output
// themes, difference calculations), the kriging, variogram and label settings, the argument
// texts of the program's scripting language ("name:=value", numbers with "."), the
// data-source text files; and the script templates of the program (959, 958) with the
// conversion of old template files.

#include <QStringList>
#include <functional>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_DocumentRecords.h"

// One output theme, as it is filled by TGClass_InterpolSrfThemes::AddTheme from a list of texts.
// Level is the one real number among the properties, so it is the one text that is strictly
// converted.
class TGClass_InterpolSrfTheme : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfTheme, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, Visible), (String, 2, Name), (Real, 3, Level), (String, 4, Typ), (String, 5, LVL),
                    (String, 6, GTL), (String, 7, GTL2), (String, 8, DatName), (String, 9, LabelTyp))
 public:
  QString GetUserClassName() override;

 protected:
  TGClass_InterpolSrfTheme() = default;
};

// The list type is shared: a process and each of its difference calculations own one, and the
// AddTheme of both ends here.
class TGClass_InterpolSrfThemes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfThemes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InterpolSrfTheme, tcfb_allbuttons))
 public:
  QString GetUserClassName() override { return QStringLiteral("Ausgabethemen"); }
  // Appends a theme from the list: type, level, name, LVL, GTL, visibility, then GTL2, data
  // name and label type when present. Fewer than six items raise the list-index error (the
  // theme appended so far stays); a level that is no number raises a conversion error.
  TGClass_InterpolSrfTheme* AddTheme(const TStringList& AList);

 protected:
  TGClass_InterpolSrfThemes() = default;
};

// The name is the key by which SetMespointInvid finds the point. An empty Invid marks a point not
// yet assigned to an object; a filled one also yields the project through InvidProjectID.
// Description is not part of the data-source file.
class TGClass_InterpolSrfMespoint : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfMespoint, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (String, 2, Description), (String, 3, Invid))
 protected:
  TGClass_InterpolSrfMespoint() = default;
};

// The order of the points counts: NeedReadInvid looks at the first one, and the file is written in
// list order.
class TGClass_InterpolSrfMespointList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfMespointList, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InterpolSrfMespoint, tcfb_allbuttons))
 protected:
  TGClass_InterpolSrfMespointList() = default;
};

// A set of measuring points with the description of where their data comes from. FileName must be
// set before reading or writing; it is not stored in the text file itself, so it does not change
// when the file is read.
class TGClass_InterpolSrfDatasource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfDatasource, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (String, 2, ObjectType), (String, 3, MespointTab),
                    (String, 4, MespointIdentField), (String, 5, MespointTyp), (String, 6, DataType),
                    (String, 7, DataParameter), (Child, 8, MespointList, TGClass_InterpolSrfMespointList),
                    (String, 9, FileName))
 public:
  QString GetUserClassName() override;
  // Does nothing when no point has this name.
  void SetMespointInvid(const QString& AName, const QString& AInvid);
  // True when the Invids still have to be looked up, judged by the first point.
  bool NeedReadInvid() const;
  // Replaces the contents of AList by the distinct projects of the points; each entry can be
  // handed to GetInvidListForPrjid to get that project's points.
  void GetPrjidList(TStringList& AList) const;
  // Replaces the contents of AList by "invid;name" entries; points without an Invid are left out.
  void GetInvidListForPrjid(const QString& APrjid, TStringList& AList) const;
  // The data-source file: seven lines of properties 1 to 7, then "name;invid" per point.
  void WriteTextFile() const;
  // Needs at least seven lines. The points are appended to MespointList.
  void ReadDatasource();

 protected:
  TGClass_InterpolSrfDatasource() = default;
};

// The order has a meaning here: the process takes the file of the first source for MNrFile and
// that of the second for OfwFile. Sorting the list or inserting at the front changes both.
class TGClass_InterpolSrfDatasourceList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfDatasourceList, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InterpolSrfDatasource, tcfb_allbuttons))
 public:
  QString GetUserClassName() override { return QStringLiteral("Datenquellen"); }

 protected:
  TGClass_InterpolSrfDatasourceList() = default;
};

// A further calculation below a process. It has its own themes and file names, but neither data
// sources nor an area; those are found only in the process.
class TGClass_InterpolSrfSubProcDifference : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfSubProcDifference, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Byte, 2, Active, 0), (String, 3, Typ), (String, 4, Section),
                    (String, 5, DatPraefix), (String, 6, ControlGrid), (String, 7, SubtractGrid), (String, 8, BlankFile),
                    (String, 9, TimeStampFile), (String, 10, TimeStampName), (Child, 11, Themes, TGClass_InterpolSrfThemes))
 public:
  QString GetUserClassName() override;
  // Prefix and time-stamp file are joined without a separator: "gw_" and "2020" give "gw_2020". A
  // separator has to be part of one of them, and no path or extension is added.
  QString GetDestFileBaseName() const { return DatPraefix() + TimeStampFile(); }
  TGClass_InterpolSrfTheme* AddTheme(const TStringList& AList) { return Themes()->AddTheme(AList); }

 protected:
  TGClass_InterpolSrfSubProcDifference() = default;
};

class TGClass_InterpolSrfSubProcDifferences : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfSubProcDifferences, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InterpolSrfSubProcDifference, tcfb_allbuttons))
 public:
  QString GetUserClassName() override { return QStringLiteral("weitere Berechnungen"); }

 protected:
  TGClass_InterpolSrfSubProcDifferences() = default;
};

// One calculation: its area, grid size, data sources, themes and the difference calculations that
// follow from it. The limits are stored as xmin, xmax, ymin, ymax, while CornersAsString gives
// both minima first, so code that splits its text must not use the property order.
class TGClass_InterpolSrfProcess : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfProcess, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Byte, 2, Active, 0), (String, 3, Typ), (String, 4, Section),
                    (String, 5, DatPraefix), (Child, 6, Datasources, TGClass_InterpolSrfDatasourceList),
                    (Real, 7, XMin), (Real, 8, XMax), (Real, 9, YMin), (Real, 10, YMax), (Int32, 11, Rows),
                    (Int32, 12, Cols), (String, 13, AdditionalData), (String, 14, BlankFile),
                    (String, 15, Interpolation), (Int32, 16, SmoothContours),
                    (Child, 17, Themes, TGClass_InterpolSrfThemes), (String, 18, TimeStampFile),
                    (String, 19, TimeStampName), (Child, 20, SubProcDifferences, TGClass_InterpolSrfSubProcDifferences))
 public:
  QString GetUserClassName() override;
  void TreeViewUI_CreateChildNodes() override;
  // "xmin/ymin/xmax/ymax" with "." as the decimal separator.
  QString CornersAsString() const;
  // The area as arguments, with a leading comma so that it can be appended to an argument list.
  // Built from CornersAsString, so a change to that format reaches this text too.
  QString GetArea() const;
  QString GetDestFileBaseName() const { return DatPraefix() + TimeStampFile(); }
  // Empty when the process has no data source.
  QString MNrFile() const;
  // Empty when the process has fewer than two data sources.
  QString OfwFile() const;
  // Reads the file of every source in list order. As each read appends points, this is meant for
  // sources whose point lists are empty.
  void ReadDatasources();
  TGClass_InterpolSrfTheme* AddTheme(const TStringList& AList) { return Themes()->AddTheme(AList); }

 protected:
  TGClass_InterpolSrfProcess() = default;
};

class TGClass_InterpolSrfProcesses : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfProcesses, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InterpolSrfProcess, tcfb_allbuttons))
 public:
  QString GetUserClassName() override { return QStringLiteral("Berechnungen"); }

 protected:
  TGClass_InterpolSrfProcesses() = default;
};

// The root of the calculation tree. Its only child node in the tree view is the list of processes;
// the paths and the prefix are plain texts that no method here combines.
class TGClass_InterpolSrfMonitoring : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfMonitoring, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Database), (String, 2, MonitoringPath), (String, 3, DataPath), (String, 4, DatPraefix),
                    (Child, 5, Processes, TGClass_InterpolSrfProcesses))
 public:
  QString GetUserClassName() override { return QStringLiteral("Monitoring"); }
  void TreeViewUI_CreateChildNodes() override;
  // The name of the first process of this type; an empty text means either no such process or one
  // without a name.
  QString GetProcessName(const QString& ATyp) const;

 protected:
  TGClass_InterpolSrfMonitoring() = default;
};

// Search and anisotropy settings of one kriging variant. SearchDataPerSect doubles as the switch
// for the search: below 0 the other search values are ignored.
class TGClass_InterpolSrfKriging : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfKriging, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Typ), (String, 2, Name), (Int32, 3, SearchDataPerSect), (Int32, 4, SearchMinData),
                    (Int32, 5, SearchMaxEmpty), (Int32, 6, SearchRad1), (Int32, 7, SearchRad2), (Real, 8, SearchAngle),
                    (Real, 9, AnisotropyRatio), (Real, 10, AnisotropyAngle), (String, 11, VariogramNames))
 public:
  // The arguments that differ from the neutral values, each with a leading comma; may be empty.
  QString GetOptions() const;

 protected:
  TGClass_InterpolSrfKriging() = default;
};

// An entry is identified by type and name together, so the same name may occur once under each
// type. With a repeated pair only the first entry can be found.
class TGClass_InterpolSrfInterpolations : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfInterpolations, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InterpolSrfKriging, tcfb_allbuttons))
 public:
  TGClass_InterpolSrfKriging* FindInterpolation(const QString& ATyp, const QString& AName) const;

 protected:
  TGClass_InterpolSrfInterpolations() = default;
};

class TGClass_InterpolSrfVariogram : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfVariogram, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, VarioType), (String, 2, Name), (Real, 3, Param1), (Real, 4, Param2), (Real, 5, Power),
                    (Real, 6, AnisotropyRatio), (Real, 7, AnisotropyAngle))
 public:
  // Unlike GetOptions, starts without a comma and writes the anisotropy even at its neutral
  // values.
  QString GetVariogram() const;

 protected:
  TGClass_InterpolSrfVariogram() = default;
};

class TGClass_InterpolSrfVariograms : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfVariograms, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InterpolSrfVariogram, tcfb_allbuttons))
 public:
  // Ignores case; the caller has to expect null for an unknown name.
  TGClass_InterpolSrfVariogram* FindVariogram(const QString& AVariogramName) const;

 protected:
  TGClass_InterpolSrfVariograms() = default;
};

// Label settings with a variogram of their own, held as a child and independent of the list in
// TGClass_InterpolSrfVariograms.
class TGClass_InterpolSrfLabel : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfLabel, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Int32, 2, CurveTolerance), (Int32, 3, LabelLabelDist), (Int32, 4, LabelEdgeDist),
                    (Byte, 5, OrientLabelsUphill), (String, 6, LabelFontFace), (Int32, 7, LabelFontSize),
                    (Int32, 8, LabelFreqFirst), (Int32, 9, LabelFreqSet), (Int32, 10, LabelFreqSkip),
                    (Child, 11, InterpolSrfVariogram, TGClass_InterpolSrfVariogram))
 public:
  // A negative value in any of the three marks the frequencies as not set, while 0 is a real
  // value: 0, 1, 0 gives true and 0, 1, -1 gives false. GetFrequencies does not test this and
  // would write the -1, so ask here first.
  bool HasFrequencies() const { return LabelFreqFirst() >= 0 && LabelFreqSet() >= 0 && LabelFreqSkip() >= 0; }
  // The three arguments separated by commas, without a leading one.
  QString GetFrequencies() const;

 protected:
  TGClass_InterpolSrfLabel() = default;
};

class TGClass_InterpolSrfLabels : public TG_Quarlo {
  QUARLO_CLASS(TGClass_InterpolSrfLabels, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_InterpolSrfLabel, tcfb_allbuttons))
 public:
  // Ignores case; gives null for an unknown name.
  TGClass_InterpolSrfLabel* FindLabel(const QString& AName) const;

 protected:
  TGClass_InterpolSrfLabels() = default;
};

// --- the script templates -------------------------------------------------------------------

class TGClass_SurferScriptContainer : public TG_Quarlo {
  // Holds the scripts together with the program that runs them. The two defaults are the preset
  // path and argument of that program.
  QUARLO_CLASS(TGClass_SurferScriptContainer, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ScripterPath, QStringLiteral("C:\\program files\\golden software\\surfer\\scripter\\scripter.exe")),
                    (String, 2, ScripterExecuteParam, QStringLiteral("-x")), (Child, 3, Scripts, TGClass_CommandScripts))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  void InitHelp() override { SetHelpClassID(7280); }
  QString GetFrameMainHint() override;

 protected:
  TGClass_SurferScriptContainer() = default;
};

// The object that is stored in the template file: the container with the scripts hangs below it as
// its only property. Prepare fills it from the file and UpdateToFile writes it back.
class TGClass_InterpolationExport : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_InterpolationExport, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ScriptContainer, TGClass_SurferScriptContainer))
 public:
  // Whether Prepare found a template file at its last call; false until then. It is not a property
  // and so has no place in the stored data.
  bool ScriptsOK = false;
  // The template file of the installation; tests set it (empty: the core configuration's).
  static QString& TemplateFileOverride();
  // The override if one is set, else the configured path; empty when there is no configuration,
  // which Prepare takes as "no scripts".
  static QString TemplateFile();

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 338; }
  QString GetClassFileName() override { return FClassFileName; }
  void SetClassFileName(const QString& Value) override { FClassFileName = Value; }
  TGClass_SurferScriptContainer* GetScriptContainer() const { return ScriptContainer(); }
  // A shortcut through the container; it follows the child pointer without a test, so the
  // container has to exist.
  TGClass_CommandScripts* GetScripts() const { return ScriptContainer()->Scripts(); }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // Looks for the file anew at each call and returns the new value of ScriptsOK.
  bool Prepare();
  // Writes to the path of TemplateFile and not to that of GetClassFileName.
  void UpdateToFile();
  // A file of the old format (major version 2 or below) is converted once the user agrees:
  // it is kept as ".bak" and nothing is loaded; else 1044.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;

 protected:
  TGClass_InterpolationExport() = default;
  // The file this object belongs to. Loading an old format takes the path of the file to rename
  // and of its backup from here, so it has to be set before the stream is read.
  QString FClassFileName;
};
