#pragma once
// Opening the outside address of a followed portal link on the desktop.

class TQO_LinkJumpItem;

// A link to an outside address (glinkt_GoToURL) opens through the dialog service when it is an
// absolute http or https address with a host; any other link or address (a relative path,
// "file:", "javascript:", "mailto:" ...) opens nothing. True when the address was handed on.
bool PORTAL_ClientOpenURL(const TQO_LinkJumpItem& AJumpItem);
