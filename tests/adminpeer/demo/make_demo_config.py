#!/usr/bin/env python3
"""Writes the demonstration configuration that scripts/run copies for the admin peer's demo.

Run from this folder: python3 make_demo_config.py. It is the controller tests' configuration
with its log folder inside the demonstration folder ("$%QUARLOROOT$/LOG", the root being the
program-data folder the controller is started with), a QUARLO.INI, a small system library
(the dictionary registration of the object-type tests, the files an export of no object
type writes and an empty file of SEP import filters), the users and groups (without web
passwords) with the method restrictions of the controller tests in CONFIG/, and the web portal the configuration
names (PORTAL/res, its resource folder, PORTAL/viewer/index.html, the web application's
index page, and PORTAL/WEBSITES/Boreholes, the web site folder of the data pool). The data
pool reads the database "Demo", the first one the admin test peer lists.
"""
import pathlib
import shutil
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
FIXTURES = HERE.parent.parent / 'fixtures'
sys.path.insert(0, str(FIXTURES / 'controller'))
from stream_records import *  # noqa: E402,F401,F403

GROUP = '{6C1A9E52-1D0B-4F55-9E63-2B8A7C0D4E11}'
pool = obj(0, 1212, [string(1, 'Boreholes'), string(2, ''), string(3, 'Demo'), string(4, 'reader'),
                     string(5, ''), string(6, ''), string(7, ''), obj(8, 1215, []),
                     string(11, '{5E2D8C71-0A4B-4D39-A6F2-7C1B9E3D0F84}'),
                     obj(13, 1529, [string(1, '"'), string(2, ';')]), restrictions(14, 0, [], []),
                     localized(15, [(1, 'Bohrungen'), (2, 'Boreholes')])])
webapp = obj(0, 1554, [string(1, 'viewer'), string(2, '$%QUARLOROOT$/PORTAL/viewer/index.html'),
                       restrictions(3, 0, [], []), localized(4, [])])
endpoints = obj(17, 1714, [obj(1, 1711, [restrictions(1, 1, [], [GROUP])]), obj(2, 1712, [restrictions(1, 0, [], [])]),
                           obj(3, 1713, [restrictions(1, 0, [], [])])])
server_config = obj(1, 1227, [
    word32(1, 8091), string(3, '$%QUARLOROOT$/LOG'), string(4, ''), string(5, 'http://localhost:8091'),
    obj(6, 1213, [pool]),
    obj(8, 1342, [string(1, '$%QUARLOROOT$/PORTAL/res'), string(2, ''), obj(3, 1555, [webapp])]),
    string(9, 'Quarlo Server'), byte(10, 2), byte(11, 1),
    # No built-in password: the web administration stays shut until the user sets one.
    obj(12, 1378, [string(1, ''), string(3, 'Administrator'), string(4, '')]),
    string(13, '{9A3F1C2E-7B6D-4E8A-9C0B-1D2E3F4A5B6C}'), string(15, ''), endpoints])
error_stack = obj(2, 1225, [datetime(1, 0.0), obj(2, 1224, [])])
service = obj(0, 1226, [word32(1, 9099), byte(2, 1), obj(3, 1228, [server_config, error_stack])])

write(str(HERE / 'QuarloService.cfg'), header('QuarloServiceConfiguration', 7, 0) + service)
for name in ('QuarloService.templates', 'QuarloService.publisher'):
    shutil.copyfile(FIXTURES / 'controller' / name, HERE / name)
(HERE / 'SYSLIB').mkdir(exist_ok=True)
shutil.copyfile(FIXTURES / 'objecttypes' / 'DICREG.SYS', HERE / 'SYSLIB' / 'DICREG.SYS')
# The files an export of no object type writes: empty object type definitions and input mask
# registration, and the measurement description; the core start needs all three.
for name in ('LTPDEF.SYS', 'MSKREG.SYS', 'INVDEF.SYS'):
    shutil.copyfile(FIXTURES / 'service' / 'syslib-new' / name, HERE / 'SYSLIB' / name)
# The SEP import filters, which the core start reads too: the legacy collection (class 2006)
# with its identifier text, the versions 0.1 and no filter.
(HERE / 'SYSLIB' / 'IMEXFLTR.SYS').write_bytes(
    struct.pack('<HH', 2006, 15) + b'Quarlo20-IXFLTS' + bytes([0, 1]) + struct.pack('<i', 0))
(HERE / 'CONFIG').mkdir(exist_ok=True)
shutil.copyfile(FIXTURES / 'controller' / 'MethodRestrictions.set', HERE / 'CONFIG' / 'MethodRestrictions.set')
# The users and the group of the controller tests, without a web password: a configuration
# given to every new user holds no built-in password.
U1 = '{1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F1}'
U2 = '{2A3B4C5D-6E7F-4081-92A3-B4C5D6E7F802}'
users = obj(1, 1557, [
    obj(0, 1556, [string(1, U1), string(2, 'Anna Berg'), string(3, 'aberg'), byte(4, 1), string(5, 'anna'),
                  string(6, '')]),
    obj(0, 1556, [string(1, U2), string(2, ''), string(3, 'ckoch'), byte(4, 0), string(5, ''), string(6, '')])])
groups = obj(2, 1541, [obj(0, 1560, [string(1, GROUP), string(2, 'Geology'),
                                     obj(3, 1559, [obj(0, 1558, [string(1, U1)]), obj(0, 1558, [string(1, U2)])])])])
(HERE / 'CONFIG' / 'UsersAndGroups.set').write_bytes(header('QUARLO-USERSANDGROUPS', 2, 0) + obj(0, 1535, [users, groups]))
(HERE / 'PORTAL' / 'res').mkdir(parents=True, exist_ok=True)
(HERE / 'PORTAL' / 'res' / 'portal.css').write_text(
    "/* The portal's resources of the demonstration configuration: its style sheet. */\n"
    "body { font-family: sans-serif; margin: 2em; color: #232629; }\n"
    "h1 { font-size: 1.4em; color: #1d99f3; }\n")
(HERE / 'PORTAL' / 'viewer').mkdir(parents=True, exist_ok=True)
(HERE / 'PORTAL' / 'viewer' / 'index.html').write_text(
    '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Quarlo viewer</title>\n'
    '<link rel="stylesheet" href="../res/portal.css">\n</head>\n<body>\n<h1>Quarlo viewer</h1>\n'
    '<p>The demonstration service\'s web application. The map and the boreholes of the data pool\n'
    '"Boreholes" are shown here once a real Quarlo service runs this configuration.</p>\n</body>\n</html>\n')
(HERE / 'PORTAL' / 'WEBSITES' / 'Boreholes').mkdir(parents=True, exist_ok=True)
(HERE / 'PORTAL' / 'WEBSITES' / 'Boreholes' / 'index.html').write_text(
    '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Boreholes</title>\n'
    '<link rel="stylesheet" href="../../res/portal.css">\n</head>\n<body>\n<h1>Boreholes</h1>\n'
    '<p>The web site of the demonstration data pool "Boreholes".</p>\n</body>\n</html>\n')
(HERE / 'QUARLO.INI').write_bytes(b'[System]\r\nSysObjChange=0\r\n')
