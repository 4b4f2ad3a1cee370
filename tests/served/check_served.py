#!/usr/bin/env python3
"""The stand-ins that have their real implementation: no production call passes nullptr (or
an empty function) where a served interface or hook is expected, and each hook's setter is
called by production code (where a library registers its classes or where the program starts).

    check_served.py SOURCE_ROOT

Each row of SERVED names what is served and gives the patterns of a production call that
would leave it unserved; ``allowed`` lists the files where a match is the neutral default
itself (a declaration, a base class answer). ``installed`` is a pattern that must match in
some production file outside ``allowed``. Tests, benchmarks, fuzz targets and the build
trees are not production code. To add a served interface, add a row.
"""
import pathlib
import re
import sys

NULL = r"(?:nullptr|NULL|\{\s*\})"

SERVED = [
    {
        "what": "IEGISMapLegend (the legend control of the maps module)",
        "unserved": [r"\bRenderMap\s*\([^;]*?,\s*" + NULL + r"\s*,"],
        # A map drawn off screen into a page has its legend among the page's elements.
        "allowed": ["gis/map/TG_EGIS_MapLayoutDraw.cpp"],
        "installed": r"\bRenderMap\s*\([^;]*?,\s*\w+\s*,",
    },
    {
        "what": "IEGISMapLayoutHost (EGIS_GetMapInfo of the element that shows a map)",
        "unserved": [r"\bEGIS_GetMapInfo\s*\(\s*\)\s*(?:const\s*)?(?:override\s*)?\{\s*return\s+nullptr"],
        "allowed": ["graphics/elements/TG_GraphicElementar.h"],
        "installed": r"\bEGIS_GetMapInfo\s*\(\s*\)\s*override",
    },
    {
        "what": "IQuarloParserGIS (the macro parser's GIS services)",
        "unserved": [r"(?:->|\.)GIS\s*=\s*" + NULL + r"\s*;", r"\bSetDefaultParserGIS\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetDefaultParserGIS\s*\(\s*&",
    },
    {
        "what": "IQuarloParserLayouts (the \"%LAYOUT\" area classification)",
        "unserved": [r"(?:->|\.)Layouts\s*=\s*" + NULL + r"\s*;", r"\bSetDefaultParserLayouts\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetDefaultParserLayouts\s*\(\s*&",
    },
    {
        "what": "IQuarloGISFileLayer (the GIS files of ParserGISPointValue)",
        "unserved": [r"\bSetGISFileLayerOpener\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetGISFileLayerOpener\s*\(\s*&",
    },
    {
        "what": "SetEPSGCodeSource (the EPSG codes of the coordinate library)",
        "unserved": [r"\bSetEPSGCodeSource\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetEPSGCodeSource\s*\(\s*&",
    },
    {
        "what": "SetDictionaryIsEPSGHook (the EPSG dictionaries of the object-type definitions)",
        "unserved": [r"\bSetDictionaryIsEPSGHook\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetDictionaryIsEPSGHook\s*\(\s*\[",
    },
    {
        "what": "IDigitisingGeometryEditor (RegisterDigitisingGeometryEditor)",
        "unserved": [r"\bSetDigitisingEditorFactory\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": ["gui/gis/Quarlo.GeometryEditor.h", "gui/gis/Quarlo.GeometryEditor.cpp"],
        "installed": r"^\s*RegisterDigitisingGeometryEditor\s*\(\s*\)\s*;",
    },
    {
        "what": "IQuarloObjectTransferHost (the project-add method)",
        "unserved": [r"\bHost\s*=\s*" + NULL + r"\s*;"],
        "allowed": ["exchange/import/TG_QuarloObjectTransfer.h"],
        "installed": r"\bFQuarloObjectTransfer->Host\s*=\s*&",
    },
    {
        "what": "IQuarloMapPortalLinkLayers (the map layout)",
        "unserved": [],
        "allowed": ["gis/map/TG_EGIS_MapObjectLinks.h"],
        "installed": r"public\s+IQuarloMapPortalLinkLayers\b",
    },
    {
        "what": "SetPictureElementFactory (a pasted PNG becomes a picture element)",
        "unserved": [r"\bSetPictureElementFactory\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetPictureElementFactory\s*\(\s*&",
    },
    {
        "what": "SetFrameIconSource (the object frames' kind icons from the shared image list)",
        "unserved": [r"\bSetFrameIconSource\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"^\s*InstallFrameIcons\s*\(\s*\)\s*;",
    },
    {
        "what": "SetMaskEditorCoordinateDialog (the coordinate buttons of the input masks)",
        "unserved": [r"\bSetMaskEditorCoordinateDialog\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetMaskEditorCoordinateDialog\s*\(\s*\[",
    },
    {
        "what": "SetObjectTypeManagerHook (the registration dialog's \"More document descriptions\")",
        "unserved": [r"\bSetObjectTypeManagerHook\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetObjectTypeManagerHook\s*\(\s*&ShowObjectTypeManager\s*\)",
    },
    {
        "what": "SetVIRACoordinateConverter (the geothermal search point's conversion)",
        "unserved": [r"\bSetVIRACoordinateConverter\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"\bSetVIRACoordinateConverter\s*\(\s*\[",
    },
    {
        "what": "IUGLLegendClassifier (the AGS legend's classification by the layer queries)",
        "unserved": [r"\bSetUGLLegendClassifier\s*\(\s*" + NULL + r"\s*\)"],
        "allowed": [],
        "installed": r"^\s*InstallAGSLegendClassifier\s*\(\s*\)\s*;",
    },
    {
        "what": "IQuarloGraphicImages (the graphic document)",
        "unserved": [],
        "allowed": ["graphics/pages/Quarlo.GraphicInterface.h"],
        "installed": r"public\s+IQuarloGraphicImages\b",
    },
    {
        "what": "IQuarloMesProgramParameters (the report-table element)",
        "unserved": [],
        "allowed": ["graphics/reportmodel/TG_ReportKinds.h"],
        "installed": r"public\s+IQuarloMesProgramParameters\b",
    },
    {
        "what": "IQuarloCompListParameters (the measurement data type)",
        "unserved": [],
        "allowed": ["tables/TG_CompList.h"],
        "installed": r"public\s+IQuarloCompListParameters\b",
    },
    {
        "what": "IQuarloSectionLineLayer and IQuarloSectionDocuments (the 3D section export's map sources)",
        "unserved": [],
        "allowed": [],
        "installed": r"public\s+IQuarloSectionDocuments\b",
    },
    {
        "what": "IQuarloLayerPreviewFrame (the single-object frame)",
        "unserved": [],
        "allowed": ["graphics/documents/TG_GraphicEditHooks.h"],
        "installed": r"public\s+IQuarloLayerPreviewFrame\b",
    },
]

SKIPPED = {"tests", "bench", "fuzz", "build", ".git", "docs", "scripts", "resources"}
SUFFIXES = {".cpp", ".h"}


def production_files(root):
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root)
        if rel.parts[0] in SKIPPED or rel.parts[0].startswith("build") or path.suffix not in SUFFIXES:
            continue
        if path.is_file():
            yield rel.as_posix(), path


def without_comments(text):
    # Line comments and block comments go; string contents stay (no pattern matches inside them
    # in practice, and a stripped string could join two calls).
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = pathlib.Path(sys.argv[1])
    sources = {rel: without_comments(path.read_text(encoding="utf-8", errors="replace"))
               for rel, path in production_files(root)}
    faults = []
    for row in SERVED:
        for pattern in row["unserved"]:
            rx = re.compile(pattern, re.M)
            for rel, text in sources.items():
                if rel in row["allowed"]:
                    continue
                for m in rx.finditer(text):
                    line = text.count("\n", 0, m.start()) + 1
                    faults.append(f"{rel}:{line}: {row['what']} is served, but this passes none: {m.group(0).strip()}")
        rx = re.compile(row["installed"], re.M)
        if not any(rx.search(text) for rel, text in sources.items() if rel not in row["allowed"]):
            faults.append(f"{row['what']}: no production code installs it (pattern {row['installed']})")
    for f in faults:
        print(f)
    print(f"{len(SERVED)} served interfaces checked over {len(sources)} production files: "
          f"{'faults found' if faults else 'none unserved'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
