#pragma once
// Help requests. Windows ask for a help topic by its identifier; the request is posted to
// whoever handles help (the main window of the help system once it exists). Until a handler
// is installed a request does nothing.

#include <functional>

inline constexpr int DefaultHelpID = 56;  // the topic of a window without one of its own

// Posts the request: the handler runs from the event loop, after the caller has returned.
void RequestHelpTopic(int HelpID);
// Installs the handler of help requests; an empty function removes it.
void SetHelpTopicHandler(std::function<void(int HelpID)> Handler);
