#pragma once
// The command words of the service's admin port and the kind of reply each one gets.

#include <QtGlobal>
#include <array>

enum TCmdResultType : quint8 {
  crt_SingleLine = 0,         // one text line
  crt_ServiceInfoObject = 1,  // a length-prefixed binary class stream
};

struct TServerAdminCommand {
  const char* Cmd;
  TCmdResultType CmdResultType;
};

// The command table as the service declares it. The client does not consult it: callers
// pass the command word and say by their arguments which reply they expect.
inline constexpr std::array<TServerAdminCommand, 11> ServerAdminCommands{{
    {"STARTUPTIME", crt_SingleLine},
    {"STOP_HTTP", crt_SingleLine},
    {"START_HTTP", crt_SingleLine},
    {"RELOADCONFIG", crt_SingleLine},
    {"GET_HTTPSTATE", crt_SingleLine},
    {"GET_QUARLO_INI", crt_SingleLine},
    {"GET_QUARLOSERVICE_EXE", crt_SingleLine},
    {"GET_HTTPSERVERINFOOBJECT", crt_ServiceInfoObject},
    {"GET_ServiceMessages", crt_ServiceInfoObject},
    {"GET_DatabaseList", crt_SingleLine},
    {"GET_QUARLO_SERVICEVERSION", crt_SingleLine},
}};

// Sent by the controller as well; its reply is an object stream. Not a row of the table.
inline constexpr const char* Cmd_GetRequestHistory = "GET_RequestHistory";
